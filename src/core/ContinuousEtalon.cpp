// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ContinuousEtalon.h"

#include <utility>
#include <vector>

#include "core/Cp1250.h"
#include "core/EditorText.h"

namespace kx {
namespace {

// The paragraphs of `text`, each normalised and without control characters.
std::vector<std::string> editorLines(std::string_view text)
{
    std::vector<std::string> lines = splitParagraphs(text);
    for (std::string &line : lines) {
        std::string kept;
        kept.reserve(line.size());
        for (char c : line) {
            if (cp1250::code(c) >= 32) {
                kept.push_back(cp1250::normaliseChar(c));
            }
        }
        // A line of nothing but control characters becomes empty here and so counts as a paragraph
        // end later.
        line = std::move(kept);
    }
    return lines;
}

} // namespace

std::string_view textAfterFirstStar(std::string_view text)
{
    const std::size_t star = text.find(cp1250::kBodyStar);
    return star == std::string_view::npos ? text : text.substr(star + 1);
}

std::string buildContinuousEtalon(std::string_view textAfterFirstStar)
{
    const std::vector<std::string> lines = editorLines(textAfterFirstStar);
    const std::size_t cap = kContinuousEtalonChars;
    std::string out;
    out.reserve(cap + 1);
    // The length is checked only between lines, so the last line added can overshoot; the resize
    // after the loop cuts it back.
    for (std::size_t j = 0; j < lines.size() && out.size() < cap; ++j) {
        const std::string &line = lines[j];
        if (line.empty()) {
            // A paragraph end takes the place of the space the line break before it left.
            if (!out.empty() && out.back() == ' ') {
                // "Egy ", "", "Ket" gives "Egy¶Ket"; each further empty line adds another "¶".
                out.back() = cp1250::kPilcrow;
            } else {
                out.push_back(cp1250::kPilcrow);
            }
            continue;
        }
        out += line;
        if (j + 1 >= lines.size() || lines[j + 1].empty()) {
            continue; // the next paragraph end decides what the break becomes
        }
        const std::string &next = lines[j + 1];
        const char last = line.back();
        // "al-" before "ma" gives "alma", while "a -" before "b" gives "a - b". The length test
        // guards the look at the character before the hyphen.
        const bool dividedWord =
            last == '-' && line.size() >= 2 && line[line.size() - 2] != ' ' && next.front() != ' ';
        if (dividedWord) {
            out.pop_back();
        } else if (last != ' ' && next.front() != ' ') {
            // A space already on either side of the break serves as the separator, so none is
            // added.
            out.push_back(' ');
        }
    }
    if (out.size() > cap) {
        out.resize(cap);
    }
    // This follows the cut, so paragraph ends that the cut leaves at the end go as well.
    while (!out.empty() && out.back() == cp1250::kPilcrow) {
        out.pop_back();
    }
    if (!out.empty() && out.size() < static_cast<std::size_t>(kContinuousEtalonDoubling)) {
        // Without this the copies would be two spaces apart: "ab " must give "ab ab ". The longest
        // body doubled, 15999 characters, comes to 2 * 15999 + 2 = 32000, exactly the cap.
        if (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        const std::string once = out;
        out.push_back(' ');
        out += once;
        out.push_back(' ');
    }
    return out;
}

} // namespace kx
