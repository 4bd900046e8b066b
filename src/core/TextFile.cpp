// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextFile.h"

#include <cstdio>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Reads a file's bytes as text: decides between UTF-8 and code page 1250, converts, and records
// what could not be held. looksUtf8 and decodeTextFile both step through the bytes with
// utf8Sequence, so they agree on what a valid sequence is. looksBinary is a separate test that
// neither of them calls.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Decodes the UTF-8 sequence at `i`: its length (0 when invalid) and code point.
int utf8Sequence(std::string_view s, std::size_t i, char32_t &codePoint)
{
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        codePoint = b;
        return 1;
    }
    int extra = 0;
    char32_t least = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII. `least` is the
    // smallest code point that needs this length, for the overlong check below.
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        codePoint = b & 0x1Fu;
        least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        codePoint = b & 0x0Fu;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        codePoint = b & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        return 0;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: C5 91 starts as 5, then 5 * 64 + 17 = 337, which
        // is U+0151.
        codePoint = (codePoint << 6) | (c & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past Unicode are no UTF-8.
    if (codePoint < least || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        return 0;
    }
    return extra + 1;
}

} // namespace

bool looksUtf8(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        return true;
    }
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const int n = utf8Sequence(bytes, i, codePoint);
        if (n == 0) {
            return false;
        }
        multiByte = multiByte || n > 1;
        i += static_cast<std::size_t>(n);
    }
    // Pure ASCII, and an empty file too, is not reported as UTF-8; its bytes mean the same either
    // way.
    return multiByte;
}

TextFileText decodeTextFile(std::string_view bytes)
{
    TextFileText result;
    if (!looksUtf8(bytes)) {
        result.text = std::string(bytes);
        return result;
    }
    result.utf8 = true;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // A sequence of one to four bytes gives one character, so the result is never longer than the
    // input.
    result.text.reserve(bytes.size());
    int line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        int n = utf8Sequence(bytes, i, codePoint);
        if (n == 0) {
            // Only after a byte order mark: a damaged sequence is one character we cannot hold.
            codePoint = 0xFFFD;
            // Only one byte is skipped, so decoding picks up again at the very next byte and the
            // loop always moves on.
            n = 1;
        }
        i += static_cast<std::size_t>(n);
        if (codePoint == '\n') {
            ++line;
        }
        if (cp1250::representable(codePoint)) {
            result.text.push_back(cp1250::fromUnicode(codePoint));
            continue;
        }
        // The count goes up for each such character, but the code point and line are stored only
        // while it was still 0.
        if (result.unheldCount++ == 0) {
            result.firstUnheld = codePoint;
            result.firstUnheldLine = line;
        }
        result.text.push_back('?');
    }
    return result;
}

bool looksBinary(std::string_view bytes)
{
    std::size_t control = 0;
    for (const char c : bytes) {
        // Plain char may be signed; without the cast, accented letters could be negative and pass
        // for control characters.
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) {
            return true;
        }
        if ((b < 32 && c != '\r' && c != '\n' && c != '\t' && c != '\f') || b == 127) {
            ++control;
        }
    }
    // Multiplying avoids a rounded division. With 100 bytes, 10 control characters still pass as
    // text and 11 do not; an empty file gives 0 > 0, not binary.
    return control * 10 > bytes.size();
}

std::string describeCodePoint(char32_t codePoint)
{
    char number[16];
    // Four is the least number of digits, not the most: 0x41 gives "U+0041", 0x1F600 gives
    // "U+1F600". Even eight digits fit the buffer.
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    return number;
}

} // namespace kx
