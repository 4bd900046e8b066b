// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the sound module (kopirex-sound.so): the program loads it at its first sound.
#include <QtGlobal>

#include "keyboard/sound/QtSoundBackend.h"

extern "C" Q_DECL_EXPORT kx::SoundBackend *kopirexCreateSoundBackend()
{
    return new kx::QtSoundBackend();
}
