// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <random>

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextEdit>

#include "core/Cp1250.h"
#include "EditorUnderTest.h"
#include "platform/RichDocument.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

// Random Hungarian-looking paragraphs: words of any length, runs of spaces, hyphens and
// dashes, some words bold or italic, all in the editor's face and size.
rtf::Document randomText(std::mt19937 &random)
{
    auto pick = [&](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const std::string letters = cp1250::fromUtf8("aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyzÁÉŐŰ");
    const std::string marks[] = {" ", "  ", " - ", "-", cp1250::fromUtf8(" – "), ", ", ". "};
    rtf::Document d;
    for (int p = 1 + pick(5); p > 0; --p) {
        rtf::Paragraph paragraph;
        for (int w = pick(40); w > 0; --w) {
            rtf::CharFormat format;
            format.bold = pick(5) == 0;
            format.italic = pick(7) == 0;
            std::string word;
            for (int n = 1 + (pick(12) == 0 ? pick(90) : pick(10)); n > 0; --n) {
                word.push_back(
                    letters[static_cast<std::size_t>(pick(static_cast<int>(letters.size())))]);
            }
            word += marks[pick(7)];
            if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
                paragraph.runs.back().text += word;
            } else {
                paragraph.runs.push_back({format, word});
            }
        }
        d.paragraphs.push_back(paragraph);
    }
    return d;
}

// A document loaded from RTF into the editor shows the display lines the shared layout
// function gives, for random texts at the widths the program uses.
TEST(EditorLines, EditorShowsTheLinesOfTheLayoutFunction)
{
    std::mt19937 random(314);
    qsizetype wrappedLines = 0;
    for (int iteration = 0; iteration < 40; ++iteration) {
        const rtf::Document model = randomText(random);
        const int columns =
            std::array {17, 40, 64, 77, 105}[static_cast<std::size_t>(iteration % 5)];
        SCOPED_TRACE(testing::Message()
                     << "iteration " << iteration << ", " << columns << " columns");
        QTextEdit edit;
        setUpEditor(edit, columns);
        RichDocument document(*edit.document());
        ASSERT_TRUE(document.loadRtf(QByteArray::fromStdString(rtf::writeRtf(model))));
        const QStringList fromEditor = editorDisplayLines(edit);
        QStringList fromLayout;
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
            fromLayout.append(layoutParagraph(block.text(), columns));
        }
        EXPECT_EQ(fromEditor, fromLayout);
        wrappedLines += fromLayout.size() - edit.document()->blockCount();
    }
    EXPECT_GT(wrappedLines, 200); // the texts do wrap
}

} // namespace
} // namespace kx
