// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/ClassList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtApp.h"
#include "students/TextFiles.h"

namespace kx {
namespace {

using test::u;

// Tests the class list, a text file in which a line such as "-9. a-" opens a class and lines such
// as "Tóth Anna, TA" name its students. The first tests work on lines in memory: checking one
// line, wording its warning, building the dialog's view and inserting a student. The later ones go
// through real files in temporary folders, where readClassList supplies the lines that
// classListView and loginClassList work on. They also check that a file's contents survive when it
// cannot be used or already exists.
TEST(ClassList, LineChecks)
{
    // One trailing space is tolerated, a second one is not. The rows put the limit for a short
    // line between five characters ("-9. a") and six ("-9. ab"), and the longer line is faulted
    // for its monogram instead.
    const struct
    {
        const char *line;
        LineKind kind;
        const char *name; // class or student name
    } cases[] = {
        {"", LineKind::Empty, ""},
        {" ", LineKind::Empty, ""},
        {"  ", LineKind::Empty, ""},
        {"-9. a-", LineKind::Class, "9. a"},
        {"-9. a- ", LineKind::Class, "9. a"},
        {"-9. a-  ", LineKind::NoMonogram, ""}, // two spaces: a student line
        {"-9. a", LineKind::Short, ""},
        {"-9. ab", LineKind::NoMonogram, ""},
        {"Tóth Anna, T", LineKind::NoMonogram, ""},
        {"Tóth Anna, TA", LineKind::Student, "Tóth Anna"},
        {"Tóth Anna, TA ", LineKind::Student, "Tóth Anna"},
        {"Anna, T", LineKind::NoMonogram, ""},
        {"Anna", LineKind::Short, ""},
        {"Tóth Anna TA", LineKind::NoMonogram, ""},
        {" Tóth Anna, TA", LineKind::StartsWithSpace, ""},
        {"Zuzoze-Nagy Anna, ZNA", LineKind::Student, "Zuzoze-Nagy Anna"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const LineCheck check = checkClassListLine(u(c.line));
        EXPECT_EQ(check.kind, c.kind);
        // Rejected lines are compared through studentName, so they must leave it empty.
        const QString name = check.kind == LineKind::Class ? check.className : check.studentName;
        EXPECT_EQ(name, u(c.name));
    }
}

TEST(ClassList, WarningsQuoteTheLineWithoutItsTrailingSpace)
{
    EXPECT_EQ(lineWarning(checkClassListLine(u("Anna, T "))),
              u("Hibás sor, nem tartalmaz monogramot:\r\nAnna, T\r\n"));
    EXPECT_EQ(lineWarning(checkClassListLine(u("Anna"))), u("Hibás, rövid sor:\r\nAnna\r\n"));
    // A leading space is the fault being reported, so it stays in the quoted line, unlike a
    // trailing one.
    EXPECT_EQ(lineWarning(checkClassListLine(u(" Anna, TA"))),
              u("Hibás, szóközzel kezdődő sor:\r\n Anna, TA\r\n"));
    // An empty warning means that the line is accepted.
    EXPECT_TRUE(lineWarning(checkClassListLine(u("Anna, TA"))).isEmpty());
}

TEST(ClassList, DialogViewOfTheList)
{
    const QStringList lines = {u("-9. a-"),
                               u("Tóth Anna, TA"),
                               u("ábel Béla, ÁB"),
                               u("Zuzoze-Nagy Anna, ZNA"),
                               u("Kovács Éva, KÉ"),
                               u(" "),
                               u(""),
                               u("-9. b- "),
                               u("Nagy Péter"),
                               u("Kis Ottó,KO  "),
                               u("-10. c-")};
    const ClassListView view = classListView(lines);
    // Of the 11 lines, the empty one and the one holding a single space are left out.
    EXPECT_EQ(view.lines.size(), 9);
    // The trailing space of "-9. b- " costs the name its clean end: it comes out as "9. b-", while
    // "-9. a-" gives "9. a".
    EXPECT_EQ(view.classes, (QStringList {u("9. a"), u("9. b-"), u("10. c")}));

    // The hyphenated name ends the class block; the names come sorted.
    const QList<StudentEntry> a = studentsOfClass(view, u("9. a"));
    ASSERT_EQ(a.size(), 2);
    // Sorting by plain character codes would put "á" after "T"; the expected order places ábel
    // Béla first. Kovács Éva is absent because she follows the hyphenated name.
    EXPECT_EQ(a[0], (StudentEntry {u("ábel Béla"), u("ÁB")}));
    EXPECT_EQ(a[1], (StudentEntry {u("Tóth Anna"), u("TA")}));

    // Found by "-9. b-" inside the line; a line without a comma gives its first 3 letters.
    const QList<StudentEntry> b = studentsOfClass(view, u("9. b"));
    ASSERT_EQ(b.size(), 2);
    // The comma needs no space after it. Of the two spaces behind "KO" one remains in the
    // monogram.
    EXPECT_EQ(b[0], (StudentEntry {u("Kis Ottó"), u("KO ")}));
    EXPECT_EQ(b[1], (StudentEntry {u("Nagy Péter"), u("Nag")}));

    EXPECT_TRUE(studentsOfClass(view, u("10. c")).isEmpty()); // last line
    EXPECT_TRUE(studentsOfClass(view, u("11. d")).isEmpty());
}

TEST(ClassList, StudentAddedUnderKnownClassOrAsNewBlock)
{
    const QStringList lines = {u("-9. a-"), u("Tóth Anna, TA"), u(""), u("-9. b-"), u("")};
    // The new line goes right below the heading, so the empty line that closed the block still
    // closes it.
    EXPECT_EQ(withStudentAdded(lines, u("9. b"), u("Új Elek"), u("ÚE")),
              (QStringList {
                  u("-9. a-"), u("Tóth Anna, TA"), u(""), u("-9. b-"), u("Új Elek, ÚE"), u("")}));
    EXPECT_EQ(withStudentAdded(lines, u("9. c"), u("Új Elek"), u("ÚE")),
              lines + (QStringList {u("-9. c-"), u("Új Elek, ÚE"), u("")}));
    // Added a moment ago by another copy: not twice.
    EXPECT_EQ(withStudentAdded(lines, u("9. a"), u("Tóth Anna"), u("TA")), lines);
}

TEST(ClassList, AnyBytesReadAndWriteBackUnchanged)
{
    test::ensureQtApp();
    QTemporaryDir dir;
    QByteArray bytes;
    // Covers all 256 byte values, including those to which code page 1250 assigns no character,
    // such as 0x81. They must survive the conversion to text and back too.
    for (int i = 0; i < 256; ++i) {
        bytes.append(static_cast<char>(i));
    }
    // The leading CR LF ends the line of raw bytes, so that the class heading starts a line of its
    // own and is recognised.
    bytes += "\r\n-9. a-\r\nlone\rcr\nlf only\r\n";
    const QString path = dir.filePath(QStringLiteral("Nevsor.txt"));
    test::writeAll(path, bytes);
    const ClassListFile file = readClassList(path);
    ASSERT_TRUE(file.exists);
    ASSERT_TRUE(file.readable);
    const ClassListView view = classListView(file.lines);
    EXPECT_TRUE(view.classes.contains(u("9. a")));
    ASSERT_TRUE(writeClassList(path, file.lines));
    // Only the lone LF line ends become CR LF.
    QByteArray expected;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Two line feeds lack a CR: byte 10 of the run of all values, which follows byte 9, and
        // the one after "cr". The expected file is thus two bytes longer, and lone CRs stay as
        // they are. Testing i == 0 first avoids reading before the start.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            expected += '\r';
        }
        expected += bytes[i];
    }
    EXPECT_EQ(test::readAll(path), expected);
}

// A class list that yields no class gives the login the default list; one with a class is
// offered as it is. FIFOs, folders and garbage are read without hanging.
TEST(ClassList, LoginFallsBackToTheDefaultListWhenNoClassCanBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = classListPath(dir.path());
    // Split so that the hex escape before "binary" does not swallow its "b".
    const char garbageBytes[] = "\x00\x01\xff\xfe\x7f\x9a\x00\x00"
                                "binary\x80";
    // The data contains zero bytes, so the length is passed explicitly; the - 1 leaves out the
    // literal's terminator.
    const QByteArray garbage(garbageBytes, sizeof garbageBytes - 1);

    enum class Make {
        Bytes,
        Fifo,
        Folder
    };

    const struct
    {
        const char *name;
        Make make;
        QByteArray bytes;
        bool fellBack;
    } cases[] = {
        {"a good list", Make::Bytes, "-9. c-\r\nKis Anna, KA\r\n", false},
        {"garbage bytes", Make::Bytes, garbage, true},
        {"empty file", Make::Bytes, "", true},
        {"students without a class", Make::Bytes, "Kis Anna, KA\r\n", true},
        {"a FIFO", Make::Fifo, {}, true},
        {"a folder", Make::Folder, {}, true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left: remove takes a file or FIFO, removeRecursively a
        // folder. The path must be free, since mkfifo fails on an existing name.
        QFile::remove(path);
        QDir(path).removeRecursively();
        switch (c.make) {
        case Make::Bytes:
            test::writeAll(path, c.bytes);
            break;
        case Make::Fifo:
            // Opening a FIFO for reading normally blocks until a writer appears, and none does
            // here, so a reader that simply opened it would hang the test.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Make::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        }
        const LoginClassList list = loginClassList(readClassList(path));
        EXPECT_EQ(list.fellBack, c.fellBack);
        // Whether or not it fell back, the login must have at least one class to offer.
        EXPECT_FALSE(classListView(list.lines).classes.isEmpty());
        // A FIFO or folder has no stored bytes to compare.
        if (c.make == Make::Bytes) {
            EXPECT_EQ(test::readAll(path), c.bytes); // kept for the teacher
        }
    }
    EXPECT_TRUE(classListUnreadableMessage(path).contains(QStringLiteral("Nevsor.txt")));
}

TEST(ClassList, OversizedFileIsNotRewritten)
{
    QTemporaryDir dir;
    const QString path = classListPath(dir.path());
    test::writeAll(path, QByteArray(kClassListMaxBytes + 10, 'x'));
    const ClassListFile file = readClassList(path);
    // The two flags are separate: a file over the size limit exists but is not readable, which
    // differs from a missing one.
    EXPECT_TRUE(file.exists);
    EXPECT_FALSE(file.readable);
    // A value in the result reports failure; success returns an empty optional.
    EXPECT_TRUE(addStudentToClassList(dir.path(), u("9. a"), u("Új Elek"), u("ÚE")).has_value());
    EXPECT_EQ(test::readAll(path).size(), kClassListMaxBytes + 10);
}

TEST(ClassList, DefaultListIsWrittenOnceInCodePage1250)
{
    QTemporaryDir dir;
    ASSERT_TRUE(ensureClassList(dir.path()));
    const QByteArray bytes = test::readAll(classListPath(dir.path()));
    // In code page 1250 á is E1. The literal is split because the "c" that follows would otherwise
    // be read as another hex digit.
    EXPECT_TRUE(bytes.startsWith("-9. a-\r\nKov\xE1"
                                 "cs Anna, KA\r\n"));
    // Four of the eight line ends belong to the 9. b block checked below: heading, two students
    // and the closing empty line.
    EXPECT_EQ(bytes.count("\r\n"), 8);
    EXPECT_TRUE(bytes.endsWith("-9. b-\r\nT\xF3th Eszter, TE\r\nVarga M\xE1t\xE9, VM\r\n\r\n"));
    // Puts a different list in place, which the second ensureClassList call must leave alone while
    // still returning true.
    test::writeAll(classListPath(dir.path()), "-1. x-\r\n");
    ASSERT_TRUE(ensureClassList(dir.path()));
    EXPECT_EQ(test::readAll(classListPath(dir.path())), QByteArray("-1. x-\r\n"));
}

TEST(ClassList, AddingKeepsLinesBeyondTheDialogCapacity)
{
    QTemporaryDir dir;
    // One heading and 600 students make 601 lines.
    QStringList lines {u("-9. a-")};
    for (int i = 0; i < 600; ++i) {
        lines << QStringLiteral("Tanuló %1, TT").arg(i);
    }
    ASSERT_TRUE(writeClassList(classListPath(dir.path()), lines));
    EXPECT_FALSE(addStudentToClassList(dir.path(), u("9. a"), u("Új Elek"), u("ÚE")).has_value());
    const ClassListFile file = readClassList(classListPath(dir.path()));
    // 601 lines plus the new one: nothing is cut off, and writing and reading back adds no empty
    // line at the end.
    EXPECT_EQ(file.lines.size(), 602);
    // The new student lands directly under the heading, ahead of those already in the class, and
    // the old last line moves from index 600 to 601.
    EXPECT_EQ(file.lines[1], u("Új Elek, ÚE"));
    EXPECT_EQ(file.lines.last(), u("Tanuló 599, TT"));
}

} // namespace
} // namespace kx
