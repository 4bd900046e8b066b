// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/SoundCommands.h"

#include <QDialog>

#include "keyboard/SoundPlayer.h"
#include "keyboard/THangForm.h"
#include "keyboard/TUtemForm.h"

namespace kx {

// Carries the user's answers from the two dialogs to the player. Each form is first prepared from
// the player's present state, and the player is left alone until the mode dialog is accepted. The
// interval is set before the mode, so whoever listens to modeChanged already finds the new pace.
void runSoundModeCommand(SoundPlayer &player,
                         THangForm &modeForm,
                         TUtemForm &paceForm,
                         const ExecDialog &exec)
{
    modeForm.prepare(player.mode());
    if (exec(modeForm) != QDialog::Accepted) {
        return;
    }
    const SoundMode mode = modeForm.chosenMode();
    if (mode == SoundMode::Metronome) {
        paceForm.prepare(player.beatIntervalMs());
        if (exec(paceForm) == QDialog::Accepted) {
            player.setBeatIntervalMs(paceForm.beatIntervalMs());
        }
    }
    player.setMode(mode);
}

} // namespace kx
