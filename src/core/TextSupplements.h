// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Texts handed out with a count at the right of every body line: the running keystroke
// count for timed copying, the syllable count for dictation and rhythm practice. Lines are
// the loaded text's display lines (code page 1250) as the work line table holds them.
namespace kx {

// One document of a supplement: its paragraphs in order, the font size and the side margins
// of an A4 page (top and bottom come from the page settings).
struct SupplementDocument
{
    std::vector<std::string> paragraphs;
    int pointSize = 12;
    double leftMarginCm = 2.0;
    double rightMarginCm = 1.0;
};

// Narrower left margins make room for long lines: 1.6 cm, 1.3 above 66 characters, 1.1 above 68.
double supplementLeftMarginCm(int longestLine);

enum class SupplementRefusal {
    None,
    TooManyLines, // more display lines than the tool takes
    LineTooLong, // a body line longer than the tool takes (keystroke supplement)
    EmptyBody // nothing left to count once the header and the end were taken off
};

inline constexpr int kKeystrokeSupplementMaxLines = 540;
inline constexpr int kKeystrokeSupplementMaxLineChars = 70;
inline constexpr int kSyllableSupplementMaxLines = 400;
inline constexpr int kSyllableLongLineWarning = 76;

struct KeystrokeSupplement
{
    SupplementRefusal refusal = SupplementRefusal::None;
    std::vector<std::string> header;
    std::vector<std::string> body;
    std::vector<int> totals; // running keystrokes (Enters included) after each body line
    int longest = 0; // longest body line
    bool grouped = false; // an empty paragraph after every fifth body line
    SupplementDocument document;
};

// Own count of one body line: its Enter plus the keystrokes of its characters, up to two
// trailing spaces left out, "¤" counting none.
int supplementLineKeystrokes(std::string_view line);

KeystrokeSupplement keystrokeSupplement(const std::vector<std::string> &lines);

struct SyllableSettings
{
    bool rewrap = true;
    int perLine = 20;
    bool cumulative = true;
};

struct SyllableSupplement
{
    SupplementRefusal refusal = SupplementRefusal::None;
    std::vector<std::string> header;
    std::vector<std::string> body; // re-wrapped when asked
    std::vector<int> counts; // running or per line
    int longest = 0; // longest body line shorter than 115 characters
    // The re-wrapped text as it reads without counts (header and body); empty without re-wrap.
    SupplementDocument wrapped;
    SupplementDocument document;
};

SyllableSupplement syllableSupplement(const std::vector<std::string> &lines,
                                      const SyllableSettings &settings);

} // namespace kx
