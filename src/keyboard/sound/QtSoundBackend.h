// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QString>

#include "keyboard/SoundBackend.h"
#include "keyboard/WaveImage.h"

namespace kx {

// Qt Multimedia behind SoundBackend: QApplication::beep() for the system beep, and the
// wave images played on the default audio output through QAudioSink, without waiting.
//
// Wave files are read by readWave, not by QSoundEffect: Qt 6.4's sample cache hangs the
// program for good when a QSoundEffect is destroyed while a broken file is still "loading",
// and may deadlock at exit while a file loads. Without an audio output, or with a file that
// is not a playable wave file, nothing sounds and nothing waits.
class QtSoundBackend final : public SoundBackend
{
public:
    QtSoundBackend();
    ~QtSoundBackend() override;

    void systemBeep() override;
    void playEmbedded() override;
    void playFile(const QString &path) override;
    bool hasOutput() override;

    // The program's own click, read from the resources once.
    static const std::optional<WaveImage> &embeddedClick();

private:
    class Voice;

    // The click and a wave file sound through voices of their own, so that one does not cut
    // the other off (the stopwatch's time-up plays both).
    std::unique_ptr<Voice> m_clickVoice;
    std::unique_ptr<Voice> m_fileVoice;
    QString m_filePath;
    QDateTime m_fileModified;
    qint64 m_fileSize = -1;
    std::optional<WaveImage> m_file;
};

} // namespace kx
