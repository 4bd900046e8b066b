// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextEncoding.h"

#include "core/Cp1250.h"

namespace kx {
namespace {

// Tells UTF-8 from code page 1250 by the bytes alone and gives the text in code page 1250.
// textFileToCp1250 asks looksLikeUtf8 first and converts only on a yes. A byte order mark settles
// the question at once, without a look at the bytes after it.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

} // namespace

bool looksLikeUtf8(std::string_view bytes)
{
    if (bytes.substr(0, kBom.size()) == kBom) {
        return true;
    }
    bool multiByte = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = cp1250::code(bytes[i]);
        std::size_t extra = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        // `i + extra` is the index of the sequence's last byte, so a sequence cut off by the end
        // fails.
        if (i + extra >= bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((cp1250::code(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        multiByte = true;
        i += extra + 1;
    }
    // Plain ASCII gives false and is copied as it is, which loses nothing: its bytes are the same
    // in both encodings.
    return multiByte;
}

std::string textFileToCp1250(std::string_view bytes)
{
    if (!looksLikeUtf8(bytes)) {
        return std::string(bytes);
    }
    if (bytes.substr(0, kBom.size()) == kBom) {
        bytes.remove_prefix(kBom.size());
    }
    return cp1250::fromUtf8(bytes);
}

} // namespace kx
