// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window: the student's files are put back and the student state is kept.
#include <optional>

#include <QCloseEvent>
#include <QDir>
#include <QFile>

#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/copying/TVidd.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkDocument.h"
#include "keyboard/SoundPlayer.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"
#include "students/StudentState.h"

namespace kx {

// Carries the main window through closing, with closeEvent() setting the order. The user is first
// asked about unsaved changes and can still call the closing off. Then the private copy of the
// day's work is written over the file in the student's folder, and the student's settings are
// saved. Failures are reported in message boxes but do not stop the window from closing.
void TMainForm::closeStudentFiles()
{
    if (m_state.session.teacherMode || m_state.files.dailyWorkFile.isEmpty()) {
        return;
    }
    const QString folder = QDir::toNativeSeparators(m_state.folders.studentFolder);
    // A private copy that is missing or lacks the work file mark is never written over the
    // student's file.
    if (QFile::exists(m_state.files.privateDailyWorkCopy)
        && HasWorkFileMark(m_state.files.privateDailyWorkCopy)) {
        QFile source(m_state.files.privateDailyWorkCopy);
        const bool copied = source.open(QIODevice::ReadOnly)
            && writeFileAtomically(m_state.files.dailyWorkFile, source.readAll());
        if (!copied) {
            m_state.dialogs->message(
                MessageKind::Error,
                MessageButtons::Ok,
                QStringLiteral(u"\r\nEredménytelen mentés az alábbi mappába:\r\n\r\n") + folder);
        }
        waitProcessingEvents(200);
        // Looks again after a pause and waits longer only if the file has not appeared, before
        // reporting it missing.
        if (!QFile::exists(m_state.files.dailyWorkFile)) {
            waitProcessingEvents(500);
        }
        if (!QFile::exists(m_state.files.dailyWorkFile)) {
            m_state.dialogs->message(
                MessageKind::Error,
                MessageButtons::Ok,
                QStringLiteral(u"\r\nMai munkája nem került mentésre az alábbi mappába:\r\n\r\n")
                    + folder
                    + QStringLiteral(
                        u"\r\n\r\nIndítsa el újra a programot.\r\n"
                        u"Ha az ismételt kilépésnél sem szűnik meg a hiba, jelezze tanárának!"));
        }
    }
}

void TMainForm::writeStudentState()
{
    // Without a student folder there is nowhere to write the settings.
    if (m_state.folders.studentFolder.isEmpty()) {
        return;
    }
    StudentSettings settings;
    settings.workPath = m_state.files.workPath;
    settings.etalonPath = m_state.files.etalonPath;
    settings.sound = m_sound->choice();
    settings.showAll = m_state.preferences.showAll;
    if (const std::optional<QString> error =
            WriteStudentState(m_state.folders.studentFolder, settings)) {
        m_state.dialogs->message(MessageKind::Error, MessageButtons::Ok, *error);
    }
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Already set when runLogin() gave up over a folder failure; the window then closes without
    // questions or saving.
    if (m_state.window.closing) {
        event->accept();
        return;
    }
    if (!askToSaveChanges()) {
        event->ignore();
        return;
    }
    closeStudentFiles();
    // Set only after the save question, so a refused closing leaves the window fully working. From
    // here on refreshStatusBar() returns at once.
    m_state.window.closing = true;
    writeStudentState();
    m_state.buffers.reset();
    m_clockWindow->close();
    event->accept();
}

} // namespace kx
