// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/ClipboardLock.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

#include "QtApp.h"

namespace kx {
namespace {

// Checks how the clipboard is locked in student mode and how a second running copy is noticed. A
// ClipboardLock does nothing until engage() is called; from then on it empties the clipboard,
// refuses pastes and text drops on guarded widgets, and returns a message if another copy holds
// the lock in the given folder. SingleInstanceLock is also tested directly, with a lock file left
// behind by a process that has ended.
TEST(ClipboardLock, StudentModeKeepsTheClipboardEmpty)
{
    test::ensureQtApp();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Declared before the lock and so destroyed after it: the folder still exists while the lock
    // is torn down.
    QTemporaryDir dir;
    clipboard->setText(QStringLiteral("kész szöveg"));
    ClipboardLock lock(clipboard);
    EXPECT_TRUE(lock.pasteAllowed());
    // An empty result means that there is nothing to tell the user, not that engaging failed.
    EXPECT_FALSE(lock.engage(dir.path()));
    EXPECT_TRUE(lock.engaged());
    EXPECT_FALSE(lock.pasteAllowed());
    EXPECT_TRUE(clipboard->text().isEmpty());
    // Anything put there later, by this program or another, is taken away again.
    clipboard->setText(QStringLiteral("másik"));
    // Lets queued clipboard signals and events be handled before the result is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(clipboard->text().isEmpty());
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>x</b>"));
    // The clipboard takes ownership of data here, so the test must neither delete it nor use it
    // afterwards.
    clipboard->setMimeData(data);
    QCoreApplication::processEvents();
    const QMimeData *now = clipboard->mimeData();
    EXPECT_TRUE(now == nullptr || now->formats().isEmpty());
}

TEST(ClipboardLock, PasteKeysAndTextDropsAreRefused)
{
    test::ensureQtApp();
    QTemporaryDir dir;
    QTextEdit editor;
    ClipboardLock lock(QGuiApplication::clipboard());
    lock.guard(&editor);
    // A QTextEdit gets its key presses itself, but drops arrive at its viewport, so both need the
    // guard.
    lock.guard(editor.viewport());
    QSignalSpy refused(&lock, &ClipboardLock::pasteRefused);

    QMimeData text;
    text.setText(QStringLiteral("kész szöveg"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(lock.eventFilter(editor.viewport(), &drop)); // not engaged yet
    EXPECT_FALSE(lock.eventFilter(&editor, &paste));

    lock.engage(dir.path());
    EXPECT_TRUE(lock.eventFilter(editor.viewport(), &drop));
    EXPECT_EQ(refused.count(), 1);
    // Sent through Qt rather than handed to eventFilter() directly, so this also proves that
    // guard() installed the filter. The count goes from 1 to 2.
    QCoreApplication::sendEvent(&editor, &paste);
    EXPECT_EQ(refused.count(), 2);

    // Files dropped to be opened are not text from elsewhere.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/munka.rtf"))});
    // The drag enter event has to pass, because Qt delivers no drop to a widget that did not
    // accept the drag first.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(lock.eventFilter(editor.viewport(), &enter));
}

TEST(ClipboardLock, SecondCopyIsToldThatOneRuns)
{
    test::ensureQtApp();
    QTemporaryDir dir;
    SingleInstanceLock first;
    EXPECT_TRUE(first.tryAcquire(dir.path()));
    ClipboardLock second(QGuiApplication::clipboard());
    const std::optional<QString> message = second.engage(dir.path());
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, QString::fromUtf8("\r\nA Kopirex 1 példánya már fut"));
    EXPECT_TRUE(second.engaged()); // the clipboard stays locked all the same
}

TEST(ClipboardLock, LockOfACrashedCopyIsTakenOver)
{
    test::ensureQtApp();
    QTemporaryDir dir;
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    // Must be read while the process object still counts as running: after waitForFinished() Qt
    // gives 0 as the process ID.
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    QFile file(dir.filePath(QStringLiteral("Kopirex.lock")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same program on this machine, no longer running.
    file.write(QByteArray::number(pid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n"
               + QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing flushes the buffered lines to disk, so that tryAcquire() finds the complete file.
    file.close();
    SingleInstanceLock lock;
    EXPECT_TRUE(lock.tryAcquire(dir.path()));
}

} // namespace
} // namespace kx
