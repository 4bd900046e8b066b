// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "keyboard/Sound.h"

class QRadioButton;

namespace kx {

// The sound mode dialog ("&Hangok" of the Beállítások menu): "  Nincs", "  Billenyűzet",
// "  Ütemezés", "&OK" and "&Mégse". Run it with runSoundModeCommand (SoundCommands.h),
// which also asks the pace for the metronome.
class THangForm : public QDialog
{
    Q_OBJECT

public:
    explicit THangForm(QWidget *parent = nullptr);

    // Preselects `mode`; call before showing.
    void prepare(SoundMode mode);
    // The checked choice.
    SoundMode chosenMode() const;
    void setChosenMode(SoundMode mode);

private:
    QRadioButton *m_none;
    QRadioButton *m_keyClick;
    QRadioButton *m_metronome;
};

} // namespace kx
