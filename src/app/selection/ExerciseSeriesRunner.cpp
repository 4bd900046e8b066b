// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection/ExerciseSeriesRunner.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "app/common/BuiltOnce.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/editor/RichEditor.h"
#include "app/editor/SelectionEditorHost.h"
#include "app/records/SeriesFiles.h"
#include "app/selection/TFsorForm.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkDocument.h"
#include "assignments/WorkFileNames.h"
#include "core/EtalonPreparation.h"
#include "core/LineScrambler.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

// Runs a series of exercises held in one etalon file. The whole series text is scanned once for
// its exercise ids and copied to editorE, because each chosen exercise then replaces the main
// editor's text with its own lines. The first choice, the step after a correction and the menu
// item all share one chooser path, which rereads the results file each time. The chooser's answer
// either leaves the series for now or leads to the set-up of one exercise, and for that the full
// series text must be back in the editor first.
constexpr qreal kViewFontHeight = 11;

// The editor's paragraphs in code page 1250: the series text line by line, however the
// editor wraps it.
std::vector<std::string> paragraphsOf(const RichEditor &editor)
{
    return splitLines(toCp1250(editor.text()));
}

} // namespace

// The etalon selection and the correction runner call this object through the two pointers set
// here. The form is its QObject parent and so deletes it.
ExerciseSeriesRunner::ExerciseSeriesRunner(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    m_form.etalonSelection().seriesEntry = this;
    m_form.correctionRunner().seriesStep = this;
    if (QAction *back = m_form.action(Act::BackToSeries)) {
        connect(back, &QAction::triggered, this, &ExerciseSeriesRunner::backToSeries);
        // Another etalon ends the series: the item follows whenever its menu opens.
        for (QObject *owner : back->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(owner)) {
                // The state is worked out at each opening because seriesMode lives in the shared
                // program state and can change without a call to this class.
                connect(menu, &QMenu::aboutToShow, this, [this, back] {
                    back->setEnabled(m_state.etalon.seriesMode && !m_exercises.empty());
                });
            }
        }
    }
}

void ExerciseSeriesRunner::backToSeries()
{
    // The tests run from left to right, so the question about unsaved changes comes up only when
    // there is a series to return to.
    if (!m_state.etalon.seriesMode || m_exercises.empty() || !m_form.askToSaveChanges()) {
        return;
    }
    showChooser(Source::ViewCopy);
}

TFsorForm &ExerciseSeriesRunner::chooser() const
{
    // m_chooser is mutable so that this const accessor can fill it. showChooser relies on getting
    // the same dialog from each call: it prepares it, runs it and then reads the choice from it.
    return builtOnce(m_chooser, &m_form);
}

void ExerciseSeriesRunner::start(const QString &etalonPath)
{
    m_state.files.etalonPath = etalonPath;
    m_state.dialogs->message(
        MessageKind::Information,
        MessageButtons::Ok,
        QStringLiteral(u"\r\nA feladatsor gyakorlatait a program egyenként fogja megjeleníteni."
                       u"\r\nA gyakorlatokat a szerkesztőben ENTERHASZNÁLATTAL kell megírni."));
    RichEditor &editor = m_form.editor();
    fillDisplayLines();
    // The ids are taken while the editor still holds the full text. They stay valid later, when it
    // shows a single exercise, and are not scanned again until the next start.
    m_exercises = scanExercises(paragraphsOf(editor));
    m_state.etalon.exerciseId.clear();

    // Kept whole while single exercises are typed.
    RichEditor &copy = m_form.editorE();
    copyEditorContent(editor, copy);
    copy.selectAllText();
    copy.applyPointSize(kViewFontHeight);
    copy.setCaret(0);
    editor.setCaret(0);
    showChooser(Source::Editor);
}

void ExerciseSeriesRunner::afterCorrection()
{
    showChooser(Source::ViewCopy);
}

// Refills the etalon display table and its two line-length figures from the editor's current text,
// so it has to run again after each replacement of that text. Lines that count as blank in a
// series are emptied first and so add nothing to the longest line. Without work buffers the old
// figures stay.
void ExerciseSeriesRunner::fillDisplayLines()
{
    std::vector<std::string> lines = editorLines(m_form.editor());
    for (std::string &line : lines) {
        if (isBlankSeriesLine(line)) {
            line.clear();
        }
    }
    if (m_state.buffers) {
        const EtalonDisplayLines display =
            fillEtalonDisplayLines(m_state.buffers->etalonDisplay, lines);
        m_state.etalon.longestEtalonLine = display.longestLine;
        m_state.etalon.shortLineEtalon = display.shortLines;
    }
}

// Brings the private results file up to date from the student folder, never the other way round.
// With both files present, the shared one is copied only if it is strictly newer and the user
// agrees; equal times leave the private file alone. With only a private file, or neither, nothing
// happens.
void ExerciseSeriesRunner::synchroniseResults()
{
    const QString privatePath =
        seriesResultsPath(m_state.folders.privateWorkFolder, m_state.files.etalonPath);
    const QString studentPath =
        seriesResultsPath(m_state.folders.studentFolder, m_state.files.etalonPath);
    const QFileInfo mine(privatePath);
    const QFileInfo shared(studentPath);
    if (mine.exists() && shared.exists()) {
        if (mine.lastModified() < shared.lastModified()
            && m_state.dialogs->message(
                   MessageKind::Confirmation,
                   MessageButtons::YesNo,
                   QStringLiteral(u"\r\nA kijelölt feladatsor legutolsó eredményei az alábbi "
                                  u"mappában találhatók:\r\n\r\n")
                       + QDir::toNativeSeparators(m_state.folders.studentFolder))
                == Answer::Yes) {
            copyResultsFile(studentPath, privatePath);
        }
    } else if (shared.exists() && !m_state.folders.privateWorkFolder.isEmpty()) {
        // No private file exists on this branch, so nothing can be overwritten: the copy is made
        // without a question and the user is told afterwards.
        if (copyResultsFile(studentPath, privatePath)) {
            m_state.dialogs->message(
                MessageKind::Warning,
                MessageButtons::Ok,
                seriesRestoredMessage(privatePath, m_state.folders.studentFolder));
            waitProcessingEvents(500);
        }
    }
}

void ExerciseSeriesRunner::showChooser(Source source)
{
    // Must come before the results are read below, so that figures just copied from the student
    // folder already count in the statuses.
    synchroniseResults();
    const QString privatePath =
        seriesResultsPath(m_state.folders.privateWorkFolder, m_state.files.etalonPath);
    std::vector<std::string> results;
    for (const std::string &line : readResultLines(privatePath)) {
        // Lines of fewer than three characters are dropped before unscrambling and never reach the
        // statuses.
        if (line.size() >= 3) {
            results.push_back(scrambler::unscramble(line));
        }
    }
    // The last four characters are cut off as the extension: "sor1.txt" has eight, so left(4)
    // gives "sor1".
    const QString name = QFileInfo(m_state.files.etalonPath).fileName();
    chooser().prepare(exerciseStatuses(m_exercises, results),
                      name.left(name.size() - 4),
                      m_form.action(Act::Today)->isEnabled());
    const int result = m_form.execDialog(chooser());
    RichEditor &editor = m_form.editor();
    m_form.action(Act::BackToSeries)->setEnabled(true);
    // This has to be tested before the general check below, because kTodaysWork is not
    // QDialog::Accepted either and would be taken for a cancel.
    if (result == TFsorForm::kTodaysWork) {
        QAction *today = m_form.action(Act::Today);
        if (today->isEnabled()) {
            today->trigger();
        } else {
            editor.setCaret(0);
        }
        return;
    }
    if (result != QDialog::Accepted) {
        editor.setCaret(0);
        return;
    }
    QString id = chooser().chosenExercise();
    // The choice is empty when OK was pressed with no row ticked and none current; the first
    // exercise of the series then stands in.
    if (id.isEmpty() && !m_exercises.empty()) {
        id = fromCp1250(std::string_view(m_exercises.front()));
    }
    // setUpExercise cuts the exercise out of the editor's own text, so the full series has to be
    // put back first. After start it is still there.
    if (source == Source::ViewCopy) {
        restoreSeriesText();
    }
    setUpExercise(id);
}

void ExerciseSeriesRunner::restoreSeriesText()
{
    RichEditor &editor = m_form.editor();
    editor.setModified(false);
    m_state.window.viewing = true;
    m_form.newDocument();
    editor.setRightIndent(0);
    copyEditorContent(m_form.editorE(), editor);
    fillDisplayLines();
}

// Cuts the exercise `id` out of the series text in the editor, makes it the etalon and puts the
// program into copying mode. The lines are taken as a copy before the editor is cleared. If the id
// is not found, or there are no buffers, the editor text and the line tables stay as they were.
void ExerciseSeriesRunner::setUpExercise(const QString &id)
{
    RichEditor &editor = m_form.editor();
    m_state.etalon.exerciseId = id;
    const std::optional<std::vector<std::string>> exercise =
        exerciseLines(paragraphsOf(editor), toCp1250(id));
    if (exercise && m_state.buffers) {
        QStringList shown;
        for (const std::string &line : *exercise) {
            shown << fromCp1250(std::string_view(line));
        }
        editor.setReadOnly(false);
        editor.clear();
        editor.setRightIndent(0);
        editor.setText(shown.join(QLatin1Char('\n')));
        // The display figures still describe the whole series at this point and are taken again
        // from the exercise alone.
        fillDisplayLines();
        m_state.etalon.etalonLineCount = static_cast<int>(exercise->size());
        m_state.correction.exerciseLines = static_cast<int>(exercise->size());
        m_state.correction.exerciseCharacters = exerciseLength(*exercise);
        WorkBuffers &buffers = *m_state.buffers;
        // Both tables are emptied first because append would otherwise add this exercise to the
        // lines of the previous one.
        buffers.tables().etalon.clear();
        buffers.storedExercise.clear();
        for (const std::string &line : *exercise) {
            buffers.tables().etalon.append(line);
            buffers.storedExercise.append(line);
        }
    }
    m_state.etalon.etalonUsesEnters = true;
    m_state.typing.copyWithEnters = true;
    m_state.window.etalonChosen = true;
    m_form.action(Act::EtalonView)->setEnabled(true);
    // The stored work and the kept typing position belong to an earlier text, so they are reset
    // before the new copy begins.
    m_state.work.storedWork = false;
    m_state.typing.keptTextLine = 0;
    m_state.typing.keptTextLength = 0;
    m_state.window.viewing = true;
    editor.setCaret(0);
    editor.setModified(false);
    m_form.setShown(Shown::Etalon);
    clearStatusPanel4(m_form);

    m_state.stopwatch.timedCopyingArmed = false;
    m_form.stopwatch().resetToIdle();
    m_state.typing.copyingMode = true;
    m_form.newDocument();

    QAction *showEtalon = m_form.action(Act::ShowEtalon);
    // The question is asked only while the option is off. Answering No leaves it off, and the
    // etalon window is then not shown below.
    if (!showEtalon->isChecked()
        && m_state.dialogs->message(
               MessageKind::Confirmation,
               MessageButtons::YesNo,
               QStringLiteral(u"Az etalon képernyőről történő másolása\r\nopció ki van "
                              u"kapcsolva\r\n\r\nBekapcsolja?"))
            == Answer::Yes) {
        showEtalon->setChecked(true);
    }
    // Tested again instead of using an else, so that it covers both an option that was already on
    // and one just switched on.
    if (showEtalon->isChecked()) {
        m_form.textWindow().showEtalon();
    }
    if (QComboBox *box = m_form.fontBox()) {
        box->setFocus();
    }
    editor.setFocus();
}

} // namespace kx
