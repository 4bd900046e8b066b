// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/ResultsListCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "app/common/BuiltOnce.h"
#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/RichEditor.h"
#include "app/records/RecordsCommands.h"
#include "app/records/TEredmForm.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"
#include "records/ExerciseSeries.h"

namespace kx {
namespace {

// Keeps the results list file of an examination while recording is on. Results arrive one at a
// time through the dialog in ExportResult, or in bulk through appendRecords; both read the current
// file, build the complete new contents in memory and pass them to store, which writes the list
// and then copies it to a backup. m_last holds the record stored last in this recording: it feeds
// the next proposal and decides whether ExportResult replaces a line or adds one. The recording
// flag itself lives in the shared program state, and setRecording keeps it in step with the menu.
FileRead readList(const QString &path)
{
    return readDataFile(path, FileKind::ResultsList);
}

} // namespace

ResultsListCommands::ResultsListCommands(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
    , m_toggle(form.action(Act::Results))
    , m_export(new QAction(QStringLiteral("Eredmény export"), this))
{
    m_toggle->setCheckable(true);
    // Connected to triggered, which setChecked does not emit, so the setChecked calls in
    // setRecording, startRecording and stopRecording cannot start the toggle again.
    connect(m_toggle, &QAction::triggered, this, &ResultsListCommands::ToggleResultsRecording);
    m_export->setObjectName(QStringLiteral("popExport"));
    m_export->setVisible(false);
    m_form.workPopupMenu()->addAction(m_export);
    // The signal's checked flag lands in beforeWorkPicker. This action is not checkable, so the
    // flag is false and the dialog opens without its explanation; making the action checkable
    // would change that.
    connect(m_export, &QAction::triggered, this, &ResultsListCommands::ExportResult);
    m_form.workSelection().resultsExport = [this] {
        ExportResult(true);
    };
}

TEredmForm &ResultsListCommands::resultsDialog() const
{
    return builtOnce(m_dialog, &m_form);
}

// The one place in this class that changes the recording flag, so the tick and the visibility of
// the export item cannot drift away from it.
void ResultsListCommands::setRecording(bool on)
{
    m_state.correction.resultsRecording = on;
    m_toggle->setChecked(on);
    m_export->setVisible(on);
}

void ResultsListCommands::ToggleResultsRecording()
{
    if (m_state.correction.resultsRecording) {
        stopRecording();
    } else {
        startRecording();
    }
}

void ResultsListCommands::cannotWrite()
{
    m_state.dialogs->message(
        MessageKind::Error,
        MessageButtons::Ok,
        QStringLiteral(u"A program nem tud írni a ")
            + QDir::toNativeSeparators(QFileInfo(m_state.files.resultsExportFile).absolutePath())
            + QStringLiteral(" mappába"));
    // startRecording has already switched recording on when it gets here, so it is taken back
    // together with the tick.
    setRecording(false);
}

// Recording is switched on before the file is examined, so the early returns after that point
// leave it on: with an empty file, with a list the user continues, and with an old list that could
// not be copied and therefore stays. Only a failure to write the empty file switches it off again.
void ResultsListCommands::startRecording()
{
    // The menu item follows the state, not the click.
    m_toggle->setChecked(false);
    if (m_state.dialogs->message(MessageKind::Confirmation,
                                 MessageButtons::YesNo,
                                 QStringLiteral(u"Javítási eredmények mentése\r\n\r\nElindítja?"))
        != Answer::Yes) {
        return;
    }
    setRecording(true);
    // Forgets the previous recording, so the first exported result is added even when its name
    // equals the last one stored earlier.
    m_last.reset();
    const QString &path = m_state.files.resultsExportFile;
    const QFileInfo file(path);
    if (file.exists()) {
        // An empty file has nothing to continue or to lose, so neither question about old results
        // is needed.
        if (file.size() == 0) {
            return;
        }
        showList();
        if (m_state.dialogs->message(
                MessageKind::Confirmation,
                MessageButtons::YesNo,
                QStringLiteral(u"Az alábbi fájlt folytatja?\r\nNemleges válasz esetén a fájl "
                               u"tartalma törlődik!\r\n\r\n")
                    + QDir::toNativeSeparators(path))
            == Answer::Yes) {
            return;
        }
        // The old results are kept in a copy of their own before the list is emptied.
        const QString kept = keepDeletedList();
        if (kept.isEmpty()) {
            m_state.dialogs->message(MessageKind::Error,
                                     MessageButtons::Ok,
                                     QStringLiteral(u"A régi eredményekről nem készült másolat, "
                                                    u"ezért a fájl nem törlődött:\r\n\r\n")
                                         + QDir::toNativeSeparators(path));
            return;
        }
        RichEditor &editor = m_form.editor();
        editor.clear();
        editor.setModified(false);
        m_form.setPanelText(
            4, QStringLiteral(u"A régi eredmények mentve: ") + QDir::toNativeSeparators(kept));
    }
    // Reached both when there was no file and when the old one has been copied away. Writing zero
    // bytes creates or empties the list, and shows at once whether results can be stored there,
    // not only after the first correction.
    QDir().mkpath(file.absolutePath());
    if (!writeFileAtomically(path, QByteArray())) {
        cannotWrite();
    }
}

void ResultsListCommands::stopRecording()
{
    // The click has already removed the tick; it is put back until the user confirms.
    m_toggle->setChecked(true);
    if (m_state.dialogs->message(MessageKind::Confirmation,
                                 MessageButtons::YesNo,
                                 QStringLiteral(u"Javítási eredmények rögzítésének leállítása"))
        != Answer::Yes) {
        return;
    }
    setRecording(false);
    // Nothing is recorded any more, so the next work selection selects a work again.
    m_state.work.resultsHandOver = false;
    showList();
}

// Takes the first free name among copy numbers 1 to 999, so a second list emptied in the same
// minute gets number 2 and the earlier copy stays. The result is empty when the copy fails or no
// number is free, and startRecording then leaves the list as it is.
QString ResultsListCommands::keepDeletedList()
{
    const QFileInfo file(m_state.files.resultsExportFile);
    const QTime now = m_state.clock->now().time();
    for (int copy = 1; copy < 1000; ++copy) {
        const QString kept = file.absolutePath() + QLatin1Char('/')
            + fromCp1250(deletedListName(
                toCp1250(file.fileName()), now.hour(), now.minute(), copy));
        // exists() follows links and is false for a link whose target is gone, so links are tested
        // separately and their names count as taken.
        if (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink()) {
            continue;
        }
        return copyFileAtomically(
                   m_state.files.resultsExportFile, kept, nullptr, FileKind::ResultsList)
            ? kept
            : QString();
    }
    return {};
}

bool ResultsListCommands::showList()
{
    const FileRead read = readList(m_state.files.resultsExportFile);
    if (!read.ok()) {
        // A missing list is no error and gives no message, though the caller still gets false.
        if (read.status != OpenResult::Missing) {
            m_state.dialogs->message(MessageKind::Warning, MessageButtons::Ok, read.error);
        }
        return false;
    }
    // Asked only after the list has been read, so a list that cannot be shown leaves the user's
    // document alone.
    if (!m_form.askToSaveChanges()) {
        return false;
    }
    const QByteArray &bytes = read.bytes;
    m_form.newDocument();
    std::vector<SummaryLine> lines;
    for (std::string &line : numberedLines(splitLines(
             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))) {
        lines.push_back({std::move(line)});
    }
    RichEditor &editor = m_form.editor();
    appendSummaryLines(editor, lines, m_state.preferences.editorFontName);
    m_form.setWindowTitle(QDir::toNativeSeparators(m_state.files.resultsExportFile));
    // From here on shown() is not Shown::Report, so ExportResult refuses until a correction report
    // is on screen again.
    m_form.setShown(Shown::Results);
    editor.setCaret(0);
    editor.setModified(false);
    return true;
}

// Proposes a line from the last correction, lets the user edit it in the dialog and stores it. It
// needs a report on screen, and returns silently when recording is off.
void ResultsListCommands::ExportResult(bool beforeWorkPicker)
{
    if (m_form.shown() != Shown::Report) {
        QApplication::beep();
        Beep(m_state);
        m_state.dialogs->message(
            MessageKind::Warning,
            MessageButtons::Ok,
            QStringLiteral(u"Az eredmények csak a Javítás után exportálhatók!"));
        return;
    }
    if (!m_state.correction.resultsRecording) {
        return;
    }
    const CorrectionRunner &runner = m_form.correctionRunner();
    const ResultRecord proposed =
        proposeResult(toCp1250(QFileInfo(m_state.files.workPath).fileName()),
                      runner.lastKeystrokes(),
                      runner.lastErrors(),
                      m_last);
    QStringList header;
    if (m_state.buffers) {
        const LineTable &work = m_state.buffers->tables().work;
        for (int i = 1; i < runner.lastWorkBodyStart(); ++i) {
            header << fromCp1250(work.line(i));
        }
    }
    resultsDialog().prepare(proposed, header);
    // Set on each run, since an empty text must hide the explanation left by an earlier call.
    resultsDialog().setPurpose(
        beforeWorkPicker
            ? QStringLiteral(u"Az eredmények rögzítése be van kapcsolva: az imént javított "
                             u"dolgozat eredménye ezzel kerül az eredményjegyzékbe. Ellenőrizze "
                             u"az adatokat, és nyomja meg az OK gombot (Mégse: nem kerül be). "
                             u"A következő dolgozatot utána a Ctrl+K választja ki.")
            : QString());
    const int answer = m_form.execDialog(resultsDialog());
    // Cleared before the answer is examined, so cancelling ends the hand-over just as OK does.
    m_state.work.resultsHandOver = false;
    if (answer != QDialog::Accepted) {
        return;
    }
    const ResultRecord record = limitFields(resultsDialog().record());
    // Compares with the last stored record only. Storing A and then A again replaces the line,
    // whereas A, B, A adds the third, because by then the last name is B.
    const bool replace = m_last && m_last->name == record.name;
    const QString &path = m_state.files.resultsExportFile;
    // Read afresh for each export, so the new line goes into what the file holds now, not into a
    // remembered copy.
    const FileRead read = readList(path);
    // A FIFO or a link in the list's place holds no results: it is replaced. A list that
    // cannot be read whole is kept, and nothing is claimed.
    if (read.status == OpenResult::TooLarge || read.status == OpenResult::Failed) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA mentés nem sikerült:\r\n\r\n")
                                     + read.error);
        return;
    }
    const QByteArray old = read.ok() ? read.bytes : QByteArray();
    const std::string bytes =
        withResultLine(std::string_view(old.constData(), static_cast<std::size_t>(old.size())),
                       resultsLine(record),
                       replace);
    if (!store(bytes)) {
        return;
    }
    m_form.setWindowTitle(fromCp1250(storedCaption(record, replace)));
    // Set only after store has succeeded; after a failed save the next export must not try to
    // replace a line that was never written.
    m_last = record;
}

bool ResultsListCommands::appendRecords(const std::vector<ResultRecord> &records)
{
    // With recording off or no records there is nothing to write, which counts as success, so the
    // caller sees false only for a real failure.
    if (!m_state.correction.resultsRecording || records.empty()) {
        return true;
    }
    const FileRead read = readList(m_state.files.resultsExportFile);
    // As for one record: a list that cannot be read whole is kept, and nothing is claimed.
    if (read.status == OpenResult::TooLarge || read.status == OpenResult::Failed) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA mentés nem sikerült:\r\n\r\n")
                                     + read.error);
        return false;
    }
    const QByteArray old = read.ok() ? read.bytes : QByteArray();
    std::string bytes(old.constData(), static_cast<std::size_t>(old.size()));
    // The lines are gathered in memory and written once, so a failure cannot leave half a class in
    // the list. With replace false, equal names in a row each keep their own line.
    for (const ResultRecord &record : records) {
        bytes = withResultLine(bytes, resultsLine(limitFields(record)), false);
    }
    if (!store(bytes)) {
        return false;
    }
    // The next ExportResult compares its name with the last of these records.
    m_last = records.back();
    return true;
}

bool ResultsListCommands::store(const std::string &bytes)
{
    const QString &path = m_state.files.resultsExportFile;
    QString error;
    // The list is written before the backup is made, because the backup is copied from the file on
    // disk; after a failure here no backup is attempted.
    if (!writeFileAtomically(path, QByteArray::fromStdString(bytes), &error)) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA mentés nem sikerült:\r\n\r\n")
                                     + QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n")
                                     + error);
        return false;
    }
    const QTime now = m_state.clock->now().time();
    const QFileInfo file(path);
    // Only the hour and minute go into the name, so two saves at 14:05 use the same backup name.
    const QString backup = file.absolutePath() + QLatin1Char('/')
        + fromCp1250(backupName(toCp1250(file.fileName()), now.hour(), now.minute()));
    // A failed backup leaves the list itself complete; nothing to tell.
    copyFileAtomically(path, backup, nullptr, FileKind::ResultsList);
    return true;
}

} // namespace kx
