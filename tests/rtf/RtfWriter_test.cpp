// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf/RtfWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "core/Cp1250.h"
#include "platform/rtf/RtfReader.h"
#include "RandomDocument.h"

namespace kx::rtf {
namespace {

namespace fs = std::filesystem;

using kx::test::cp;

// Tests the RTF writer in three ways: against fixed byte sequences and a golden file, by reading
// its output back with readRtf, and by letting LibreOffice open it. handDocument builds one
// document by hand and loDocument parses one from the test data; both pass through writeRtf and
// must come back equal. LibreOffice may cut runs differently, so that test flattens documents with
// looks and exportedText before comparing. Files are read and written in binary mode so that line
// ends and code page bytes reach the comparisons unchanged.
std::string readFile(const fs::path &path)
{
    // A file that cannot be opened gives an empty string, not an exception, so a missing golden
    // file shows up as a mismatch.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

Document loDocument()
{
    return readRtf(readFile(KOPIREX_TEST_DATA "/rtf/lo_hungarian.rtf")).document;
}

// A document using every attribute the model holds.
Document handDocument()
{
    Document d;
    // All six numbers differ, so the round trip notices if two page fields are swapped.
    d.page = PageSetup {12240, 15840, 1134, 851, 567, 1701};
    d.pageHeader = cp("Zuzoze Éva\r9.a\r");
    CharFormat plain;
    CharFormat bold = plain;
    bold.bold = true;
    CharFormat red = plain;
    red.color = 0xC00000;
    red.italic = true;
    CharFormat arial;
    arial.font = "Arial";
    // The size is in half points: 28 is 14 pt.
    arial.halfPoints = 28;
    arial.underline = true;
    CharFormat symbol;
    symbol.font = "Symbol";
    symbol.symbol = true;

    Paragraph title;
    title.format.alignment = Alignment::Center;
    title.runs = {{arial, cp("Árvíztűrő tükörfúrógép")}};
    Paragraph body;
    body.format.alignment = Alignment::Justify;
    body.format.firstIndent = 567;
    body.format.rightIndent = 1134;
    // The runs carry braces, a backslash, a tab and a vertical tab. RTF uses braces and
    // backslashes as syntax, so the writer must escape them or the round trip loses text.
    body.runs = {{plain, cp("Öt szép ")},
                 {bold, cp("szűzlány")},
                 {plain, cp(" {őrült} \\ írót\tnyúz")},
                 {red, cp("… „idézet” – ű\vŰ")},
                 {symbol, "\xB7\xA8"}};
    Paragraph item;
    item.format.bullet = true;
    item.format.leftIndent = 720;
    // A negative first indent hangs the bullet: with a left indent of 720, the first line starts
    // at 720 - 360 = 360.
    item.format.firstIndent = -360;
    item.runs = {{plain, cp("első tétel")}};
    Paragraph right;
    right.format.alignment = Alignment::Right;
    right.runs = {{plain, "jobbra"}};
    // The item appears twice to give two neighbouring bullets, and the empty paragraph after them
    // checks that the list ends and that a paragraph without runs survives.
    d.paragraphs = {title, body, item, item, Paragraph {}, right};
    return d;
}

TEST(RtfWriter, BeginsWithTheVersionAndCodePage)
{
    const std::string rtf = writeRtf(handDocument());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1250", 0), 0u);
}

TEST(RtfWriter, WritesCodePage1250BytesAsHexEscapes)
{
    Document d;
    d.appendText(cp("őű"), CharFormat {});
    const std::string rtf = writeRtf(d);
    EXPECT_NE(rtf.find("\\'f5\\'fb"), std::string::npos);
    EXPECT_EQ(rtf.find("\\u"), std::string::npos);
}

// The exact bytes we write, so that a change of output is a decision. Set
// KOPIREX_UPDATE_GOLDEN=1 to write the file anew.
TEST(RtfWriter, GoldenFile)
{
    const fs::path golden = KOPIREX_TEST_DATA "/rtf/written_hand.rtf";
    const std::string rtf = writeRtf(handDocument());
    // Only the presence of the variable counts, so even KOPIREX_UPDATE_GOLDEN=0 rewrites the file.
    // The comparison below then reads back what was just written.
    if (std::getenv("KOPIREX_UPDATE_GOLDEN") != nullptr) {
        writeFile(golden, rtf);
    }
    EXPECT_EQ(rtf, readFile(golden));
}

TEST(RtfWriter, RoundTrip)
{
    const struct
    {
        const char *name;
        Document document;
    } cases[] = {
        {"empty", Document {}},
        {"every attribute", handDocument()},
        {"LibreOffice document", loDocument()},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult back = readRtf(writeRtf(c.document));
        ASSERT_TRUE(back.ok);
        EXPECT_EQ(back.document, c.document);
    }
}

// Random documents: any byte of code page 1250 text and any format comes back unchanged.
TEST(RtfWriter, RoundTripOfRandomDocuments)
{
    // The fixed seed repeats the same number sequence on each run. The generator carries on from
    // one iteration to the next, so reproducing iteration 7 means running the earlier ones too.
    std::mt19937 random(2026);
    for (int iteration = 0; iteration < 300; ++iteration) {
        const Document d = randomDocument(random);
        SCOPED_TRACE(iteration);
        const ReadResult back = readRtf(writeRtf(d));
        ASSERT_EQ(back.document, d);
    }
}

// One character's look, for comparing documents whose runs are cut differently.
struct CharLook
{
    char c;
    std::string font;
    int halfPoints;
    std::int32_t color;
    bool bold;
    bool italic;
    bool underline;

    // Compares member by member, which lets whole vectors of looks be compared with ==. The symbol
    // flag is not among the members.
    bool operator==(const CharLook &) const = default;
};

std::vector<CharLook> looks(const Document &d)
{
    std::vector<CharLook> out;
    for (const Paragraph &p : d.paragraphs) {
        for (const rtf::Run &r : p.runs) {
            for (char c : r.text) {
                const CharFormat &f = r.format;
                out.push_back({c, f.font, f.halfPoints, f.color, f.bold, f.italic, f.underline});
            }
        }
        // Marks the paragraph end with a neutral look, so a moved paragraph break is noticed. The
        // text "ab" gives the same entries whether it is one run or two.
        out.push_back({'\n', {}, 0, 0, false, false, false});
    }
    return out;
}

// The text LibreOffice exports: UTF-8, LF line ends, list items after an indented bullet.
std::string exportedText(const Document &d)
{
    std::string out;
    for (const Paragraph &p : d.paragraphs) {
        if (p.format.bullet) {
            out += "    \u2022 ";
        }
        out += cp1250::toUtf8(p.text()) + "\n";
    }
    // Trailing line ends are dropped here and from the exported file alike, so empty paragraphs at
    // the end do not count.
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

// LibreOffice opens what we write with the same text, fonts, colours and styles. Slow (a
// few seconds); skipped where LibreOffice is not installed.
TEST(RtfWriter, LibreOfficeReadsOurFiles)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    }
    const fs::path dir =
        fs::temp_directory_path() / ("kopirex_rtf_test_" + std::to_string(std::random_device {}()));
    fs::create_directories(dir / "txt");
    fs::create_directories(dir / "rtf");
    Document d = handDocument();
    d.paragraphs[1].runs.pop_back(); // symbol codes come back as Unicode symbols
    // With the symbol run gone, index 3 is the red run, now the last. Its vertical tab becomes a
    // space so that the comparison does not depend on how LibreOffice exports it.
    d.paragraphs[1].runs[3].text = cp("… „idézet” – ű Ű");
    writeFile(dir / "ours.rtf", writeRtf(d));
    Document marked = loDocument();
    std::string markedRtf = writeRtf(marked);
    // The text starts with {\rtf1, so index 5 is the version digit and the file now claims \rtf9.
    // LibreOffice must still read it.
    markedRtf[5] = '9';
    writeFile(dir / "marked.rtf", markedRtf);

    // A profile inside the temporary folder keeps the run apart from the user's settings and from
    // a LibreOffice that is already open.
    const std::string soffice =
        "soffice -env:UserInstallation=file://" + (dir / "profile").string() + " --headless ";
    const std::string files = (dir / "ours.rtf").string() + " " + (dir / "marked.rtf").string();
    ASSERT_EQ(std::system((soffice + "--convert-to txt:Text --outdir " + (dir / "txt").string()
                           + " " + files + " >/dev/null 2>&1")
                              .c_str()),
              0);
    // The result is again called ours.rtf, so it goes to its own folder and does not overwrite the
    // input.
    ASSERT_EQ(std::system((soffice + "--convert-to rtf --outdir " + (dir / "rtf").string() + " "
                           + (dir / "ours.rtf").string() + " >/dev/null 2>&1")
                              .c_str()),
              0);

    const struct
    {
        const char *file;
        const Document &document;
    } texts[] = {{"ours.txt", d}, {"marked.txt", marked}};

    for (const auto &t : texts) {
        SCOPED_TRACE(t.file);
        std::string text = readFile(dir / "txt" / t.file);
        // Drops a UTF-8 byte order mark if there is one, as exportedText does not produce it.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
            text.erase(0, 3);
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        std::erase(text, '\r');
        EXPECT_EQ(text, exportedText(t.document));
    }

    const ReadResult back = readRtf(readFile(dir / "rtf" / "ours.rtf"));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(looks(back.document), looks(d));
    EXPECT_EQ(back.document.pageHeader, d.pageHeader);
    // The top margin grows by the header's height; the others stay.
    EXPECT_EQ(back.document.page.paperWidth, d.page.paperWidth);
    EXPECT_EQ(back.document.page.paperHeight, d.page.paperHeight);
    EXPECT_EQ(back.document.page.marginLeft, d.page.marginLeft);
    EXPECT_EQ(back.document.page.marginRight, d.page.marginRight);
    EXPECT_EQ(back.document.page.marginBottom, d.page.marginBottom);
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(back.document.paragraphs.size(), d.paragraphs.size());
    for (std::size_t i = 0; i < d.paragraphs.size(); ++i) {
        EXPECT_EQ(back.document.paragraphs[i].format.alignment, d.paragraphs[i].format.alignment);
        EXPECT_EQ(back.document.paragraphs[i].format.bullet, d.paragraphs[i].format.bullet);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace kx::rtf
