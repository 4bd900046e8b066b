// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>
#include <string>

#include "platform/rtf/RtfDocument.h"

namespace kx::rtf {

// A document with random text (any byte from 32 up, tabs, line breaks) and random
// character, paragraph and page formats; runs next to each other differ in format.
inline Document randomDocument(std::mt19937 &random)
{
    // Gives 0 to n - 1. Taking the remainder of the generator's raw output, and no standard
    // distribution, makes a seed produce the same document with any standard library.
    auto pick = [&](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const char *fonts[] = {"Courier New", "Arial", "Times New Roman", "Liberation Serif", "Symbol"};
    Document d;
    // Braces evaluate their elements from left to right, so the order of the draws is fixed.
    d.page = PageSetup {pick(100000), pick(100000), pick(5000), pick(5000), pick(5000), pick(5000)};
    for (int i = pick(3); i > 0; --i) {
        // Each header line ends with a carriage return, the last one too, and carries a byte above
        // 127.
        d.pageHeader += "Fej " + std::to_string(pick(100)) + "\xF5\r";
    }
    // Zero paragraphs, and below zero runs in a paragraph, are possible results.
    for (int p = pick(6); p > 0; --p) {
        Paragraph paragraph;
        paragraph.format.alignment = static_cast<Alignment>(pick(4));
        paragraph.format.bullet = pick(4) == 0;
        paragraph.format.firstIndent = pick(2000) - 1000;
        paragraph.format.leftIndent = pick(2000);
        paragraph.format.rightIndent = pick(2000);
        for (int r = pick(5); r > 0; --r) {
            CharFormat f;
            f.font = fonts[pick(5)];
            f.symbol = f.font == "Symbol";
            f.halfPoints = 2 + pick(3000);
            // The limit is exclusive, so the highest colour is 0xFFFFFF.
            f.color = pick(3) == 0 ? kAutoColor : pick(0x1000000);
            f.bold = pick(2) == 0;
            f.italic = pick(2) == 0;
            f.underline = pick(2) == 0;
            std::string text;
            for (int n = 1 + pick(20); n > 0; --n) {
                const int kind = pick(20);
                // 32 + 0 to 223 covers the bytes 32 to 255.
                text.push_back(kind == 0       ? '\t'
                                   : kind == 1 ? '\v'
                                               : static_cast<char>(32 + pick(224)));
            }
            // readRtf joins neighbouring runs of equal format, so leaving such a pair apart would
            // give a document that cannot come back the same.
            if (!paragraph.runs.empty() && paragraph.runs.back().format == f) {
                paragraph.runs.back().text += text;
            } else {
                paragraph.runs.push_back({f, text});
            }
        }
        d.paragraphs.push_back(paragraph);
    }
    return d;
}

} // namespace kx::rtf
