// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Cp1250.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kx::cp1250 {
namespace {

// Converts between code page 1250 bytes, Unicode code points and UTF-8, and folds typographic
// dashes and quotes into plain ones. This table, indexed by byte value, is the single source of
// the mapping: the reverse table is derived from it, so a change here reaches both directions.
// Code points below 0x80 equal their bytes and bypass the reverse search. toUtf8 and fromUtf8
// handle one character at a time through toUnicode and fromUnicode.
constexpr std::array<char16_t, 256> kToUnicode = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B,
    0x000C, 0x000D, 0x000E, 0x000F, 0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F, 0x20AC, 0x0081, 0x201A, 0x0083,
    0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A,
    0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB,
    0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103,
    0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171,
    0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Sorted (code point, byte) pairs for the bytes above 127.
struct ReverseTable
{
    std::array<std::pair<char32_t, unsigned char>, 128> entries {};

    constexpr ReverseTable()
    {
        for (unsigned b = 0; b < 128; ++b) {
            // Index 0 stands for byte 128 and gives {0x20AC, 128}.
            entries[b] = {kToUnicode[b + 128], static_cast<unsigned char>(b + 128)};
        }
        // Byte order is not code point order (byte 128 is 0x20AC, byte 129 is 0x0081), and the
        // binary searches below need the pairs ascending by code point.
        std::sort(entries.begin(), entries.end());
    }
};

// Being constexpr, the table is built and sorted at compile time, so it is ready before any code
// runs.
constexpr ReverseTable kReverse;

// Three bytes are the most needed, because the code points come from a table of 16-bit values.
// 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

// The cases are byte values, given in decimal: 150 and 151 are the dashes, 132, 147 and 148 the
// double quotes, 146 the right single quote. Byte 145, the left single quote, is not folded and
// passes through.
char normaliseChar(char c)
{
    switch (code(c)) {
    case 150:
    case 151:
        return '-';
    case 132:
    case 147:
    case 148:
        return '"';
    case 146:
        return '\'';
    default:
        return c;
    }
}

// Each byte is replaced by exactly one byte, so the length and every position in the text stay the
// same.
void normaliseInPlace(std::string &text)
{
    for (char &c : text) {
        c = normaliseChar(c);
    }
}

std::string normalise(std::string_view text)
{
    std::string out(text);
    normaliseInPlace(out);
    return out;
}

char32_t toUnicode(char c)
{
    // code() makes the index 0 to 255; a plain char could be negative.
    return kToUnicode[code(c)];
}

bool representable(char32_t cp)
{
    if (cp < 0x80) {
        return true;
    }
    // Pairs compare by code point first, then byte. Byte 0 is below every stored byte, so the
    // search lands on the entry for `cp` if there is one.
    auto it = std::lower_bound(kReverse.entries.begin(),
                               kReverse.entries.end(),
                               std::pair<char32_t, unsigned char> {cp, 0});
    // lower_bound may stop at the next larger code point, so equality must still be tested.
    return it != kReverse.entries.end() && it->first == cp;
}

char fromUnicode(char32_t cp, char replacement)
{
    // The reverse table holds only bytes from 128 up, so ASCII has to be answered here.
    if (cp < 0x80) {
        return static_cast<char>(cp);
    }
    auto it = std::lower_bound(kReverse.entries.begin(),
                               kReverse.entries.end(),
                               std::pair<char32_t, unsigned char> {cp, 0});
    // 0x0151 is found with byte 0xF5. 0x0080 is not in the table, since byte 128 stands for
    // 0x20AC, and gives `replacement`.
    if (it != kReverse.entries.end() && it->first == cp) {
        return static_cast<char>(it->second);
    }
    return replacement;
}

std::string toUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        appendUtf8(out, toUnicode(c));
    }
    return out;
}

std::string fromUtf8(std::string_view s, char replacement)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = code(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // The top bits of the lead byte tell how many continuation bytes follow; the mask keeps
        // its payload bits.
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A stray continuation byte, or one from 0xF8 up, costs one replacement, and decoding
            // resumes at the next byte.
            out.push_back(replacement);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the input gives one replacement and ends the loop: "a"
        // followed by E2 82 becomes "a?". The test also keeps the reads below within `s`.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(replacement);
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cont = code(s[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: C5 91 starts as 5, then 5 * 64 + 0x11 gives
            // 0x151.
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!valid) {
            out.push_back(replacement);
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // C3 followed by "A" gives "?A".
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        // A well-formed character outside the code page gives one replacement for the whole
        // sequence, not one for each byte.
        out.push_back(fromUnicode(cp, replacement));
    }
    return out;
}

} // namespace kx::cp1250
