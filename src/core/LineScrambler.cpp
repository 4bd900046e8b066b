// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineScrambler.h"

#include <algorithm>

namespace kx::scrambler {
namespace {

// Scrambles lines reversibly by moving characters within two separate byte ranges. Both pairs of
// functions rest on shiftCharacter, and each inverse passes the negated shift. scramble shifts and
// then reverses, so unscramble has to reverse before it shifts, or the larger first shift would
// hit the wrong character.
constexpr int kFirstShift = 5;
constexpr int kOtherShift = 3;

// Rotates c by `by` within [low, high] and leaves every other byte alone.
char rotateIn(char c, int by, int low, int high, bool &done)
{
    const int code = static_cast<unsigned char>(c);
    if (code < low || code > high) {
        return c;
    }
    const int size = high - low + 1;
    done = true;
    // The remainder of a negative number is negative, hence the added size and second remainder:
    // "!" (33) moved by -5 gives -5, then 89, so 122, "z".
    return static_cast<char>(low + ((code - low + by) % size + size) % size);
}

constexpr int kTextShiftCycle = 7;

int textShift(std::size_t position)
{
    // Shifts run from 1 to 7 and start over: position 6 moves by 7, position 7 by 1.
    return 1 + static_cast<int>(position % kTextShiftCycle);
}

std::string_view cut(std::string_view line)
{
    return line.substr(0, std::min<std::size_t>(line.size(), kMaxChars));
}

} // namespace

std::string scramble(std::string_view line)
{
    line = cut(line);
    if (line.empty() || line == kPlaceholder) {
        return std::string(kPlaceholder);
    }
    std::string out(line);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = shiftCharacter(out[i], i == 0 ? kFirstShift : kOtherShift);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string unscramble(std::string_view line)
{
    line = cut(line);
    // A line that was empty before scrambling therefore comes back as the placeholder, not as an
    // empty string.
    if (line.empty() || line == kPlaceholder) {
        return std::string(kPlaceholder);
    }
    std::string out(line.rbegin(), line.rend());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = shiftCharacter(out[i], -(i == 0 ? kFirstShift : kOtherShift));
    }
    return out;
}

char shiftCharacter(char c, int by)
{
    bool done = false;
    const char ascii = rotateIn(c, by, 33, 126, done);
    return done ? ascii : rotateIn(c, by, 192, 255, done);
}

std::string scrambleTextLine(std::string_view line)
{
    std::string out(line);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = shiftCharacter(out[i], textShift(i));
    }
    return out;
}

std::string unscrambleTextLine(std::string_view line)
{
    std::string out(line);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = shiftCharacter(out[i], -textShift(i));
    }
    return out;
}

} // namespace kx::scrambler
