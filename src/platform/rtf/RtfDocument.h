// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A formatted document as the program keeps it apart from any editor: paragraphs of runs of
// code page 1250 text, plus the page set-up and the page header. Lengths are in twips
// (1/20 point) and font sizes in half points, the units of RTF.
namespace kx::rtf {

inline constexpr std::int32_t kAutoColor = -1;
inline constexpr int kDefaultHalfPoints = 24;
inline constexpr const char *kDefaultFont = "Courier New";

enum class Alignment {
    Left,
    Center,
    Right,
    Justify
};

struct CharFormat
{
    std::string font = kDefaultFont;
    int halfPoints = kDefaultHalfPoints;
    std::int32_t color = kAutoColor; // 0xRRGGBB, or kAutoColor
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The text bytes are codes of a symbol font (Symbol, Wingdings), not code page 1250.
    bool symbol = false;

    bool operator==(const CharFormat &) const = default;
};

// Text of a run: code page 1250 bytes; '\t' is a tab and '\v' a line break inside the
// paragraph. Paragraph breaks are not part of any run.
struct Run
{
    CharFormat format;
    std::string text;

    bool operator==(const Run &) const = default;
};

struct ParagraphFormat
{
    Alignment alignment = Alignment::Left;
    bool bullet = false;
    int firstIndent = 0; // relative to the left indent
    int leftIndent = 0;
    int rightIndent = 0;

    bool operator==(const ParagraphFormat &) const = default;
};

struct Paragraph
{
    ParagraphFormat format;
    std::vector<Run> runs;

    std::string text() const;

    bool operator==(const Paragraph &) const = default;
};

// A4 with the margins a new word-processor document gets.
struct PageSetup
{
    int paperWidth = 11906;
    int paperHeight = 16838;
    int marginLeft = 1417;
    int marginRight = 1417;
    int marginTop = 1417;
    int marginBottom = 1417;

    bool operator==(const PageSetup &) const = default;
};

struct Document
{
    std::vector<Paragraph> paragraphs;
    PageSetup page;
    // The text of the page header, each of its paragraphs ended by a CR, the way word
    // processors hand out a header range's text.
    std::string pageHeader;

    // All paragraphs' text with CR LF between paragraphs (none after the last).
    std::string plainText() const;
    // Appends text to the last paragraph (creating one when there is none), merging with
    // the last run when the format is the same.
    void appendText(std::string_view text, const CharFormat &format);
    // The bytes the model holds, heap included (allocator overhead left out): what readers
    // and tests weigh against the size of the file it came from.
    std::size_t approximateBytes() const;

    bool operator==(const Document &) const = default;
};

} // namespace kx::rtf
