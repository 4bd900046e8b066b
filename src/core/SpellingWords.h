// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The words the spelling check looks up in a typed text (CR LF line ends).
namespace kx {

struct SpellingWord
{
    std::size_t start = 0; // first character after the leading spaces
    std::size_t length = 0; // the word with the space that ended it (none at a line end)
    bool endsAtSpace = false;
};

// A word ends at a space (and is taken with it) or at a line feed (taken without its CR LF);
// leading spaces are dropped and words left empty skipped. A word at the very end of the text,
// followed by neither a space nor a line break, is not taken.
std::vector<SpellingWord> spellingWords(std::string_view text);

} // namespace kx
