// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CopyRecovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include "app/ProgramState.h"
#include "app/RichEditor.h"
#include "app/TMainForm.h"
#include "app/TVidd.h"
#include "app/WorkDocument.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

} // namespace

// Saves the text being typed to a recovery file at clock ticks, and offers it back after an
// interrupted run. offerInterruptedCopy first settles leftover temporary files, then moves the
// recovery file to the first free numbered name, asks the user and, on yes, loads it into the
// editor. Three flags steer the saving: the text has changed, the last write failed, or writing is
// held off because an old copy could not be moved away.
QString setAsideRecoveryPath(const QString &folder, const QString &monogram)
{
    for (int n = 1;; ++n) {
        const QString candidate = folder + monogram + QStringLiteral("_masolas_")
            + QString::number(n) + QStringLiteral(".rtf");
        // exists() follows links, so a link whose target is gone would look free; the second test
        // counts it as taken.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) {
            return candidate;
        }
    }
}

// A write that was cut short lacks the closing brace. The size test comes first so that index 5,
// the byte straight after "{\rtf", can be read.
bool isCompleteRecoveryCopy(const QByteArray &bytes)
{
    const QByteArray trimmed = bytes.trimmed();
    return trimmed.size() >= 10 && trimmed.startsWith("{\\rtf") && trimmed[5] == kWorkFileMark
        && trimmed.endsWith('}');
}

CopyRecovery::CopyRecovery(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    // The signal only raises a flag; the tick does the writing, so many changes between two ticks
    // cost one save.
    connect(form.editor().document(), &QTextDocument::contentsChanged, this, [this] {
        m_changed = true;
    });
    connect(&form.clockWindow(), &TVidd::ticked, this, [this] { saveIfChanged(); });
}

// Built afresh at each call, so a change of monogram or folder in the state takes effect at the
// next save.
QString CopyRecovery::path() const
{
    const QString &folder =
        m_state.privateWorkFolder.isEmpty() ? m_state.tempFolder : m_state.privateWorkFolder;
    return folder + m_state.monogram + QStringLiteral("_masolas.rtf");
}

bool CopyRecovery::saveIfChanged()
{
    const RichEditor &editor = m_form.editor();
    // Only what is being typed: a report, an etalon or a viewed work is on disk already.
    if (m_holdOff || !m_changed || m_state.viewing || editor.isReadOnly() || !editor.isModified()
        || editor.document()->isEmpty()) {
        // Having nothing to write counts as success. The changed flag stays set, so text skipped
        // here is written once the conditions allow it.
        return !m_holdOff;
    }
    if (!saveWorkFile(editor, path())) {
        // The student's safety net is gone: said at once, and tried again at the next tick.
        m_failing = true;
        m_form.setPanelText(4, kRecoverySaveFailed);
        return false;
    }
    if (m_failing) {
        m_failing = false;
        // Only this class's own message is cleared; one that something else has put there since
        // stays.
        if (m_form.panelText(4) == kRecoverySaveFailed) {
            m_form.setPanelText(4, {});
        }
    }
    m_changed = false;
    return true;
}

void CopyRecovery::settleLeftoverTemporaryFiles()
{
    const QFileInfo target(path());
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    // The names start with a dot, so they are listed only with QDir::Hidden.
    const QFileInfoList leftovers = QDir(target.absolutePath())
                                        .entryInfoList({prefix + QStringLiteral("*")},
                                                       QDir::Files | QDir::Hidden | QDir::System,
                                                       QDir::Time);
    // Newest first: the newest whole copy replaces an older recovery file; the rest go.
    bool taken = false;
    for (const QFileInfo &leftover : leftovers) {
        // The wildcard is broader than the naming rule, so each name is checked again before the
        // file is touched.
        if (!isTemporaryFileOf(target.fileName(), leftover.fileName())) {
            continue;
        }
        const FileRead read = leftover.isSymLink()
            ? FileRead {}
            : readDataFile(leftover.absoluteFilePath(), FileKind::Document);
        const bool newer = !target.exists() || leftover.lastModified() > target.lastModified();
        if (!taken && read.ok() && newer && isCompleteRecoveryCopy(read.bytes)) {
            // QFile::rename does not overwrite an existing file, so the old recovery file has to
            // go first.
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
    // Both copies of the daily work count, and an equal time means the text is already filed: a
    // recovery file of 10:05:00 is not offered beside a daily work of 10:05:00. Empty paths and
    // missing files are passed over.
    for (const QString &work : {m_state.dailyWorkFile, m_state.privateDailyWorkCopy}) {
        const QFileInfo info(work);
        if (!work.isEmpty() && info.exists() && info.lastModified() >= modified) {
            return false;
        }
    }
    return true;
}

QString CopyRecovery::offerInterruptedCopy()
{
    // This must come first, since a leftover may become the very recovery file examined below.
    settleLeftoverTemporaryFiles();
    const QString current = path();
    const QFileInfo info(current);
    if (!info.exists() || info.isSymLink() || !info.isFile()
        || !newerThanTodaysWork(info.lastModified()) || !HasWorkFileMark(current)) {
        return {};
    }
    // Moved before the question is asked, so that a save at a later tick goes to a new file and
    // not over this copy. It stays under the new name whichever answer is given.
    const QString aside =
        setAsideRecoveryPath(info.absolutePath() + QLatin1Char('/'), m_state.monogram);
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
    // The editor is emptied before loading, so a failed load leaves a new document, and the copy
    // stays set aside.
    m_form.newDocument();
    RichEditor &editor = m_form.editor();
    QString error;
    if (!loadDocument(from, editor, &error)) {
        m_state.dialogs->message(MessageKind::Error, MessageButtons::Ok, error);
        return;
    }
    editor.selectAllText();
    editor.applyColour(Qt::black);
    editor.setCaret(editor.textLength());
    // Typed text that is not saved anywhere but in the set-aside copy.
    editor.setModified(true);
    // Taken after loading, so the check of accepted text starts from the restored copy and not
    // from the empty document.
    m_state.acceptedText = editor.text();
    m_state.acceptedTextValid = true;
    editor.setFocus();
}

} // namespace kx
