// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "keyboard/SoundBackend.h"

class QSoundEffect;

namespace kx {

// Qt Multimedia behind SoundBackend: QApplication::beep() for the system beep and
// QSoundEffect for the embedded click and wave files. The audio side is set up at the first
// sound (or by preload()), so start-up does not wait for it. Errors of the audio device or
// of a file are ignored: nothing sounds, nothing blocks.
class QtSoundBackend final : public SoundBackend
{
public:
    QtSoundBackend();
    ~QtSoundBackend() override;

    // Loads the embedded click now, so that the first key click is not late. Optional.
    void preload();

    void systemBeep() override;
    void playEmbedded() override;
    void playFile(const QString &path) override;

private:
    std::unique_ptr<QSoundEffect> m_embedded;
    std::unique_ptr<QSoundEffect> m_file;
    QString m_filePath;
};

} // namespace kx
