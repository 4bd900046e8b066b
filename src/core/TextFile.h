// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The bytes of a text file as the program's code page 1250 text. Texts come from Windows
// editors (code page 1250) and from Linux editors (UTF-8); both are read.
namespace kx {

struct TextFileText
{
    std::string text; // code page 1250
    bool utf8 = false; // the bytes were read as UTF-8
    // Characters code page 1250 cannot hold; each stands as "?" in `text`. The first one
    // and its line (from 1) name them to the user.
    int unheldCount = 0;
    char32_t firstUnheld = 0;
    int firstUnheldLine = 0;
};

// A byte order mark, or at least one valid multi-byte sequence and no invalid one.
bool looksUtf8(std::string_view bytes);

// The text of a text file: UTF-8 (see looksUtf8, the byte order mark dropped) converted,
// anything else taken as code page 1250.
TextFileText decodeTextFile(std::string_view bytes);

// Not a text: a NUL byte, or more than one byte in ten a control character other than tab,
// line feed, carriage return and form feed.
bool looksBinary(std::string_view bytes);

// "U+221A": a character named for messages.
std::string describeCodePoint(char32_t codePoint);

} // namespace kx
