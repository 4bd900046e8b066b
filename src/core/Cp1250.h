// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Texts are held as code page 1250 bytes, exactly as they are stored on disk.
namespace kx::cp1250 {

inline constexpr char kPilcrow = '\xB6'; // 182, visible paragraph end
inline constexpr char kEllipsis = '\x85'; // 133, one-character ellipsis
inline constexpr char kCurrency = '\xA4'; // 164, carries no keystroke; stands for "no next line"
inline constexpr char kMiddleDot = '\xB7'; // 183
inline constexpr char kBodyStar = '*'; // first body line of an etalon; left-out character

inline constexpr unsigned char code(char c)
{
    return static_cast<unsigned char>(c);
}

// Dashes become "-", curly double quotes the straight one, the right single quote the apostrophe.
char normaliseChar(char c);
std::string normalise(std::string_view text);
void normaliseInPlace(std::string &text);

// Unicode code point of a byte; undefined bytes map to the C1 control of the same number.
char32_t toUnicode(char c);
// The byte for a code point, or `replacement` when code page 1250 has no such character.
char fromUnicode(char32_t codePoint, char replacement = '?');
bool representable(char32_t codePoint);

std::string toUtf8(std::string_view text);
// Invalid UTF-8 sequences and characters outside code page 1250 become `replacement`.
std::string fromUtf8(std::string_view utf8, char replacement = '?');

} // namespace kx::cp1250
