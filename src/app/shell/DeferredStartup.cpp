// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/DeferredStartup.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/common/ProgramState.h"
#include "app/copying/CopyRecovery.h"
#include "app/editor/LineCalibration.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/shell/StartupRules.h"
#include "app/shell/TMainForm.h"
#include "assignments/DocumentLoading.h"
#include "platform/Dialogs.h"
#include "students/EnvironmentChecks.h"

namespace kx {

DeferredStartup::DeferredStartup(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    m_editorViewport = form.editor().viewport();
    m_editorViewport->installEventFilter(this);
}

bool DeferredStartup::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the viewport kept at construction: the filter also sees the events of a
    // main window that is being destroyed, whose members must not be called any more.
    if (watched == m_editorViewport && event->type() == QEvent::Paint && !m_firstPaintSeen) {
        m_firstPaintSeen = true;
        m_editorViewport->removeEventFilter(this);
        if (m_quitAfterShow) {
            // Timing the start only: leave as soon as this painting is on the screen.
            QTimer::singleShot(0, this, [] {
                QCoreApplication::processEvents();
                std::fflush(nullptr);
                std::_Exit(0);
            });
        } else {
            // Behind the first painting, so that the dialogs of the second stage open over a
            // window that is already there.
            QCoreApplication::postEvent(this, new QEvent(kRunEvent), Qt::LowEventPriority);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool DeferredStartup::event(QEvent *event)
{
    if (event->type() == kRunEvent) {
        run();
        return true;
    }
    return QObject::event(event);
}

void DeferredStartup::windowShown()
{
    if (!m_startupFile.isEmpty() && QFileInfo::exists(m_startupFile)) {
        // As a file dropped on the window (a Word document is converted, what cannot be read
        // is said), once the window is there to carry the messages.
        QTimer::singleShot(0, this, [this] { m_form.openDroppedFiles({m_startupFile}); });
    }
}

void DeferredStartup::run()
{
    if (m_done) {
        return;
    }
    m_done = true;
    m_form.action(Act::BtnChooseStudent)->setVisible(false);

    if (const std::optional<QString> question =
            keyboardLayoutQuestion(m_form.keyboardLanguageProbe())) {
        if (m_state.dialogs->message(MessageKind::Confirmation, MessageButtons::YesNo, *question)
            == Answer::Yes) {
            switchToHungarianLayout();
        }
    }
    if (const std::optional<QString> missing = checkEditorFont()) {
        m_state.dialogs->message(MessageKind::Warning, MessageButtons::Ok, *missing);
    }

    if (m_form.printerProbe) {
        m_state.office.printerName = m_form.printerProbe();
    }
    m_form.setPanelText(4, {});
    m_form.showAboutBox();
    if (m_state.folders.dataFolder != m_state.folders.tempFolder) {
        m_form.setPanelText(4, QDir::toNativeSeparators(m_state.folders.dataFolder));
    }

    const LineCalibration calibration = calibrateLineWidth(
        m_form.editor(), m_state.preferences.editorFontHeight, m_state.page.defaultPageMargins);
    m_form.editor().setTextLimit(320000);
    m_state.page.copyingIndent = calibration.copyingIndent;
    m_state.page.pageIndent = calibration.pageIndent;
    m_state.page.currentIndent = calibration.pageIndent;
    m_state.page.centimetreStep = calibration.centimetreStep;
    m_form.editor().setFocus();

    if (!m_form.runLogin()) {
        return;
    }

    m_form.editor().setRightIndent(m_state.page.currentIndent);
    m_form.editor().setModified(false);
    m_form.setHiddenEditorGeometry(m_form.editor().geometry());

    m_form.restoreTodaysWork();
    m_form.setWindowTitle(m_state.session.programTitle);
    m_form.editor().setFocus();
    m_form.setPanelText(4,
                        m_state.folders.folderFailure
                            ? folderAccessError()
                            : QStringLiteral(u"Hozzáférési jogosultságok rendben"));
    m_form.copyRecovery().offerInterruptedCopy();
}

} // namespace kx
