// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/StudentsDay.h"

#include <set>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/Dialogs.h"
#include "QtApp.h"

namespace kx {
namespace {

using test::u;

// Checks how the program picks the day whose work it opens for a student, and what it then does
// with the view. File names carry only month, day and monogram, so the search steps back from
// today, one candidate name per day, for at most 14 days. The first tests cover the naming and the
// choice alone, with a callback telling which files exist. The later ones run openStudentsDay on
// real files and compare the ordered list of calls made on a fake view with the messages shown.
TEST(StudentsDay, DateKeysAndFileNames)
{
    // Month and day are padded to two digits each and the year is left out, so the key alone
    // cannot tell one year from another.
    EXPECT_EQ(dateKey(QDate(2026, 3, 15)), u("0315"));
    EXPECT_EQ(dateKey(QDate(2026, 12, 1)), u("1201"));
    EXPECT_EQ(dailyWorkFile(u("/d/S"), QDate(2026, 3, 5), u("TA")), u("/d/S/0305TA.RTF"));
    // The class name gets an underscore for its space, the student's name loses its space, and the
    // folder ends in a slash.
    EXPECT_EQ(studentFolderOf(u("/d"), u("9. a"), u("Tóth Anna"), false),
              u("/d/DOLGOZAT/9._a/TóthAnna/"));
    EXPECT_EQ(lastWorkDateMessage(u("Tóth Anna"), QDate(2026, 3, 15)),
              u("\r\nTóth Anna legutóbbi munkájának dátuma: 03.15.\r\n"));
}

TEST(StudentsDay, ChoosingTheDay)
{
    // Early January makes the search cross the year: 14 days before 5 January 2026 is 22 December
    // 2025.
    const QDate today(2026, 1, 5);

    const struct
    {
        const char *name;
        // The set plays the part of the disk: a path exists if it is listed here.
        std::set<QString> files;
        DayChoice::Kind kind;
        QDate date;
        // When nothing is found, this is still filled: it is the last name tried, 1222TA.RTF, 14
        // days back. A file of 21 December is one day beyond that.
        const char *path;
    } cases[] = {
        {"today",
         {u("/s/0105TA.RTF"), u("/s/0104TA.RTF")},
         DayChoice::Kind::Today,
         today,
         "/s/0105TA.RTF"},
        {"latest before today, across the year",
         {u("/s/1230TA.RTF"), u("/s/1225TA.RTF")},
         DayChoice::Kind::Earlier,
         QDate(2025, 12, 30),
         "/s/1230TA.RTF"},
        {"14 days back",
         {u("/s/1222TA.RTF")},
         DayChoice::Kind::Earlier,
         QDate(2025, 12, 22),
         "/s/1222TA.RTF"},
        {"15 days back is too old",
         {u("/s/1221TA.RTF")},
         DayChoice::Kind::None,
         QDate(),
         "/s/1222TA.RTF"},
        {"other monogram", {u("/s/0105TE.RTF")}, DayChoice::Kind::None, QDate(), "/s/1222TA.RTF"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DayChoice choice = chooseStudentsDay(
            u("/s"), u("TA"), today, [&](const QString &p) { return c.files.count(p) > 0; });
        EXPECT_EQ(choice.kind, c.kind);
        // The year comes from counting back, not from the file name: 1230 is six days before 5
        // January 2026, so it belongs to 2025. It also wins over 1225, which is eleven days back.
        EXPECT_EQ(choice.date, c.date);
        EXPECT_EQ(choice.path, u(c.path));
        // The path for today is filled whatever the outcome, so that a message can name the file
        // that was not found.
        EXPECT_EQ(choice.todayPath, u("/s/0105TA.RTF"));
    }
}

// One object implements both interfaces and is passed for both, so a single list records the order
// of calls across them.
struct FakeView : StudentDayView, EarlierDaySummary
{
    QStringList calls;
    // This is what loading reports back; false makes openStudentsDay warn that the file was
    // modified in LibreOffice.
    bool marked = true;

    void setDailyWorkPath(const QString &path) override { calls << u("path ") + path; }

    bool loadDailyWorkAndShowSummary(const QString &path) override
    {
        calls << u("load ") + path;
        return marked;
    }

    void setTodaysWorkEnabled(bool on) override { calls << (on ? u("enable") : u("disable")); }

    void clearEditor() override { calls << u("clear"); }

    void setWindowCaption(const QString &caption) override { calls << u("caption ") + caption; }

    void showingTodaysWork() override { calls << u("panel Mai munka"); }

    void openEarlierDaySummary(const QString &folder) override { calls << u("earlier ") + folder; }
};

class OpenDayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        student = {dir.path() + u("/"), u("Tóth Anna"), u("TA"), u("Tóth Anna   9. a")};
    }

    QString file(const char *name) const { return dir.path() + u("/") + u(name); }

    QTemporaryDir dir;
    StudentDay student;
    FakeView view;
    ScriptedDialogs dialogs;
    // The 14 days reach back to 1 March, as February 2026 has 28 days.
    const QDate today {2026, 3, 15};
};

TEST_F(OpenDayTest, TodaysFile)
{
    test::writeAll(file("0315TA.RTF"), "{\\rtf1}");
    view.marked = false;
    openStudentsDay(student, today, view, view, dialogs);
    EXPECT_EQ(view.calls,
              (QStringList {u("path ") + file("0315TA.RTF"),
                            u("load ") + file("0315TA.RTF"),
                            u("enable"),
                            u("caption Tóth Anna   9. a"),
                            u("panel Mai munka")}));
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].text,
              u("Az alábbi fájl LibreOffice-ban módosítva:\r\n\r\n") + file("0315TA.RTF"));
}

TEST_F(OpenDayTest, AnOlderFile)
{
    // The two files are 5 and 10 days old; the nearer one must win.
    test::writeAll(file("0310TA.RTF"), "{\\rtf1}");
    test::writeAll(file("0305TA.RTF"), "{\\rtf1}");
    openStudentsDay(student, today, view, view, dialogs);
    EXPECT_EQ(view.calls,
              (QStringList {u("path ") + file("0310TA.RTF"),
                            u("load ") + file("0310TA.RTF"),
                            u("enable"),
                            u("caption Tóth Anna   9. a"),
                            u("panel Mai munka")}));
    // First comes the notice that today's file is missing, then the date of the work found. marked
    // stays true, so no LibreOffice message joins them.
    ASSERT_EQ(dialogs.shown.size(), 2U);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.shown[0].text,
              u("\r\nTóth Anna ma még valószínűleg nem dolgozott.\r\n\r\nAz alábbi fájl nem "
                "található:\r\n\r\n")
                  + file("0315TA.RTF") + u("\r\n"));
    EXPECT_EQ(dialogs.shown[1].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.shown[1].text, u("\r\nTóth Anna legutóbbi munkájának dátuma: 03.10.\r\n"));
}

TEST_F(OpenDayTest, NoneOpensTheEarlierDaySummary)
{
    test::writeAll(file("0228TA.RTF"), "{\\rtf1}"); // 15 days back
    openStudentsDay(student, today, view, view, dialogs);
    // The path is set to 0301TA.RTF, the last name tried, though no such file exists, and nothing
    // is loaded. Editing is disabled and the editor cleared before the summary opens, so no
    // earlier text stays on screen.
    EXPECT_EQ(view.calls,
              (QStringList {u("path ") + file("0301TA.RTF"),
                            u("disable"),
                            u("clear"),
                            u("caption Tóth Anna   9. a"),
                            u("earlier ") + student.studentFolder,
                            u("panel Mai munka")}));
    // Only one message, since there is no day found whose date could be told.
    EXPECT_EQ(dialogs.shown.size(), 1U);
}

} // namespace
} // namespace kx
