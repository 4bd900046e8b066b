// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ProgressRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "records/ProgressFigures.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

// Checks the text form of the progress log and the file that holds it. Records made by sample go
// through formatProgressFile and parseProgress and are compared by expectSame, while damaged or
// foreign input must yield the right counts and messages. Folding old days into totals is judged
// by progressFigures, which must give the same figures before and after. The ProgressFile tests
// run appendProgressRecord and readProgress on a real file in a directory of their own.
std::string cp(std::string_view utf8)
{
    return cp1250::fromUtf8(utf8);
}

// The tab and the backslash in the name, and the backslash followed by "n" in a mistyped word,
// would break or change a tab-separated line if the writer did not escape them. The confusions add
// up to the wrong counts of their characters, for example 3 for "t". The rate and the grade are
// fixed and do not follow from the arguments.
CorrectionRecord sample(const std::string &dateTime, int keystrokes, int errors)
{
    CorrectionRecord r;
    r.dateTime = dateTime;
    r.etalonName = cp("Duna\tés \\ minden.txt");
    r.lineMode = false;
    r.source = RecordSource::Batch;
    r.typingSeconds = 600.5;
    r.keystrokes = keystrokes;
    r.errors = errors;
    r.perMille = 2.43;
    r.hasPerMille = true;
    r.net = keystrokes - 10 * errors;
    r.perMinute = keystrokes / 10;
    r.grade = 4;
    r.correctionKeys = false;
    r.withoutLineFollowing = true;
    r.characters = {{' ', 50, 1}, {'a', 40, 2}, {'t', 30, 3}, {cp("ő")[0], 5, 1}};
    r.confusions = {{' ', 0, 1}, {'a', 's', 2}, {'t', 'r', 3}, {cp("ő")[0], cp("ö")[0], 1}};
    r.mistypedWords = {{cp("fő"), 1}, {"tetej\\n", 2}};
    r.textWords = {{"alma", 1}, {cp("körte"), 1}};
    r.work = "KA 1.rtf@1734500000";
    return r;
}

// Gives each test an empty directory and raw access to the log in it, so that a test can set up or
// compare exact bytes without going through the writer or the reader.
class ProgressFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture that run at the same time
        // in separate processes do not share a file.
        m_dir = fs::temp_directory_path()
            / ("kx-progress-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
               + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left its log behind, and an append would then add to
        // it instead of starting a new one.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    void TearDown() override { fs::remove_all(m_dir); }

    std::string path() const { return progressFilePath(m_dir.string()); }

    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next call reads it. Binary mode here and in read keeps line ends as they are.
    void write(const std::string &bytes) const { std::ofstream(path(), std::ios::binary) << bytes; }

    std::string read() const
    {
        std::ifstream in(path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
};

void expectSame(const CorrectionRecord &a, const CorrectionRecord &b)
{
    // Equal lines alone would not show a field that the writer drops or distorts, as both sides
    // would lose it alike; hence the direct comparisons that follow.
    EXPECT_EQ(formatRecordLine(a), formatRecordLine(b));
    EXPECT_EQ(a.dateTime, b.dateTime);
    EXPECT_EQ(a.etalonName, b.etalonName);
    EXPECT_EQ(a.source, b.source);
    EXPECT_DOUBLE_EQ(a.typingSeconds, b.typingSeconds);
    EXPECT_DOUBLE_EQ(a.perMille, b.perMille);
    EXPECT_EQ(a.characters.size(), b.characters.size());
    EXPECT_EQ(a.confusions.size(), b.confusions.size());
    // The loop indexes b by the size of a, so a difference in size has to end the comparison here.
    // It leaves this helper only, not the calling test.
    ASSERT_EQ(a.mistypedWords.size(), b.mistypedWords.size());
    for (std::size_t i = 0; i < a.mistypedWords.size(); ++i) {
        EXPECT_EQ(a.mistypedWords[i].word, b.mistypedWords[i].word);
        EXPECT_EQ(a.mistypedWords[i].count, b.mistypedWords[i].count);
    }
}

TEST(ProgressRecord, LineRoundTrip)
{
    ProgressData data;
    data.records.push_back(sample("2026-12-18 10:27:46", 1200, 3));
    // A work without keystrokes has no error rate and no tallies; the empty lists and the missing
    // rate must come back as such and not as a rate of 0.
    CorrectionRecord none = sample("2026-12-18 11:00:00", 0, 0);
    none.hasPerMille = false;
    none.perMille = 0.0;
    none.characters.clear();
    none.confusions.clear();
    none.mistypedWords.clear();
    none.textWords.clear();
    data.records.push_back(none);
    const std::string file = formatProgressFile(data);
    EXPECT_EQ(file.rfind("KXFEJLODES\t1\n", 0), 0u);
    const ProgressData back = parseProgress(file);
    EXPECT_TRUE(back.message.empty()) << back.message;
    ASSERT_EQ(back.records.size(), 2u);
    expectSame(back.records[0], data.records[0]);
    expectSame(back.records[1], none);
    EXPECT_FALSE(back.records[1].hasPerMille);
    // Read for figures alone: the same records without the copied texts' words.
    const ProgressData lean = parseProgress(file, ProgressReadOptions {false});
    ASSERT_EQ(lean.records.size(), 2u);
    EXPECT_TRUE(lean.records[0].textWords.empty());
    EXPECT_EQ(lean.records[0].mistypedWords.size(), data.records[0].mistypedWords.size());
}

// A record made by hand with unsorted or doubled tallies, a negative count or a control
// character in a name is written so that the reader takes it.
TEST(ProgressRecord, WriterKeepsToWhatTheReaderTakes)
{
    CorrectionRecord r = sample("2026-12-18 10:27:46", -5, 3);
    // The literal is split because a hex escape takes in all hex digits that follow: "\x01b" would
    // be the single character 0x1B. The control character is read back as a space.
    r.etalonName = "a\x01"
                   "b.txt";
    // The two "t" entries merge into 10 + 3 = 13 due and 2 + 9 = 11 wrong. The second alone has
    // more wrong than due, which the reader refuses, but the sum is valid. The control character
    // and the entry of zeros are dropped, and "a" is sorted before "t".
    r.characters = {{'t', 10, 2}, {'a', 5, 1}, {'t', 3, 9}, {'\x05', 4, 0}, {'x', 0, 0}};
    // The doubled "t" to "r" adds up to 3. A character confused with itself and a negative count
    // are dropped, which leaves two entries.
    r.confusions = {{'t', 'r', 2}, {'t', 't', 1}, {'a', 0, 1}, {'t', 'r', 1}, {'e', 'f', -1}};
    // Unlike the name above, a word with a control character is dropped as a whole, as is a word
    // with a count of 0.
    r.mistypedWords = {{"j\x01o", 1}, {"ok", 0}, {"alma", 2}};
    ProgressData data;
    data.records.push_back(r);
    const ProgressData back = parseProgress(formatProgressFile(data));
    EXPECT_TRUE(back.message.empty()) << back.message;
    ASSERT_EQ(back.records.size(), 1u);
    const CorrectionRecord &b = back.records[0];
    EXPECT_EQ(b.keystrokes, 0);
    EXPECT_EQ(b.etalonName, "a b.txt");
    ASSERT_EQ(b.characters.size(), 2u);
    EXPECT_EQ(b.characters[0].character, 'a');
    EXPECT_EQ(b.characters[1].character, 't');
    EXPECT_EQ(b.characters[1].due, 13);
    EXPECT_EQ(b.characters[1].wrong, 11);
    ASSERT_EQ(b.confusions.size(), 2u);
    EXPECT_EQ(b.confusions[1].count, 3);
    ASSERT_EQ(b.mistypedWords.size(), 1u);
    EXPECT_EQ(b.mistypedWords[0].word, "alma");
}

// Damaged lines are skipped and counted, the rest is read; a foreign file gives nothing, and
// each case says why.
TEST(ProgressRecord, DamagedAndForeignFilesAreSkippedWithAMessage)
{
    const std::string good = formatRecordLine(sample("2026-12-18 10:27:46", 1200, 3));
    std::string truncated = good.substr(0, good.size() / 2);
    std::string badDate = good;
    // Position 2 is where the date starts, after the letter for the kind of line and a tab.
    badDate.replace(2, 4, "20x6");
    std::string negative = good;
    negative.replace(negative.find("\t1200\t"), 6, "\t-1200\t");
    std::string wrongAboveDue = good;
    // The tally of "a" is written as its hex code, the times due and the times wrong, so 61:40:2
    // becomes 41 wrong out of 40.
    wrongAboveDue.replace(wrongAboveDue.find("61:40:2"), 7, "61:40:41");

    struct Case
    {
        const char *name;
        std::string bytes;
        std::size_t records;
        int skipped;
        bool foreign;
    };

    const std::string head = "KXFEJLODES\t1\n";
    // Both line ends are taken, and the last line needs none. A line of an unknown kind is passed
    // over without being counted as damaged. A wrong first line makes the whole file foreign, so
    // even the good record after it is not read, but an empty file is not foreign.
    const Case cases[] = {
        {"whole", head + good + "\n" + good + "\r\n", 2, 0, false},
        {"truncated last line", head + good + "\n" + truncated, 1, 1, false},
        {"bad date", head + badDate + "\n" + good, 1, 1, false},
        {"negative count", head + negative + "\n" + good, 1, 1, false},
        {"more wrong than due", head + wrongAboveDue + "\n" + good, 1, 1, false},
        {"garbage line", head + "\xFF\xFE\x01garbage\n" + good, 1, 1, false},
        {"unknown kind of a later version", head + "X\tsomething new\n" + good, 1, 0, false},
        {"empty", "", 0, 0, false},
        {"foreign", "{\\rtf1 Hello}\n" + good, 0, 0, true},
        {"later version", "KXFEJLODES\t2\n" + good, 0, 0, true},
        {"nul bytes", std::string(64, '\0'), 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressData data = parseProgress(c.bytes);
        EXPECT_EQ(data.records.size(), c.records);
        EXPECT_EQ(data.skippedLines, c.skipped);
        EXPECT_EQ(data.foreign, c.foreign);
        EXPECT_EQ(data.message.empty(), c.skipped == 0 && !c.foreign);
    }
    EXPECT_EQ(parseProgress(head + truncated + "\n" + truncated).message,
              cp("A fejlődési napló 2 sérült sora kimaradt."));
}

// Folding the oldest days into day totals changes none of the figures.
TEST(ProgressRecord, FoldingKeepsTotals)
{
    ProgressData data;
    for (int day = 10; day <= 14; ++day) {
        for (int work = 0; work < 3; ++work) {
            // Keystrokes and errors vary with the day and the work, so a total put on the wrong
            // day would show: the third work of day 10 has 1210 keystrokes and 3 errors.
            CorrectionRecord r =
                sample("2026-12-" + std::to_string(day) + " 1" + std::to_string(work) + ":00:00",
                       1000 + 100 * work + day,
                       work + day % 3);
            // A day total has to keep the timed keystrokes apart from the rest. On day 10 the
            // speed comes from 1010 + 1110 = 2120 keystrokes in 1201 seconds, about 106 per
            // minute; with the untimed 1210 added it would be about 166.
            if (work == 2) {
                r.typingSeconds = 0.0; // a stored work
            }
            data.records.push_back(r);
        }
    }
    const ProgressFigures before = progressFigures(data);
    // A third of the size folds some days; a byte folds all but the newest, and the oldest
    // hand their details on.
    for (const std::size_t target : {formatProgressFile(data).size() / 3, std::size_t {1}}) {
        SCOPED_TRACE(target);
        // Each target starts from the unfolded data, so the second does not build on the first
        // one's result.
        ProgressData folded = data;
        foldProgress(folded, target);
        EXPECT_FALSE(folded.foldedDays.empty());
        EXPECT_LT(formatProgressFile(folded).size(), formatProgressFile(data).size());
        // The newest day is kept work by work.
        ASSERT_FALSE(folded.records.empty());
        EXPECT_EQ(folded.records.back().date(), "2026-12-14");
        // Through the file as well.
        const ProgressData reread = parseProgress(formatProgressFile(folded));
        EXPECT_TRUE(reread.message.empty()) << reread.message;
        // The cast gives both pointers the same type, without which the type of the braced list
        // could not be deduced.
        for (const ProgressData *after : {static_cast<const ProgressData *>(&folded), &reread}) {
            const ProgressFigures figures = progressFigures(*after);
            EXPECT_EQ(figures.works, before.works);
            ASSERT_EQ(figures.days.size(), before.days.size());
            for (std::size_t i = 0; i < figures.days.size(); ++i) {
                SCOPED_TRACE(before.days[i].date);
                EXPECT_EQ(figures.days[i].date, before.days[i].date);
                EXPECT_EQ(figures.days[i].works, before.days[i].works);
                EXPECT_EQ(figures.days[i].keystrokes, before.days[i].keystrokes);
                EXPECT_EQ(figures.days[i].errors, before.days[i].errors);
                EXPECT_NEAR(
                    figures.days[i].keystrokesPerMinute, before.days[i].keystrokesPerMinute, 1e-6);
                EXPECT_DOUBLE_EQ(figures.days[i].net, before.days[i].net);
            }
            ASSERT_EQ(figures.keys.size(), before.keys.size());
            for (std::size_t i = 0; i < figures.keys.size(); ++i) {
                EXPECT_EQ(figures.keys[i].key, before.keys[i].key);
                EXPECT_EQ(figures.keys[i].due, before.keys[i].due);
                EXPECT_EQ(figures.keys[i].wrong, before.keys[i].wrong);
            }
            // Only the counts are compared by position, so confusions with equal counts may change
            // places.
            ASSERT_EQ(figures.confusions.size(), before.confusions.size());
            for (std::size_t i = 0; i < figures.confusions.size(); ++i) {
                EXPECT_EQ(figures.confusions[i].count, before.confusions[i].count);
            }
            ASSERT_EQ(figures.words.size(), before.words.size());
            for (std::size_t i = 0; i < figures.words.size(); ++i) {
                EXPECT_EQ(figures.words[i].word, before.words[i].word);
                EXPECT_EQ(figures.words[i].count, before.words[i].count);
            }
        }
    }
}

TEST_F(ProgressFile, AppendAddsALineAndKeepsTheRest)
{
    const CorrectionRecord first = sample("2026-12-17 09:00:00", 800, 1);
    const CorrectionRecord second = sample("2026-12-18 09:00:00", 900, 2);
    // The first append finds no file and has to create it with its header line.
    ASSERT_TRUE(appendProgressRecord(path(), first).ok);
    const AppendResult result = appendProgressRecord(path(), second);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(result.folded);
    // The exact bytes show that the second append neither repeats the header nor changes the first
    // record's line.
    EXPECT_EQ(read(),
              "KXFEJLODES\t1\n" + formatRecordLine(first) + "\n" + formatRecordLine(second) + "\n");
    const ProgressData data = readProgress(path());
    ASSERT_EQ(data.records.size(), 2u);
    expectSame(data.records[1], second);
}

TEST_F(ProgressFile, AForeignFileIsNotOverwritten)
{
    // Without the header line this is not a log, so the append must fail with a message and leave
    // the bytes as they are.
    write("Ez egy levél, nem napló.\n");
    const AppendResult result = appendProgressRecord(path(), sample("2026-12-18 09:00:00", 9, 0));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(read(), "Ez egy levél, nem napló.\n");
    const ProgressData data = readProgress(path());
    EXPECT_TRUE(data.foreign);
    EXPECT_TRUE(data.records.empty());
}

TEST_F(ProgressFile, AMissingFileIsNoProgressYet)
{
    // The directory is empty at this point. A log that does not exist yet is a normal state, so it
    // gives no message and does not count as foreign.
    const ProgressData data = readProgress(path());
    EXPECT_TRUE(data.message.empty());
    EXPECT_FALSE(data.foreign);
    EXPECT_TRUE(data.records.empty());
}

// A file above the folding size is rewritten with its oldest days folded.
TEST_F(ProgressFile, AppendFoldsABigFile)
{
    ProgressData data;
    CorrectionRecord big = sample("2026-01-01 08:00:00", 1000, 2);
    // Long lines let the file pass the folding size with fewer records.
    for (int i = 0; i < 300; ++i) {
        big.textWords.push_back({"szo" + std::to_string(i), 1});
    }
    // The dates all have the same width, so one line's length times the number of records gives
    // the size of the lines. The loop ends once that alone is above the limit, before the append.
    for (int day = 1; data.records.size() * formatRecordLine(big).size() <= kProgressFoldBytes;
         ++day) {
        char date[32];
        // Days stay within 1 to 28, so every month gives a valid date: 27 becomes January 28 and
        // 28 becomes February 1. The latest possible date is December 28, which keeps the record
        // appended below the newest.
        std::snprintf(
            date, sizeof date, "2026-%02d-%02d 08:00:00", 1 + (day / 28) % 12, 1 + day % 28);
        big.dateTime = date;
        data.records.push_back(big);
    }
    write(formatProgressFile(data));
    const ProgressFigures before = progressFigures(data);
    CorrectionRecord last = big;
    last.dateTime = "2026-12-31 08:00:00";
    const AppendResult result = appendProgressRecord(path(), last);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.folded);
    // Folding goes down to half the limit and not just below it, which leaves room for further
    // appends before the next fold.
    EXPECT_LE(read().size(), kProgressFoldBytes / 2);
    const ProgressData after = readProgress(path());
    EXPECT_TRUE(after.message.empty());
    ASSERT_FALSE(after.records.empty());
    EXPECT_EQ(after.records.back().dateTime, last.dateTime);
    const ProgressFigures figures = progressFigures(after);
    EXPECT_EQ(figures.works, before.works + 1);
    int keystrokes = 0;
    for (const DayFigures &day : figures.days) {
        keystrokes += day.keystrokes;
    }
    // Each work has 1000 keystrokes, so the sum over folded and unfolded days shows that no work
    // was lost or counted twice.
    EXPECT_EQ(keystrokes, 1000 * (before.works + 1));
}

} // namespace
} // namespace kx
