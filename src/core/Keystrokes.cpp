// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Keystrokes.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Answers keystroke questions for single bytes by lookup in two 256-entry tables filled by
// constexpr constructors. The value table is worked out from the set table, so kSets has to be
// defined before kValues. A text's count is the plain sum of its bytes' values.
constexpr std::uint8_t kShift = 1;
constexpr std::uint8_t kAltGr = 2;

struct SetTable
{
    std::array<std::uint8_t, 256> flags {};

    constexpr SetTable()
    {
        for (unsigned c = 'A'; c <= 'Z'; ++c) {
            flags[c] |= kShift;
        }
        // Á Ä É Ë Í Ó Ő Ö Ú Ű Ü, ! " # ( ) + / : ; ? §
        for (unsigned c : {193u, 196u, 201u, 203u, 205u, 211u, 213u, 214u, 218u, 219u, 220u}) {
            flags[c] |= kShift;
        }
        // The cast keeps a byte such as \xA7 from becoming a negative index where char is signed.
        for (char c : std::string_view("!\"#()+/:;?\xA7")) {
            flags[static_cast<unsigned char>(c)] |= kShift;
        }
        // % & ' * < = > ? @ [ \ ] ^ { | } ~ ‘ ’ ° ÷
        for (char c : std::string_view("%&'*<=>?@[\\]^{|}~\x91\x92\xB0\xF7")) {
            // "?" is in both lists, so its entry holds both bits.
            flags[static_cast<unsigned char>(c)] |= kAltGr;
        }
    }
};

constexpr SetTable kSets;

struct ValueTable
{
    std::array<std::uint8_t, 256> values {};

    constexpr ValueTable()
    {
        for (unsigned c = 32; c < 256; ++c) {
            // Testing for non-zero adds one at most: "?" with both bits gives 2, not 3. Byte 133
            // has no bit, so it gives 1 + 0 + 2 = 3.
            values[c] =
                static_cast<std::uint8_t>(1 + (kSets.flags[c] != 0 ? 1 : 0) + (c == 133 ? 2 : 0));
        }
    }
};

constexpr ValueTable kValues;

} // namespace

bool inShiftSet(char c)
{
    return (kSets.flags[cp1250::code(c)] & kShift) != 0;
}

bool inAltGrSet(char c)
{
    return (kSets.flags[cp1250::code(c)] & kAltGr) != 0;
}

int keystrokeValue(char c)
{
    return kValues.values[cp1250::code(c)];
}

int keystrokeCount(std::string_view text)
{
    int sum = 0;
    for (char c : text) {
        sum += kValues.values[cp1250::code(c)];
    }
    return sum;
}

} // namespace kx
