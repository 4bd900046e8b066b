// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kx {

// The sound device. Every call starts a sound and returns at once; a machine without a
// sound device stays silent and the program works on.
class SoundBackend
{
public:
    virtual ~SoundBackend() = default;

    virtual void systemBeep() = 0;
    // The program's own click (the embedded test sound), played from memory.
    virtual void playEmbedded() = 0;
    virtual void playFile(const QString &path) = 0;

    // Whether there is a device to play on; without one every sound is silent.
    virtual bool hasOutput() { return true; }
};

} // namespace kx
