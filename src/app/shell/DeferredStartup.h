// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QString>

namespace kx {

class TMainForm;
struct ProgramState;

// The second stage of start-up, run once behind the main window's first painting, so that
// its questions open over a window that is already there: the keyboard layout and font
// checks, the about box, the line width, the login and the per-user folders, the day's work
// and the text of an interrupted copy.
class DeferredStartup : public QObject
{
    Q_OBJECT

public:
    DeferredStartup(TMainForm &form, ProgramState &state);

    // Runs the second stage; only the first call does anything.
    void run();

    bool done() const { return m_done; }

    // File to open once the window is shown (the command line's first argument).
    void setStartupFile(const QString &path) { m_startupFile = path; }

    // Ends the program as soon as the window has been painted once (for timing the start).
    void setQuitAfterShow(bool on) { m_quitAfterShow = on; }

    // The window was shown for the first time: the file named at start is opened.
    void windowShown();

    static constexpr QEvent::Type kRunEvent = static_cast<QEvent::Type>(QEvent::User + 1);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    TMainForm &m_form;
    ProgramState &m_state;
    QString m_startupFile;
    QObject *m_editorViewport = nullptr;
    bool m_firstPaintSeen = false;
    bool m_quitAfterShow = false;
    bool m_done = false;
};

} // namespace kx
