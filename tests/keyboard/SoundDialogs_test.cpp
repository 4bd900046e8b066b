// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "../support/GuiTestApplication.h"
#include "../support/QtPrinters.h"
#include "keyboard/SoundCommands.h"
#include "keyboard/SoundPlayer.h"
#include "keyboard/THangForm.h"
#include "keyboard/THangTesztForm.h"
#include "keyboard/TUtemForm.h"
#include "platform/Dialogs.h"
#include "SoundTestSupport.h"

namespace kx {
namespace {

// Drives the mode, pace and sound-test dialogs without a user and checks what they show, refuse
// and hand on to a SoundPlayer. Sounds end up as text in a FakeSoundBackend and messages in
// ScriptedDialogs, so both can be compared. The forms are called directly: prepare fills them,
// then the tests set fields, click or call accept and reject, and read the result. For the whole
// command, runSoundModeCommand gets a callable that plays the user instead of opening a modal
// window. The sound-test dialog has its own derived fixture with a temporary folder of files.
QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>()) {
        texts << button->text();
    }
    // Sorting frees the comparison from the order in which the buttons were created. An ampersand
    // sorts before letters, so "&Teszt" comes ahead of "Mégse" in the expected lists.
    texts.sort();
    return texts;
}

class SoundDialogsTest : public ::testing::Test
{
protected:
    // Qt needs the application object before the first widget is built, and the derived fixture
    // already builds a form as a member.
    static void SetUpTestSuite() { test::guiApplication(); }

    test::FakeSoundBackend backend;
    // Works on the backend above and not on a copy: tests change backend.output and read
    // backend.played afterwards. Members are built in declaration order, so backend has to stay in
    // front of player.
    SoundPlayer player {backend};
    ScriptedDialogs dialogs;
};

TEST_F(SoundDialogsTest, ModeDialogOffersTheThreeModes)
{
    THangForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hangok"));
    QStringList choices;
    for (const QRadioButton *radio : form.findChildren<QRadioButton *>()) {
        choices << radio->text();
    }
    // Unlike the button texts these are not sorted, so the order of the radio buttons is checked
    // too. The two leading spaces are part of the captions.
    EXPECT_EQ(choices,
              (QStringList {QStringLiteral("  Nincs"),
                            QStringLiteral("  Billentyűzet"),
                            QStringLiteral("  Ütemezés")}));
    EXPECT_EQ(buttonTexts(form), (QStringList {QStringLiteral("&Mégse"), QStringLiteral("&OK")}));

    // One form is prepared three times, and each mode differs from the one before it, so a prepare
    // that left the old button checked would fail.
    for (const SoundMode mode : {SoundMode::Metronome, SoundMode::None, SoundMode::KeyClick}) {
        SCOPED_TRACE(static_cast<int>(mode));
        form.prepare(mode);
        EXPECT_EQ(form.chosenMode(), mode);
    }
}

TEST_F(SoundDialogsTest, PaceDialogShowsThePaceOfTheBeat)
{
    TUtemForm form(dialogs);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ütem"));
    // findChild gives the first label it meets, or null when there is none; the ASSERT ends the
    // test before the pointer is used.
    const auto *label = qobject_cast<QLabel *>(form.findChild<QLabel *>());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Ütem (30-200):"));
    EXPECT_EQ(label->buddy(), form.paceField());
    EXPECT_EQ(buttonTexts(form), (QStringList {QStringLiteral("Mégse"), QStringLiteral("OK")}));

    // The dialog is handed milliseconds but shows beats per minute: 60000 / 857 is 70.01 and
    // appears as 70, 60000 / 1000 is 60.
    form.prepare(857);
    EXPECT_EQ(form.paceField()->text(), QStringLiteral("70"));
    form.prepare(1000);
    EXPECT_EQ(form.paceField()->text(), QStringLiteral("60"));
}

TEST_F(SoundDialogsTest, PaceFieldTakesOnlyDigits)
{
    TUtemForm form(dialogs);
    form.prepare(1000);
    // prepare(1000) has put 60 into the field, which would otherwise mix with the typed digits.
    form.paceField()->clear();
    // The characters arrive one by one as key events. The letter, the comma, the space and the
    // minus sign leave no trace, so 1, 2 and 3 join up to 123.
    QTest::keyClicks(form.paceField(), QStringLiteral("1a2, -3"));
    EXPECT_EQ(form.paceField()->text(), QStringLiteral("123"));
    // Backspace is no digit either, yet it has to keep working; a filter that swallowed it would
    // leave 123.
    QTest::keyClick(form.paceField(), Qt::Key_Backspace);
    EXPECT_EQ(form.paceField()->text(), QStringLiteral("12"));
}

TEST_F(SoundDialogsTest, PaceOutsideTheRangeIsRefusedAndTheDialogStays)
{
    struct Case
    {
        const char *typed;
        bool accepted;
        // Compared for accepted paces; the refused cases carry 0 as a filler.
        int intervalMs;
    };

    // Both ends of the range pass and their neighbours 29 and 201 do not. 60000 / 200 is 300,
    // 60000 / 30 is 2000, and 60000 / 70 is 857.14, cut to 857. The empty text and a number too
    // large for a 32-bit int must be refused as well, not turned into some pace.
    const Case cases[] = {
        {"200", true, 300},
        {"30", true, 2000},
        {"70", true, 857},
        {"201", false, 0},
        {"29", false, 0},
        {"0", false, 0},
        {"", false, 0},
        {"99999999999", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh form starts with the result Rejected, so a refused accept leaves it at that. The
        // message list belongs to the fixture and outlives the form, hence the clear that follows.
        TUtemForm form(dialogs);
        dialogs.shown.clear();
        form.prepare(1000);
        form.paceField()->setText(QString::fromUtf8(c.typed));
        form.accept();
        EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(form.beatIntervalMs(), c.intervalMs);
        } else {
            // Exactly one message per refusal; the ASSERT also guards the index used below.
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Warning);
            EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Hibás érték"));
        }
    }
}

// What the user does in the "&Hangok" command: the mode dialog, then the pace dialog when
// it comes. Each entry of `paces` is typed and OK pressed; `acceptPace` false ends with Mégse.
struct Script
{
    const char *name;
    SoundMode startMode;
    bool acceptMode;
    // Set in the mode dialog even when acceptMode is false, which shows that a cancelled choice
    // has no effect.
    SoundMode chosenMode;
    // Entered one after the other in a single opening of the pace dialog; when empty, the dialog
    // is cancelled as soon as it opens.
    std::vector<const char *> paces;
    bool acceptPace;
    SoundMode expectedMode;
    int expectedIntervalMs;
    // Counts openings, not entries: "201" followed by "200" is one opening with one warning.
    int paceDialogs;
    int warnings;
};

TEST_F(SoundDialogsTest, SoundModeCommandSetsModeAndPace)
{
    // Mode and pace are separate decisions. Once the mode dialog is accepted, Metronome holds even
    // if the pace dialog is cancelled, and the interval then stays at the starting 1000 ms. In "a
    // wrong pace is asked again", 201 is refused with a warning, the same dialog takes 200, and
    // the interval becomes 60000 / 200 = 300.
    const Script scripts[] = {
        {"cancel changes nothing",
         SoundMode::KeyClick,
         false,
         SoundMode::Metronome,
         {},
         false,
         SoundMode::KeyClick,
         1000,
         0,
         0},
        {"none silences",
         SoundMode::KeyClick,
         true,
         SoundMode::None,
         {},
         false,
         SoundMode::None,
         1000,
         0,
         0},
        {"key click asks no pace",
         SoundMode::None,
         true,
         SoundMode::KeyClick,
         {},
         false,
         SoundMode::KeyClick,
         1000,
         0,
         0},
        {"metronome at pace 70",
         SoundMode::None,
         true,
         SoundMode::Metronome,
         {"70"},
         true,
         SoundMode::Metronome,
         857,
         1,
         0},
        {"metronome with the pace dialog cancelled keeps the pace",
         SoundMode::None,
         true,
         SoundMode::Metronome,
         {},
         false,
         SoundMode::Metronome,
         1000,
         1,
         0},
        {"a wrong pace is asked again",
         SoundMode::None,
         true,
         SoundMode::Metronome,
         {"201", "200"},
         true,
         SoundMode::Metronome,
         300,
         1,
         1},
        {"a wrong pace, then cancel",
         SoundMode::None,
         true,
         SoundMode::Metronome,
         {"20"},
         false,
         SoundMode::Metronome,
         1000,
         1,
         1},
    };
    for (const Script &s : scripts) {
        SCOPED_TRACE(s.name);
        // Built anew for each script instead of using the fixture's player, so mode, interval and
        // messages don't carry over.
        test::FakeSoundBackend sounds;
        SoundPlayer soundPlayer(sounds);
        soundPlayer.setMode(s.startMode);
        ScriptedDialogs messages;
        THangForm modeForm;
        TUtemForm paceForm(messages);
        int paceDialogs = 0;
        // Stands in for running a dialog modally: it does the user's part and returns the dialog's
        // result, from which the command goes on. The two forms are told apart by address.
        const ExecDialog exec = [&](QDialog &dialog) {
            if (&dialog == &modeForm) {
                // By the time the dialog opens, the command must have prepared it with the
                // player's present mode.
                EXPECT_EQ(modeForm.chosenMode(), s.startMode);
                modeForm.setChosenMode(s.chosenMode);
                s.acceptMode ? modeForm.accept() : modeForm.reject();
                return modeForm.result();
            }
            EXPECT_EQ(&dialog, &paceForm);
            ++paceDialogs;
            for (const char *typed : s.paces) {
                paceForm.paceField()->setText(QString::fromUtf8(typed));
                paceForm.accept();
            }
            // Plays the press on Mégse, but just when no pace was accepted, because reject would
            // overwrite an Accepted result. With "20" alone, accept refuses, the result is still
            // Rejected, and this branch runs.
            if (paceForm.result() != QDialog::Accepted) {
                paceForm.reject();
            }
            EXPECT_EQ(paceForm.result() == QDialog::Accepted, s.acceptPace);
            return paceForm.result();
        };
        runSoundModeCommand(soundPlayer, modeForm, paceForm, exec);
        EXPECT_EQ(soundPlayer.mode(), s.expectedMode);
        EXPECT_EQ(soundPlayer.beatIntervalMs(), s.expectedIntervalMs);
        EXPECT_EQ(paceDialogs, s.paceDialogs);
        EXPECT_EQ(static_cast<int>(messages.shown.size()), s.warnings);
    }
}

TEST_F(SoundDialogsTest, SecondMetronomeStartsFromTheChosenPace)
{
    ScriptedDialogs messages;
    THangForm modeForm;
    TUtemForm paceForm(messages);
    // Stands for the pace of an earlier metronome. It is kept as 857 ms and has to come back as
    // 70, not as the default 60.
    player.setBeatIntervalMs(beatIntervalForPace(70));
    QString shownPace;
    runSoundModeCommand(player, modeForm, paceForm, [&](QDialog &dialog) {
        if (&dialog == &modeForm) {
            modeForm.setChosenMode(SoundMode::Metronome);
            modeForm.accept();
            return modeForm.result();
        }
        // Read while the dialog counts as open, so it is the text the command prepared. Cancelling
        // afterwards must leave the 857 ms alone.
        shownPace = paceForm.paceField()->text();
        paceForm.reject();
        return paceForm.result();
    });
    EXPECT_EQ(shownPace, QStringLiteral("70"));
    EXPECT_EQ(player.beatIntervalMs(), 857);
}

// Adds the files and the form to the base fixture. The form is built on the base class's player,
// which exists before it and is destroyed after it.
class SoundTestFormTest : public SoundDialogsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The names cover a capital extension, which must be listed, and an mp3, which must not.
        // The files stay empty, since the fake backend just notes the path.
        for (const char *name : {"harang.wav", "Csengo.WAV", "zene.mp3"}) {
            QFile file(folder.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The closing separator belongs to the value: tests append a file name straight to it.
        dataFolder = folder.path() + QDir::separator();
    }

    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < form.list()->count(); ++row) {
            texts << form.list()->item(row)->text();
        }
        return texts;
    }

    // Follows a mouse click: first the current entry moves, then itemClicked is emitted, which
    // setCurrentItem alone does not do. A failed ASSERT ends this helper but not the calling test.
    void click(const QString &entry)
    {
        const auto items = form.list()->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry.toStdString();
        form.list()->setCurrentItem(items.front());
        Q_EMIT form.list()->itemClicked(items.front());
    }

    QString selected() const
    {
        const QListWidgetItem *item = form.list()->currentItem();
        return item ? item->text() : QString();
    }

    QTemporaryDir folder;
    QString dataFolder;
    THangTesztForm form {player};
};

TEST_F(SoundTestFormTest, ListsTheEmbeddedClickTheWaveFilesAndTheSystemBeep)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hangteszt"));
    EXPECT_EQ(buttonTexts(form),
              (QStringList {
                  QStringLiteral("&Alkalmaz"), QStringLiteral("&Teszt"), QStringLiteral("Mégse")}));
    form.prepare(dataFolder);
    // The order is fixed: embedded click first, wave files by name, system beep last. zene.mp3 is
    // left out.
    EXPECT_EQ(entries(),
              (QStringList {QStringLiteral("Alapértelmezett"),
                            QStringLiteral("Csengo.WAV"),
                            QStringLiteral("harang.wav"),
                            QStringLiteral("PC hangszóró")}));
    EXPECT_TRUE(backend.played.isEmpty()); // opening plays nothing
    EXPECT_TRUE(form.silentNote()->isHidden());

    // Without a sound card the test says so above the list.
    backend.output = false;
    // Preparing the same form again must look at the output anew. The checks use isHidden because
    // isVisible would be false either way while the form itself isn't shown.
    form.prepare(dataFolder);
    EXPECT_FALSE(form.silentNote()->isHidden());
    EXPECT_EQ(form.silentNote()->text(), SoundPlayer::noOutputMessage());
}

TEST_F(SoundTestFormTest, OpensAtTheCurrentChoice)
{
    struct Case
    {
        const char *name;
        SoundChoice choice;
        QString selected;
    };

    // A wave file is found by its name alone: /máshol/Csengo.WAV lies elsewhere, yet the
    // Csengo.WAV of this folder is selected. duda.wav matches nothing and falls back to the
    // embedded click.
    const Case cases[] = {
        {"system beep", SoundChoice::systemBeep(), QStringLiteral("PC hangszóró")},
        {"embedded", SoundChoice::embedded(), QStringLiteral("Alapértelmezett")},
        {"wave file of the folder",
         SoundChoice::waveFile(dataFolder + QStringLiteral("harang.wav")),
         QStringLiteral("harang.wav")},
        {"wave file named like one of the folder",
         SoundChoice::waveFile(QStringLiteral("/máshol/Csengo.WAV")),
         QStringLiteral("Csengo.WAV")},
        {"wave file not in the folder",
         SoundChoice::waveFile(QStringLiteral("/máshol/duda.wav")),
         QStringLiteral("Alapértelmezett")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        player.setChoice(c.choice);
        form.prepare(dataFolder);
        EXPECT_EQ(selected(), c.selected);
    }
}

TEST_F(SoundTestFormTest, AClickChoosesAndPlaysAtOnce)
{
    form.prepare(dataFolder);

    struct Case
    {
        QString entry;
        SoundChoice choice;
        QString sound;
    };

    // Played paths are compared as text, so this one is built with QDir, which doesn't double the
    // separator that dataFolder ends with.
    const QString harang = QDir(dataFolder).filePath(QStringLiteral("harang.wav"));
    const Case cases[] = {
        {QStringLiteral("harang.wav"),
         SoundChoice::waveFile(harang),
         QStringLiteral("file:") + harang},
        {QStringLiteral("Alapértelmezett"), SoundChoice::embedded(), QStringLiteral("embedded")},
        {QStringLiteral("PC hangszóró"), SoundChoice::systemBeep(), QStringLiteral("beep")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        backend.played.clear();
        click(c.entry);
        // The player has the new choice before a button is pressed, which is why Cancel has to put
        // the earlier one back.
        EXPECT_EQ(player.choice(), c.choice);
        EXPECT_EQ(form.choice(), c.choice);
        EXPECT_EQ(backend.played, QStringList {c.sound});
    }
}

TEST_F(SoundTestFormTest, TestButtonPlaysTheSelectedEntry)
{
    player.setMode(SoundMode::None); // the test sounds also when sounds are off
    form.prepare(dataFolder);
    // Moves the selection without emitting itemClicked, so the single sound below comes from the
    // button. Row 0 is the embedded click and row 1 is Csengo.WAV.
    form.list()->setCurrentRow(1);
    test::findButton(form, QStringLiteral("&Teszt"))->click();
    const QString csengo = QDir(dataFolder).filePath(QStringLiteral("Csengo.WAV"));
    EXPECT_EQ(player.choice(), SoundChoice::waveFile(csengo));
    EXPECT_EQ(backend.played, QStringList {QStringLiteral("file:") + csengo});
}

TEST_F(SoundTestFormTest, CancelAfterTryingSeveralKeepsTheEarlierChoice)
{
    const SoundChoice earlier = SoundChoice::waveFile(dataFolder + QStringLiteral("harang.wav"));
    // Set before prepare, so it is the choice in force when the dialog opens and the one Cancel
    // must restore.
    player.setChoice(earlier);
    form.prepare(dataFolder);
    click(QStringLiteral("Csengo.WAV"));
    click(QStringLiteral("PC hangszóró"));
    click(QStringLiteral("Alapértelmezett"));
    test::findButton(form, QStringLiteral("Mégse"))->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(player.choice(), earlier);
    // Three tries, three sounds: restoring the earlier choice is silent.
    EXPECT_EQ(backend.played.size(), 3);
}

TEST_F(SoundTestFormTest, ApplyKeepsTheLastTriedChoice)
{
    // Differs from both entries tried below, so neither the old choice nor the first try could
    // pass for the last one.
    player.setChoice(SoundChoice::systemBeep());
    form.prepare(dataFolder);
    click(QStringLiteral("harang.wav"));
    click(QStringLiteral("Alapértelmezett"));
    test::findButton(form, QStringLiteral("&Alkalmaz"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(player.choice(), SoundChoice::embedded());
    EXPECT_EQ(player.choice().storedText(), QStringLiteral("Alapértelmezett"));
}

TEST_F(SoundTestFormTest, OnlyApplyOrCancelEndsIt)
{
    form.prepare(dataFolder);
    form.show();
    // close returns false when the dialog ignores the close event. The form is shown first, or the
    // visibility checks would prove nothing; reject still hides it.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    form.reject();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace kx
