// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QObject>
#include <QTimer>

#include "keyboard/Sound.h"
#include "keyboard/SoundBackend.h"

namespace kx {

// The program's sounds: Beep (the one signal of errors and refusals), the key click, the
// metronome beat and the beat timer that drives it. The main window owns one for the run.
//
// Wiring in the main window:
// - "&Hangok": runSoundModeCommand(player, modeForm, paceForm, exec) (SoundCommands.h);
// - "Hang&teszt": testForm.prepare(dataFolder), then exec it (THangTesztForm.h);
// - every error or refusal signal: beep();
// - every key press while copying: keyClick();
// - the "Hang" toolbar toggle: connect its triggered(bool) (not toggled(bool), which also
//   fires when the button follows modeChanged) to setSoundButtonDown(bool), and follow
//   modeChanged(mode) with setChecked(mode != SoundMode::None);
// - beatTicked(): the text window's background goes back from its yellow flash;
// - time-up of the stopwatch: playEmbedded(), systemBeep(), playEmbedded(), playChoice();
// - TANULO.DAT line 3: choice().storedText() on writing, setChoice(SoundChoice::
//   fromStoredText(line)) on reading.
// The mode and the beat interval last for the run only.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    // Plays through the sound module, loaded at the first sound (ModuleSoundBackend).
    explicit SoundPlayer(QObject *parent = nullptr);
    // Plays through `backend`, which must outlive the player (tests pass a counting one).
    explicit SoundPlayer(SoundBackend &backend, QObject *parent = nullptr);
    ~SoundPlayer() override;

    SoundMode mode() const { return m_mode; }

    void setMode(SoundMode mode);

    // The "Hang" toolbar toggle: down is the key click, up is silence.
    void setSoundButtonDown(bool down);

    const SoundChoice &choice() const { return m_choice; }

    void setChoice(const SoundChoice &choice) { m_choice = choice; }

    // The beat timer runs from construction at this interval (1000 ms at start).
    int beatIntervalMs() const { return m_beatTimer.interval(); }

    void setBeatIntervalMs(int intervalMs);

    bool beatTimerActive() const { return m_beatTimer.isActive(); }

    // Plays through `backend` from now on; it must outlive the player (tests put a counting
    // one into the running window).
    void setBackend(SoundBackend &backend) { m_backend = &backend; }

    // Beep: the sound choice, silent in mode 0.
    void beep();
    // Called for every key press: beeps in mode 1.
    void keyClick();
    // The sound choice whatever the mode (the stopwatch's time-up).
    void playChoice();
    // `choice` whatever the mode (the sound test).
    void play(const SoundChoice &choice);
    void systemBeep();
    void playEmbedded();

    // Whether the sounds can be heard: a sound output exists.
    bool hasOutput();
    // What the program says once when a sound is asked for and there is no sound output.
    static QString noOutputMessage();

public Q_SLOTS:
    // One beat of the timer: beeps in mode 2, then emits beatTicked(). Public so that tests
    // step the timer without waiting.
    void onBeatTick();

Q_SIGNALS:
    void modeChanged(kx::SoundMode mode);
    // Every tick of the beat timer, in every mode.
    void beatTicked();
    // The first sound asked for without a sound output (once per run); nothing waits for it.
    void noOutput();

private:
    void startBeatTimer();
    void tellIfSilent();

    std::unique_ptr<SoundBackend> m_ownBackend;
    SoundBackend *m_backend;
    QTimer m_beatTimer;
    SoundMode m_mode = SoundMode::None;
    SoundChoice m_choice;
    bool m_toldSilent = false;
};

} // namespace kx
