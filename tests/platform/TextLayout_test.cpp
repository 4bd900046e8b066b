// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextLayout.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "EditorUnderTest.h"

namespace kx {
namespace {

// Checks that paragraphs are broken into the display lines the editor shows. Short cases compare
// layoutParagraph with lines written out by hand, joined by '|' and cut apart by split. Longer and
// random ones compare it with qtLayout, which lets Qt lay out the same text with the same font and
// width, and the last test compares it with a real QTextEdit. Generated text comes from fixed
// seeds, so a failure comes back on the next run.
QStringList split(const char *utf8Lines)
{
    // An empty string splits into a list holding one empty string, so the empty paragraph is
    // expected to give one empty display line and not an empty list.
    return QString::fromUtf8(utf8Lines).split(QLatin1Char('|'));
}

TEST(TextLayout, EditorFontIsFixedPitchLiberationMono)
{
    // QFontInfo describes the font that the system really matched, while QFont would only repeat
    // the family asked for. A missing font therefore fails here, before the width tests give
    // confusing results.
    const QFontInfo info(editorFont());
    EXPECT_TRUE(info.fixedPitch());
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Mono"));
}

TEST(TextLayout, WrapsLikeTheEditor)
{
    struct Case
    {
        const char *name;
        const char *paragraph;
        int columns;
        const char *lines; // display lines joined by '|'
    };

    // A width of 0 turns wrapping off. Spaces at a break stay on the line they end and do not
    // count against the width: "abc   def" at 3 columns gives a first line of six characters. The
    // 14 letters after "ab " at 4 columns give 4 + 4 + 4 + 2.
    const Case cases[] = {
        {"no wrapping", "abc def ghi jkl", 0, "abc def ghi jkl"},
        {"empty paragraph", "", 10, ""},
        {"exactly N characters fit", "abcdef", 6, "abcdef"},
        {"N + 1 characters break", "abcdefg", 6, "abcdef|g"},
        {"space at the break hangs", "abcdef ghi", 6, "abcdef |ghi"},
        {"several spaces at the break hang", "abc   def", 3, "abc   |def"},
        {"word boundary before N", "abc def ghi", 6, "abc |def |ghi"},
        {"long word broken after N", "abcdefghijklmnop", 5, "abcde|fghij|klmno|p"},
        {"long word after a short one", "ab cdefghijklmnop", 4, "ab |cdef|ghij|klmn|op"},
        {"break after hyphens", "abc-def-ghi jkl", 5, "abc-|def-|ghi |jkl"},
        {"spaced dash moves down", "abcd - efgh", 5, "abcd |- |efgh"},
        {"spaced en dash stays", "abcd \xE2\x80\x93 efgh", 6, "abcd \xE2\x80\x93 |efgh"},
        {"Hungarian words",
         "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p",
         12,
         "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 |t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p"},
    };
    for (const Case &c : cases) {
        // Puts the case name into the failures reported from the loop body, which would otherwise
        // all point at the same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layoutParagraph(QString::fromUtf8(c.paragraph), c.columns), split(c.lines));
    }
}

TEST(TextLayout, FullLinesHoldExactlyNCharactersAtEveryWidth)
{
    // The word must be longer than the widest line tried, 110 columns, or the first line would
    // hold the whole word and say nothing about the width.
    const QString word(300, QLatin1Char('x'));
    for (int pointSize = 8; pointSize <= 16; ++pointSize) {
        for (int columns = 20; columns <= 110; ++columns) {
            SCOPED_TRACE(testing::Message() << pointSize << " pt, " << columns << " columns");
            const QStringList lines = layoutParagraph(word, columns, editorFont(pointSize));
            // An assertion that ends the test, because front() must not be called on an empty
            // list.
            ASSERT_FALSE(lines.isEmpty());
            // Character widths are scaled and rounded differently at each point size. A wrapping
            // width slightly too small would give columns - 1 here, and one too large columns + 1.
            EXPECT_EQ(lines.front().size(), columns);
        }
    }
}

// Qt's own layout of the whole paragraph, line by line: what the editor shows.
QStringList qtLayout(const QString &paragraph, int columns, const QFont &font)
{
    QTextLayout layout(paragraph, font);
    // The wrapping rules must be set before the lines are created, since they decide where each
    // line ends.
    layout.setTextOption(editorTextOption());
    layout.beginLayout();
    QStringList lines;
    // createLine returns an invalid line once the text is used up. The width has to be set on a
    // line before the next one is created, because the next line starts where this one ended.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(layoutWidthFor(columns, font));
        // The text length of a line includes the spaces hanging at its end, so the pieces joined
        // together give back the paragraph.
        lines.append(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

// Words of 1 to `longest` letters between spaces, hyphens and dashes.
QString words(unsigned seed, int count, int longest)
{
    const QString letters =
        QStringLiteral(u"abcdefghijklmnopqrstuvwxyzáéíóöőúüűÁÉŐŰ0123456789.,;:!?()\"");
    // The space is repeated in the string so that it is drawn more often than a dash or a quote,
    // and most words stand apart as in prose.
    const QString separators = QStringLiteral(u"     -–„”");
    QString text;
    for (int w = 0; w < count; ++w) {
        // Unsigned arithmetic wraps round without undefined behaviour, so the sequence is the same
        // on each run. Seed 7 becomes 3429651764.
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a short period, so they are shifted
        // out. With seed 7 and `longest` 40, 3429651764 >> 8 is 13397077, the remainder is 37 and
        // the first word has 38 letters.
        const int length = 1 + static_cast<int>((seed >> 8) % static_cast<unsigned>(longest));
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += letters.at(static_cast<qsizetype>((seed >> 8) % letters.size()));
        }
        seed = seed * 1103515245u + 12345u;
        // A separator follows the last word too, so the text can end in a space or a dash.
        text += separators.at(static_cast<qsizetype>((seed >> 8) % separators.size()));
    }
    return text;
}

// Long unbroken runs are broken without Qt measuring them line by line; the lines must stay
// those of Qt's layout of the whole paragraph.
TEST(TextLayout, LongRunsGiveQtsLines)
{
    struct Case
    {
        const char *name;
        QString paragraph;
    };

    // At 250 letters the run is wider than the widest line below, 105 columns, so it has to be
    // broken inside the word at each width.
    const QString run(250, QLatin1Char('x'));
    // The cases put something beside or inside a run that can move its first break or change how
    // it is measured. The 30 leading spaces overfill lines of up to 20 columns but not those of 65
    // and 105, and an "e" with its combining accent is two characters of the string but one on the
    // screen.
    const Case cases[] = {
        {"a run alone", run},
        {"spaces before a run", QStringLiteral("   ") + run},
        {"more spaces before a run than a line holds", QString(30, QLatin1Char(' ')) + run},
        {"a tab before a run", QStringLiteral("\t") + run},
        {"a run between words", QStringLiteral("ab cd ") + run + QStringLiteral(" ef gh")},
        {"a run with spaces after it", run + QStringLiteral("      zz")},
        {"runs joined by a hyphen", run + QLatin1Char('-') + run},
        {"accented letters", QStringLiteral(u"árvíztűrőtükörfúrógép").repeated(12)},
        {"a run in Hungarian quotes", QStringLiteral(u"„") + run + QStringLiteral(u"” és")},
        {"a run after a dash", QStringLiteral(u"ab – ") + run},
        {"digits and punctuation", QStringLiteral("1234567890.,;:!?").repeated(15)},
        {"a no-break space inside", run + QChar(0xA0) + run},
        {"a soft hyphen inside", run + QChar(0xAD) + run},
        {"a tab inside", run + QLatin1Char('\t') + run},
        {"combining accents", QStringLiteral(u"e\u0301").repeated(80)},
        {"spaces only", QString(90, QLatin1Char(' '))},
        {"words of up to 40 letters", words(7, 60, 40)},
        {"words of up to 120 letters", words(11, 30, 120)},
        {"short words", words(13, 200, 8)},
    };
    for (const int pointSize : {10, 12}) {
        // Both layouts get this same font, so a difference can only come from the breaking.
        const QFont font = editorFont(pointSize);
        for (const Case &c : cases) {
            for (const int columns : {1, 2, 3, 7, 20, 65, 105}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", " << columns << " columns, " << pointSize << " pt");
                EXPECT_EQ(layoutParagraph(c.paragraph, columns, font),
                          qtLayout(c.paragraph, columns, font));
            }
        }
    }
}

TEST(TextLayout, AParagraphLongerThanAChunkGivesQtsLines)
{
    const QString paragraph = words(17, 9000, 12);
    // Makes sure the generated text really is long. If words() were changed to give less, the
    // comparison below could pass without testing a long paragraph.
    ASSERT_GT(paragraph.size(), 40000);
    for (const int columns : {20, 65}) {
        SCOPED_TRACE(columns);
        // No font is passed to layoutParagraph, so this also requires its default to lay out like
        // editorFont().
        EXPECT_EQ(layoutParagraph(paragraph, columns), qtLayout(paragraph, columns, editorFont()));
    }
}

TEST(TextLayout, LaysOutNoMoreThanAskedFor)
{
    const std::string run(65536, 'x');
    // At one column the run would give 65536 lines; the third argument stops the layout after 541
    // of them.
    const std::vector<std::string> lines = layoutParagraphCp1250(run, 1, 541);
    ASSERT_EQ(lines.size(), 541u);
    EXPECT_EQ(lines.back(), "x");
    // At 7 columns "abc def" fills the first line and its last space hangs, so the long run begins
    // exactly at the second line.
    const std::string prose = std::string("abc def ").append(65536, 'y') + " ghi";
    const std::vector<std::string> all = layoutParagraphCp1250(prose, 7);
    const std::vector<std::string> first = layoutParagraphCp1250(prose, 7, 3);
    // The limit may only cut the list short. The lines before the cut must be the same as without
    // a limit.
    EXPECT_EQ(first, std::vector<std::string>(all.begin(), all.begin() + 3));
    EXPECT_EQ(first, (std::vector<std::string> {"abc def ", "yyyyyyy", "yyyyyyy"}));
}

// Random paragraphs of words, runs, spaces, tabs, dashes, quotes, no-break spaces and soft
// hyphens at random widths: the lines are Qt's.
TEST(TextLayout, RandomParagraphsGiveQtsLines)
{
    const QString pieces[] = {QStringLiteral(" "),
                              QStringLiteral("  "),
                              QStringLiteral("-"),
                              QStringLiteral(u"–"),
                              QStringLiteral(u"„"),
                              QStringLiteral(u"”"),
                              QStringLiteral("\t"),
                              QString(QChar(0xA0)),
                              QStringLiteral("."),
                              QStringLiteral("("),
                              QStringLiteral(")"),
                              QStringLiteral("/"),
                              QString(QChar(0xAD)),
                              QStringLiteral("!")};
    const QString letters = QStringLiteral(u"abcdefghijklmnopqrstuvwxyzáéőűÁ");
    unsigned seed = 12345;
    // The seed is captured by reference, so each call moves the sequence on and returns 0 to n -
    // 1; n must not be 0. Adding or reordering a call changes all the paragraphs after it.
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    int failures = 0;
    // Stops after five differing paragraphs, so that one fault does not fill the log with up to
    // 2000 long messages.
    for (int round = 0; round < 2000 && failures < 5; ++round) {
        QString text;
        for (unsigned part = 0, parts = 1 + next(12); part < parts; ++part) {
            if (next(3) == 0) {
                text += pieces[next(std::size(pieces))];
                continue;
            }
            // One word in four is a run of 20 to 219 letters, the others have 1 to 10. The run
            // length is drawn once, when the loop starts.
            for (unsigned i = 0, length = next(4) == 0 ? 20 + next(200) : 1 + next(10); i < length;
                 ++i) {
                text += letters.at(next(static_cast<unsigned>(letters.size())));
            }
        }
        // The inner draw picks the range first: about half the rounds use 1 to 12 columns, where
        // breaks are frequent, and the rest 1 to 110.
        const int columns = 1 + static_cast<int>(next(next(2) != 0 ? 12 : 110));
        const QFont font = editorFont(10 + static_cast<int>(next(4)));
        const QStringList lines = layoutParagraph(text, columns, font);
        const QStringList expected = qtLayout(text, columns, font);
        if (lines != expected) {
            ++failures;
            ADD_FAILURE() << columns << " columns: " << text.toStdString() << "\n    "
                          << lines.join(QLatin1Char('|')).toStdString() << "\nnot "
                          << expected.join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST(TextLayout, Cp1250KeepsTheBytes)
{
    // "tűz – víz" in code page 1250: the en dash (150) and the accented letters survive.
    const std::string paragraph = "t\xFBz \x96 v\xEDz sz\xE9l";
    // The dash is the fifth character and the space after it the sixth, so the first line is
    // exactly full. "víz szél" would need 8 columns and breaks after its space.
    const std::vector<std::string> lines = layoutParagraphCp1250(paragraph, 6);
    const std::vector<std::string> expected = {"t\xFBz \x96 ", "v\xEDz ", "sz\xE9l"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(layoutParagraphCp1250(paragraph, 0), std::vector<std::string> {paragraph});
}

// The editor shows a QTextEdit with the editor font at a fixed width; its blocks must be
// laid out in the same display lines.
TEST(TextLayout, QTextEditAtTheSameWidthGivesTheSameLines)
{
    // The long word has 47 letters, so it must be broken inside at 17 and 40 columns but fits at
    // 64 and 77. The empty paragraph checks that a blank block still takes up one display line.
    const QStringList paragraphs = {
        QStringLiteral("Hol vannak a katonák, kik a csatában elhulltak? Hol van a dal, "
                       "amelyet az anyák énekeltek?"),
        QString(),
        QStringLiteral("Egy nagyon-nagyon hosszú szó: "
                       "legeslegmegszentségteleníthetetlenebbjeitekként és más – "
                       "kötőjeles, gondolatjeles – szavak."),
        QStringLiteral("   Behúzott sor, sok    szóközzel   a   közepén és a végén   "),
    };
    for (const int columns : {17, 40, 64, 77}) {
        SCOPED_TRACE(columns);
        QTextEdit edit;
        setUpEditor(edit, columns);
        // Each newline starts a new block in the editor, so the blocks match the paragraphs laid
        // out one at a time below.
        edit.setPlainText(paragraphs.join(QLatin1Char('\n')));
        const QStringList fromEditor = editorDisplayLines(edit);
        QStringList fromLayout;
        for (const QString &paragraph : paragraphs) {
            fromLayout.append(layoutParagraph(paragraph, columns));
        }
        EXPECT_EQ(fromEditor, fromLayout);
        // There must be more lines than paragraphs; otherwise nothing was wrapped and the equality
        // above would prove little.
        EXPECT_GT(fromLayout.size(), paragraphs.size());
    }
}

} // namespace
} // namespace kx
