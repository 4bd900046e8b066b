// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "keyboard/WaveImage.h"

// Any bytes named "*.wav" in the data folder reach readWave.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (const auto image = kx::readWave(bytes)) {
        const std::size_t frame = static_cast<std::size_t>(image->channels)
            * static_cast<std::size_t>(image->bytesPerSample());
        // The device reads whole frames; a broken header must never give a partial one.
        if (image->samples.empty() || image->samples.size() % frame != 0 || image->channels < 1
            || image->sampleRate < 1) {
            std::abort();
        }
    }
    return 0;
}
