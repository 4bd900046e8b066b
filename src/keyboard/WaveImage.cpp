// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/WaveImage.h"

#include <cstdint>

namespace kx {

namespace {

// Turns the bytes of a wave file into interleaved samples with their format, or into nothing when
// they cannot be used. readWave walks the chunks up to the first data chunk, readFormat decodes
// the format fields through le16 and le32, and sampleFormat picks the encoding for the device. The
// header values are checked against each other only after the walk, before the data is cut to
// whole frames and, for 24-bit input, passed through widen24.
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxChannels = 8;
constexpr std::uint32_t MaxSampleRate = 384000;

// Does no bounds check of its own, so callers must make sure that at + 1 is inside bytes. The
// unsigned char step keeps bytes from 0x80 up from being sign-extended where char is signed. E8 03
// gives 0x03E8, which is 1000.
std::uint32_t le16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]))
        | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8u;
}

std::uint32_t le32(std::string_view bytes, std::size_t at)
{
    return le16(bytes, at) | le16(bytes, at + 2) << 16u;
}

struct Format
{
    std::uint32_t tag = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bits = 0;
};

std::optional<Format> readFormat(std::string_view chunk)
{
    if (chunk.size() < 16) {
        return std::nullopt;
    }
    Format format;
    format.tag = le16(chunk, 0);
    format.channels = le16(chunk, 2);
    format.sampleRate = le32(chunk, 4);
    format.blockAlign = le16(chunk, 12);
    format.bits = le16(chunk, 14);
    if (format.tag == FormatExtensible) {
        // The real encoding is the first two bytes of the sub-format GUID.
        if (chunk.size() < 26) {
            return std::nullopt;
        }
        format.tag = le16(chunk, 24);
    }
    return format;
}

std::optional<WaveImage::SampleFormat> sampleFormat(const Format &format)
{
    if (format.tag == FormatFloat && format.bits == 32) {
        return WaveImage::SampleFormat::Float;
    }
    if (format.tag != FormatPcm) {
        return std::nullopt;
    }
    switch (format.bits) {
    case 8:
        return WaveImage::SampleFormat::UInt8;
    case 16:
        return WaveImage::SampleFormat::Int16;
    case 24:
    case 32:
        return WaveImage::SampleFormat::Int32;
    default:
        return std::nullopt;
    }
}

// 24-bit samples become 32-bit ones (the low byte zero), which every device takes.
std::string widen24(std::string_view samples)
{
    std::string wide;
    wide.reserve(samples.size() / 3 * 4);
    for (std::size_t at = 0; at + 3 <= samples.size(); at += 3) {
        // Little-endian puts the low byte first, so the zero goes in front: 01 02 03 becomes 00 01
        // 02 03, the value times 256.
        wide.push_back('\0');
        wide.append(samples.substr(at, 3));
    }
    return wide;
}

} // namespace

int WaveImage::bytesPerSample() const
{
    switch (format) {
    case SampleFormat::UInt8:
        return 1;
    case SampleFormat::Int16:
        return 2;
    case SampleFormat::Int32:
    case SampleFormat::Float:
        break;
    }
    return 4;
}

std::optional<WaveImage> readWave(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::optional<Format> format;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    // A format chunk placed after the data chunk is not seen, and such a file gives nothing.
    while (!haveData && at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t declared = le32(bytes, at + 4);
        at += 8;
        // A chunk cut short by the end of the file keeps what is there.
        const std::string_view chunk = bytes.substr(at, declared);
        if (id == "fmt ") {
            format = readFormat(chunk);
        } else if (id == "data") {
            data = chunk;
            haveData = true;
        }
        // The loop condition left room for the 8 header bytes, so at is not past the end here and
        // the subtraction cannot wrap.
        if (declared > bytes.size() - at) {
            break;
        }
        at += declared + (declared & 1u); // chunks are padded to an even size
    }
    if (!format || !haveData) {
        return std::nullopt;
    }
    const std::optional<WaveImage::SampleFormat> samples = sampleFormat(*format);
    // The blockAlign test also keeps the division below from dividing by zero: with at least one
    // channel of 8 bits it must be 1 or more. Two 16-bit channels need 4.
    if (!samples || format->channels < 1 || format->channels > MaxChannels || format->sampleRate < 1
        || format->sampleRate > MaxSampleRate
        || format->blockAlign != format->channels * format->bits / 8) {
        return std::nullopt;
    }
    // 10 bytes with a blockAlign of 4 make 2 frames; the last 2 bytes are dropped.
    const std::size_t frames = data.size() / format->blockAlign;
    if (frames == 0) {
        return std::nullopt;
    }
    data = data.substr(0, frames * format->blockAlign);

    WaveImage image;
    image.format = *samples;
    image.channels = static_cast<int>(format->channels);
    image.sampleRate = static_cast<int>(format->sampleRate);
    image.samples = format->bits == 24 ? widen24(data) : std::string(data);
    return image;
}

} // namespace kx
