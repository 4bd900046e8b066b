// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/RecordBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "correction/CorrectionPipeline.h"
#include "records/ProgressFigures.h"

namespace kx {
namespace {

std::string cp(std::string_view utf8)
{
    return cp1250::fromUtf8(utf8);
}

struct Corrected
{
    std::unique_ptr<CorrectionTables> tables = std::make_unique<CorrectionTables>();
    CorrectionOutcome outcome;
    CorrectionRecord record;
};

// Corrects `work` (one display line per paragraph, typed with Enters) against the etalon body
// `etalon` and builds the record.
Corrected correct(const std::vector<std::string> &etalon, const std::vector<std::string> &work)
{
    CorrectionRequest request;
    for (std::size_t i = 0; i < work.size(); ++i) {
        request.work.push_back({cp(work[i]), i + 1 < work.size()});
    }
    std::string text = "*";
    for (std::size_t i = 0; i < etalon.size(); ++i) {
        text += cp(etalon[i]) + (i + 1 < etalon.size() ? "\r\n" : "");
    }
    request.etalonText = text;
    request.mode = CorrectionMode::Line;
    request.typingSeconds = 60.0;
    request.workName = "KA_1.rtf";
    request.etalonPath = "ETALON/teto.txt";
    Corrected c;
    c.outcome = correctTexts(*c.tables, request);
    RecordContext context;
    context.dateTime = "2026-12-18 10:27:46";
    context.etalonPath = "/data/ETALON/teto.txt";
    context.typingSeconds = 60.0;
    c.record = buildCorrectionRecord(*c.tables, c.outcome, context);
    return c;
}

int countOf(const std::vector<std::string> &lines, char c)
{
    int n = 0;
    for (const std::string &line : lines) {
        const std::string text = cp(line);
        n += static_cast<int>(std::count(text.begin(), text.end(), c));
    }
    return n;
}

const KeyFigures *keyNamed(const ProgressFigures &figures, std::string_view utf8Name)
{
    const std::string name = cp(utf8Name);
    for (const KeyFigures &key : figures.keys) {
        if (key.key == name) {
            return &key;
        }
    }
    return nullptr;
}

// Every "t" of one word typed as "r", and an "ő" typed as "ö": exactly these two confusions,
// the two words, and the rates of the T and Ő keys follow from how often they were due.
TEST(RecordBuilder, KnownSubstitutionsGiveExactlyThoseConfusions)
{
    const std::vector<std::string> etalon = {"Ma a tető tetején ült a macska.",
                                             "A fő utca hosszú, de szép."};
    const Corrected c =
        correct(etalon, {"Ma a tető rerején ült a macska.", "A fö utca hosszú, de szép."});
    const CorrectionRecord &r = c.record;
    ASSERT_FALSE(c.outcome.stopped);
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(r.keystrokes, c.outcome.keystrokes);
    EXPECT_EQ(r.etalonName, "teto.txt");
    EXPECT_TRUE(r.lineMode);

    ASSERT_EQ(r.confusions.size(), 2u);
    EXPECT_EQ(r.confusions[0].due, 't');
    EXPECT_EQ(r.confusions[0].typed, 'r');
    EXPECT_EQ(r.confusions[0].count, 2);
    EXPECT_EQ(r.confusions[1].due, cp("ő")[0]);
    EXPECT_EQ(r.confusions[1].typed, cp("ö")[0]);
    EXPECT_EQ(r.confusions[1].count, 1);

    ASSERT_EQ(r.mistypedWords.size(), 2u);
    EXPECT_EQ(r.mistypedWords[0].word, cp("fő"));
    EXPECT_EQ(r.mistypedWords[1].word, cp("tetején"));

    ProgressData data;
    data.records.push_back(r);
    const ProgressFigures figures = progressFigures(data);
    const int tDue = countOf(etalon, 't');
    const int oDue = countOf(etalon, cp("ő")[0]);
    const KeyFigures *t = keyNamed(figures, "T");
    const KeyFigures *o = keyNamed(figures, "Ő");
    const KeyFigures *shift = keyNamed(figures, "Shift");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(t->due, tDue);
    EXPECT_EQ(t->wrong, 2);
    EXPECT_DOUBLE_EQ(t->rate, 200.0 / tDue);
    EXPECT_EQ(o->due, oDue);
    EXPECT_EQ(o->wrong, 1);
    EXPECT_DOUBLE_EQ(o->rate, 100.0 / oDue);
    EXPECT_EQ(shift->due, 2); // "M" and "A"
    EXPECT_EQ(shift->wrong, 0);
    const KeyFigures *r_key = keyNamed(figures, "R");
    EXPECT_EQ(r_key, nullptr); // "r" was never due

    ASSERT_EQ(figures.confusions.size(), 2u);
    EXPECT_EQ(confusionText(figures.confusions[0]), cp("t helyett r: 2-szer"));
    EXPECT_EQ(confusionText(figures.confusions[1]), cp("ő helyett ö: 1-szer"));
}

// Characters left out and added: a left-out letter is a confusion with nothing, an added one
// is no etalon character and changes no tally.
TEST(RecordBuilder, LeftOutAndAddedCharacters)
{
    const Corrected c =
        correct({"Az alma piros, a körte sárga."}, {"Az ala piros, a köörte sárga."});
    const CorrectionRecord &r = c.record;
    ASSERT_EQ(r.confusions.size(), 1u);
    EXPECT_EQ(r.confusions[0].due, 'm');
    EXPECT_EQ(r.confusions[0].typed, 0);
    ASSERT_EQ(r.mistypedWords.size(), 1u);
    EXPECT_EQ(r.mistypedWords[0].word, "alma");
    int due = 0;
    for (const CharacterTally &tally : r.characters) {
        due += tally.due;
    }
    EXPECT_EQ(due, static_cast<int>(cp("Az alma piros, a körte sárga.").size()));
}

// A whole left-out etalon line is an error but is not counted against the keys; a faultless
// work has no confusions.
TEST(RecordBuilder, MissingLineAndFaultlessWorkAddNoConfusions)
{
    const std::vector<std::string> etalon = {"Az első sor szövege itt áll most.",
                                             "A második sor is egészen hosszú.",
                                             "A harmadik sor zárja a kis szöveget."};
    const Corrected missing = correct(etalon, {etalon[0], etalon[2]});
    EXPECT_GT(missing.record.errors, 0);
    EXPECT_TRUE(missing.record.confusions.empty());
    const Corrected same = correct(etalon, etalon);
    EXPECT_EQ(same.record.errors, 0);
    EXPECT_TRUE(same.record.confusions.empty());
    EXPECT_TRUE(same.record.mistypedWords.empty());
    EXPECT_EQ(same.record.grade, 5);
    // The text words are kept for practice: letters only, without punctuation.
    const auto &words = same.record.textWords;
    EXPECT_NE(std::find_if(words.begin(),
                           words.end(),
                           [](const WordTally &w) { return w.word == cp("szöveget"); }),
              words.end());
    EXPECT_EQ(std::find_if(
                  words.begin(), words.end(), [](const WordTally &w) { return w.word == "most."; }),
              words.end());
}

TEST(RecordBuilder, StoppedCorrectionHasNoCharacters)
{
    CorrectionTables tables;
    CorrectionOutcome outcome;
    outcome.stopped = true;
    outcome.rows.resize(3);
    RecordContext context;
    context.dateTime = "2026-12-18 10:00:00";
    context.etalonPath = "C:\\ETALON\\a.txt";
    const CorrectionRecord r = buildCorrectionRecord(tables, outcome, context);
    EXPECT_EQ(r.etalonName, "a.txt");
    EXPECT_TRUE(r.characters.empty());
    EXPECT_EQ(r.keystrokes, 0);
}

} // namespace
} // namespace kx
