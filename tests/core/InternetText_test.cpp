// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/InternetText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "core/LineScrambler.h"

namespace kx::internet {
namespace {

using Lines = std::vector<std::string>;

// Builds the bytes the reader expects: each line scrambled and closed with CR LF, then the check
// in plain digits. The check is passed as text so that a case can give a wrong, padded or
// non-numeric one.
std::string scrambled(const Lines &lines, const std::string &check)
{
    std::string out;
    for (const std::string &line : lines) {
        out += scrambler::scrambleTextLine(line) + "\r\n";
    }
    return out + check;
}

// Scrambling works byte for byte within a line, and the lines are joined with CR LF afterwards. A
// letter that turned into a line feed would therefore split its line on reading.
TEST(TextLineScrambler, RoundTripsEveryByteAndKeepsLineStructure)
{
    std::string everyByte;
    for (int c = 0; c < 256; ++c) {
        everyByte.push_back(static_cast<char>(c));
    }
    const std::string cases[] = {
        "",
        " ",
        "*Az alma piros.",
        cp1250::fromUtf8("Árvíztűrő tükörfúrógép – őű ŐŰ …"),
        std::string(500, 'a'),
        everyByte,
    };
    for (const std::string &line : cases) {
        SCOPED_TRACE(line.size());
        const std::string s = scrambler::scrambleTextLine(line);
        EXPECT_EQ(s.size(), line.size());
        EXPECT_EQ(scrambler::unscrambleTextLine(s), line);
        for (std::size_t i = 0; i < line.size(); ++i) {
            // char may be signed, and bytes from 128 up would then be negative and pass as
            // controls in the comparison with 32.
            const auto c = static_cast<unsigned char>(line[i]);
            const auto out = static_cast<unsigned char>(s[i]);
            // Line breaks, spaces and controls stay; letters never become one.
            EXPECT_EQ(c <= 32 || c == 127, out <= 32 || out == 127) << i;
            // Bytes up to 32 must come back identical. Byte 127 is held only to the class check
            // above.
            if (c <= 32) {
                EXPECT_EQ(out, c) << i;
            }
        }
    }
    // The amount depends on the position: the same letter does not repeat unchanged.
    const std::string a = scrambler::scrambleTextLine("aaaaaaa");
    EXPECT_NE(a[0], a[1]);
    EXPECT_NE(a, std::string("aaaaaaa"));
}

TEST(InternetText, CheckValue)
{
    struct Case
    {
        const char *name;
        Lines lines;
        unsigned long long value;
    };

    // Each byte is multiplied by its position in the line, counted from 1, and the products are
    // added: "ab" gives 97 + 196 = 293, and "c" adds 99 for 392. Two lines "aa" give 291 each,
    // since the position starts again. 0xF5 must count as 245, not as a negative char.
    const Case cases[] = {
        {"ab and c", {"ab", "c"}, 97 * 1 + 98 * 2 + 99 * 1},
        {"no lines", {}, 0},
        {"empty lines count nothing", {"", "a", ""}, 97},
        {"accented letters by their code page byte", {"\xF5"}, 0xF5},
        {"position restarts in every line", {"aa", "aa"}, 97 * 3 * 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkValue(c.lines), c.value);
    }
    // The plain number ties the formula to the digits that the packed texts below carry.
    EXPECT_EQ(checkValue({"ab", "c"}), 392u);
}

// The last line is taken as the check and is not returned as text. Digits that differ from the sum
// make the text unsound, but its lines are still returned. A last line that is not all digits
// means there is no check, and the text then counts as sound.
TEST(InternetText, ReadsAndChecksUnpackedText)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        bool sound;
        Lines lines;
    };

    // In the LF case "ab" is stored as "bd", a shift of 1 and then 2. Both letters are hex escapes
    // because a plain d after \x62 would be read as another hex digit. Forty nines fit no sum and
    // must fail the check, not be treated as a missing one. An empty check leaves the scrambled
    // "ab" as the last line, so it is used up as the check line and no text remains.
    const Case cases[] = {
        {"check matches", scrambled({"ab", "c"}, "392"), true, {"ab", "c"}},
        {"check does not match", scrambled({"ab", "c"}, "393"), false, {"ab", "c"}},
        {"leading zeros", scrambled({"ab", "c"}, "000392"), true, {"ab", "c"}},
        {"last line not a number: no check", scrambled({"ab", "c"}, "x392"), true, {"ab", "c"}},
        {"negative is not a whole number", scrambled({"ab"}, "-1"), true, {"ab"}},
        {"spaces make it no number", scrambled({"ab"}, " 293"), true, {"ab"}},
        {"a final line break starts no line: the text line is the check line",
         scrambled({"ab"}, ""),
         true,
         {}},
        {"line break after the check", scrambled({"ab"}, "293\r\n"), true, {"ab"}},
        {"LF line ends", "\x62\x64\n293", true, {"ab"}},
        {"empty lines stay empty", scrambled({"a", "", "b"}, "195"), true, {"a", "", "b"}},
        {"a number too long for any sum", scrambled({"a"}, std::string(40, '9')), false, {"a"}},
        {"zero for no text", "0", true, {}},
        {"nothing at all", "", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const UnpackedText text = readUnpackedText(c.bytes);
        EXPECT_EQ(text.sound, c.sound);
        EXPECT_EQ(text.lines, c.lines);
    }
}

TEST(InternetText, PackedLinesReadBack)
{
    // The empty line and the single space are there because trimming on either side would lose
    // them.
    const Lines lines = {"Title", "", "*Body line.", cp1250::fromUtf8("Ékezetes őű szöveg"), " "};
    const std::string packed = packedLines(lines);
    // The check stands behind the last line feed, is not scrambled and is the sum of the plain
    // lines.
    EXPECT_EQ(packed.substr(packed.rfind('\n') + 1), std::to_string(checkValue(lines)));
    const UnpackedText back = readUnpackedText(packed);
    EXPECT_TRUE(back.sound);
    EXPECT_EQ(back.lines, lines);
}

TEST(InternetText, TaskAddress)
{
    struct Case
    {
        const char *address;
        int task;
        const char *expected;
    };

    // The number is padded to two digits and goes before the ending: 7 becomes 07, while 198 keeps
    // its three digits. "abc" has no such ending and gets the number in front.
    const Case cases[] = {
        {"http://host/path/szoveg.kzt", 7, "http://host/path/szoveg07.kzt"},
        {"http://host/path/szoveg.kzt", 1, "http://host/path/szoveg01.kzt"},
        {"http://host/path/szoveg.kzt", 12, "http://host/path/szoveg12.kzt"},
        {"https://h/t.bin", 198, "https://h/t198.bin"},
        {"abc", 3, "03abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(taskAddress(c.address, c.task), c.expected);
    }
}

TEST(InternetText, ListTitles)
{
    EXPECT_EQ(listTitles("Egy\r\nKett\xF5\r\nH\xE1rom\r\n"),
              (Lines {"Egy", "Kett\xF5", "H\xE1rom"}));
    EXPECT_EQ(listTitles("Egy\nKet"), (Lines {"Egy", "Ket"}));
    // An empty line in the middle stays as an empty title, so the titles after it keep their
    // positions.
    EXPECT_EQ(listTitles("Egy\r\n\r\nHarom"), (Lines {"Egy", "", "Harom"}));
    EXPECT_TRUE(listTitles("").empty());
    EXPECT_EQ(listTitles(std::string(300, 'x')).front().size(), kTitleChars);

    std::string many;
    for (int i = 1; i <= 250; ++i) {
        many += "T" + std::to_string(i) + "\r\n";
    }
    const Lines titles = listTitles(many);
    // Of 250 titles the first 198 are kept. The size is asserted first because back() on an empty
    // list is undefined.
    ASSERT_EQ(titles.size(), 198u);
    EXPECT_EQ(titles.back(), "T198");
}

TEST(WordTable, CollectsWordsAsTheCheckSeesThem)
{
    struct Case
    {
        const char *name;
        Lines lines;
        Lines words;
        Lines distinct;
    };

    // The marks . , ; : ? ! end a word and are dropped, while hyphens and quotes stay in it. A
    // star goes only at the start of a line: "a*b *c" keeps both of its stars. In the last row b
    // and a are written as \x62 and \x61 because after \xF3 they would be read as hex digits.
    const Case cases[] = {
        {"punctuation ends words and belongs to none",
         {"*Alma, k\xF6rte; szilva: dinnye? igen! nem."},
         {"Alma", "k\xF6rte", "szilva", "dinnye", "igen", "nem"},
         {"Alma", "k\xF6rte", "szilva", "dinnye", "igen", "nem"}},
        {"empty and single-space lines skipped",
         {"", " ", "egy  ket"},
         {"egy", "ket"},
         {"egy", "ket"}},
        {"only a leading star is dropped", {"a*b *c"}, {"a*b", "*c"}, {"a*b", "*c"}},
        {"distinct in order of first occurrence, case counts",
         {"b a b A a"},
         {"b", "a", "b", "A", "a"},
         {"b", "a", "A"}},
        {"hyphens and quotes stay in a word",
         {"\"Pr\xF3\x62\x61-szo\""},
         {"\"Pr\xF3\x62\x61-szo\""},
         {"\"Pr\xF3\x62\x61-szo\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WordTable table = WordTable::fromLines(c.lines);
        EXPECT_EQ(table.words(), c.words);
        EXPECT_EQ(table.distinctWords(), c.distinct);
    }
}

TEST(WordTable, LimitsAndLookup)
{
    const WordTable longWord = WordTable::fromLines({std::string(80, 'x') + " y"});
    // The long word is cut, and its cut-off rest does not become a word of its own, so there are
    // two words and not three.
    ASSERT_EQ(longWord.words().size(), 2u);
    EXPECT_EQ(longWord.words()[0].size(), kWordChars);

    Lines many;
    // 200 lines of 60 words number w0 to w11999, more than the table takes. Since counting starts
    // at w0, a last word w9998 means that 9999 words were kept.
    for (int line = 0; line < 200; ++line) {
        std::string text;
        for (int w = 0; w < 60; ++w) {
            text += "w" + std::to_string(line * 60 + w) + " ";
        }
        many.push_back(text);
    }
    const WordTable capped = WordTable::fromLines(many);
    EXPECT_EQ(capped.words().size(), kMaxWords);
    EXPECT_EQ(capped.words().back(), "w9998");

    const WordTable table = WordTable::fromLines({"*Alma fa."});
    EXPECT_TRUE(table.contains("Alma"));
    EXPECT_TRUE(table.contains("fa"));
    EXPECT_FALSE(table.contains("alma"));
    // contains compares the word as given, full stop included. wordFound drops the punctuation
    // first, so "fa." is found, but it still respects case and misses "alma,".
    EXPECT_FALSE(table.contains("fa."));
    EXPECT_TRUE(wordFound(table, "fa."));
    EXPECT_FALSE(wordFound(table, "alma,"));
}

} // namespace
} // namespace kx::internet
