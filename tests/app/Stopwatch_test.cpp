// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/Stopwatch.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "app/copying/TCForm.h"
#include "app/copying/TTablaForm.h"
#include "app/copying/TVidd.h"
#include "app/shell/ActionTable.h"
#include "TimedCopyFixture.h"

namespace kx {
namespace {

// Drives the copying form's stopwatch through a clock moved by hand and dialogs that record what
// was shown and answer from a script. Triggering a length item arms the stopwatch, start() sets it
// running, and ticks of the clock window then record the minutes and end the copy. What a tick
// sees depends on the text typed and the time advanced before it, so the tests keep that order.
// Results are read from the shared program state, the editor, the menu and the recorded messages.
const QString kDiscardQuestion =
    QStringLiteral(u"\r\nIdőmérés indítása a megírtak eldobásával?\r\n");
// The 3 is part of the text, so this matches only a copy armed for three minutes.
const QString kTimeUp = QStringLiteral("\r\nA(z) 3 perc letelt.");
const QString kStopQuestion = QStringLiteral(u"\r\nIdőmérés leállítása, megírtak eldobása?\r\n");

class StopwatchTest : public test::TimedCopyFixture
{
protected:
    Stopwatch &stopwatch() { return form->stopwatch(); }

    // Compares the whole text, so other messages that follow the end of the time do not change the
    // count.
    int timeUpMessages() const
    {
        int count = 0;
        for (const ShownMessage &shown : dialogs.shown) {
            count += shown.text == kTimeUp ? 1 : 0;
        }
        return count;
    }

    QString label() { return stopwatch().label()->text(); }

    // The pressed look is a dynamic property on the button's action; while it is unset, toBool()
    // gives false.
    bool runningLook() { return form->action(Act::BtnStopwatch)->property("running").toBool(); }

    // Returns a list and not one number, so that an expectation of a single length also fails when
    // two items are checked or none is.
    QList<int> checkedLengths()
    {
        QList<int> checked;
        for (QAction *a : stopwatch().menu()->actions()) {
            if (a->isChecked()) {
                checked << a->data().toInt();
            }
        }
        return checked;
    }

    // The student writes `text` in one second, then the clock window ticks.
    void secondOfTyping(const QString &text)
    {
        // The caret may stand elsewhere, for instance after setText(), so it goes to the end first
        // and the text is appended.
        form->editor().moveCursor(QTextCursor::End);
        form->editor().insertPlainText(text);
        // The time moves after the typing and before the tick, so the tick that completes a minute
        // already counts the characters of its last second.
        clock.advanceMs(1000);
        form->clockWindow().tick();
    }
};

TEST_F(StopwatchTest, MenuHasItsItemsAndOpensFromButtonAndToolsMenu)
{
    QStringList captions;
    for (QAction *a : stopwatch().menu()->actions()) {
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    // Separators are turned into "-" so that one comparison covers the captions, their order and
    // the grouping.
    EXPECT_EQ(captions,
              QStringList({QStringLiteral("&Kikapcsol"),
                           QStringLiteral("-"),
                           QStringLiteral("&1 perc"),
                           QStringLiteral("&2 perc"),
                           QStringLiteral("&3 perc"),
                           QStringLiteral("&4 perc"),
                           QStringLiteral("&5 perc"),
                           QStringLiteral("1&0 perc"),
                           QStringLiteral("15 &perc"),
                           QStringLiteral("30 per&c")}));
    EXPECT_EQ(checkedLengths(), QList<int>({10}));
    EXPECT_EQ(label(), QStringLiteral(" "));

    QList<QMenu *> opened;
    // Replaces the real popup with a recorder, so triggering the actions opens nothing on the
    // screen and the test can see which menu was asked for.
    stopwatch().popupMenu = [&opened](QMenu &menu, const QPoint &) {
        opened << &menu;
    };
    for (const Act name : {Act::BtnStopwatch, Act::Stopwatch}) {
        SCOPED_TRACE(actName(name));
        QAction *opener = form->action(name);
        ASSERT_TRUE(opener->isEnabled());
        opener->trigger();
    }
    // The same pointer twice: both actions open one shared menu.
    EXPECT_EQ(opened, QList<QMenu *>({stopwatch().menu(), stopwatch().menu()}));
}

TEST_F(StopwatchTest, ChoosingALengthArmsTheStopwatch)
{
    stopwatch().lengthItem(3)->trigger();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(state.stopwatch.timedCopyingArmed);
    // Armed and running are separate states: choosing a length does not start the time, start()
    // does.
    EXPECT_FALSE(state.stopwatch.stopwatchRunning);
    EXPECT_EQ(state.preferences.stopwatchMinutes, 3);
    EXPECT_EQ(checkedLengths(), QList<int>({3}));
    EXPECT_EQ(label(), QStringLiteral(" 3 perc"));
    EXPECT_TRUE(runningLook());
}

TEST_F(StopwatchTest, ThreeMinuteCopyRecordsEveryMinuteAndEndsWithTheMessage)
{
    stopwatch().lengthItem(3)->trigger();
    state.typing.firstKeystrokeTime = clock.now();
    stopwatch().start();
    const QDateTime started = clock.now();
    ASSERT_TRUE(state.stopwatch.stopwatchRunning);
    EXPECT_EQ(state.stopwatch.stopwatchStart, started);
    // The length cannot be changed while the time runs, but switching off stays possible.
    EXPECT_FALSE(stopwatch().lengthItem(3)->isEnabled());
    EXPECT_TRUE(stopwatch().switchOffItem()->isEnabled());

    // Five characters a second, no Enter (a free-flowing copy); a correction press in the
    // second minute.
    for (int second = 1; second <= 180; ++second) {
        // Second 90 lies between 61 and 120, so the press must be missing from the first record
        // and present in the second.
        if (second == 90) {
            ++state.typing.correctionPresses;
        }
        secondOfTyping(QStringLiteral("abcde"));
        if (second == 61) {
            EXPECT_EQ(form->clockWindow().shownText(), QStringLiteral("01:01"));
        }
    }
    // Exactly 180 seconds is still within the length; only a tick beyond it ends the copy.
    EXPECT_TRUE(state.stopwatch.stopwatchRunning);
    EXPECT_TRUE(dialogs.shown.empty());

    secondOfTyping(QStringLiteral("xy")); // 3:01, past the length

    EXPECT_FALSE(state.stopwatch.stopwatchRunning);
    // The end is the moment of the tick that noticed it, 181 seconds after the start, and not the
    // nominal 180.
    EXPECT_EQ(state.stopwatch.endTime, started.addSecs(181));
    EXPECT_EQ(state.stopwatch.typingDurationMs, 181'000);
    // The message comes first; the correction run may say more after it.
    ASSERT_GE(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.shown[0].text, kTimeUp);

    const std::vector<MinuteRecord> minutes = stopwatch().recordedMinutes(false);
    ASSERT_EQ(minutes.size(), 4u);
    // Counts run on from the start and are not per minute: 60 × 5 = 300, then 600 and 900. The
    // fourth record holds the begun minute closed by the time-up, 900 + 2 = 902.
    EXPECT_EQ(minutes[0].keystrokes, 300);
    EXPECT_EQ(minutes[1].keystrokes, 600);
    EXPECT_EQ(minutes[2].keystrokes, 900);
    EXPECT_EQ(minutes[3].keystrokes, 902);
    EXPECT_EQ(minutes[0].corrections, 0);
    EXPECT_EQ(minutes[1].corrections, 1);

    // Time-up happens once: later ticks show the time of day and record nothing.
    clock.advanceMs(1000);
    form->clockWindow().tick();
    EXPECT_EQ(timeUpMessages(), 1);
    EXPECT_EQ(stopwatch().recordedMinutes(false).size(), 4u);
    EXPECT_EQ(form->clockWindow().shownText(),
              clock.now().time().toString(QStringLiteral("hh:mm:ss")));
}

TEST_F(StopwatchTest, KeptTextIsLeftOutOfTheMinuteCounts)
{
    form->editor().setText(QStringLiteral("Korábbi sor\r\nmásodik"));
    // The modified mark is what brings up the discard question, and No keeps the text.
    form->editor().setModified(true);
    const int kept = form->editor().textLength();
    dialogs.answers = {Answer::No};

    stopwatch().lengthItem(3)->trigger();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(dialogs.shown[0].text, kDiscardQuestion);
    EXPECT_EQ(state.typing.keptTextLine, 2);
    EXPECT_EQ(state.typing.keptTextLength, kept);
    EXPECT_EQ(form->editorD().text(), QStringLiteral("Korábbi sor\r\nmásodik"));
    // Back in the editor, the caret after it.
    EXPECT_EQ(form->editor().text(), QStringLiteral("Korábbi sor\r\nmásodik"));
    EXPECT_EQ(form->editor().caretPosition(), kept);
    EXPECT_TRUE(state.stopwatch.timedCopyingArmed);

    stopwatch().start();
    for (int second = 1; second <= 60; ++second) {
        secondOfTyping(QStringLiteral("ab"));
    }
    ASSERT_EQ(stopwatch().recordedMinutes(false).size(), 1u);
    // 60 seconds of two characters give 120; the kept text, though still in the editor, adds
    // nothing.
    EXPECT_EQ(stopwatch().recordedMinutes(false)[0].keystrokes, 120);
}

TEST_F(StopwatchTest, DiscardingTheTypedTextEmptiesTheEditor)
{
    form->editor().setText(QStringLiteral("eldobni"));
    form->editor().setModified(true);
    dialogs.answers = {Answer::Yes};

    stopwatch().lengthItem(5)->trigger();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(form->editor().textLength(), 0);
    EXPECT_FALSE(form->editor().isModified());
    EXPECT_EQ(state.typing.keptTextLine, 0);
    EXPECT_EQ(label(), QStringLiteral(" 5 perc"));
}

TEST_F(StopwatchTest, SwitchingOffWhileIdleAsksNothingAndStartsANewDocument)
{
    form->editor().setText(QStringLiteral("valami"));
    form->editor().setModified(false);
    stopwatch().lengthItem(2)->trigger();
    // Text is put in again after arming, so the empty editor expected below is the result of
    // switching off. Left unmodified, it raises no question.
    form->editor().setText(QStringLiteral("valami"));
    form->editor().setModified(false);

    stopwatch().switchOffItem()->trigger();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(form->editor().textLength(), 0);
    EXPECT_FALSE(state.stopwatch.timedCopyingArmed);
    EXPECT_EQ(state.preferences.stopwatchMinutes, 10);
    EXPECT_EQ(checkedLengths(), QList<int>({10}));
    EXPECT_EQ(label(), QStringLiteral(" "));
    EXPECT_FALSE(runningLook());
}

TEST_F(StopwatchTest, SwitchingOffARunningStopwatchAsksFirst)
{
    stopwatch().lengthItem(4)->trigger();
    stopwatch().start();
    form->editor().insertPlainText(QStringLiteral("gépelt"));
    // The refusal below has to protect real typed text, so the test stops here if the editor does
    // not count it as modified.
    ASSERT_TRUE(form->editor().isModified());

    dialogs.answers = {Answer::No};
    stopwatch().switchOff();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kStopQuestion);
    EXPECT_TRUE(state.stopwatch.stopwatchRunning);
    EXPECT_EQ(form->editor().text(), QStringLiteral("gépelt"));
    EXPECT_EQ(label(), QStringLiteral(" 4 perc"));

    dialogs.answers = {Answer::Yes};
    stopwatch().switchOff();
    // Only the stop question: the text was marked not modified before the new document.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_FALSE(state.stopwatch.stopwatchRunning);
    EXPECT_FALSE(state.stopwatch.timedCopyingArmed);
    EXPECT_EQ(form->editor().textLength(), 0);
    EXPECT_TRUE(stopwatch().lengthItem(4)->isEnabled());
    EXPECT_EQ(checkedLengths(), QList<int>({10}));
}

TEST_F(StopwatchTest, NewDocumentStopsTheTimeButKeepsItArmed)
{
    stopwatch().lengthItem(15)->trigger();
    stopwatch().start();

    form->newDocument();

    EXPECT_FALSE(state.stopwatch.stopwatchRunning);
    EXPECT_TRUE(state.stopwatch.timedCopyingArmed);
    EXPECT_EQ(state.preferences.stopwatchMinutes, 15);
    EXPECT_EQ(checkedLengths(), QList<int>({15}));
    EXPECT_TRUE(stopwatch().lengthItem(15)->isEnabled());
    // The label and the button go back to idle although the 15 minutes stay armed and checked.
    EXPECT_EQ(label(), QStringLiteral(" "));
    EXPECT_FALSE(runningLook());
    // A tick of a stopped watch neither records nor ends anything.
    clock.advanceMs(20 * 60'000);
    // Twenty minutes is past the armed fifteen, so a watch still running would end here with a
    // message.
    stopwatch().tick();
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StopwatchTest, CountdownShowsFiveToOneAndCloses)
{
    QStringList digits;
    // Stands in for the dialog's own run: the countdown is stepped by hand, at most ten times, so
    // one that never accepts fails the test instead of hanging it.
    onDialog = [&digits](QDialog &dialog) {
        auto &countdown = dynamic_cast<TCForm &>(dialog);
        digits << countdown.digit();
        for (int second = 0; second < 10 && dialog.result() != QDialog::Accepted; ++second) {
            countdown.step();
            digits << countdown.digit();
        }
        return dialog.result();
    };

    stopwatch().countdown();

    EXPECT_EQ(shownDialogs, QStringList({QStringLiteral("CForm")}));
    EXPECT_EQ(stopwatch().countdownForm().windowTitle(), QStringLiteral(u" Visszaszámlálás"));
    // The first 5 is read before any step and the first step still shows 5, so six steps reach 0
    // and seven digits are collected.
    EXPECT_EQ(digits,
              QStringList({QStringLiteral("5"),
                           QStringLiteral("5"),
                           QStringLiteral("4"),
                           QStringLiteral("3"),
                           QStringLiteral("2"),
                           QStringLiteral("1"),
                           QStringLiteral("0")}));

    // A second countdown starts again at 5.
    digits.clear();
    stopwatch().countdown();
    EXPECT_EQ(digits.size(), 7);
    EXPECT_EQ(digits.first(), QStringLiteral("5"));
}

} // namespace
} // namespace kx
