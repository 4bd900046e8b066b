// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

#include <QString>

#include "app/common/ProgramState.h"
#include "app/shell/StartupRules.h"

namespace kx {

class Clock;
class Dialogs;
struct ProgramState;

SystemFacts measureSystem();

// What the program hands the state before the first stage: its clock and its dialogs. The
// signal sound is not set here: the main window routes it through its sound player, which
// follows the sound settings.
void connectProgramState(ProgramState &state, Clock &clock, Dialogs &dialogs);

// Makes the folder (with its parents) and then a "tmptmp" folder in it, and removes that again.
bool probeFolder(const QString &folder);
// probeFolder, after making ETALON, DOLGOZAT and EXPORT in `folder`.
bool makeWorkspace(const QString &folder);

struct FolderTests
{
    FolderTest temp = probeFolder;
    FolderTest workspace = makeWorkspace;
};

// The first stage of start-up up to the buffers: folders, workspace, class list, settings and
// checks. False when the program must end.
bool runFirstStage(ProgramState &state,
                   const SystemFacts &facts,
                   Dialogs &dialogs,
                   const FolderTests &tests = {});

// The data folder the start-up would choose, without showing its messages (for the
// command-line options that run without a window).
QString chooseDataFolderQuietly(const SystemFacts &facts, const FolderTests &tests = {});

// The default printer, cut as the summary wants it (slow where a print system is asked). The
// print system is asked by `program` run with "--default-printer" (the program itself unless
// named), so that the program that stays open maps none of its libraries until it prints.
QString measurePrinterName(const QString &program = QString());

// The answer to "--default-printer": the print module's answer on `out`, "1" or "0" for whether
// any printer is installed, then the default printer's name, one a line. Returns the exit code.
int answerDefaultPrinter(std::FILE *out);

} // namespace kx
