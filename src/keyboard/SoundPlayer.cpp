// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/SoundPlayer.h"

#include "keyboard/ModuleSoundBackend.h"

namespace kx {

// Sends every sound to m_backend, which is either the module backend this object owns or one lent
// by the caller. beep(), keyClick() and onBeatTick() look at the mode first, while play(),
// playChoice(), systemBeep() and playEmbedded() sound in any mode. The beat timer runs from
// construction whatever the mode, and each tick decides whether it is heard.
SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
    , m_ownBackend(std::make_unique<ModuleSoundBackend>())
    , m_backend(m_ownBackend.get())
{
    startBeatTimer();
}

// m_ownBackend stays null here, so the lent backend is never deleted by the player.
SoundPlayer::SoundPlayer(SoundBackend &backend, QObject *parent)
    : QObject(parent)
    , m_backend(&backend)
{
    startBeatTimer();
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::startBeatTimer()
{
    // A metronome must keep an even beat; the coarse timer may drift by 5 %.
    m_beatTimer.setTimerType(Qt::PreciseTimer);
    m_beatTimer.setInterval(DefaultBeatIntervalMs);
    connect(&m_beatTimer, &QTimer::timeout, this, &SoundPlayer::onBeatTick);
    m_beatTimer.start();
}

void SoundPlayer::setMode(SoundMode mode)
{
    // Without this test a button that follows modeChanged would cause repeated signals.
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    Q_EMIT modeChanged(mode);
}

void SoundPlayer::setSoundButtonDown(bool down)
{
    setMode(down ? SoundMode::KeyClick : SoundMode::None);
}

void SoundPlayer::setBeatIntervalMs(int intervalMs)
{
    // Zero would make QTimer fire whenever the event loop is idle, so values below 1 keep the old
    // interval.
    if (intervalMs > 0) {
        m_beatTimer.setInterval(intervalMs);
    }
}

void SoundPlayer::beep()
{
    if (m_mode != SoundMode::None) {
        playChoice();
    }
}

void SoundPlayer::keyClick()
{
    if (m_mode == SoundMode::KeyClick) {
        beep();
    }
}

void SoundPlayer::onBeatTick()
{
    if (m_mode == SoundMode::Metronome) {
        beep();
    }
    Q_EMIT beatTicked();
}

void SoundPlayer::playChoice()
{
    play(m_choice);
}

bool SoundPlayer::hasOutput()
{
    return m_backend->hasOutput();
}

QString SoundPlayer::noOutputMessage()
{
    return QStringLiteral(u"Nincs hangkimenet (hangkártya): a program hangjai nem szólnak.");
}

void SoundPlayer::tellIfSilent()
{
    // The flag is set before the signal, so a slot that itself asks for a sound does not cause a
    // second notice.
    if (!m_toldSilent && !m_backend->hasOutput()) {
        m_toldSilent = true;
        Q_EMIT noOutput();
    }
}

void SoundPlayer::play(const SoundChoice &choice)
{
    tellIfSilent();
    switch (choice.kind) {
    case SoundChoice::Kind::SystemBeep:
        m_backend->systemBeep();
        return;
    case SoundChoice::Kind::WaveFile:
        // A wave choice without a path plays the embedded click, matching what storedText() writes
        // for it.
        if (!choice.wavePath.isEmpty()) {
            m_backend->playFile(choice.wavePath);
            return;
        }
        break;
    case SoundChoice::Kind::Embedded:
        break;
    }
    m_backend->playEmbedded();
}

void SoundPlayer::systemBeep()
{
    tellIfSilent();
    m_backend->systemBeep();
}

void SoundPlayer::playEmbedded()
{
    tellIfSilent();
    m_backend->playEmbedded();
}

} // namespace kx
