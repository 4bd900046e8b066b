// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace kx {

enum class ToolIcon {
    New,
    Open,
    Save,
    Print,
    Sound,
    Count,
    Correct,
    CorrectionKeysOff,
    CorrectionKeysOn,
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignCentre,
    AlignRight,
    Bullets,
    Stopwatch,
    StopwatchRunning,
    Student
};

// Toolbar pictures drawn by the program, so that they look alike on every desktop.
QIcon toolIcon(ToolIcon kind);

// The program's icon at the sizes the window system and the about box ask for (16, 32, 64 and
// 128 pixels): stored pictures of kopirex.svg, so that the start renders no vector image.
QIcon programIcon();

} // namespace kx
