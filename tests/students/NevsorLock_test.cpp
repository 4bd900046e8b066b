// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>

#include <gtest/gtest.h>

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include "students/ClassList.h"

namespace kx {
namespace {

using namespace std::chrono_literals;

// Two copies of the program on two machines log in new students at the same moment.
TEST(NevsorLock, TwoProcessesAddingAtOnceBothEndUpInTheList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeClassList(classListPath(dir.path()), defaultClassList()));
    // Large enough for the four helpers to overlap for many rounds, as each pauses 2 ms between
    // students.
    constexpr int kEach = 40;
    QProcess first;
    QProcess second;
    // Both into one known class, and both into the same new class.
    first.start(
        QStringLiteral(KOPIREX_NEVSOR_HELPER),
        {dir.path(), QStringLiteral("9. a"), QStringLiteral("Első"), QString::number(kEach)});
    second.start(
        QStringLiteral(KOPIREX_NEVSOR_HELPER),
        {dir.path(), QStringLiteral("9. a"), QStringLiteral("Második"), QString::number(kEach)});
    QProcess third;
    QProcess fourth;
    third.start(
        QStringLiteral(KOPIREX_NEVSOR_HELPER),
        {dir.path(), QStringLiteral("9. c"), QStringLiteral("Harmadik"), QString::number(kEach)});
    // All four are started before the first wait; waiting after each start would run them one by
    // one and test nothing about the lock.
    fourth.start(
        QStringLiteral(KOPIREX_NEVSOR_HELPER),
        {dir.path(), QStringLiteral("9. c"), QStringLiteral("Negyedik"), QString::number(kEach)});
    for (QProcess *p : {&first, &second, &third, &fourth}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        // The helper returns 1 at its first failed addition and stops there, so a nonzero code
        // also means missing students.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const ClassListFile file = readClassList(classListPath(dir.path()));
    const ClassListView view = classListView(file.lines);
    // The default list already has two students in 9. a, so the sum is 2 + 2 * 40 = 82. A lost
    // update would make it smaller.
    EXPECT_EQ(studentsOfClass(view, QStringLiteral("9. a")).size(), 2 + 2 * kEach);
    EXPECT_EQ(studentsOfClass(view, QStringLiteral("9. c")).size(), 2 * kEach);
    // Both helpers may find 9. c missing at first. One heading proves that looking for the class
    // and adding it happen under the same lock.
    EXPECT_EQ(file.lines.count(QStringLiteral("-9. c-")), 1);
    EXPECT_EQ(file.lines.count(QStringLiteral("-9. b-")), 1);
}

TEST(NevsorLock, BusyLockGivesUpAfterTheWaitAndStaleLockIsTakenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeClassList(classListPath(dir.path()), defaultClassList()));
    // The name has to match the lock file that addStudentToClassList uses, or the two would not
    // exclude each other.
    QLockFile holder(classListPath(dir.path()) + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.tryLock(0));
    const std::optional<QString> busy = addStudentToClassList(dir.path(),
                                                              QStringLiteral("9. a"),
                                                              QStringLiteral("Új"),
                                                              QStringLiteral("ÚJ"),
                                                              {100ms, 60s});
    // A returned value is the error text; an empty optional means that the student was added.
    ASSERT_TRUE(busy);
    EXPECT_EQ(*busy, QStringLiteral("Fájl hozzáférési hiba:\r\n") + classListPath(dir.path()));
    EXPECT_EQ(readClassList(classListPath(dir.path())).lines, defaultClassList());
    holder.unlock();

    // A lock file left by a copy that no longer runs.
    {
        QProcess crashed;
        crashed.start(QStringLiteral("/bin/true"), {});
        ASSERT_TRUE(crashed.waitForStarted());
        // The process id is read while the process is still known to QProcess, since it is 0 after
        // waitForFinished. The foreign host name keeps QLockFile from judging by the process id,
        // so the age of the file decides.
        const QByteArray content = QByteArray::number(crashed.processId()) + "\nx\nother-host\n";
        ASSERT_TRUE(crashed.waitForFinished());
        // The inner block ends before the next call, which closes the file and so puts its content
        // on disk.
        QFile lock(classListPath(dir.path()) + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(content);
    }
    // The lock counts as stale after 1 s and the wait lasts up to 3 s, so the takeover falls
    // within the wait. In the first call, 100 ms ran out long before 60 s.
    EXPECT_FALSE(addStudentToClassList(
        dir.path(), QStringLiteral("9. a"), QStringLiteral("Új"), QStringLiteral("ÚJ"), {3s, 1s}));
    // Class 9. a is already in the list, so only the student's line is added and no heading.
    EXPECT_EQ(readClassList(classListPath(dir.path())).lines.size(), defaultClassList().size() + 1);
}

} // namespace
} // namespace kx
