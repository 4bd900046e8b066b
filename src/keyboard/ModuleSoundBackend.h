// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "keyboard/SoundBackend.h"

namespace kx {

// The sound device through the sound module (kopirex-sound.so, Qt Multimedia), loaded at the
// first sound rather than at the start. Without the module the system beep still sounds
// (QApplication::beep) and the rest stays silent.
class ModuleSoundBackend final : public SoundBackend
{
public:
    ModuleSoundBackend();
    ~ModuleSoundBackend() override;

    void systemBeep() override;
    void playEmbedded() override;
    void playFile(const QString &path) override;
    // False also when the sound module cannot be loaded.
    bool hasOutput() override;

    // Whether the module was loaded (after the first sound).
    bool loaded() const { return m_backend != nullptr; }

private:
    SoundBackend *backend();

    std::unique_ptr<SoundBackend> m_backend;
    bool m_tried = false;
};

} // namespace kx
