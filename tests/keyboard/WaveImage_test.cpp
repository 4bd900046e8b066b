// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/WaveImage.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace kx {
namespace {

// Builds WAVE files in memory from small pieces and checks which of them readWave accepts and what
// format and samples it returns. Numbers are written low byte first, fmtBody joins them into a
// format description, chunk puts a name and a size before a body, and riff wraps the finished
// chunks. The tests vary one piece at a time, so a refusal can be traced to that piece. The last
// test reads a real sound file from the source tree.
std::string le(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        // Takes the lowest byte first: 22050 is 0x5622, so two bytes come out as 0x22, 0x56.
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
    return out;
}

// The id must be four characters long, hence the space in "fmt ". The size field counts the body
// without its padding: "abcde" is stored with size 5 but takes up 6 bytes.
std::string chunk(const std::string &id, const std::string &body)
{
    std::string out = id + le(static_cast<std::uint32_t>(body.size()), 4) + body;
    // RIFF chunks begin at even offsets, so an odd body is followed by one zero byte.
    if (body.size() % 2 != 0) {
        out.push_back('\0');
    }
    return out;
}

// Gives the 16 bytes of a plain format chunk: tag at offset 0, channels at 2, rate at 4, bytes per
// second at 8, block size at 12, bits at 14.
std::string
fmtBody(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits)
{
    // The size of one frame, a sample for every channel: 2 channels of 24 bits make 6 bytes.
    const std::uint32_t align = channels * bits / 8;
    return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2)
        + le(bits, 2);
}

std::string riff(const std::string &chunks)
{
    // The RIFF size counts the four letters of "WAVE" as well as the chunks.
    return "RIFF" + le(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
}

std::string pcm16Mono(const std::string &samples)
{
    return riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("data", samples));
}

TEST(ReadWave, ReadsPlayableWaveFiles)
{
    // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask and 16 for the
    // subformat, whose first two bytes hold the real tag, 1. The other 14 are filler, and the file
    // must still be read.
    const std::string extensibleFmt = fmtBody(0xFFFE, 2, 48000, 24) + le(22, 2) + le(24, 2)
        + le(3, 4) + le(1, 2) + std::string(14, 'g');

    struct Case
    {
        const char *name;
        std::string bytes;
        WaveImage::SampleFormat format;
        int channels;
        int sampleRate;
        // What readWave must return, not always the bytes put in. An incomplete last frame is
        // dropped, so "abcde" in 2-byte frames gives "abcd", and a 24-bit sample gets a zero as
        // its new lowest byte.
        std::string samples;
    };

    const Case cases[] = {
        {"16-bit mono",
         pcm16Mono("\x01\x02\x03\x04"),
         WaveImage::SampleFormat::Int16,
         1,
         22050,
         "\x01\x02\x03\x04"},
        {"8-bit stereo with an odd data chunk padded",
         riff(chunk("fmt ", fmtBody(1, 2, 11025, 8)) + chunk("data", "abcde") + chunk("LIST", "x")),
         WaveImage::SampleFormat::UInt8,
         2,
         11025,
         "abcd"},
        {"other chunks before and between",
         riff(chunk("LIST", "info") + chunk("fmt ", fmtBody(1, 1, 8000, 16)) + chunk("fact", "123")
              + chunk("data", "ab")),
         WaveImage::SampleFormat::Int16,
         1,
         8000,
         "ab"},
        {"float",
         riff(chunk("fmt ", fmtBody(3, 1, 44100, 32)) + chunk("data", "abcd")),
         WaveImage::SampleFormat::Float,
         1,
         44100,
         "abcd"},
        {"24-bit extensible widened to 32 bits",
         riff(chunk("fmt ", extensibleFmt) + chunk("data", "abcdef")),
         WaveImage::SampleFormat::Int32,
         2,
         48000,
         std::string("\0abc\0def", 8)},
        {"data cut short keeps whole frames",
         riff(chunk("fmt ", fmtBody(1, 1, 22050, 16))) + "data" + le(1000, 4) + "abcde",
         WaveImage::SampleFormat::Int16,
         1,
         22050,
         "abcd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = readWave(c.bytes);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->format, c.format);
        EXPECT_EQ(image->channels, c.channels);
        EXPECT_EQ(image->sampleRate, c.sampleRate);
        EXPECT_EQ(image->samples, c.samples);
    }
}

TEST(ReadWave, RefusesWhatCannotBePlayed)
{
    const std::string fmt16 = chunk("fmt ", fmtBody(1, 1, 22050, 16));
    std::string wrongAlign = fmtBody(1, 2, 22050, 16);
    // Offset 12 is the low byte of the block size. 16-bit stereo needs 4 there, so 3 contradicts
    // the other fields.
    wrongAlign[12] = 3;

    struct Case
    {
        const char *name;
        std::string bytes;
    };

    // Most cases spoil one thing and keep the rest valid: nine 8-bit channels come with nine
    // bytes, one whole frame, so the channel count alone is at fault. The cut at 30 bytes leaves
    // 10 of the format's 16. A chunk size of 0xFFFFFFFF would wrap round if it were added to an
    // offset in 32 bits.
    const Case cases[] = {
        {"empty", ""},
        {"text", "nem hang"},
        {"RIFF of another kind", "RIFF" + le(4, 4) + "AVI " + fmt16},
        {"no data chunk", riff(fmt16)},
        {"no format chunk", riff(chunk("data", "abcd"))},
        {"data before the format", riff(chunk("data", "abcd") + fmt16)},
        {"format chunk too short", riff(chunk("fmt ", "\x01\x00\x01\x00") + chunk("data", "ab"))},
        {"compressed", riff(chunk("fmt ", fmtBody(0x55, 1, 22050, 16)) + chunk("data", "ab"))},
        {"12-bit samples", riff(chunk("fmt ", fmtBody(1, 1, 22050, 12)) + chunk("data", "ab"))},
        {"no channels", riff(chunk("fmt ", fmtBody(1, 0, 22050, 16)) + chunk("data", "ab"))},
        {"nine channels",
         riff(chunk("fmt ", fmtBody(1, 9, 22050, 8)) + chunk("data", "abcdefghi"))},
        {"no sample rate", riff(chunk("fmt ", fmtBody(1, 1, 0, 16)) + chunk("data", "ab"))},
        {"block size not the frame size", riff(chunk("fmt ", wrongAlign) + chunk("data", "abcd"))},
        {"no whole frame", riff(fmt16 + chunk("data", "a"))},
        {"empty data", riff(fmt16 + chunk("data", ""))},
        {"header cut short", riff(fmt16).substr(0, 30)},
        {"chunk size beyond the file",
         riff("LIST" + le(0xFFFFFFFFu, 4) + fmt16 + chunk("data", "ab"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readWave(c.bytes).has_value());
    }
}

TEST(ReadWave, ReadsTheProgramsOwnClick)
{
    std::ifstream file(KOPIREX_SOURCE_DIR "/resources/sounds/TESTSND.wav", std::ios::binary);
    ASSERT_TRUE(file.good());
    // Braces are needed here, since with parentheses the line would declare a function.
    const std::string bytes {std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
    const auto image = readWave(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->format, WaveImage::SampleFormat::Int16);
    EXPECT_EQ(image->channels, 1);
    EXPECT_EQ(image->sampleRate, 22050);
    // A click, not a tone: 15 ms of sound.
    EXPECT_EQ(image->samples.size(), 2u * 330u);
}

} // namespace
} // namespace kx
