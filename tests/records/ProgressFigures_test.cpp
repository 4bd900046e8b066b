// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ProgressFigures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks how stored correction records become figures per key, per day and per class, and how they
// yield a practice text. The records are built in memory, by withMistakes for character tallies
// and by day for speed and error totals, then passed to progressFigures, classFigures or
// practiceText. Characters and most expected texts are written as UTF-8 and converted to CP1250 by
// cp, so that one character is one byte, which the char fields of the tallies rely on.
std::string cp(std::string_view utf8)
{
    return cp1250::fromUtf8(utf8);
}

TEST(ProgressFigures, KeystrokeToKey)
{
    struct Case
    {
        const char *character; // UTF-8
        const char *key;
        const char *modifier;
    };

    // A character that no key gives, such as "¶", must yield an empty key and an empty modifier.
    const Case cases[] = {
        {"t", "T", ""},       {"T", "T", "Shift"},  {"ő", "Ő", ""},       {"Ő", "Ő", "Shift"},
        {"ö", "Ö", ""},       {"ü", "Ü", ""},       {"ó", "Ó", ""},       {"ú", "Ú", ""},
        {"é", "É", ""},       {"á", "Á", ""},       {"ű", "Ű", ""},       {"í", "Í", ""},
        {"Í", "Í", "Shift"},  {"z", "Z", ""},       {"y", "Y", ""},       {"0", "0", ""},
        {"!", "4", "Shift"},  {"?", ",", "Shift"}, // in both sets: toward Shift alone
        {":", ".", "Shift"},  {"_", "-", ""}, // in neither set: one keystroke
        {"@", "V", "Alt Gr"}, {"[", "F", "Alt Gr"}, {"*", "-", "Alt Gr"}, {" ", "Szóköz", ""},
        {"…", ".", ""},       {"$", "É", ""},       {"¶", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.character);
        const std::string character = cp(c.character);
        ASSERT_EQ(character.size(), 1u);
        // Starts as a value that no case expects, so a call that leaves the modifier unset fails
        // even where "" is due.
        std::string modifier = "?";
        EXPECT_EQ(keyOfCharacter(character[0], &modifier), cp(c.key));
        EXPECT_EQ(modifier, cp(c.modifier));
    }
}

TEST(ProgressFigures, TimesText)
{
    // The Hungarian suffix follows the last spoken part of the number, not its last digit: 55 ends
    // in "öt" and takes -ször like 5, while 10, 20, 100 and 1000 each follow their own word.
    const std::pair<int, const char *> cases[] = {
        {1, "1-szer"},
        {2, "2-szer"},
        {3, "3-szor"},
        {4, "4-szer"},
        {5, "5-ször"},
        {6, "6-szor"},
        {7, "7-szer"},
        {8, "8-szor"},
        {9, "9-szer"},
        {10, "10-szer"},
        {14, "14-szer"},
        {20, "20-szor"},
        {30, "30-szor"},
        {40, "40-szer"},
        {55, "55-ször"},
        {60, "60-szor"},
        {100, "100-szor"},
        {1000, "1000-szer"},
        {2000000, "2000000-szor"},
    };
    for (const auto &[count, text] : cases) {
        EXPECT_EQ(timesText(count), cp(text)) << count;
    }
}

// Sets no keystrokes, errors or typing time, so the record suits checks of keys and confusions,
// not of speed or day totals.
CorrectionRecord withMistakes(const std::vector<CharacterTally> &characters,
                              const std::vector<ConfusionTally> &confusions)
{
    CorrectionRecord r;
    r.dateTime = "2026-12-18 10:00:00";
    r.characters = characters;
    r.confusions = confusions;
    return r;
}

// A mistake counts toward the key that was missed, or toward Shift when the right key was hit
// without it; a key is ranked by errors per 100 times due.
TEST(ProgressFigures, MistakesCountTowardTheirKeyOrModifier)
{
    ProgressData data;
    // The tallies agree with the confusions: "A" is wrong 4 times (3 + 1), "a" 3 times (2 + 1) and
    // "s" once. A typed value of 0 means that the character was left out.
    data.records.push_back(
        withMistakes({{'A', 10, 4}, {'a', 90, 3}, {'s', 2, 1}},
                     {{'A', 'a', 3}, {'A', 'S', 1}, {'a', 's', 2}, {'a', 0, 1}, {'s', 'd', 1}}));
    const ProgressFigures f = progressFigures(data);
    // Returns a copy; an unknown name gives an empty KeyFigures, so the checks on it fail without
    // reading past the list.
    auto key = [&](const char *name) {
        for (const KeyFigures &k : f.keys) {
            if (k.key == cp(name)) {
                return k;
            }
        }
        return KeyFigures {};
    };
    // A: 100 due; wrong: "A" as "S" (key), "a" as "s" twice and left out once.
    EXPECT_EQ(key("A").due, 100);
    EXPECT_EQ(key("A").wrong, 4);
    EXPECT_DOUBLE_EQ(key("A").rate, 4.0);
    // Shift: due with the 10 capitals; "A" typed as "a" three times.
    EXPECT_EQ(key("Shift").due, 10);
    EXPECT_EQ(key("Shift").wrong, 3);
    EXPECT_EQ(key("S").due, 2);
    EXPECT_DOUBLE_EQ(key("S").rate, 50.0);
    // Keys in keyboard order.
    ASSERT_EQ(f.keys.size(), 3u);
    EXPECT_EQ(f.keys[0].key, "A");
    EXPECT_EQ(f.keys[1].key, "S");
    EXPECT_EQ(f.keys[2].key, "Shift");
    // The most frequent confusion first; a left-out character is named so.
    ASSERT_EQ(f.confusions.size(), 5u);
    EXPECT_EQ(confusionText(f.confusions[0]), cp("A helyett a: 3-szor"));
    // Built by hand because several confusions share the count 1, which leaves their order in the
    // list open; only the wording matters here.
    ConfusionFigures leftOut {'a', 0, 1};
    EXPECT_EQ(confusionText(leftOut), cp("a kimaradt: 1-szer"));
    ConfusionFigures space {' ', '_', 14};
    EXPECT_EQ(confusionText(space), cp("szóköz helyett _: 14-szer"));
}

// The net is derived as in 1000 - 10 * 2 = 980; zero seconds stand for a work without a measured
// time.
CorrectionRecord day(const std::string &date, int keystrokes, int errors, double seconds)
{
    CorrectionRecord r;
    r.dateTime = date + " 10:00:00";
    r.keystrokes = keystrokes;
    r.errors = errors;
    r.net = keystrokes - 10 * errors;
    r.typingSeconds = seconds;
    return r;
}

TEST(ProgressFigures, PerDayFigures)
{
    ProgressData data;
    data.records = {day("2026-12-17", 1000, 2, 600),
                    day("2026-12-17", 500, 0, 0),
                    day("2026-12-18", 2000, 1, 600)};
    const ProgressFigures f = progressFigures(data);
    ASSERT_EQ(f.days.size(), 2u);
    EXPECT_EQ(f.days[0].date, "2026-12-17");
    EXPECT_EQ(f.days[0].works, 2);
    EXPECT_DOUBLE_EQ(f.days[0].keystrokesPerMinute, 100.0); // the timed work alone
    // The rate comes from the day's sums, 2 errors in 1500 keystrokes, and not from the mean of
    // the two works' rates, which would be 1.0. The net below is a mean per work.
    EXPECT_DOUBLE_EQ(f.days[0].perMille, 2000.0 / 1500.0);
    EXPECT_DOUBLE_EQ(f.days[0].net, (980.0 + 500.0) / 2.0);
    EXPECT_DOUBLE_EQ(f.days[1].keystrokesPerMinute, 200.0);
}

TEST(ProgressFigures, ClassMedianAndSpreadPerDay)
{
    std::vector<StudentProgress> students(4);
    // Over 600 seconds these give 100, 200, 300 and 600 keystrokes per minute. The quartiles are
    // interpolated between neighbours: the lower one lies at position 0.75, so 100 + 0.75 * 100 =
    // 175, and the upper one at 2.25, so 300 + 0.25 * 300 = 375.
    const int keystrokes[] = {1000, 2000, 3000, 6000};
    for (std::size_t i = 0; i < 4; ++i) {
        students[i].name = "Tanuló " + std::to_string(i);
        students[i].data.records.push_back(
            day("2026-12-18", keystrokes[i], static_cast<int>(i), 600));
    }
    // Only one student works on the second day, so that day's student count must be 1 and not the
    // class size.
    students[3].data.records.push_back(day("2026-12-19", 100, 0, 60));
    // An unreadable log is not counted among the students, but its message is passed on with the
    // student's name in front.
    StudentProgress broken;
    broken.name = "Hibás";
    broken.data.foreign = true;
    broken.data.message = "Nem fejlődési napló, kimaradt.";
    students.push_back(broken);

    const ClassFigures f = classFigures(students);
    EXPECT_EQ(f.students, 4);
    ASSERT_EQ(f.days.size(), 2u);
    const ClassDayFigures &d = f.days[0];
    EXPECT_EQ(d.students, 4);
    EXPECT_DOUBLE_EQ(d.keystrokesPerMinute.median, 250.0); // of 100, 200, 300, 600
    EXPECT_DOUBLE_EQ(d.keystrokesPerMinute.lower, 175.0);
    EXPECT_DOUBLE_EQ(d.keystrokesPerMinute.upper, 375.0);
    EXPECT_DOUBLE_EQ(d.keystrokesPerMinute.min, 100.0);
    EXPECT_DOUBLE_EQ(d.keystrokesPerMinute.max, 600.0);
    EXPECT_EQ(f.days[1].students, 1);
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0], "Hibás: Nem fejlődési napló, kimaradt.");
}

TEST(ProgressFigures, PracticeTextFromWeakLettersAndMistypedWords)
{
    ProgressData data;
    CorrectionRecord r;
    r.dateTime = "2026-12-18 10:00:00";
    const char o = cp("ő")[0];
    // Only "t" (30 errors per 100) and "ő" (50 per 100) are weak, so "kert", "tető" and "fő"
    // qualify as practice words, while "alma" and "nap" do not.
    r.characters = {{'a', 200, 0}, {'e', 200, 0}, {'t', 100, 30}, {o, 40, 20}};
    r.confusions = {{'t', 'r', 30}, {o, cp("ö")[0], 20}};
    r.mistypedWords = {{cp("tetején"), 5}};
    r.textWords = {{"alma", 1}, {"kert", 1}, {cp("tető"), 1}, {cp("fő"), 1}, {"nap", 1}};
    data.records.push_back(r);

    const std::string text = practiceText(data);
    ASSERT_FALSE(text.empty());
    // rfind from position 0 returns 0 only when the text starts with this title, the blank line
    // and the "*" that opens the body.
    EXPECT_EQ(text.rfind(cp("Gyakorló szöveg a hibáimból") + "\r\n\r\n*", 0), 0u);
    const std::string body = text.substr(text.find('*') + 1);
    EXPECT_NE(body.find(cp("tetején")), std::string::npos);
    EXPECT_NE(body.find(cp("tető")), std::string::npos);
    // Words without a weak letter are left out.
    EXPECT_EQ(body.find("alma"), std::string::npos);
    EXPECT_EQ(body.find("nap"), std::string::npos);
    std::size_t start = 0;
    int lines = 0;
    // The <= lets a line break at the very end of the body show up as an empty last line, which
    // the check below rejects.
    while (start <= body.size()) {
        const std::size_t end = body.find("\r\n", start);
        const std::string line = body.substr(start, end == std::string::npos ? end : end - start);
        EXPECT_LE(line.size(), 60u);
        EXPECT_FALSE(line.empty());
        ++lines;
        if (end == std::string::npos) {
            break;
        }
        start = end + 2;
    }
    EXPECT_LE(lines, 12);
    EXPECT_EQ(practiceText(data), text); // the same data and seed give the same text
    EXPECT_TRUE(practiceText(ProgressData {}).empty());
    // Words too long for a line give no text, and no endless search for a shorter one.
    ProgressData longWords;
    // Keeps the weak letters of r, so the 70-character word, above the limit of 60, is the only
    // reason for the empty result. The mistyped words are cleared because "tetején" would fit.
    CorrectionRecord l = r;
    l.mistypedWords.clear();
    l.textWords = {{std::string(70, 't'), 1}};
    longWords.records.push_back(l);
    EXPECT_TRUE(practiceText(longWords).empty());
}

} // namespace
} // namespace kx
