// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

#include "app/common/ProgramState.h"

namespace kx::bench {

// The folders a main window benchmark works in, all under `root`: the data folder, the
// temporary folder with its scratch RTF, the private work folder and the student folder.
inline void prepareWorkspace(ProgramState &state, const QString &root)
{
    state.folders.dataFolder = root + QLatin1Char('/');
    state.folders.tempFolder = root + QStringLiteral("/tmp/");
    state.folders.privateWorkFolder = state.folders.tempFolder + QStringLiteral("private/");
    state.folders.studentFolder = state.folders.dataFolder + QStringLiteral("student/");
    for (const QString &folder :
         {state.folders.tempFolder, state.folders.privateWorkFolder, state.folders.studentFolder}) {
        QDir().mkpath(folder);
    }
    state.files.scratchRtf = state.folders.tempFolder + QStringLiteral("Temp.RTF");
}

// A benchmark's program state under `root`: its clock and dialogs, no sound, and the
// workspace above.
inline void prepareState(ProgramState &state, Clock &clock, Dialogs &dialogs, const QString &root)
{
    state.clock = &clock;
    state.dialogs = &dialogs;
    state.beepHook = [] {
    };
    prepareWorkspace(state, root);
}

} // namespace kx::bench
