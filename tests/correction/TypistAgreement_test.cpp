// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include <gtest/gtest.h>

#include "correction/CorrectionPipeline.h"
#include "SimulatedTypist.h"

namespace kx {
namespace {

struct Graded
{
    bool stopped = false;
    bool notACopy = false;
    bool withoutLineFollowing = false;
    int errors = 0;
};

Graded correct(CorrectionTables &tables,
               const typist::Etalon &etalon,
               const typist::TypedWork &work,
               LinePairing pairing,
               CuttingAnswer whenLost)
{
    CorrectionRequest request;
    request.work = work.lines;
    request.etalonText = etalon.text;
    request.mode = CorrectionMode::Free;
    request.workName = "KA_1.rtf";
    request.etalonPath = "ETALON/gyakorlo.txt";
    request.pairing = pairing;
    request.askWhenLost = [whenLost](std::string_view) {
        return whenLost;
    };
    const CorrectionOutcome outcome = correctTexts(tables, request);
    return {outcome.stopped, outcome.notACopy, outcome.withoutLineFollowing, outcome.errors};
}

bool tracks(int errors, int mistakes)
{
    return std::abs(errors - mistakes) <= std::max(3, mistakes / 4);
}

double percent(int part, int whole)
{
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

// Simulated classes copy random etalons with the faults of real typists. The works the
// line-preserving cutting follows keep their result, and the word alignment agrees with it
// on them; the works it loses are all graded, and their error counts follow the typists'
// mistakes nearly as well as the cutting's do on the works it follows.
TEST(TypistAgreement, TheAlignmentAgreesWithTheCuttingAndGradesWhatItLoses)
{
    const auto tables = std::make_unique<CorrectionTables>();

    struct Profile
    {
        const char *name;
        typist::Faults faults;
    };

    const Profile profiles[] = {
        {"letters and words only", {2.0, 0.0, 0.0}},
        {"careless", {10.0, 0.0, 0.0}},
        {"skips lines", {5.0, 12.0, 0.0}},
        {"repeats lines", {5.0, 0.0, 12.0}},
        {"skips and repeats", {6.0, 8.0, 8.0}},
    };
    int works = 0;
    int stoppedBefore = 0;
    int stoppedAfter = 0;
    int followed = 0;
    int sameErrors = 0;
    int withinOne = 0;
    int followedTracking = 0;
    int lost = 0;
    int lostTracking = 0;
    std::uint32_t seed = 20261217;
    for (const Profile &profile : profiles) {
        for (int n = 0; n < 60; ++n) {
            typist::Random random(seed++);
            const bool titled = n % 2 == 0;
            const typist::Etalon etalon = typist::makeEtalon(random, 2 + random.below(3), titled);
            typist::Faults faults = profile.faults;
            faults.wordPercent =
                std::max(2.0, faults.wordPercent * (0.5 + random.below(100) / 100.0));
            const int width = 55 + random.below(30);
            const typist::TypedWork work = typist::typeEtalon(random, etalon, faults, width);
            SCOPED_TRACE(testing::Message()
                         << profile.name << ", work " << n << ", seed " << seed - 1);
            ++works;

            const Graded normal =
                correct(*tables, etalon, work, LinePairing::Cutting, CuttingAnswer::Stop);
            const Graded fallback = correct(
                *tables, etalon, work, LinePairing::Cutting, CuttingAnswer::WithoutLineFollowing);
            EXPECT_FALSE(fallback.notACopy);
            stoppedBefore += normal.stopped ? 1 : 0;
            stoppedAfter += fallback.stopped ? 1 : 0;
            if (!normal.stopped) {
                // The works the cutting follows keep exactly their result.
                EXPECT_FALSE(fallback.withoutLineFollowing);
                EXPECT_EQ(fallback.errors, normal.errors);
                const Graded global =
                    correct(*tables, etalon, work, LinePairing::Global, CuttingAnswer::Stop);
                ++followed;
                sameErrors += global.errors == normal.errors ? 1 : 0;
                withinOne += std::abs(global.errors - normal.errors) <= 1 ? 1 : 0;
                followedTracking += tracks(normal.errors, work.mistakes) ? 1 : 0;
            } else {
                EXPECT_TRUE(fallback.withoutLineFollowing);
                ++lost;
                lostTracking += tracks(fallback.errors, work.mistakes) ? 1 : 0;
            }
        }
    }
    std::cout << "simulated works: " << works << "\n"
              << "stopped by the cutting: " << stoppedBefore << " ("
              << percent(stoppedBefore, works) << " %); with the fallback: " << stoppedAfter << "\n"
              << "followed: " << followed << "; --align global gives the same error count on "
              << percent(sameErrors, followed) << " %, within one on "
              << percent(withinOne, followed) << " %\n"
              << "error count within max(3, mistakes / 4): cutting on followed works "
              << percent(followedTracking, followed) << " %, alignment on lost works "
              << percent(lostTracking, lost) << " % (" << lost << " works)\n";
    EXPECT_GT(stoppedBefore, 0) << "the simulation no longer makes works the cutting loses";
    EXPECT_EQ(stoppedAfter, 0);
    // The alignment cuts the lines where the cutting's tests place them; where the two
    // still disagree, the cutting took a line where the alignment shows it wrong (mostly
    // a last line taken over a line left out before it), which the alignment does not
    // repeat.
    EXPECT_GE(percent(sameErrors, followed), 95.0);
    EXPECT_GE(percent(withinOne, followed), 98.5);
    EXPECT_GE(percent(lostTracking, lost), percent(followedTracking, followed) - 20.0);
}

// Where the student left no line out, the cutting's tests place every line the cutting
// follows, and the alignment takes their places: both ways give the same report, row by row,
// with a title above the etalon or with a first paragraph the body rules take for one.
TEST(TypistAgreement, WithoutLinesLeftOutBothWaysGiveTheSameReport)
{
    const auto tables = std::make_unique<CorrectionTables>();
    const typist::Faults profiles[] = {{2.0, 0.0, 0.0}, {10.0, 0.0, 0.0}, {5.0, 0.0, 8.0}};
    int followed = 0;
    std::uint32_t seed = 4200;
    for (const typist::Faults &faults : profiles) {
        for (int n = 0; n < 30; ++n) {
            typist::Random random(seed++);
            const typist::Etalon etalon =
                typist::makeEtalon(random, 2 + random.below(3), n % 2 == 0);
            const typist::TypedWork work =
                typist::typeEtalon(random, etalon, faults, 55 + random.below(30));
            SCOPED_TRACE(testing::Message() << "seed " << seed - 1);
            CorrectionRequest request;
            request.work = work.lines;
            request.etalonText = etalon.text;
            request.mode = CorrectionMode::Free;
            request.askWhenLost = [](std::string_view) {
                return CuttingAnswer::Stop;
            };
            const CorrectionOutcome normal = correctTexts(*tables, request);
            if (normal.stopped) {
                continue;
            }
            ++followed;
            request.pairing = LinePairing::Global;
            const CorrectionOutcome global = correctTexts(*tables, request);
            ASSERT_EQ(global.rows.size(), normal.rows.size());
            for (std::size_t r = 0; r < normal.rows.size(); ++r) {
                EXPECT_EQ(global.rows[r].text, normal.rows[r].text) << "row " << r + 1;
                EXPECT_EQ(global.rows[r].errors, normal.rows[r].errors) << "row " << r + 1;
            }
            EXPECT_EQ(global.errors, normal.errors);
        }
    }
    EXPECT_GE(followed, 45);
}

// A student who copied another text is not graded, whichever way the lines are paired.
TEST(TypistAgreement, AWorkOfAnotherTextIsNoCopy)
{
    const auto tables = std::make_unique<CorrectionTables>();
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        typist::Random random(seed);
        const typist::Etalon etalon = typist::makeEtalon(random, 3, seed % 2 == 0);
        const typist::Etalon other = typist::makeEtalon(random, 3, true);
        const typist::TypedWork work = typist::typeEtalon(random, other, {4.0, 0.0, 0.0}, 70);
        const Graded fallback = correct(
            *tables, etalon, work, LinePairing::Cutting, CuttingAnswer::WithoutLineFollowing);
        EXPECT_TRUE(fallback.stopped);
        EXPECT_TRUE(fallback.notACopy);
        const Graded global =
            correct(*tables, etalon, work, LinePairing::Global, CuttingAnswer::Stop);
        EXPECT_TRUE(global.notACopy);
    }
}

} // namespace
} // namespace kx
