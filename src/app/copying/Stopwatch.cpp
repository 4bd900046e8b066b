// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/Stopwatch.h"

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "app/common/BuiltOnce.h"
#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/copying/TCForm.h"
#include "app/copying/TTablaForm.h"
#include "app/copying/TVidd.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "app/shell/ToolIcons.h"
#include "correction/CorrectionRun.h"
#include "keyboard/SoundPlayer.h"
#include "platform/Dialogs.h"

namespace kx {
namespace {

// Runs a timed copy from the choice of a length to the correction run. chooseLength drops or puts
// aside the typed text and arms the length, start takes the start times, and the clock window's
// signal drives tick, which records due minutes and calls timeUp once the length has passed. The
// running flag in the shared program state gates these steps: start and chooseLength do nothing
// while it is set, tick does nothing while it is clear. Text kept from before the copy waits in a
// second editor, and its keystrokes are subtracted from the counts.
struct LengthItem
{
    const char16_t *caption;
    int minutes;
};

// Menu order. The & marks the shortcut key: 10 uses its 0 because 1 is taken by the first item,
// and 15 and 30 use the letters p and c.
const LengthItem kLengths[] = {
    {u"&1 perc", 1},
    {u"&2 perc", 2},
    {u"&3 perc", 3},
    {u"&4 perc", 4},
    {u"&5 perc", 5},
    {u"1&0 perc", 10},
    {u"15 &perc", 15},
    {u"30 per&c", 30},
};

// Looked up by object name; null when the form has no such child, so callers test the result.
QToolBar *toolBarOf(const TMainForm &form)
{
    return form.findChild<QToolBar *>(QStringLiteral("ToolBar"));
}

} // namespace

// The form becomes the Qt parent of this object, the menu and the label, so it deletes them. Its
// actions and clock window are used here and must already exist.
Stopwatch::Stopwatch(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
    , m_menu(new QMenu(&form))
{
    m_menu->setObjectName(QStringLiteral("StopwatchMenu"));
    m_switchOff = m_menu->addAction(QStringLiteral("&Kikapcsol"));
    m_switchOff->setObjectName(QStringLiteral("swOff"));
    connect(m_switchOff, &QAction::triggered, this, &Stopwatch::switchOff);
    m_menu->addSeparator();
    for (const LengthItem &item : kLengths) {
        QAction *a = m_menu->addAction(QString::fromUtf16(item.caption));
        a->setObjectName(QStringLiteral("sw%1").arg(item.minutes));
        a->setCheckable(true);
        a->setData(item.minutes);
        const int minutes = item.minutes;
        connect(a, &QAction::triggered, this, [this, minutes] { chooseLength(minutes); });
        m_lengthItems.push_back(a);
    }
    // Needs the filled m_lengthItems, so it comes after the loop.
    checkLength(stopwatch::kDefaultMinutes);

    popupMenu = [](QMenu &menu, const QPoint &at) {
        menu.popup(at);
    };
    for (const Act name : {Act::BtnStopwatch, Act::Stopwatch}) {
        if (QAction *opener = m_form.action(name)) {
            opener->setEnabled(true);
            connect(opener, &QAction::triggered, this, &Stopwatch::openMenu);
        }
    }

    m_label = new QLabel(QStringLiteral(" "), &form);
    m_label->setObjectName(QStringLiteral("StopwatchLabel"));
    m_label->setAccessibleName(QStringLiteral("Stopper"));
    if (QToolBar *bar = toolBarOf(form)) {
        bar->addWidget(m_label);
    }

    connect(&m_form.clockWindow(), &TVidd::ticked, this, &Stopwatch::tick);
}

TCForm &Stopwatch::countdownForm() const
{
    return builtOnce(m_countdown, &m_form);
}

QAction *Stopwatch::lengthItem(int minutes) const
{
    for (QAction *a : m_lengthItems) {
        if (a->data().toInt() == minutes) {
            return a;
        }
    }
    return nullptr;
}

void Stopwatch::openMenu()
{
    // The form's top left corner is the fallback when the toolbar, the button or its widget is not
    // found.
    QPoint at = m_form.mapToGlobal(QPoint(0, 0));
    QAction *button = m_form.action(Act::BtnStopwatch);
    if (QToolBar *bar = toolBarOf(m_form); bar && button) {
        if (QWidget *widget = bar->widgetForAction(button)) {
            at = widget->mapToGlobal(QPoint(0, widget->height()));
        }
    }
    popupMenu(*m_menu, at);
}

// Order matters: old text is dealt with first, then the new document is made, the length armed,
// and kept text put back last.
void Stopwatch::chooseLength(int minutes)
{
    if (m_state.stopwatch.stopwatchRunning) {
        return;
    }
    RichEditor &editor = m_form.editor();
    // The question comes only for modified, non-empty text outside viewing, and not when text is
    // already being kept from an earlier choice.
    if (editor.isModified() && !m_state.window.viewing && editor.textLength() > 0
        && m_state.typing.keptTextLine == 0) {
        const Answer answer = m_state.dialogs->message(
            MessageKind::Confirmation,
            MessageButtons::YesNoDefaultNo,
            QStringLiteral(u"\r\nIdőmérés indítása a megírtak eldobásával?\r\n"));
        // Any answer but Yes keeps the text; the copy is armed either way.
        if (answer != Answer::Yes) {
            // Kept above the copy; it waits in the work view copy while the editor is emptied.
            const int length = editor.textLength();
            // The added 1 keeps the value above 0, which stands for no kept text: a line result of
            // 0 is stored as 1.
            m_state.typing.keptTextLine = editor.lineOfPosition(length) + 1;
            m_state.typing.keptTextLength = length;
            RichEditor &keep = m_form.editorD();
            keep.clear();
            editor.copyRangeTo(0, length, keep, true);
        }
        editor.clear();
    }
    editor.setModified(false);
    m_form.newDocument();

    arm(minutes);

    if (QAction *show = m_form.action(Act::ShowEtalon); show && show->isChecked()) {
        m_form.textWindow().showEtalon();
    }
    // Also reached when the text was kept by an earlier choice. The caret goes behind it, so the
    // copy is typed after the kept text.
    if (m_state.typing.keptTextLine > 0) {
        RichEditor &keep = m_form.editorD();
        keep.copyRangeTo(0, keep.textLength(), editor, true);
        editor.setCaret(editor.textLength());
    }
}

void Stopwatch::switchOff()
{
    if (m_state.stopwatch.stopwatchRunning) {
        const Answer answer = m_state.dialogs->message(
            MessageKind::Confirmation,
            MessageButtons::YesNoDefaultNo,
            QStringLiteral(u"\r\nIdőmérés leállítása, megírtak eldobása?\r\n"));
        // Refusing leaves the running copy, its marks and its length untouched.
        if (answer != Answer::Yes) {
            return;
        }
        m_form.editor().setModified(false);
    }
    m_form.textWindow().hideWindow();
    m_form.newDocument();
    fullReset();
    // Cleared here because fullReset resets the running flag, look and length but not the armed
    // flag.
    m_state.stopwatch.timedCopyingArmed = false;
    m_form.editor().setFocus();
}

void Stopwatch::start()
{
    // A second call must not move the start time or wipe the marks.
    if (m_state.stopwatch.stopwatchRunning) {
        return;
    }
    m_state.stopwatch.stopwatchRunning = true;
    m_state.stopwatch.stopwatchStart = m_state.clock->now();
    // Elapsed time is measured from this monotonic value, so changing the system clock during a
    // copy does not alter it.
    m_startMonotonicMs = m_state.clock->monotonicMs();
    m_marks = {};
    // Index 0 stands for the start itself; recorded minutes begin at index 1.
    m_marks[0].recorded = true;
    showArmed();
    enableLengthItems(false);
    m_form.clockWindow().showElapsedSince(m_startMonotonicMs);
}

void Stopwatch::arm(int minutes)
{
    checkLength(minutes);
    m_state.preferences.stopwatchMinutes = minutes;
    m_state.stopwatch.timedCopyingArmed = true;
    showArmed();
}

void Stopwatch::resume(int minutes, qint64 elapsedMs, const ProgressMarks &marks)
{
    arm(minutes);
    m_state.stopwatch.stopwatchRunning = true;
    m_state.stopwatch.stopwatchStart = m_state.clock->now().addMSecs(-elapsedMs);
    // The start is moved back by the time already used: at monotonic 500000 with 90000 ms gone it
    // becomes 410000, and elapsedMs gives 90000 again.
    m_startMonotonicMs = m_state.clock->monotonicMs() - elapsedMs;
    m_marks = marks;
    m_marks[0].recorded = true;
    enableLengthItems(false);
    m_form.clockWindow().showElapsedSince(m_startMonotonicMs);
}

void Stopwatch::showArmed()
{
    showLook(true);
    m_label->setText(QStringLiteral(" %1 perc").arg(m_state.preferences.stopwatchMinutes));
}

// Leaves the chosen length, the armed flag and the progress marks as they are.
void Stopwatch::resetToIdle()
{
    m_state.stopwatch.stopwatchRunning = false;
    showLook(false);
    m_label->setText(QStringLiteral(" "));
    enableLengthItems(true);
    m_form.clockWindow().showTimeOfDay();
}

void Stopwatch::fullReset()
{
    resetToIdle();
    m_state.preferences.stopwatchMinutes = stopwatch::kDefaultMinutes;
    checkLength(stopwatch::kDefaultMinutes);
}

void Stopwatch::tick()
{
    if (!m_state.stopwatch.stopwatchRunning) {
        return;
    }
    m_form.clockWindow().refresh();
    // Read once, so the minute check and the time-up check work on the same moment. Minutes are
    // recorded first, before timeUp can start the correction.
    const qint64 elapsed = elapsedMs();
    // The count lays the text out: made only when a minute is to be recorded.
    if (stopwatch::minuteIsDue(m_marks, elapsed)) {
        stopwatch::recordDueMinutes(
            m_marks, elapsed, copiedKeystrokes(), m_state.typing.correctionPresses);
    }
    if (stopwatch::timeIsUp(elapsed, m_state.preferences.stopwatchMinutes)) {
        timeUp();
    }
}

void Stopwatch::timeUp()
{
    // Running goes off first, so that a tick during the message below cannot end the copy again.
    m_state.stopwatch.endTime = m_state.clock->now();
    m_state.stopwatch.stopwatchRunning = false;
    m_form.clockWindow().showTimeOfDay();

    SoundPlayer &sound = m_form.soundPlayer();
    sound.playEmbedded();
    sound.systemBeep();
    sound.playEmbedded();
    sound.playChoice();

    // Counted from the first keystroke, not from the start: a first key at 12:00:02 and an end at
    // 12:03:00 give 178000 ms. Without a valid first keystroke, or if the clock was set back past
    // it, the result is 0.
    m_state.stopwatch.typingDurationMs = m_state.typing.firstKeystrokeTime.isValid()
        ? std::max<qint64>(0, m_state.typing.firstKeystrokeTime.msecsTo(m_state.stopwatch.endTime))
        : 0;
    // The closing count is taken before the message and the correction run.
    stopwatch::recordNextMinute(m_marks, copiedKeystrokes(), m_state.typing.correctionPresses);
    m_state.dialogs->message(
        MessageKind::Information,
        MessageButtons::Ok,
        QString::fromStdString(stopwatch::timeUpMessage(m_state.preferences.stopwatchMinutes)));
    m_form.correctionRunner().run();
}

void Stopwatch::countdown()
{
    TCForm &countdown = countdownForm();
    // The form is reused, so the digit and result of the last countdown must be cleared before it
    // is shown.
    countdown.restart();
    countdown.adjustSize();
    // Centred, then 30 pixels to the left: a form 1000 wide and a countdown 400 wide give 500 -
    // 200 - 30 = 270.
    const int left = m_form.width() / 2 - countdown.width() / 2 - 30;
    // Centred on the upper quarter, but at least 30 down: heights 600 and 100 give 100, while 200
    // and 100 give 0, raised to 30.
    const int top = std::max(30, m_form.height() / 4 - countdown.height() / 2);
    countdown.move(m_form.mapToGlobal(QPoint(left, top)));
    m_form.execDialog(countdown);
}

std::vector<MinuteRecord> Stopwatch::recordedMinutes(bool lineMode) const
{
    std::vector<MinuteRecord> minutes;
    const int count = stopwatch::recordedMinuteCount(m_marks);
    // Starts at 1 to skip the start mark; a count of 3 returns marks 1 to 3 in order.
    for (int k = 1; k <= count; ++k) {
        const ProgressMark &mark = m_marks[static_cast<std::size_t>(k)];
        minutes.push_back({mark.keystrokes.in(lineMode), mark.correctionPresses});
    }
    return minutes;
}

void Stopwatch::clearProgressMarks()
{
    m_marks = {};
}

// The flag means the look, not the state: showArmed passes true before the time has started.
void Stopwatch::showLook(bool running)
{
    if (QAction *button = m_form.action(Act::BtnStopwatch)) {
        button->setIcon(toolIcon(running ? ToolIcon::StopwatchRunning : ToolIcon::Stopwatch));
        button->setProperty("running", running);
    }
}

void Stopwatch::enableLengthItems(bool enabled)
{
    for (QAction *a : m_lengthItems) {
        a->setEnabled(enabled);
    }
}

// Checks one item and unchecks the others; with no match, none stays checked. setChecked does not
// emit triggered, so chooseLength is not called again from here.
void Stopwatch::checkLength(int minutes)
{
    for (QAction *a : m_lengthItems) {
        a->setChecked(a->data().toInt() == minutes);
    }
}

qint64 Stopwatch::elapsedMs() const
{
    return m_state.clock->monotonicMs() - m_startMonotonicMs;
}

TypedKeystrokes Stopwatch::copiedKeystrokes() const
{
    const auto linesOf = [](const RichEditor &editor) {
        std::vector<std::string> lines;
        for (DisplayLine &line : displayLinesOf(editor)) {
            lines.push_back(std::move(line.text));
        }
        return lines;
    };
    TypedKeystrokes typed = typedKeystrokes(linesOf(m_form.editor()));
    if (m_state.typing.keptTextLine > 0) {
        const TypedKeystrokes kept = typedKeystrokes(linesOf(m_form.editorD()));
        // With 850 keystrokes in the editor and 300 kept, 550 count. If the kept text was
        // shortened in the editor the difference could fall below zero, so it stops at 0.
        typed.lineMode = std::max(0, typed.lineMode - kept.lineMode);
        typed.freeFlow = std::max(0, typed.freeFlow - kept.freeFlow);
    }
    return typed;
}

} // namespace kx
