// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/ModuleSoundBackend.h"

#include <QApplication>

#include "platform/ModuleLoader.h"

namespace kx {

// Passes each sound call on to a backend made by the sound module, which backend() looks up at the
// first call of any kind, hasOutput() included. The outcome is kept for the object's lifetime, so
// callers only test the pointer for null.
ModuleSoundBackend::ModuleSoundBackend() = default;

ModuleSoundBackend::~ModuleSoundBackend() = default;

SoundBackend *ModuleSoundBackend::backend()
{
    // The flag is set before the lookup, so a module that fails to load is not searched for again
    // at every key click.
    if (!m_tried) {
        m_tried = true;
        using Create = SoundBackend *(*)();
        if (const auto create = reinterpret_cast<Create>(
                moduleFunction(QStringLiteral("sound"), "kopirexCreateSoundBackend"))) {
            m_backend.reset(create());
        }
    }
    return m_backend.get();
}

void ModuleSoundBackend::systemBeep()
{
    if (SoundBackend *sound = backend()) {
        sound->systemBeep();
    } else {
        QApplication::beep();
    }
}

void ModuleSoundBackend::playEmbedded()
{
    if (SoundBackend *sound = backend()) {
        sound->playEmbedded();
    }
}

bool ModuleSoundBackend::hasOutput()
{
    SoundBackend *sound = backend();
    return sound != nullptr && sound->hasOutput();
}

void ModuleSoundBackend::playFile(const QString &path)
{
    if (SoundBackend *sound = backend()) {
        sound->playFile(path);
    }
}

} // namespace kx
