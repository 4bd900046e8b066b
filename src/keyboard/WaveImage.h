// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// The samples of a wave file, ready for the sound device.
struct WaveImage
{
    enum class SampleFormat {
        UInt8,
        Int16,
        Int32, // also 24-bit files, widened
        Float
    };

    SampleFormat format = SampleFormat::Int16;
    int channels = 1;
    int sampleRate = 22050;
    std::string samples; // interleaved frames, little-endian as the device takes them

    int bytesPerSample() const;
};

// Wave files larger than this are not played: a click or a signal is short, and a file
// dropped into the data folder must not fill the memory.
inline constexpr std::size_t MaxWaveFileBytes = 16u * 1024u * 1024u;

// Reads a RIFF WAVE file: PCM of 8, 16, 24 or 32 bits or 32-bit float, 1 to 8 channels, in
// its plain or extensible form, with any other chunks skipped. A data chunk that the file
// cuts short gives the whole frames that are there. Anything else (not a wave file, another
// encoding, a broken header, no sound at all) gives nothing. Accepts any bytes.
std::optional<WaveImage> readWave(std::string_view bytes);

} // namespace kx
