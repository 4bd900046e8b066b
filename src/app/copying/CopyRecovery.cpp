// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/CopyRecovery.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTimer>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/copying/TVidd.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/selection/EtalonSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkFileNames.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

// Keeps the text being typed on disk and offers it back after an interrupted run. Text changes and
// clock ticks both lead to saveIfChanged, which writes a snapshot of counters and settings and
// then the text under path(). offerInterruptedCopy settles leftover temporary files, moves the
// found pair to a numbered name and, on a Yes, lets restoreIntoEditor load the text and
// restoreSnapshot set the counters and the stopwatch. The offer has to come before the first save
// of a run, because a save writes to that same path.
std::optional<CopySnapshot> readSnapshotFile(const QString &path)
{
    // The snapshot is small: anything larger, or not a regular file, is no snapshot of ours.
    const FileRead read = readDataFileStart(path, kCopySnapshotMaxBytes + 1);
    if (!read.ok() || read.bytes.size() > kCopySnapshotMaxBytes) {
        return std::nullopt;
    }
    return readCopySnapshot(read.bytes);
}

} // namespace

QString setAsideRecoveryPath(const QString &folder, const QString &monogram)
{
    // Counts up until a name is free: for "WW" it tries WW_masolas_1.rtf, then WW_masolas_2.rtf.
    // exists() follows links, so a dangling link looks absent to it; the isSymLink test keeps that
    // name from being used.
    for (int n = 1;; ++n) {
        const QString candidate = folder + monogram + QStringLiteral("_masolas_")
            + QString::number(n) + QStringLiteral(".rtf");
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) {
            return candidate;
        }
    }
}

bool isCompleteRecoveryCopy(const QByteArray &bytes)
{
    const QByteArray trimmed = bytes.trimmed();
    // The size test comes first so that index 5 exists: "{\rtf" fills positions 0 to 4 and the
    // mark has to follow directly. The closing brace is what a write cut short would normally
    // lack.
    return trimmed.size() >= 10 && trimmed.startsWith("{\\rtf") && trimmed[5] == kWorkFileMark
        && trimmed.endsWith('}');
}

CopyRecovery::CopyRecovery(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    // Written as soon as the program is back from the key that changed the text, so that a
    // kill loses nothing typed; the clock tick writes what is left and the stopwatch's time.
    connect(form.editor().document(), &QTextDocument::contentsChanged, this, [this] {
        m_changed = true;
        // Several changes before the event loop runs again share one save. The flag is cleared
        // before saving, so a change made during the save can queue another.
        if (!m_saveQueued) {
            m_saveQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_saveQueued = false;
                saveIfChanged();
            });
        }
    });
    connect(&form.clockWindow(), &TVidd::ticked, this, [this] { saveIfChanged(); });
}

QString CopyRecovery::path() const
{
    // Worked out afresh on each call, so a change of monogram or folder also moves the recovery
    // file; the temporary folder serves when no private work folder is set.
    const QString &folder = m_state.folders.privateWorkFolder.isEmpty()
        ? m_state.folders.tempFolder
        : m_state.folders.privateWorkFolder;
    return folder + m_state.session.monogram + QStringLiteral("_masolas.rtf");
}

bool CopyRecovery::copyInProgress() const
{
    const RichEditor &editor = m_form.editor();
    // Only what is being typed: a report, an etalon or a viewed work is on disk already.
    return !m_state.window.viewing && !editor.isReadOnly() && editor.isModified()
        && !editor.document()->isEmpty();
}

CopySnapshot CopyRecovery::snapshot() const
{
    CopySnapshot s;
    // For an internet text or an exercise series the path stays empty, and restoreIntoEditor then
    // brings back the text and settings without an etalon.
    if (m_state.window.etalonChosen && !m_state.internet.internetTextInUse
        && !m_state.etalon.seriesMode) {
        s.etalonPath = m_state.files.etalonPath;
    }
    s.timedCopy = m_state.stopwatch.timedCopyingArmed;
    s.running = m_state.stopwatch.stopwatchRunning;
    s.minutes = m_state.preferences.stopwatchMinutes;
    s.elapsedMs = s.running
        ? std::clamp<qint64>(m_form.stopwatch().elapsedMs(), 0, kCopySnapshotLongestMs)
        : 0;
    // Stored as a duration, not a time of day, so that the restore can count back from its own
    // present. -1 means no printable key yet; the lower bound of 0 keeps a wall clock that was set
    // back from producing a negative value that would read the same way.
    s.typingMs = m_state.typing.firstKeystrokeTime.isValid()
        ? std::max<qint64>(0, m_state.typing.firstKeystrokeTime.msecsTo(m_state.clock->now()))
        : -1;
    s.typedKeystrokes = m_state.typing.typedKeystrokes;
    s.correctionPresses = m_state.typing.correctionPresses;
    s.correctionKeys = m_state.typing.correctionKeys;
    s.copyWithEnters = m_state.typing.copyWithEnters;
    s.editorFontHeight = m_state.preferences.editorFontHeight;
    s.currentIndent = m_state.page.currentIndent;
    s.copyingIndent = m_state.page.copyingIndent;
    s.leftMargin = m_state.page.pageMargins.left;
    s.rightMargin = m_state.page.pageMargins.right;
    s.marks = m_form.stopwatch().progressMarks();
    return s;
}

bool CopyRecovery::saveIfChanged()
{
    const RichEditor &editor = m_form.editor();
    // Nothing to write counts as success, but a held-off run reports false. A running stopwatch
    // gets past this test even when the text is unchanged, so its time is refreshed at each tick;
    // the text file is then left alone.
    if (m_holdOff || !copyInProgress() || (!m_changed && !m_state.stopwatch.stopwatchRunning)) {
        return !m_holdOff;
    }
    // The snapshot first: a copy found without one is still offered, as text alone.
    if (!writeFileAtomically(copySnapshotPath(path()), copySnapshotBytes(snapshot()))
        || (m_changed && !saveWorkFile(editor, path()))) {
        // The student's safety net is gone: said at once, and tried again at the next tick.
        m_failing = true;
        m_form.setPanelText(4, kRecoverySaveFailed);
        return false;
    }
    if (m_failing) {
        m_failing = false;
        // Something else may have been written to the panel since the failure, so only this
        // class's own message is cleared.
        if (m_form.panelText(4) == kRecoverySaveFailed) {
            m_form.setPanelText(4, {});
        }
    }
    // Reached only when the writes succeeded: a failed text save leaves the flag set, which makes
    // the next tick try again.
    m_changed = false;
    return true;
}

void CopyRecovery::settleLeftoverTemporaryFiles()
{
    const QFileInfo target(path());
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    const QFileInfoList leftovers = QDir(target.absolutePath())
                                        .entryInfoList({prefix + QStringLiteral("*")},
                                                       QDir::Files | QDir::Hidden | QDir::System,
                                                       QDir::Time);
    // Newest first: the newest whole copy replaces an older recovery file; the rest go.
    bool taken = false;
    for (const QFileInfo &leftover : leftovers) {
        // The wildcard may match more than our own temporary files; those that fail this test are
        // left in place.
        if (!isTemporaryFileOf(target.fileName(), leftover.fileName())) {
            continue;
        }
        // A link is not read: its empty result fails the completeness test, and the removal below
        // takes away the link, not what it points to.
        const FileRead read = leftover.isSymLink()
            ? FileRead {}
            : readDataFile(leftover.absoluteFilePath(), FileKind::Document);
        const bool newer = !target.exists() || leftover.lastModified() > target.lastModified();
        if (!taken && read.ok() && newer && isCompleteRecoveryCopy(read.bytes)) {
            // QFile::rename does not replace an existing file, so the old target has to go first.
            QFile::remove(target.absoluteFilePath());
            taken = QFile::rename(leftover.absoluteFilePath(), target.absoluteFilePath());
            if (taken) {
                continue;
            }
        }
        QFile::remove(leftover.absoluteFilePath());
    }
}

bool CopyRecovery::newerThanTodaysWork(const QDateTime &modified) const
{
    // A daily work file written at the same moment or later rules the recovery copy out: work
    // saved at 10:05 beats a copy from 10:02. Unset paths and missing files are passed over, so
    // with neither file present the answer is true.
    for (const QString &work : {m_state.files.dailyWorkFile, m_state.files.privateDailyWorkCopy}) {
        const QFileInfo info(work);
        if (!work.isEmpty() && info.exists() && info.lastModified() >= modified) {
            return false;
        }
    }
    return true;
}

QString CopyRecovery::offerInterruptedCopy()
{
    // Has to run before the checks below, since it may put a newer file at path().
    settleLeftoverTemporaryFiles();
    const QString current = path();
    const QFileInfo info(current);
    if (!info.exists() || info.isSymLink() || !info.isFile()
        || !newerThanTodaysWork(info.lastModified()) || !HasWorkFileMark(current)) {
        return {};
    }
    // The copy is moved before the question is asked, which frees path() for this run's saves and
    // leaves the text on disk even after a No.
    const QString aside =
        setAsideRecoveryPath(info.absolutePath() + QLatin1Char('/'), m_state.session.monogram);
    // The snapshot goes along with the text it belongs to (one left from before goes first).
    QFile::remove(copySnapshotPath(aside));
    // The result is not checked: without a snapshot the text can still be restored alone.
    QFile::rename(copySnapshotPath(current), copySnapshotPath(aside));
    if (!QFile::rename(current, aside)) {
        // Kept where it is, and never written over in this run.
        m_holdOff = true;
        m_form.setPanelText(4, kRecoverySaveFailed);
        return {};
    }
    const Answer answer = m_state.dialogs->message(
        MessageKind::Confirmation, MessageButtons::YesNo, kRecoveryQuestion);
    if (answer == Answer::Yes) {
        restoreIntoEditor(aside);
    }
    return aside;
}

void CopyRecovery::restoreIntoEditor(const QString &from)
{
    const std::optional<CopySnapshot> snapshot = readSnapshotFile(copySnapshotPath(from));
    // The copy goes on with its etalon and settings; without them the text alone comes back.
    const bool withEtalon = snapshot && !snapshot->etalonPath.isEmpty()
        && m_form.etalonSelection().restoreForCopying(snapshot->etalonPath);
    if (snapshot) {
        m_state.typing.copyWithEnters = snapshot->copyWithEnters;
        m_state.preferences.editorFontHeight = snapshot->editorFontHeight;
        m_state.page.currentIndent = snapshot->currentIndent;
        m_state.page.copyingIndent = snapshot->copyingIndent;
        m_state.page.pageMargins.left = snapshot->leftMargin;
        m_state.page.pageMargins.right = snapshot->rightMargin;
        // The call flips the setting, so it is made only when the two differ; otherwise keys that
        // are already right would be switched over.
        if (snapshot->correctionKeys != m_state.typing.correctionKeys) {
            m_form.toggleCorrectionKeys();
        }
    }
    // The order matters: a new document resets the typing figures, so restoreSnapshot may put the
    // counters back only after this call.
    m_form.newDocument();
    RichEditor &editor = m_form.editor();
    QString error;
    // On failure the editor keeps the new document, the saved counters and stopwatch are not
    // applied, and the set-aside file stays for another attempt.
    if (!loadDocument(from, editor, &error)) {
        m_state.dialogs->message(MessageKind::Error, MessageButtons::Ok, error);
        return;
    }
    editor.selectAllText();
    editor.applyColour(Qt::black);
    // Typing goes on where the interrupted text ends.
    editor.setCaret(editor.textLength());
    // Typed text that is not saved anywhere but in the set-aside copy.
    editor.setModified(true);
    m_state.typing.acceptedText = editor.text();
    m_state.typing.acceptedTextValid = true;
    if (snapshot) {
        restoreSnapshot(*snapshot);
    }
    if (withEtalon) {
        if (m_form.action(Act::ShowEtalon)->isChecked()) {
            m_form.textWindow().showEtalon();
        }
        // Correction is enabled here only when the etalon came back too; the menu item and the
        // toolbar button are separate actions and are set together.
        for (const Act act : {Act::Correct, Act::BtnCorrect}) {
            m_form.action(act)->setEnabled(true);
        }
    }
    editor.setFocus();
}

void CopyRecovery::restoreSnapshot(const CopySnapshot &snapshot)
{
    m_state.typing.typedKeystrokes = snapshot.typedKeystrokes;
    m_state.typing.correctionPresses = snapshot.correctionPresses;
    const QDateTime now = m_state.clock->now();
    if (snapshot.typingMs >= 0) {
        // Counting back from now leaves out the time the program was not running: 90000 ms
        // restored at 10:00:00 gives a first keystroke at 09:58:30. With -1 the three times are
        // left as they are.
        m_state.typing.firstKeystrokeTime = now.addMSecs(-snapshot.typingMs);
        m_state.typing.lastKeystrokeTime = now;
        m_state.stopwatch.endTime = now;
    }
    if (snapshot.running) {
        // A running stopwatch takes up its elapsed time and marks again; one that was armed but
        // not started needs only its minutes.
        m_form.stopwatch().resume(snapshot.minutes, snapshot.elapsedMs, snapshot.marks);
    } else if (snapshot.timedCopy) {
        m_form.stopwatch().arm(snapshot.minutes);
    }
}

} // namespace kx
