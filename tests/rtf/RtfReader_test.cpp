// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf/RtfReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "core/Cp1250.h"

namespace kx::rtf {
namespace {

using kx::test::cp;

// Binary mode keeps the bytes and line ends as they are. A file that cannot be opened gives an
// empty string and no error here; readRtf then refuses it.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TextCase
{
    const char *name;
    std::string rtf;
    std::string text; // code page 1250, CR LF between paragraphs
};

// A \par closes its paragraph, and the next one opens only with what follows. So "a\par" is a
// single paragraph, while "a\par\par" has a second, empty one and reads as "a" with one CR LF. The
// space after a control word merely ends it and is not text.
TEST(RtfReader, Text)
{
    const TextCase cases[] = {
        {"plain text", "{\\rtf1 Hello}", "Hello"},
        {"paragraphs", "{\\rtf1 a\\par b}", "a\r\nb"},
        {"a closing \\par opens no paragraph", "{\\rtf1 a\\par}", "a"},
        {"an empty last paragraph", "{\\rtf1 a\\par\\par}", "a\r\n"},
        {"code page 1250 hex escapes",
         "{\\rtf1\\ansi\\ansicpg1250 \\'f5\\'fb\\'d5\\'db}",
         cp("őűŐŰ")},
        {"no code page means 1250", "{\\rtf1\\ansi \\'f5}", cp("ő")},
        {"code page 1252", "{\\rtf1\\ansi\\ansicpg1252 \\'e9\\'80\\'f5}", cp("é€?")},
        {"raw 8-bit bytes", "{\\rtf1 \xf5\xfb}", cp("őű")},
        {"unicode with fallback", "{\\rtf1 \\u337\\'3f\\u369\\'3f}", cp("őű")},
        {"unicode, two fallback characters", "{\\rtf1\\uc2 \\u337 ab c}", cp("ő c")},
        {"unicode without fallback", "{\\rtf1\\uc0 \\u337 x}", cp("őx")},
        {"fallback stops at a group end", "{\\rtf1\\uc3 {\\u337}ab}", cp("őab")},
        {"control word counts as a fallback", "{\\rtf1 \\u8220\\ldblquote x}", "\x93x"},
        {"negative unicode", "{\\rtf1 \\u-3913?}", "?"},
        {"outside code page 1250", "{\\rtf1 \\u1046?\\u8364?}", cp("?€")},
        {"surrogate pair gives one replacement", "{\\rtf1 a\\u-10179?\\u-8704?b}", "a?b"},
        {"escaped specials", "{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        {"tab and line", "{\\rtf1 a\\tab b\\line c}", "a\tb\vc"},
        {"raw tab", "{\\rtf1 a\tb}", "a\tb"},
        {"symbol words",
         "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\~}",
         "\x97\x96\x91\x92\x93\x94\x95\xA0"},
        {"line ends in the file are not text", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
        {"backslash line end is a paragraph", "{\\rtf1 a\\\nb}", "a\r\nb"},
        {"text after the document ignored", "{\\rtf1 a}b", "a"},
        {"skipped groups",
         "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator X;}"
         "{\\*\\unknown Z}A{\\footer F}{\\*\\bkmkstart b}B}",
         "AB"},
        {"unknown control words ignored", "{\\rtf1\\loch\\hich\\af3\\dbch\\rtlch a\\zzz9 b}", "ab"},
        {"picture with binary data", "{\\rtf1 a{\\pict\\pngblip\\bin4 {}}\\}b}", "ab"},
        {"binary data outside pictures", "{\\rtf1 a\\bin2 }{b}", "ab"},
        {"field result kept, instruction skipped",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}",
         "link"},
        {"list text is not document text", "{\\rtf1{\\pntext\\'b7\\tab}Item\\par}", "Item"},
        {"header kept apart", "{\\rtf1{\\header X\\par Y\\par}Body}", "Body"},
        {"table cells and rows", "{\\rtf1 a\\cell b\\cell\\row c}", "a\tb\t\r\nc"},
        {"odd charset of a font",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset128 Liberation Mono;}}\\f0 \\'e9\\u337\\'3f}",
         cp("éő")},
        {"Central European font in a Western document",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238 Times New Roman CE;}{\\f1 Arial;}}"
         "\\f0 \\'f5\\f1 \\'f5}",
         cp("ő?")},
        {"symbol font keeps its codes",
         "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1 \\'b7\\u61623?}",
         "\xB7\xB7"},
        {"marked file reads", "{\\rtf9 marked}", "marked"},
        {"text box text after its anchor paragraph, its properties not",
         "{\\rtf1 A\\par{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn wzName}{\\sv Shape1}}"
         "{\\shptxt\\pard Box\\par\\pard}}}B\\par C}",
         "A\r\nB\r\nBox\r\nC"},
        {"a shape amid a paragraph leaves it whole",
         "{\\rtf1 before {\\shp{\\*\\shpinst{\\shptxt one\\par two}}} after\\par next}",
         "before  after\r\none\r\ntwo\r\nnext"},
        {"a shape at a paragraph's end adds no empty paragraph",
         "{\\rtf1 A{\\shp{\\*\\shpinst{\\shptxt Box\\par}}}\\par B}",
         "A\r\nBox\r\nB"},
        {"a shape in the last, unended paragraph",
         "{\\rtf1 A{\\shp{\\*\\shpinst{\\shptxt Box\\par}}}}",
         "A\r\nBox"},
        {"a text box in a text box follows the outer one's text",
         "{\\rtf1 A{\\shp{\\*\\shpinst{\\shptxt o1{\\shp{\\*\\shpinst{\\shptxt i\\par}}}\\par "
         "o2\\par}}}\\par B}",
         "A\r\no1\r\no2\r\ni\r\nB"},
        {"a shape's result for old readers is not read twice",
         "{\\rtf1{\\shp{\\*\\shpinst{\\shptxt Box\\par}}{\\shprslt{\\pard Box\\par}}}B}",
         "B\r\nBox"},
        {"a shape with only empty paragraphs adds none",
         "{\\rtf1 A{\\shp{\\*\\shpinst{\\shptxt\\par\\par}}}\\par B}",
         "A\r\nB"},
        {"empty paragraphs between a shape's text stay",
         "{\\rtf1 A\\par{\\shp{\\*\\shpinst{\\shptxt x\\par\\par y\\par}}}}",
         "A\r\nx\r\n\r\ny"},
        {"shape without text", "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn x}{\\sv 1}}}}b}", "ab"},
        {"shape text outside a shape is not text", "{\\rtf1 a{\\shptxt x}{\\*\\shpinst y}b}", "ab"},
        {"a text box in a header is not body text",
         "{\\rtf1{\\header H{\\shp{\\*\\shpinst{\\shptxt X\\par}}}}Body}",
         "Body"},
        {"comments skipped",
         "{\\rtf1 a{\\*\\atrfstart 1}b{\\*\\atrfend 1}{\\*\\atnid T}{\\*\\atnauthor T}\\chatn"
         "{\\*\\annotation{\\*\\atnref 1}\\pard Note\\par}c}",
         "abc"},
        {"footnotes and endnotes skipped, their marks too",
         "{\\rtf1 a{\\super\\chftn{\\*\\footnote\\chftn F}}b{\\super\\chftn{\\*\\footnote\\ftnalt "
         "E}}c}",
         "abc"},
        {"tracked deletion out, insertion in",
         "{\\rtf1 keep {\\deleted\\revauthdel1 gone }{\\revised\\revauth1 new}\\deleted "
         "x\\deleted0 y}",
         "keep newy"},
        {"deleted unicode with its fallback", "{\\rtf1 a{\\deleted\\u337\\'3f}b}", "ab"},
        {"hidden text out, plain ends it", "{\\rtf1 a\\v hidden\\plain b}", "ab"},
    };
    // Text of a shape waits until the paragraph holding its anchor has ended and then follows as
    // paragraphs of its own. In "A{shape: Box}\par B" the order is A, Box, B, and a shape in
    // mid-sentence does not split the sentence. A box inside a box comes after all the text of the
    // outer one.
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readRtf(c.rtf);
        ASSERT_TRUE(r.ok);
        // The text is code page 1250, so a character missing there becomes "?", and a surrogate
        // pair becomes one, not two. The number -3913 means 65536 - 3913 = 61623, or 0xF0B7. In a
        // symbol font that is byte 0xB7; in an ordinary font it is "?".
        EXPECT_EQ(r.document.plainText(), c.text);
    }
}

// The opening "{\rtf" must be complete and in small letters. The digit after it is not what
// decides, as {\rtf9 is read above. A refused input leaves no paragraphs behind.
TEST(RtfReader, RefusesWhatIsNotRtf)
{
    for (const char *bytes : {"", "{\\rt", "plain text", "{\\RTF1 x}"}) {
        SCOPED_TRACE(bytes);
        const ReadResult r = readRtf(bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.document.paragraphs.empty());
    }
}

// Tables put before the bodies below. With no default font named, font 0 is the one used. The
// colour table starts with an empty entry, which is the automatic colour, so \cf1 is red and \cf2
// is dark blue.
const char *const kFonts = "{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\fswiss Arial;}"
                           "{\\f2\\ftech\\fcharset2 Symbol;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";

// The defaults are what readRtf gives a run whose body sets nothing: the first font of kFonts at
// 24 half points, which is 12 points.
CharFormat format(const char *font = "Courier New", int halfPoints = 24)
{
    CharFormat f;
    f.font = font;
    f.halfPoints = halfPoints;
    return f;
}

struct FormatCase
{
    const char *name;
    std::string body;
    CharFormat expected; // of the run holding "x"
};

// Works on a copy, so a case can state just its difference from the default format. Lambdas passed
// here must not capture anything, or they would not convert to a function pointer.
CharFormat with(CharFormat f, void (*change)(CharFormat &))
{
    change(f);
    return f;
}

TEST(RtfReader, CharacterFormats)
{
    const FormatCase cases[] = {
        {"defaults", "x", format()},
        {"bold", "\\b x", with(format(), [](CharFormat &f) { f.bold = true; })},
        {"bold off", "\\b\\b0 x", format()},
        {"italic", "\\i x", with(format(), [](CharFormat &f) { f.italic = true; })},
        {"underline", "\\ul x", with(format(), [](CharFormat &f) { f.underline = true; })},
        {"underline colour keeps underline",
         "\\ul\\ulc0 x",
         with(format(), [](CharFormat &f) { f.underline = true; })},
        {"double underline", "\\uldb x", with(format(), [](CharFormat &f) { f.underline = true; })},
        {"underline off", "\\ul\\ulnone x", format()},
        {"size", "\\fs32 x", format("Courier New", 32)},
        {"font", "\\f1 x", format("Arial")},
        {"unknown font falls back to the default", "\\f9 x", format()},
        {"colour", "\\cf1 x", with(format(), [](CharFormat &f) { f.color = 0xFF0000; })},
        {"automatic colour", "\\cf0 x", format()},
        {"colour outside the table", "\\cf7 x", format()},
        {"symbol font", "\\f2 x", with(format("Symbol"), [](CharFormat &f) { f.symbol = true; })},
        {"plain resets", "\\b\\i\\ul\\f1\\fs40\\cf2\\plain x", format()},
        {"group restores", "\\b{\\i y}x", with(format(), [](CharFormat &f) { f.bold = true; })},
        {"huge size is bounded", "\\fs99999999999 x", format("Courier New", 3276)},
        {"negative size is bounded", "\\fs-5 x", format("Courier New", 2)},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readRtf(std::string("{\\rtf1") + kFonts + c.body + "}");
        ASSERT_EQ(r.document.paragraphs.size(), 1u);
        // The last run is taken because "{\i y}x" leaves two: y is bold and italic, and at the
        // closing brace x goes back to bold alone.
        const rtf::Run &last = r.document.paragraphs[0].runs.back();
        EXPECT_EQ(last.text, "x");
        EXPECT_EQ(last.format, c.expected);
    }
}

// Runs are split by a change of format, not by braces: {a}{b} becomes one run, and d joins c
// because both are bold, even though one of them got it from an inner group.
TEST(RtfReader, RunsMergeWhereTheFormatIsTheSame)
{
    const ReadResult r = readRtf("{\\rtf1 {a}{b}\\b c{\\b d}\\b0 e}");
    const std::vector<rtf::Run> &runs = r.document.paragraphs.at(0).runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "ab");
    EXPECT_EQ(runs[1].text, "cd");
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_EQ(runs[2].text, "e");
}

struct ParagraphCase
{
    const char *name;
    std::string body;
    ParagraphFormat expected; // of the first paragraph
};

// Indents are in twips, 1440 to the inch, as in the \fi, \li and \ri control words.
ParagraphFormat para(Alignment a, int fi = 0, int li = 0, int ri = 0, bool bullet = false)
{
    ParagraphFormat f;
    f.alignment = a;
    f.firstIndent = fi;
    f.leftIndent = li;
    f.rightIndent = ri;
    f.bullet = bullet;
    return f;
}

TEST(RtfReader, ParagraphFormats)
{
    // A paragraph takes the format in force when it ends, so \qr after the x still counts. Any of
    // the four ways to mark a list gives a bullet: \pntext, \pn, \listtext or \ls alone. The \pard
    // inside \listtext acts within its own group only. Indents are held to 1000000.
    const ParagraphCase cases[] = {
        {"defaults", "x\\par", para(Alignment::Left)},
        {"centred", "\\qc x\\par", para(Alignment::Center)},
        {"right", "\\qr x\\par", para(Alignment::Right)},
        {"justified", "\\qj x\\par", para(Alignment::Justify)},
        {"indents", "\\fi-360\\li720\\ri1440 x\\par", para(Alignment::Left, -360, 720, 1440)},
        {"pard resets", "\\qc\\li720\\pard x\\par", para(Alignment::Left)},
        {"format at the paragraph end counts", "x\\qr\\par", para(Alignment::Right)},
        {"old-style bullet",
         "{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}x\\par",
         para(Alignment::Left, 0, 0, 0, true)},
        {"bullet description alone",
         "{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'b7}}x\\par",
         para(Alignment::Left, 0, 0, 0, true)},
        {"list text",
         "{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\ls1 x\\par",
         para(Alignment::Left, 0, 0, 0, true)},
        {"list override", "\\ls1 x\\par", para(Alignment::Left, 0, 0, 0, true)},
        {"unterminated paragraph", "\\qc x", para(Alignment::Center)},
        {"huge indent is bounded", "\\li99999999999 x", para(Alignment::Left, 0, 1000000)},
    };
    for (const ParagraphCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readRtf(std::string("{\\rtf1") + kFonts + c.body + "}");
        ASSERT_FALSE(r.document.paragraphs.empty());
        EXPECT_EQ(r.document.paragraphs[0].format, c.expected);
        // The bullet sign and tab in the list groups set the flag but must not get into the text.
        EXPECT_EQ(r.document.paragraphs[0].text(), "x");
    }
}

// The first item has the full list description and the second just its bullet text, yet both are
// bullets. The \pard before c ends the list.
TEST(RtfReader, BulletEndsWithPard)
{
    const ReadResult r = readRtf("{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}a\\par "
                                 "{\\pntext\\'b7\\tab}b\\par\\pard c\\par}");
    ASSERT_EQ(r.document.paragraphs.size(), 3u);
    EXPECT_TRUE(r.document.paragraphs[0].format.bullet);
    EXPECT_TRUE(r.document.paragraphs[1].format.bullet);
    EXPECT_FALSE(r.document.paragraphs[2].format.bullet);
}

TEST(RtfReader, PageSetupAndHeader)
{
    const ReadResult r =
        readRtf("{\\rtf1\\paperw12240\\paperh15840\\margl1000\\margr900\\margt800\\margb700"
                "{\\header\\pard\\plain Zuzoze \\u201\\'c9va\\par 9.a\\par}"
                "{\\header second\\par}Body\\par}");
    const Document &d = r.document;
    // The order is width, height, then the left, right, top and bottom margins.
    EXPECT_EQ(d.page, (PageSetup {12240, 15840, 1000, 900, 800, 700}));
    // Each header line ends in a carriage return, the last one included. Only the first header
    // group is kept, and neither of them shows up in the body text.
    EXPECT_EQ(d.pageHeader, cp("Zuzoze Éva\r9.a\r"));
    EXPECT_EQ(d.plainText(), "Body");
}

// A file LibreOffice Writer wrote from a Hungarian text with a page header, bold, italic,
// colour, underline, a bullet list and page margins.
TEST(RtfReader, LibreOfficeDocument)
{
    const ReadResult r = readRtf(readFile(KOPIREX_TEST_DATA "/rtf/lo_hungarian.rtf"));
    // A test file that could not be opened arrives here as empty input, so the test stops with
    // this failure before it looks at paragraphs.
    ASSERT_TRUE(r.ok);
    const Document &d = r.document;
    EXPECT_EQ(d.plainText(),
              cp("Árvíztűrő tükörfúrógép\r\n"
                 "Öt szép szűzlány őrült írót nyúz. A félkövér szöveg, a dőlt betűk és a piros "
                 "színű rész után aláhúzott szó következik.\r\n"
                 "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP – „idézőjel” … vége.\r\n"
                 "első tétel\r\nmásodik tétel\r\n\r\n"
                 "Utolsó bekezdés: őszi űrhajó."));
    EXPECT_EQ(d.pageHeader, cp("Zuzoze Éva\r9.a\r"));
    // 11906 by 16838 twips is A4, and the margins are 25, 15, 20 and 20 mm.
    EXPECT_EQ(d.page, (PageSetup {11906, 16838, 1417, 850, 1134, 1134}));
    // The paragraphs are read by index below, so their number has to be right first. The empty one
    // after the list is number 5.
    ASSERT_EQ(d.paragraphs.size(), 7u);

    const Paragraph &title = d.paragraphs[0];
    EXPECT_EQ(title.format.alignment, Alignment::Center);
    ASSERT_EQ(title.runs.size(), 1u);
    EXPECT_EQ(title.runs[0].format.font, "Arial");
    EXPECT_EQ(title.runs[0].format.halfPoints, 28);
    EXPECT_TRUE(title.runs[0].format.bold);

    const Paragraph &body = d.paragraphs[1];
    EXPECT_EQ(body.format.alignment, Alignment::Justify);
    EXPECT_EQ(body.format.firstIndent, 567);
    // Finds a run by its whole text, so a run split in two or joined to its neighbour is not found
    // either. The pointer leads into the document and is valid only as long as r is.
    auto runWith = [&](const std::string &text) -> const rtf::Run * {
        for (const rtf::Run &run : body.runs) {
            if (run.text == text) {
                return &run;
            }
        }
        return nullptr;
    };
    const rtf::Run *bold = runWith(cp("félkövér szöveg"));
    const rtf::Run *italic = runWith(cp("dőlt betűk"));
    const rtf::Run *red = runWith(cp("piros színű rész"));
    const rtf::Run *underlined = runWith(cp("aláhúzott"));
    // Stops the test if one of the four is missing, before the null pointer would be read.
    ASSERT_TRUE(bold && italic && red && underlined);
    EXPECT_TRUE(bold->format.bold);
    EXPECT_FALSE(bold->format.italic);
    EXPECT_TRUE(italic->format.italic);
    // Colours are held as 0xRRGGBB, so this is a dark red.
    EXPECT_EQ(red->format.color, 0xC00000);
    EXPECT_TRUE(underlined->format.underline);
    EXPECT_EQ(bold->format.font, "Courier New");
    EXPECT_EQ(bold->format.halfPoints, 24);
    EXPECT_EQ(body.runs.front().format.color, kAutoColor);

    EXPECT_TRUE(d.paragraphs[3].format.bullet);
    EXPECT_TRUE(d.paragraphs[4].format.bullet);
    EXPECT_EQ(d.paragraphs[3].format.leftIndent, 720);
    EXPECT_EQ(d.paragraphs[3].format.firstIndent, -360);
    // The empty paragraph right after the list must not inherit its bullet.
    EXPECT_FALSE(d.paragraphs[5].format.bullet);
}

// A file LibreOffice Writer wrote from an HTML page: colours, bold, italic, a list.
TEST(RtfReader, LibreOfficeDocumentFromHtml)
{
    const ReadResult r = readRtf(readFile(KOPIREX_TEST_DATA "/rtf/lo_from_html.rtf"));
    const Document &d = r.document;
    EXPECT_EQ(d.plainText(),
              cp("Tisztelt Kollégák! Az őszi gépírásverseny időpontja: október 15.\r\n"
                 "Kék színű és zöld félkövér szavak; „Űrhajó” – ŐSZ…\r\n"
                 "Jobbra zárt sor\r\nElső pont\r\nMásodik pont"));
    ASSERT_EQ(d.paragraphs.size(), 5u);

    // The run numbers count the plain text in between: in paragraph 0 the bold word is run 1 and
    // the italic date run 3, with ordinary text as runs 0 and 2.
    const struct
    {
        std::size_t paragraph;
        std::size_t run;
        std::string text;
        std::int32_t color;
        bool bold;
        bool italic;
    } runs[] = {
        {0, 1, cp("gépírásverseny"), kAutoColor, true, false},
        {0, 3, cp("október 15."), kAutoColor, false, true},
        {1, 0, cp("Kék színű"), 0x0000FF, false, false},
        {1, 2, cp("zöld félkövér"), 0x008000, true, false},
    };

    for (const auto &c : runs) {
        SCOPED_TRACE(c.text);
        // The number of paragraphs has been checked above but not the number of runs, so at()
        // turns a missing run into a reported failure.
        const rtf::Run &run = d.paragraphs[c.paragraph].runs.at(c.run);
        EXPECT_EQ(run.text, c.text);
        EXPECT_EQ(run.format.font, "Courier New");
        EXPECT_EQ(run.format.color, c.color);
        EXPECT_EQ(run.format.bold, c.bold);
        EXPECT_EQ(run.format.italic, c.italic);
    }
    EXPECT_EQ(d.paragraphs[2].format.alignment, Alignment::Right);
    EXPECT_TRUE(d.paragraphs[3].format.bullet);
    EXPECT_TRUE(d.paragraphs[4].format.bullet);
    EXPECT_FALSE(d.paragraphs[2].format.bullet);
    EXPECT_EQ(d.pageHeader, "");
}

// Damaged files: every one must come back, with what could be read.
TEST(RtfReader, BadInputEnds)
{
    const std::string lo = readFile(KOPIREX_TEST_DATA "/rtf/lo_hungarian.rtf");
    // The random bytes follow a valid opening, so that they reach the parser and are not refused
    // at the start. The fixed seed makes a failure repeatable.
    std::string garbage = "{\\rtf1 ";
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        garbage.push_back(static_cast<char>(random() & 0xFF));
    }

    const struct
    {
        const char *name;
        std::string rtf;
        std::string text;
        bool cutOff; // the bytes end inside the document's outermost group
    } cases[] = {
        {"unbalanced closing braces", "{\\rtf1 a}}}}b", "a", false},
        {"never closed", "{\\rtf1{{{ a", " a", true},
        {"deep nesting", "{\\rtf1 " + std::string(100000, '{') + "a", "a", true},
        {"deep nesting closed",
         "{\\rtf1 " + std::string(100000, '{') + "a" + std::string(100000, '}') + "b}",
         "ab",
         false},
        {"huge unicode", "{\\rtf1 \\u99999999999 a}", "?", false},
        {"huge binary length", "{\\rtf1 a\\bin99999999999 bcd}", "a", true},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", "ab", false},
        {"cut hex escape", "{\\rtf1 a\\'", "a", true},
        {"bad hex escape", "{\\rtf1 a\\'zz}", "azz", false},
        {"cut control word", "{\\rtf1 a\\", "a", true},
        {"very long control word", "{\\rtf1 a\\" + std::string(100000, 'x') + " b}", "ab", false},
        {"huge font table number",
         "{\\rtf1{\\fonttbl{\\f99999999999 A;}}\\f99999999999 a}",
         "a",
         false},
        {"huge colour numbers",
         "{\\rtf1{\\colortbl;\\red999\\green-4\\blue99999999999;}\\cf1 a}",
         "a",
         false},
        {"huge fallback count", "{\\rtf1\\uc99999999 \\u337 abc}", cp("ő"), false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readRtf(c.rtf);
        EXPECT_EQ(r.document.plainText(), c.text);
        EXPECT_EQ(r.cutOff, c.cutOff);
    }
    // Every cut of a real file, and random bytes, read without fault; a cut file is known
    // for one, the whole file is not.
    for (std::size_t n = 0; n <= lo.rfind('}'); n += 13) {
        SCOPED_TRACE(n);
        const ReadResult cut = readRtf(std::string_view(lo).substr(0, n));
        // The shortest pieces do not yet hold the whole opening, so they are refused and do not
        // count as cut off. Once a piece is accepted it must be reported as cut off, hence the two
        // flags agree.
        EXPECT_EQ(cut.cutOff, cut.ok);
    }
    EXPECT_FALSE(readRtf(lo).cutOff);
    const ReadResult r = readRtf(garbage);
    EXPECT_TRUE(r.ok);
    EXPECT_LE(r.document.plainText().size(), garbage.size());
}

// Reserving the full size first avoids repeated copying while strings of several megabytes grow.
std::string repeated(std::string_view unit, std::size_t times)
{
    std::string out;
    out.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += unit;
    }
    return out;
}

// Paragraph breaks may have become line breaks in the last paragraph: compare lines.
std::string lines(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair turns into the same sign that \line gives, so a text compares equal
        // whichever kind of break the reader kept. A lone CR is left as it is.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            out.push_back('\v');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The model's paragraphs and runs stay within twice the file size plus some slack, and its
// text within the file's.
constexpr std::size_t modelBound(std::size_t fileSize)
{
    // An input of 3 MiB may therefore take a little over 12 MiB as a model.
    return 4 * fileSize + 256 * 1024;
}

// Input that asks for far more paragraphs and runs than its bytes hold text: the model
// stays small and all the text and its lines are kept.
TEST(RtfReader, HostileInputKeepsMemoryBounded)
{
    // The long names make the cost of a font change visible: "\f1 a" is five bytes, and a run that
    // stored its own copy of such a name would take many times that.
    std::string fontTable = "{\\fonttbl";
    for (int i = 1; i <= 300; ++i) {
        fontTable += "{\\f" + std::to_string(i) + " A Rather Long Font Name Number "
            + std::to_string(i) + ";}";
    }
    fontTable += "}";

    const struct
    {
        const char *name;
        std::string head;
        std::string unit;
        std::string unitText; // the unit's text, line breaks as '\v'
        // Needed because a closing \par opens no paragraph: "a\par " repeated three times reads as
        // a, a, a with two breaks, while the repeated unit text has three.
        std::size_t trim; // characters the last unit leaves out
        bool limited;
    } cases[] = {
        {"many paragraphs", "", "a\\par ", "a\v", 1, true},
        {"many empty paragraphs", "", "a\\par\\par ", "a\v\v", 1, true},
        {"bold toggles", "", "\\b a\\b0 b", "ab", 0, true},
        {"tiny groups", "", "{\\b a}{b}", "ab", 0, true},
        {"font changes with long names", fontTable, "\\f1 a\\f2 b", "ab", 0, true},
        {"colours and sizes",
         "{\\colortbl;\\red255\\green0\\blue0;}",
         "\\cf1\\fs20 a\\cf0\\fs24 b",
         "ab",
         0,
         true},
        {"cells and unknown words", "", "a\\cell\\zzq ", "a\t", 0, false},
        {"unicode flood", "", "\\u337?", cp("ő"), 0, false},
        {"nested groups", "", "{{{{a}}}}", "a", 0, false},
        {"text boxes", "", "{\\shp{\\*\\shpinst{\\shptxt a\\par}}}", "a\v", 1, true},
    };

    constexpr std::size_t kInputSize = 3 * 1024 * 1024;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Short units are repeated more often, so the inputs are all about 3 MiB. The six bytes of
        // "a\par " come 524288 times, which asks for as many paragraphs.
        const std::size_t times = kInputSize / c.unit.size();
        const std::string rtf = "{\\rtf1\\ansi " + c.head + repeated(c.unit, times) + "}";
        const ReadResult r = readRtf(rtf);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.formattingLimited, c.limited);
        EXPECT_LE(r.document.approximateBytes(), modelBound(rtf.size()));
        std::string expected = repeated(c.unitText, times);
        expected.resize(expected.size() - c.trim);
        const std::string text = lines(r.document.plainText());
        // The sizes are compared separately, because the check below would also accept a text that
        // merely breaks off early.
        EXPECT_EQ(text.size(), expected.size());
        // Looks for the first difference, so that a failure prints its position and 20 characters
        // and not megabytes of text.
        const auto diff = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
        EXPECT_TRUE(diff.first == text.end())
            << "differs at " << diff.first - text.begin() << ": "
            << text.substr(static_cast<std::size_t>(diff.first - text.begin()), 20);
    }
}

// Past the budget, formatting degrades but what was read before it stays as it was.
TEST(RtfReader, FormatBeforeTheBudgetIsKept)
{
    // Each repeated paragraph needs two runs, an italic a and a plain b, so 200000 of them ask for
    // 400000 runs and go past the budget.
    const std::string rtf =
        "{\\rtf1{\\b x\\par}" + repeated("\\i a\\i0 b\\par ", 200000) + "\\b\\i0 z}";
    const ReadResult r = readRtf(rtf);
    ASSERT_TRUE(r.formattingLimited);
    const Paragraph &first = r.document.paragraphs.front();
    ASSERT_EQ(first.runs.size(), 1u);
    EXPECT_EQ(first.runs[0].text, "x");
    EXPECT_TRUE(first.runs[0].format.bold);
    // Paragraph 1 is the first of the repeated ones and comes long before the budget runs out, so
    // its two runs must still be apart.
    EXPECT_TRUE(r.document.paragraphs[1].runs[0].format.italic);
    EXPECT_FALSE(r.document.paragraphs[1].runs[1].format.italic);
    // Limiting costs formatting and paragraph breaks but no text: the breaks may come back as line
    // breaks, which lines() makes equal, and the closing z must be there.
    EXPECT_TRUE(lines(r.document.plainText()) == "x\v" + repeated("ab\v", 200000) + "z");
}

// Real files never come near the budget, so they read with all their formatting.
TEST(RtfReader, RealFilesAreNotLimited)
{
    const char *files[] = {"lo_hungarian.rtf", "lo_from_html.rtf", "written_hand.rtf"};
    for (const char *file : files) {
        SCOPED_TRACE(file);
        const std::string rtf = readFile(std::string(KOPIREX_TEST_DATA "/rtf/") + file);
        const ReadResult r = readRtf(rtf);
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.formattingLimited);
    }
    // The body of the LibreOffice file repeated to 2 MB, as the benchmark reads it.
    const std::string lo = readFile(KOPIREX_TEST_DATA "/rtf/lo_hungarian.rtf");
    // The body begins at the first \pard after the footnote separator. What precedes it, such as
    // the font and colour tables, must appear once only. If the separator is missing, the outer
    // search starts past the end and finds nothing either, so the assertion below covers both
    // searches.
    const std::size_t bodyStart = lo.find("\\pard", lo.find("{\\*\\ftnsep"));
    const std::size_t bodyEnd = lo.rfind('}');
    ASSERT_NE(bodyStart, std::string::npos);
    const std::string body = lo.substr(bodyStart, bodyEnd - bodyStart);
    // Whole copies are added until 2 MiB is passed: a body of 3000 bytes would give 699 + 1 = 700
    // copies. The body was taken without the final brace, so one is put back to close the
    // document.
    const std::string big =
        lo.substr(0, bodyStart) + repeated(body, 2 * 1024 * 1024 / body.size() + 1) + "}";
    const ReadResult r = readRtf(big);
    EXPECT_FALSE(r.formattingLimited);
    // Ordinary text is held to a tighter bound than the inputs made to flood the reader: twice its
    // size, with no extra allowance.
    EXPECT_LE(r.document.approximateBytes(), 2 * big.size());
    const ReadResult one = readRtf(lo);
    // Every copy must yield the same number of paragraphs, so the total divides evenly; a
    // paragraph lost or joined at a seam would leave a remainder.
    EXPECT_EQ(r.document.paragraphs.size() % one.document.paragraphs.size(), 0u);
}

} // namespace
} // namespace kx::rtf
