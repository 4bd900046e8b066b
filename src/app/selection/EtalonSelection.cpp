// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection/EtalonSelection.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "app/common/ProgramConverter.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/RichEditor.h"
#include "app/editor/SelectionEditorHost.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/DocumentLoading.h"
#include "assignments/WorkDocument.h"
#include "core/ContinuousEtalon.h"
#include "core/EtalonPreparation.h"
#include "core/EtalonSetup.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"

namespace kx {
namespace {

// Chooses the etalon, the text to be copied, and carries it from file to editor to the tables used
// for copying. openEtalon() drives the run: it checks the file, resets the old state, settles what
// happens to typed text, and calls showEtalon(), which loads through loadEtalon() and prepares
// through prepareEtalon() and buildEtalonTables(). Then it leads on to correction, copying or
// choosing a work. restoreForCopying() reuses the same loading steps for an interrupted copy.
// Results go into the shared ProgramState and the main form's editors, and the work buffers must
// exist before showEtalon() runs.
constexpr int kWideLine = 75;
constexpr int kSeriesMinLines = 4;
constexpr qreal kViewFontHeight = 11;
constexpr qreal kFreeFlowFontHeight = 12;

const QString kCourier = QStringLiteral("Courier New");

QString fromCp(const std::string &text)
{
    return fromCp1250(std::string_view(text));
}

} // namespace

// The last folder counts only if it is an absolute path to an existing directory. Otherwise a data
// folder "D:/data" gives "D:/data/ETALON", which is not checked for existence.
QString etalonDialogFolder(const QString &lastEtalonFolder, const QString &dataFolder)
{
    const QFileInfo last(lastEtalonFolder);
    if (!lastEtalonFolder.isEmpty() && last.isAbsolute() && last.isDir()) {
        return lastEtalonFolder;
    }
    return QDir(dataFolder).filePath(QStringLiteral("ETALON"));
}

// The form is the QObject parent and so owns this object. Only choosing is enabled here;
// loadEtalon() switches the viewing action with the success of each load.
EtalonSelection::EtalonSelection(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    QAction *choose = m_form.action(Act::EtalonChoose);
    choose->setEnabled(true);
    connect(choose, &QAction::triggered, this, &EtalonSelection::EtlKijelolClick);
    connect(m_form.action(Act::EtalonView),
            &QAction::triggered,
            this,
            &EtalonSelection::EtlMegnezClick);
}

void EtalonSelection::EtlKijelolClick()
{
    if (!m_state.buffers) {
        m_state.buffers = WorkBuffers::allocate();
        if (!m_state.buffers) {
            return;
        }
    }
    // The text window is hidden before the file dialog opens, so it stays hidden after a cancel,
    // while the etalon itself is unchanged.
    if (m_form.textWindow().isShown()) {
        m_form.textWindow().hideWindow();
    }

    // LibreOffice starts while the teacher looks for the file: a word-processor etalon then
    // converts without waiting for it.
    if (DocumentConverter *active = activeConverter()) {
        active->prepare();
    }
    const QString path = m_state.dialogs->openFileName(
        QStringLiteral(u"Etalon kijelölése"),
        etalonDialogFolder(lastEtalonFolder, m_state.folders.dataFolder),
        QStringLiteral(u"Minden fájl (*)"));
    if (path.isEmpty()) {
        return;
    }
    openEtalon(path);
}

void EtalonSelection::openEtalon(const QString &path)
{
    if (!m_state.buffers) {
        m_state.buffers = WorkBuffers::allocate();
        if (!m_state.buffers) {
            return;
        }
    }
    RichEditor &editor = m_form.editor();
    if (m_form.textWindow().isShown()) {
        m_form.textWindow().hideWindow();
    }
    // Remembered before the file is checked, so the next dialog opens in this folder even when the
    // file is refused.
    lastEtalonFolder = QFileInfo(path).absolutePath();
    // A file that cannot be an etalon leaves the etalon chosen before in place.
    if (const QString problem = etalonFileProblem(path); !problem.isEmpty()) {
        Beep(m_state);
        m_state.dialogs->message(MessageKind::Warning, MessageButtons::Ok, problem);
        return;
    }

    // This must come before the question about typed text: it sets keptTextLine and keptTextLength
    // to 0, and would wipe the values stored below if it ran later.
    startNewEtalon();

    // What the user typed is thrown away only when they say so; otherwise it waits in the
    // work view copy and comes back above the copy.
    if (editor.isModified() && !m_state.window.viewing && editor.textLength() > 0) {
        const Answer answer =
            m_state.dialogs->message(MessageKind::Confirmation,
                                     MessageButtons::YesNoDefaultNo,
                                     QStringLiteral(u"A szerkesztőben lévő szöveg törölhető?"));
        if (answer != Answer::Yes) {
            // Position, length and text are saved while the editor still holds them, because
            // clear() follows. setUpCopying() takes a length above 0 as the sign that there is
            // text in editorD() to bring back.
            m_state.typing.keptTextLine = editor.lineOfPosition(editor.caretPosition()) + 1;
            m_state.typing.keptTextLength = editor.textLength();
            copyEditorContent(editor, m_form.editorD());
        }
        editor.clear();
        editor.setModified(false);
        m_form.newDocument();
    } else {
        m_form.newDocument();
        editor.clear();
    }

    FileWaitHooks hooks;
    hooks.beep = [this] {
        Beep(m_state);
    };
    // showEtalon() runs only once the file is available. It also returns false when an exercise
    // series has taken over, so none of the questions below appear on top of the series.
    if (!WaitForFile(path, *m_state.dialogs, hooks) || !showEtalon(path)) {
        return;
    }
    EtlMegnezClick();

    // A stored work is offered for correction first. Yes ends the run there; No drops the stored
    // work and goes on as if there had been none.
    if (m_state.work.storedWork) {
        const Answer answer =
            m_state.dialogs->message(MessageKind::Confirmation,
                                     MessageButtons::YesNo,
                                     QStringLiteral("\r\nA javítandó dolgozat: ")
                                         + QFileInfo(m_state.files.workPath).fileName());
        if (answer == Answer::Yes) {
            m_form.action(Act::Correct)->setEnabled(true);
            m_form.correctionRunner().run();
            return;
        }
        m_state.work.storedWork = false;
    }

    // In teacher mode there is no question about copying; the etalon just stays on view.
    if (!m_state.session.teacherMode) {
        const Answer here =
            m_state.dialogs->message(MessageKind::Confirmation,
                                     MessageButtons::YesNo,
                                     QStringLiteral(u"Dolgozat megírása ebben a szerkesztőben?"));
        if (here == Answer::Yes) {
            setUpCopying();
        } else {
            m_form.workSelection().DolgBetoltClick();
        }
    }
    focusFontBoxThenEditor();
}

void EtalonSelection::startNewEtalon()
{
    m_state.internet.internetTextInUse = false;
    m_state.window.clockChanged = false;
    m_state.etalon.seriesMode = false;
    m_state.typing.keptTextLine = 0;
    m_state.typing.keptTextLength = 0;
    m_form.textWindow().resetLinePointer();
}

bool EtalonSelection::showEtalon(const QString &path)
{
    RichEditor &editor = m_form.editor();
    // Indents and font left over from the previous document are cleared before loading, so they
    // can't affect the new text.
    QTextBlockFormat block;
    block.setTextIndent(0);
    editor.textCursor().setBlockFormat(block);
    editor.setRightIndent(0);
    editor.resetToPlainBlack(kCourier, kViewFontHeight);
    m_form.setShown(Shown::Etalon);
    clearStatusPanel4(m_form);

    // Path and table are replaced before the load can fail. That is why loadEtalon() clears
    // etalonChosen on both of its failure paths.
    m_state.files.etalonPath = path;
    editor.setReadOnly(true);
    m_form.setFileName(path);
    m_state.buffers->tables().etalon.clear();

    if (!loadEtalon(path) || !prepareEtalon(path)) {
        return false;
    }
    // Together these flags keep a loaded etalon from being mistaken for typed text: the next
    // openEtalon() asks about deletion only for a modified text that is not being viewed.
    m_state.window.viewing = true;
    editor.setCaret(0);
    editor.setModified(false);
    m_form.setShown(Shown::Etalon);
    clearStatusPanel4(m_form);
    return true;
}

// Unlike openEtalon(), this allocates no buffers, so they must exist already, and it skips the
// questions about typed text, margins and timing. copyingMode is derived from the file type as in
// setUpCopying().
bool EtalonSelection::restoreForCopying(const QString &path)
{
    if (!m_state.buffers || !etalonFileProblem(path).isEmpty()) {
        return false;
    }
    startNewEtalon();
    m_form.newDocument();
    if (!showEtalon(path) || m_state.etalon.seriesMode) {
        return false;
    }
    m_state.typing.copyingMode = m_state.etalon.plainTextEtalon;
    return true;
}

// The result can be null, so callers test it before use.
DocumentConverter *EtalonSelection::activeConverter()
{
    return converter != nullptr ? converter : programConverter(m_state);
}

bool EtalonSelection::loadEtalon(const QString &path)
{
    // A work saved by the students' editor is no etalon.
    if (IsRtfFile(path) && HasWorkFileMark(path)) {
        Beep(m_state);
        m_state.dialogs->message(
            MessageKind::Information,
            MessageButtons::Ok,
            QStringLiteral(u"A tanulószerkesztővel készült,\r\n  etalonként nem jelölhető!"));
        m_state.window.etalonChosen = false;
        m_form.action(Act::EtalonView)->setEnabled(false);
        return false;
    }

    SelectionEditorHost host(m_form, m_state);
    LoadEnvironment environment;
    environment.dialogs = m_state.dialogs;
    environment.converter = activeConverter();
    environment.tempFolder = m_state.folders.tempFolder;
    DocumentKind kind = documentKindOf(path);
    // Header lines are taken only for a document that needed converting. They are copied before
    // the load result is tested, so headerMemo() is replaced even when the load fails.
    const bool converted = kind == DocumentKind::OtherDocument;
    const bool loaded = LoadDocument(host, path, kind, environment);
    if (converted && environment.converter != nullptr) {
        m_form.headerMemo() = environment.converter->lastDocument().headerLines;
    }
    if (!loaded) {
        // Nothing to copy: the old etalon's tables no longer belong to the etalon path.
        m_state.window.etalonChosen = false;
        m_form.action(Act::EtalonView)->setEnabled(false);
        return false;
    }
    m_state.window.etalonChosen = true;
    m_form.action(Act::EtalonView)->setEnabled(true);
    // A work that was stored earlier can be corrected as soon as there is an etalon to compare it
    // with.
    if (m_state.work.storedWork) {
        m_form.action(Act::Correct)->setEnabled(true);
    }
    return true;
}

bool EtalonSelection::prepareEtalon(const QString &path)
{
    RichEditor &editor = m_form.editor();
    std::vector<std::string> lines = editorLines(editor);
    // The limit is exclusive: a line of 75 characters is left alone, one of 76 makes the whole
    // text take the page indent. That changes the layout, so the lines are read again before
    // anything is counted.
    const bool wide = std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return static_cast<int>(line.size()) > kWideLine;
    });
    if (wide) {
        editor.selectAllText();
        editor.setRightIndent(m_state.page.pageIndent);
        lines = editorLines(editor);
    }
    // The extension alone decides, in any case: "a.txt" and "a.TXT" are both plain text.
    m_state.etalon.plainTextEtalon = QFileInfo(path).suffix().toUpper() == QStringLiteral("TXT");
    const int lineCount = trimmedEtalonLineCount(lines);
    m_state.etalon.etalonLineCount = lineCount;

    // The tests run from cheap to costly. The line count guards the access to the first two lines,
    // and isExerciseSeries(), which may ask the user, comes last.
    if (m_state.etalon.plainTextEtalon && lineCount >= kSeriesMinLines && seriesEntry != nullptr
        && isExerciseSeries(path, lines[0], lines[1])) {
        // The mode is switched on before start(), so the series finds it set. Returning false then
        // stops showEtalon() and its caller.
        m_state.etalon.seriesMode = true;
        seriesEntry->start(path);
        return false;
    }

    const int bodyLine = etalonBodyLine(lines);
    m_state.etalon.etalonUsesEnters = decideEtalonUsesEnters(editorText(editor), bodyLine);
    m_state.typing.copyWithEnters = m_state.etalon.etalonUsesEnters;
    if (isShortTask(lineCount, bodyLine, m_state.preferences.repeatCount)) {
        // The repetition rewrites the editor text, so `lines` is out of date after this and is
        // read again below.
        repeatShortTask(m_state.etalon.etalonUsesEnters, bodyLine, lineCount);
    }

    // The body starts at a "*"; an etalon without one gets it where its body seems to begin.
    lines = editorLines(editor);
    const BodyStart start = insertBodyStar(editorText(editor), lines);
    if (start.inserted && start.starOffset) {
        // A selection of length 0 makes the replacement a pure insertion at the offset.
        editor.setSelection(static_cast<int>(*start.starOffset), 0);
        editor.replaceSelection(QStringLiteral("*"));
        lines = editorLines(editor);
    }
    m_state.etalon.firstBodyLineLength = firstBodyLineLength(lines);

    // The tables come last because they depend on both the repeated text and the star being in
    // place.
    buildEtalonTables();
    return true;
}

// The first line must mention a series, or the answer is no without a question. An existing
// results file settles it as yes: for "unit.3.txt" that is "unit.3.FSR". Otherwise the user is
// asked, and a No is asked once more if the second line mentions a series too.
bool EtalonSelection::isExerciseSeries(const QString &path,
                                       const std::string &firstLine,
                                       const std::string &secondLine)
{
    if (!mentionsExerciseSeries(firstLine)) {
        return false;
    }
    const QString results = QFileInfo(path).completeBaseName() + QStringLiteral(".FSR");
    // Folder and name are joined by plain concatenation, so both folder strings must end in a
    // separator.
    if (QFileInfo::exists(m_state.folders.privateWorkFolder + results)
        || QFileInfo::exists(m_state.folders.studentFolder + results)) {
        return true;
    }
    const QString question = QStringLiteral("\r\nA kijelölt szöveg egy FELADATSOR?\r\n");
    Answer answer =
        m_state.dialogs->message(MessageKind::Confirmation, MessageButtons::YesNo, question);
    if (answer != Answer::Yes && mentionsExerciseSeries(secondLine)) {
        answer =
            m_state.dialogs->message(MessageKind::Confirmation, MessageButtons::YesNo, question);
    }
    return answer == Answer::Yes;
}

void EtalonSelection::repeatShortTask(bool usesEnters, int bodyLine, int lineCount)
{
    RichEditor &editor = m_form.editor();
    const std::string text = editorText(editor);
    // With enters the body is repeated line by line, otherwise as running text. Both ways yield
    // how much of the present text to keep and what to put after it.
    const TaskRepetition repetition = usesEnters
        ? repeatBodyLines(
            text, editorLines(editor), bodyLine, lineCount, m_state.preferences.repeatCount)
        : repeatBodyText(text, m_state.preferences.repeatCount);
    // Built here rather than pasted, so the clipboard is never touched.
    editor.setSelection(repetition.keepLength, editor.textLength() - repetition.keepLength);
    editor.replaceSelection(fromCp(repetition.append));
    // The text has grown, so the count made in prepareEtalon() no longer holds.
    m_state.etalon.etalonLineCount = trimmedEtalonLineCount(editorLines(editor));
}

void EtalonSelection::buildEtalonTables()
{
    RichEditor &editor = m_form.editor();
    WorkBuffers &buffers = *m_state.buffers;

    // The display lines are laid out without the "*": the student never sees it.
    const StarRemoved removed = removeBodyStar(editorText(editor));
    // The star is taken out only for the measuring below, and its offset is kept so that it can go
    // back to the same place.
    if (removed.starOffset) {
        editor.setSelection(static_cast<int>(*removed.starOffset), 1);
        editor.replaceSelection(QString());
    }
    // The font is changed before the display lines are read, because its size affects where
    // free-flowing text wraps.
    if (m_state.etalon.plainTextEtalon && !m_state.etalon.etalonUsesEnters
        && !m_state.etalon.seriesMode) {
        editor.selectAllText();
        editor.applyFontName(kCourier);
        editor.applyPointSize(kFreeFlowFontHeight);
    }
    const EtalonDisplayLines display =
        fillEtalonDisplayLines(buffers.etalonDisplay, editorLines(editor));
    // Only formatting has changed since the removal, so the old offset still points to the right
    // character.
    if (removed.starOffset) {
        editor.setSelection(static_cast<int>(*removed.starOffset), 0);
        editor.replaceSelection(QStringLiteral("*"));
    }
    // These values replace the earlier line count with the one measured on the text without its
    // star.
    m_state.etalon.etalonLineCount = display.lineCount;
    m_state.etalon.longestEtalonLine = display.longestLine;
    m_state.etalon.shortLineEtalon = display.shortLines;

    RichEditor &view = m_form.editorE();
    // The view gets its own copy at the smaller size, so resizing it doesn't disturb the editor's
    // layout.
    copyEditorContent(editor, view);
    view.selectAllText();
    view.applyPointSize(kViewFontHeight);
    view.setCaret(0);

    // Read after the star is back, since the continuous text starts behind the first star.
    const std::string text = editorText(editor);
    buffers.continuousEtalon = buildContinuousEtalon(textAfterFirstStar(text));
}

// Margins are settled first, then the timing, and only then is the new document started; kept text
// goes in last, because the new document would otherwise replace it.
void EtalonSelection::setUpCopying()
{
    proposeMargins();
    m_state.typing.copyingMode = m_state.etalon.plainTextEtalon;

    const Answer timed = m_state.dialogs->message(MessageKind::Confirmation,
                                                  MessageButtons::YesNo,
                                                  QStringLiteral(u"\r\nMásolás írása időre ?\r\n"));
    if (timed == Answer::Yes) {
        const Answer length =
            m_state.dialogs->message(MessageKind::Confirmation,
                                     MessageButtons::YesNo,
                                     QStringLiteral("A stopper beállítása: ")
                                         + QString::number(m_state.preferences.stopwatchMinutes)
                                         + QStringLiteral(" perc.\r\n\r\nMegfelel?"));
        // Refusing the proposed length opens the stopwatch menu, but the copy is armed as timed in
        // either case.
        if (length != Answer::Yes) {
            m_form.stopwatch().openMenu();
        }
        m_state.stopwatch.timedCopyingArmed = true;
    } else {
        m_state.stopwatch.timedCopyingArmed = false;
        m_form.stopwatch().resetToIdle();
    }

    m_form.newDocument();
    // The new document leaves the stopwatch idle; an armed one shows its length at once.
    if (m_state.stopwatch.timedCopyingArmed) {
        m_form.stopwatch().showArmed();
    }
    RichEditor &editor = m_form.editor();
    if (m_state.typing.keptTextLength > 0) {
        copyEditorContent(m_form.editorD(), editor);
        // The caret goes behind the restored text, so typing continues where the text ends.
        editor.setCaret(editor.textLength());
    }
    if (m_form.action(Act::ShowEtalon)->isChecked()) {
        m_form.textWindow().showEtalon();
    }
}

void EtalonSelection::proposeMargins()
{
    // The larger of the two measures is used: the longest display line recorded with the tables
    // and the longest line now in the editor.
    const int longest =
        std::max(m_state.etalon.longestEtalonLine, longestTextLine(editorText(m_form.editor())));
    // The kx:: prefix is needed: inside the class the plain name finds this method, which hides
    // the free function.
    const auto proposal = kx::proposeMargins(longest,
                                             m_state.page.pageMargins.left,
                                             m_state.page.pageMargins.right,
                                             m_state.page.pageIndent,
                                             m_state.page.centimetreStep);
    // No proposal means that margins, indent and editor are left as they are, without a message.
    if (!proposal) {
        return;
    }
    m_state.page.pageMargins.left = proposal->left;
    m_state.page.pageMargins.right = proposal->right;
    m_state.page.currentIndent = proposal->currentIndent;

    RichEditor &editor = m_form.editor();
    // Setting the indent can mark the document as modified. The flag is cleared again unless there
    // was changed text before, and an empty editor counts as unchanged.
    const bool wasModified = editor.isModified() && editor.textLength() > 0;
    editor.selectAllText();
    editor.setRightIndent(m_state.page.currentIndent);
    editor.setCaret(editor.textLength());
    if (!wasModified) {
        editor.setModified(false);
    }
    EtlMegnezClick();
    m_state.dialogs->message(MessageKind::Information,
                             MessageButtons::Ok,
                             fromCp(marginProposalMessage(proposal->left, proposal->right)));
}

// Focus goes away and back on purpose: setFocus() on an editor that already has the focus would do
// nothing. The font box may be missing, and then only the editor is focused.
void EtalonSelection::focusFontBoxThenEditor()
{
    if (QComboBox *box = m_form.fontBox()) {
        box->setFocus();
    }
    m_form.editor().setFocus();
}

void EtalonSelection::EtlMegnezClick()
{
    if (!m_state.window.etalonChosen) {
        Beep(m_state);
        return;
    }
    // While a report or a work is on screen and the etalon window is switched on, the etalon
    // appears in that window and the main view stays as it is. In other cases the copy in
    // editorE() takes over the view.
    const Shown shown = m_form.shown();
    if ((shown == Shown::Report || shown == Shown::Work)
        && m_form.action(Act::ShowEtalon)->isChecked()) {
        m_form.textWindow().showEtalon();
        return;
    }
    if (!showViewCopy(m_form, m_state, m_form.editorE(), m_state.files.etalonPath, Shown::Etalon)) {
        return;
    }
    focusFontBoxThenEditor();
}

} // namespace kx
