// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RichDocument.h"

#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "../rtf/RandomDocument.h"
#include "../support/Cp1250Literal.h"
#include "core/Cp1250.h"
#include "platform/RichTextIo.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

namespace kx {
namespace {

using kx::test::cp;

// Checks RichDocument and the RTF functions around it, which link three forms of a text: RTF
// bytes, the rtf::Document model and Qt's QTextDocument. Round trips go from one form to another
// and back and compare the result with the start. Positions need care: RichDocument counts a
// paragraph break as two characters, CR and LF, while Qt counts it as one. Its text is in code
// page 1250, one byte to a character, so offsets in a std::string are also text positions.
QByteArray loRtf()
{
    // Binary mode keeps the line ends and the code page bytes as they are in the file.
    std::ifstream in(KOPIREX_TEST_DATA "/rtf/lo_hungarian.rtf", std::ios::binary);
    return QByteArray::fromStdString(
        {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Parses the file without a QTextDocument, so tests that go through the editor document have
// something independent to compare with.
rtf::Document loModel()
{
    return rtf::readRtf(loRtf().toStdString()).document;
}

TEST(RichDocument, ModelSurvivesTheEditorDocument)
{
    // A fixed seed gives the same documents on every run, so a failing index can be looked at
    // again.
    std::mt19937 random(11);
    std::vector<rtf::Document> models = {loModel()};
    // The real file is model 0, followed by 49 random ones.
    while (models.size() < 50) {
        rtf::Document d = rtf::randomDocument(random);
        if (!d.paragraphs.empty()) { // an editor document always holds a paragraph
            models.push_back(d);
        }
    }
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE(i);
        QTextDocument document;
        setDocument(document, models[i]);
        // Compares whole models, so a lost run, format or paragraph property fails here.
        EXPECT_EQ(toModel(document), models[i]);
    }
}

TEST(RichDocument, ReadsAndWritesThroughTheContract)
{
    QTextDocument document;
    QString error;
    ASSERT_TRUE(readRtfInto(loRtf(), document, &error));
    const rtf::Document expected = loModel();
    EXPECT_EQ(RichDocument(document).text(), expected.plainText());
    const QByteArray saved = writeRtfFrom(document);
    EXPECT_TRUE(saved.startsWith("{\\rtf1"));
    // Compares models, not bytes: the writer may word the same document differently from the
    // program that made the file.
    EXPECT_EQ(rtf::readRtf(saved.toStdString()).document, expected);

    // Input that is not RTF must return false and leave a message for the user.
    EXPECT_FALSE(readRtfInto("plain words", document, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(RichDocument, PlainText)
{
    // Any line end is read as a paragraph break and given back as CR LF, so the four bytes
    // "a\nb\n" become six characters. The last break opens an empty paragraph, which is why it
    // survives.
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::string text;
    } cases[] = {
        {"CR LF", "a\r\nb", "a\r\nb"},
        {"LF", "a\nb\n", "a\r\nb\r\n"},
        {"code page 1250", "\xF5\xFB", cp("őű")},
        {"empty", "", ""},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        readPlainTextInto(c.bytes, document);
        EXPECT_EQ(RichDocument(document).text(), c.text);
        // The length counts the CR and the LF separately, just as the returned text does.
        EXPECT_EQ(RichDocument(document).length(), static_cast<int>(c.text.size()));
    }
}

// "ab¶¶cde" with a paragraph break as CR LF: positions 0..8.
class Positions : public testing::Test
{
protected:
    Positions()
        : doc(qt)
    {
        doc.loadPlainText("ab\r\n\r\ncde");
    }

    // Declared before doc, which is constructed on it.
    QTextDocument qt;
    RichDocument doc;
};

TEST_F(Positions, TextOfRanges)
{
    EXPECT_EQ(doc.text(), "ab\r\n\r\ncde");
    EXPECT_EQ(doc.length(), 9);

    // A range that runs past the end is cut, so 100 characters from position 7 give "de", and a
    // start at the very end gives an empty text.
    const struct
    {
        int start;
        int length;
        std::string text;
    } cases[] = {
        {0, 2, "ab"},
        {1, 3, "b\r\n"},
        {2, 2, "\r\n"},
        {2, 4, "\r\n\r\n"},
        {0, 9, "ab\r\n\r\ncde"},
        {6, 3, "cde"},
        {7, 100, "de"},
        {9, 1, ""},
        {3, 0, ""},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.length);
        EXPECT_EQ(doc.text(c.start, c.length), c.text);
    }
}

TEST_F(Positions, MapToDocumentPositions)
{
    // text position -> Qt position: a CR is the break, an LF the next paragraph's start.
    const std::pair<int, int> cases[] = {
        {0, 0}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {8, 6}, {9, 7}, {50, 7}, {-3, 0}};
    for (const auto &[text, qtPosition] : cases) {
        SCOPED_TRACE(text);
        // Positions 3 and 4 both give 3: the LF of the first break and the CR of the second stand
        // at the empty paragraph between them. Positions outside the text are pulled to its
        // nearest end, 50 to 7 and -3 to 0.
        EXPECT_EQ(doc.toDocumentPosition(text), qtPosition);
    }
    // The round trip starts from Qt positions because the other way is not one to one, as two text
    // positions can share a Qt position.
    for (int position : {0, 2, 3, 4, 7}) {
        EXPECT_EQ(doc.toDocumentPosition(doc.toTextPosition(position)), position);
    }
}

TEST_F(Positions, ReplaceARange)
{
    // Positions 1 to 5 are the b and two CR LF pairs. The new text mixes CR LF with a lone LF, and
    // both must become breaks.
    doc.replace(1, 5, "X\r\nY\nZ"); // "b", two breaks
    EXPECT_EQ(doc.text(), "aX\r\nY\r\nZcde");
    // A length of 0 removes nothing and so inserts.
    doc.replace(0, 0, cp("ő"));
    EXPECT_EQ(doc.text(), cp("őaX\r\nY\r\nZcde"));
    doc.replace(0, doc.length(), "");
    EXPECT_EQ(doc.text(), "");
}

TEST(RichDocument, DisplayLines)
{
    QTextDocument qt;
    RichDocument doc(qt);
    doc.loadPlainText("egy ketto harom\r\n\r\nnegy");
    // At 10 columns "egy ketto " just fits, with its closing space kept on the line.
    const std::vector<LaidOutLine> lines = doc.displayLines(10);

    const struct
    {
        std::string text;
        // True where the line ends by wrapping, false where its paragraph ends.
        bool wrapped;
        // A text position, breaks included: "harom" covers 10 to 14 and its CR LF 15 and 16, so
        // the empty line starts at 17, and after its own break "negy" starts at 19.
        int start;
    } expected[] = {
        {"egy ketto ", true, 0},
        {"harom", false, 10},
        {"", false, 17},
        {"negy", false, 19},
    };

    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].text, expected[i].text);
        EXPECT_EQ(lines[i].wrapped, expected[i].wrapped);
        EXPECT_EQ(lines[i].start, expected[i].start);
        // A line's start and length must cut the same characters out of the whole text.
        EXPECT_EQ(doc.text(lines[i].start, static_cast<int>(lines[i].text.size())), lines[i].text);
    }
}

TEST(RichDocument, CharacterFormatsOfExactlyTheRange)
{
    QTextDocument qt;
    RichDocument doc(qt);
    doc.loadPlainText("alma\r\nkorte");
    CharFormatChange change;
    change.bold = true;
    change.color = 0x0000FF;
    change.font = "Arial";
    change.halfPoints = 30;
    // In "alma\r\nkorte" positions 3 to 6 are the a, CR, LF and k. The cases below look at both
    // edges from inside and outside.
    doc.changeCharFormat(3, 4, change); // "a", the break, "k"

    const struct
    {
        int position;
        bool changed;
    } cases[] = {{2, false}, {3, true}, {6, true}, {7, false}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        const rtf::CharFormat f = doc.charFormat(c.position);
        EXPECT_EQ(f.bold, c.changed);
        EXPECT_EQ(f.color, c.changed ? 0x0000FF : rtf::kAutoColor);
        EXPECT_EQ(f.font, c.changed ? "Arial" : "Courier New");
        EXPECT_EQ(f.halfPoints, c.changed ? 30 : 24);
    }
    // Clears the fields set above, so the next call changes the colour alone and the bold must
    // remain. It also shows that the automatic colour is a value one can set, not the same as
    // leaving the colour out.
    change = {};
    change.color = rtf::kAutoColor;
    doc.changeCharFormat(0, doc.length(), change);
    EXPECT_EQ(doc.charFormat(3).color, rtf::kAutoColor);
    EXPECT_TRUE(doc.charFormat(3).bold);
}

TEST(RichDocument, ParagraphFormats)
{
    QTextDocument qt;
    RichDocument doc(qt);
    doc.loadPlainText("egy\r\nketto\r\nharom");
    rtf::ParagraphFormat f;
    f.alignment = rtf::Alignment::Right;
    f.bullet = true;
    f.firstIndent = -360;
    f.leftIndent = 720;
    f.rightIndent = 1440;
    // Positions 2 to 5 hold the y, CR, LF and k. A paragraph format belongs to whole paragraphs,
    // so touching one character is enough to change both.
    doc.setParagraphFormat(2, 4, f); // the end of "egy" and the start of "ketto"
    EXPECT_EQ(doc.paragraphFormat(0), f);
    EXPECT_EQ(doc.paragraphFormat(6), f);
    EXPECT_EQ(doc.paragraphFormat(13), rtf::ParagraphFormat {});
    f.bullet = false;
    // An empty range still changes the paragraph it stands in, and just that one: the second keeps
    // its bullet.
    doc.setParagraphFormat(0, 0, f);
    EXPECT_EQ(doc.paragraphFormat(0), f);
    EXPECT_TRUE(doc.paragraphFormat(6).bullet);
}

TEST(RichDocument, CopiesFormattedRanges)
{
    QTextDocument fromQt;
    RichDocument from(fromQt);
    ASSERT_TRUE(from.loadRtf(loRtf()));
    const std::string all = from.text();
    const std::string bold = cp("félkövér szöveg");
    // The offset found in the string can be passed to range unchanged.
    const int boldAt = static_cast<int>(all.find(bold));
    const int bodyStart = static_cast<int>(all.find(cp("Öt szép")));

    QTextDocument toQt;
    RichDocument to(toQt);
    to.loadPlainText("XY");
    to.insert(1, from.range(boldAt, static_cast<int>(bold.size())));
    EXPECT_EQ(to.text(), "X" + bold + "Y");
    EXPECT_TRUE(to.charFormat(1).bold);
    EXPECT_FALSE(to.charFormat(0).bold);
    // X and the bold text come before it, so this is the Y, which must not take over the bold.
    EXPECT_FALSE(to.charFormat(static_cast<int>(bold.size()) + 1).bold);

    // A range holding the title's paragraph break brings the title's format to the end.
    const int titleLength = bodyStart - 2;
    // Takes the title, its break (2) and the first two characters of the body, "Öt".
    to.append(from.range(0, titleLength + 2 + 2));
    EXPECT_EQ(to.text(),
              "X" + bold + "Y" + all.substr(0, static_cast<std::size_t>(titleLength)) + "\r\n"
                  + cp("Öt"));
    // The title's first part joins the paragraph that was there already, and that paragraph
    // becomes centred with it.
    EXPECT_EQ(to.paragraphFormat(0).alignment, rtf::Alignment::Center);
    const rtf::ParagraphFormat last = to.paragraphFormat(to.length());
    EXPECT_EQ(last, rtf::ParagraphFormat {});
    EXPECT_EQ(to.charFormat(to.length() - 1).font, "Courier New");
    // The title begins after X, the bold text and Y, at the bold length plus 2, so this is its
    // second character.
    EXPECT_EQ(to.charFormat(3 + static_cast<int>(bold.size())).font, "Arial");
}

// A correction report holds every kind of mark: a red bold prefix, red bold underlined wrong
// characters, a radical sign (a left-out character) in the same style, a green running
// count, a blue italic evaluation block. Saved and read again, each character keeps its text,
// colour, weight, slant, underline and face.
TEST(RichDocument, ReportMarksSurviveASaveAndAReload)
{
    struct Piece
    {
        const char16_t *text;
        QColor colour;
        bool bold;
        bool italic;
        bool underline;
        // Starts a new paragraph before the piece, not after it.
        bool newParagraph;
    };

    const QColor red(255, 0, 0);
    const QColor green(0, 128, 0);
    const QColor blue(0, 0, 255);
    const QColor black(0, 0, 0);
    const Piece pieces[] = {
        {u"  Kiss Anna 10.B", blue, false, true, false, false},
        {u"1>", red, true, false, false, true},
        {u"A Duna Eur", black, false, false, false, false},
        {u"\u221A", red, true, false, true, false},
        {u"pa m", black, false, false, false, false},
        {u"\u00E1", red, true, false, true, false},
        {u"sodik", black, false, false, false, false},
        {u"   48", green, false, false, false, false},
        {u"2>", red, true, false, false, true},
        {u"\u221A \u221A \u221A", red, true, false, true, false},
        {u"   96", green, true, false, false, false},
        {u"  Hibasz\u00E1m:        3", blue, false, true, false, true},
    };
    QTextDocument original;
    QTextCursor cursor(&original);
    for (const Piece &piece : pieces) {
        if (piece.newParagraph) {
            cursor.insertBlock();
        }
        // A new format for every piece, so no mark carries over from the one before.
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Courier New")});
        format.setFontPointSize(9);
        format.setForeground(piece.colour);
        format.setFontWeight(piece.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(piece.italic);
        format.setFontUnderline(piece.underline);
        cursor.insertText(QString::fromUtf16(piece.text), format);
    }

    const QByteArray rtf = writeRtfFrom(original);
    // The radical sign is not in code page 1250, so the file has to write it in the Symbol face.
    EXPECT_TRUE(rtf.contains("Symbol")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("??")) << rtf.toStdString();
    QTextDocument reread;
    ASSERT_TRUE(readRtfInto(rtf, reread));
    // Asserted, because the loop compares the two documents position by position and needs equal
    // texts.
    ASSERT_EQ(reread.toPlainText(), original.toPlainText());
    // Qt counts the final paragraph separator as a character too, so the last position is left
    // out.
    for (int position = 0; position < original.characterCount() - 1; ++position) {
        SCOPED_TRACE(position);
        QTextCursor a(&original);
        // A cursor reports the format of the character before it, so it has to stand one further
        // on.
        a.setPosition(position + 1);
        QTextCursor b(&reread);
        b.setPosition(position + 1);
        const QTextCharFormat fa = a.charFormat();
        const QTextCharFormat fb = b.charFormat();
        if (original.characterAt(position) == QChar::ParagraphSeparator) {
            continue;
        }
        EXPECT_EQ(fb.foreground().color(), fa.foreground().color());
        EXPECT_EQ(fb.fontWeight(), fa.fontWeight());
        EXPECT_EQ(fb.fontItalic(), fa.fontItalic());
        EXPECT_EQ(fb.fontUnderline(), fa.fontUnderline());
        // The radical signs must come back in Courier New, although the file names Symbol for
        // them.
        EXPECT_EQ(fb.fontFamilies(), fa.fontFamilies());
        EXPECT_EQ(fb.fontPointSize(), fa.fontPointSize());
    }

    // And again: what was read back is written the same way.
    EXPECT_EQ(writeRtfFrom(reread), rtf);
}

} // namespace
} // namespace kx
