// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/SoundPlayer.h"

#include <functional>

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "../support/GuiTestApplication.h"
#include "../support/QtPrinters.h"
#include "keyboard/ModuleSoundBackend.h"
#include "keyboard/sound/QtSoundBackend.h"
#include "SoundTestSupport.h"

namespace kx {
namespace {

// Checks SoundPlayer against a recording backend, then the two real backends on whatever the test
// machine offers. The player tests call a sound method and compare the recorded list: beep,
// keyClick and onBeatTick depend on the mode, while play, playChoice, playEmbedded and systemBeep
// do not. Signals for ticks, mode changes and a missing output are counted beside the sounds.
// Tests that run several cases on one player empty the record between them. The backend tests
// check instead that calls return without a device, a readable file or the sound module.
const QString WavePath = QStringLiteral("/iskola/csengo.wav");

class SoundPlayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::guiApplication(); }

    test::FakeSoundBackend backend;
    SoundPlayer player {backend};
};

struct ChoiceCase
{
    // Shown by SCOPED_TRACE when a case fails; sound below is the entry the fake backend records
    // for the choice.
    const char *name;
    SoundChoice choice;
    QString sound;
};

// Used by two tests, one playing the choice through beep and one through play. The table is built
// at program start from WavePath, which must therefore stay defined above it.
const ChoiceCase choiceCases[] = {
    {"system beep", SoundChoice::systemBeep(), QStringLiteral("beep")},
    {"embedded click", SoundChoice::embedded(), QStringLiteral("embedded")},
    {"wave file", SoundChoice::waveFile(WavePath), QStringLiteral("file:") + WavePath},
};

TEST_F(SoundPlayerTest, WithoutASoundOutputItSaysSoOnceAndPlaysOn)
{
    int told = 0;
    // A connection without a context object is direct, so told is up to date as soon as the sound
    // call returns.
    QObject::connect(&player, &SoundPlayer::noOutput, [&told] { ++told; });
    // With an output nothing is said.
    player.playChoice();
    EXPECT_EQ(told, 0);

    backend.output = false;
    EXPECT_FALSE(player.hasOutput());
    // onBeatTick is silent in the starting mode None, so without this the first case would make no
    // sound to report on.
    player.setMode(SoundMode::Metronome);

    // The order matters: the beat raises the signal, and the later entries must leave the count at
    // 1. They make 1, 3 and 1 sounds, which with the one played earlier gives the 1 + 5 at the
    // end.
    const struct
    {
        const char *name;
        std::function<void()> sound;
    } cases[] = {
        {"metronome beat",
         [&] {
             player.onBeatTick();
         }},
        {"time-up",
         [&] {
             player.playEmbedded();
             player.systemBeep();
             player.playChoice();
         }},
        {"sound test",
         [&] {
             player.play(SoundChoice::embedded());
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.sound();
        EXPECT_EQ(told, 1);
    }
    // Every sound still went to the device: nothing waits and nothing is skipped.
    EXPECT_EQ(backend.played.size(), 1 + 5);
}

TEST_F(SoundPlayerTest, StartsSilentWithTheSystemBeepAndAOneSecondBeat)
{
    EXPECT_EQ(player.mode(), SoundMode::None);
    EXPECT_EQ(player.choice(), SoundChoice::systemBeep());
    EXPECT_EQ(player.beatIntervalMs(), 1000);
    // The timer runs although the mode is None, because ticks are signalled in every mode.
    EXPECT_TRUE(player.beatTimerActive());
}

TEST_F(SoundPlayerTest, BeepPlaysTheChoiceUnlessSilent)
{
    for (const ChoiceCase &c : choiceCases) {
        SCOPED_TRACE(c.name);
        player.setChoice(c.choice);
        // KeyClick and Metronome give the same result here: beep just asks whether the mode is
        // None.
        for (const SoundMode mode : {SoundMode::None, SoundMode::KeyClick, SoundMode::Metronome}) {
            SCOPED_TRACE(static_cast<int>(mode));
            // Emptied before setMode, so a sound made by the mode change itself would show up as
            // an extra entry.
            backend.played.clear();
            player.setMode(mode);
            player.beep();
            const QStringList expected =
                mode == SoundMode::None ? QStringList() : QStringList {c.sound};
            EXPECT_EQ(backend.played, expected);
        }
    }
}

TEST_F(SoundPlayerTest, KeyClickSoundsOnlyInKeyClickMode)
{
    player.setChoice(SoundChoice::embedded());

    struct Case
    {
        SoundMode mode;
        int sounds;
    };

    const Case cases[] = {
        {SoundMode::None, 0}, {SoundMode::KeyClick, 3}, {SoundMode::Metronome, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        backend.played.clear();
        player.setMode(c.mode);
        // Three keys must give three sounds, none merged with the one before.
        for (int key = 0; key < 3; ++key) {
            player.keyClick();
        }
        EXPECT_EQ(backend.played.size(), c.sounds);
    }
}

TEST_F(SoundPlayerTest, BeatSoundsOnlyInMetronomeModeButTicksAlways)
{
    // The tick also ends the text window's yellow flash, so it is signalled in every mode.
    QSignalSpy ticks(&player, &SoundPlayer::beatTicked);
    player.setChoice(SoundChoice::waveFile(WavePath));

    struct Case
    {
        SoundMode mode;
        int sounds;
    };

    const Case cases[] = {
        {SoundMode::None, 0}, {SoundMode::KeyClick, 0}, {SoundMode::Metronome, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        backend.played.clear();
        ticks.clear();
        player.setMode(c.mode);
        // Ticks are called by hand. No event loop runs in this test, so the beat timer can't add
        // its own and the counts stay exact.
        player.onBeatTick();
        player.onBeatTick();
        EXPECT_EQ(backend.played.size(), c.sounds);
        EXPECT_EQ(ticks.count(), 2);
    }
}

TEST_F(SoundPlayerTest, BeatTimerFollowsTheInterval)
{
    // 60000 / 70 is 857.14, cut to 857.
    player.setBeatIntervalMs(beatIntervalForPace(70));
    EXPECT_EQ(player.beatIntervalMs(), 857);
    EXPECT_TRUE(player.beatTimerActive());
    // A QTimer with interval 0 fires on each pass of the event loop. The setter ignores the value
    // and keeps 857.
    player.setBeatIntervalMs(0); // never a busy timer
    EXPECT_EQ(player.beatIntervalMs(), 857);
}

TEST_F(SoundPlayerTest, SoundButtonSwitchesKeyClickAndSilence)
{
    QSignalSpy changes(&player, &SoundPlayer::modeChanged);
    player.setSoundButtonDown(true);
    EXPECT_EQ(player.mode(), SoundMode::KeyClick);
    player.setMode(SoundMode::Metronome);
    // Releasing the button silences the player whatever was set meanwhile; here it ends Metronome
    // and doesn't go back to KeyClick.
    player.setSoundButtonDown(false);
    EXPECT_EQ(player.mode(), SoundMode::None);
    player.setSoundButtonDown(false); // no change, no signal
    // The three changes are None to KeyClick, KeyClick to Metronome and Metronome to None. The
    // ASSERT also makes sure that index 1 below exists.
    ASSERT_EQ(changes.count(), 3);
    EXPECT_EQ(changes.at(1).at(0).value<SoundMode>(), SoundMode::Metronome);
}

TEST_F(SoundPlayerTest, TimeUpSoundsIgnoreTheMode)
{
    // The mode in which beep stays silent, so four entries in call order show that these methods
    // pass by the mode check.
    player.setMode(SoundMode::None);
    player.setChoice(SoundChoice::waveFile(WavePath));
    player.playEmbedded();
    player.systemBeep();
    player.playEmbedded();
    player.playChoice();
    const QStringList expected = {QStringLiteral("embedded"),
                                  QStringLiteral("beep"),
                                  QStringLiteral("embedded"),
                                  QStringLiteral("file:") + WavePath};
    EXPECT_EQ(backend.played, expected);
}

TEST_F(SoundPlayerTest, PlayGivesEachChoiceItsSound)
{
    for (const ChoiceCase &c : choiceCases) {
        SCOPED_TRACE(c.name);
        backend.played.clear();
        // The player's own choice is never set in this test; play sounds the one it is handed.
        player.play(c.choice);
        EXPECT_EQ(backend.played, QStringList {c.sound});
    }
}

TEST(QtSoundBackend, EmbedsItsOwnClick)
{
    test::guiApplication();
    const auto &click = QtSoundBackend::embeddedClick();
    // Ends the test before an empty optional would be read through the arrow below.
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->channels, 1);
    EXPECT_FALSE(click->samples.empty());
}

TEST(QtSoundBackend, PlaysOnWithoutASoundDevice)
{
    // Test machines have no sound device: every call returns at once and the backend can be
    // destroyed right after, also with a file that is missing or no wave file.
    test::guiApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notWave = folder.filePath(QStringLiteral("zaj.wav"));
    {
        // The inner scope closes the file, so the text is on disk before the backend opens it.
        QFile file(notWave);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("nem hang");
    }
    {
        // The backend is destroyed straight after its last call, with no event processing in
        // between.
        QtSoundBackend backend;
        backend.playEmbedded();
        backend.systemBeep();
        backend.playFile(folder.filePath(QStringLiteral("nincs.wav")));
        backend.playFile(notWave);
        backend.playFile(QStringLiteral(KOPIREX_SOURCE_DIR "/resources/sounds/TESTSND.wav"));
        backend.playEmbedded();
    }
    // Runs what is still queued once the backend is gone, so trouble from a late callback would
    // surface here and not in a later test.
    QCoreApplication::processEvents();
}

// The program's sound backend loads the sound module at the first sound, not before; without
// the module it still beeps and stays silent otherwise.
TEST(ModuleSoundBackend, LoadsTheModuleAtTheFirstSound)
{
    test::guiApplication();
    // A variable that isn't set comes back as a null array, which the restore at the end relies
    // on.
    const QByteArray saved = qgetenv("KOPIREX_MODULE_DIR");
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());

    const struct
    {
        const char *name;
        QString folder;
        bool loads;
    } cases[] = {
        {"module in the build folder", QStringLiteral(KOPIREX_BINARY_DIR), true},
        {"no module anywhere", empty.path(), false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the backend is built, so the folder holds whether it is read at construction
        // or at the first sound.
        qputenv("KOPIREX_MODULE_DIR", c.folder.toLocal8Bit());
        ModuleSoundBackend backend;
        EXPECT_FALSE(backend.loaded());
        // The first sound, and so the moment of loading. With the empty folder nothing loads, and
        // the calls after it must still return.
        backend.playEmbedded();
        backend.systemBeep();
        backend.playFile(QStringLiteral(KOPIREX_SOURCE_DIR "/resources/sounds/TESTSND.wav"));
        EXPECT_EQ(backend.loaded(), c.loads);
    }
    // The environment belongs to the whole process, so later tests would see the change. Keep
    // ASSERT out of the loop above: it would return before this restore.
    if (saved.isNull()) {
        qunsetenv("KOPIREX_MODULE_DIR");
    } else {
        qputenv("KOPIREX_MODULE_DIR", saved);
    }
    QCoreApplication::processEvents();
}

} // namespace
} // namespace kx
