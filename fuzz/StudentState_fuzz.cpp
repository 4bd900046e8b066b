// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "students/StudentState.h"

// Any bytes of a student's "TANULO.DAT" give settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const kx::StudentSettings settings =
        kx::studentSettingsFromBytes(bytes, [](const QString &) { return true; });
    if (settings.sound.kind == kx::SoundChoice::Kind::WaveFile
        && settings.sound.wavePath.isEmpty()) {
        std::abort();
    }
    return 0;
}
