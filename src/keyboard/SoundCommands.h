// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QDialog;

namespace kx {

class SoundPlayer;
class THangForm;
class TUtemForm;

// Shows a dialog modally and returns its result (QDialog::Accepted or Rejected). The main
// window passes [](QDialog &d) { return d.exec(); }; tests fill the fields and accept().
using ExecDialog = std::function<int(QDialog &)>;

// The "&Hangok" command. Cancel changes nothing. OK with "  Nincs" or "  Billenyűzet" sets
// that mode. OK with "  Ütemezés" asks the pace (TUtemForm) and then sets the metronome,
// also when the pace dialog was cancelled, the old pace staying.
void runSoundModeCommand(SoundPlayer &player,
                         THangForm &modeForm,
                         TUtemForm &paceForm,
                         const ExecDialog &exec);

} // namespace kx
