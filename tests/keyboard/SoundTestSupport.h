// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include <QString>
#include <QStringList>

#include "keyboard/Sound.h"
#include "keyboard/SoundBackend.h"

namespace kx {

inline void PrintTo(SoundMode mode, std::ostream *out)
{
    *out << "SoundMode " << static_cast<int>(mode);
}

inline void PrintTo(const SoundChoice &choice, std::ostream *out)
{
    *out << "SoundChoice{" << static_cast<int>(choice.kind) << ", \""
         << choice.wavePath.toStdString() << "\"}";
}

namespace test {

// Records every sound instead of playing it: "beep", "embedded" or "file:" + path.
class FakeSoundBackend : public SoundBackend
{
public:
    QStringList played;
    bool output = true; // false: a machine without a sound card

    void systemBeep() override { played << QStringLiteral("beep"); }

    void playEmbedded() override { played << QStringLiteral("embedded"); }

    void playFile(const QString &path) override { played << QStringLiteral("file:") + path; }

    bool hasOutput() override { return output; }
};

} // namespace test
} // namespace kx
