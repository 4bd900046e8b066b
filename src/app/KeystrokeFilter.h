// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace kx {

class TMainForm;
struct ProgramState;

// Every key the student types goes through here before and after the editor handles it:
// what may reach the editor, the live keystroke and syllable counts, the first keystroke that
// starts the stopwatch, and the accepted text that lets the work only grow at its end.
class KeystrokeFilter : public QObject
{
    Q_OBJECT

public:
    KeystrokeFilter(TMainForm &form, ProgramState &state);

    // A new document: the typing state starts again.
    void reset();
    // The silent accepted-text check of saving, counting and mouse clicks.
    void silentCheck();

private:
    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx
