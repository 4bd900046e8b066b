// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/StudentsDay.h"

#include <QFileInfo>

#include "platform/Dialogs.h"
#include "students/FolderNames.h"
#include "students/TextFiles.h"

namespace kx {
namespace {

// Finds the daily work file that opens a student's day and takes the main window through showing
// it. Month, day and monogram make up the file name, so looking for a day's work means building
// names and asking whether they exist. openStudentsDay hands that test to chooseStudentsDay and
// acts on the kind it gets back: load today's file, report that there is none and load an earlier
// one, or clear the editor and pass on to the earlier-day summary.
QString twoDigits(int n)
{
    // Width 2, base 10, filled with zeros: 7 gives "07", 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString dateKey(const QDate &date)
{
    return twoDigits(date.month()) + twoDigits(date.day());
}

QString dailyWorkFile(const QString &studentFolder, const QDate &date, const QString &monogram)
{
    return textfile::withSlash(studentFolder) + dateKey(date) + monogram + QStringLiteral(".RTF");
}

QString studentFolderOf(const QString &dataFolder,
                        const QString &className,
                        const QString &studentName,
                        bool longFileNames)
{
    return textfile::withSlash(dataFolder) + QStringLiteral("DOLGOZAT/")
        + ClassFolderName(className) + QLatin1Char('/')
        + StudentFolderName(studentName, longFileNames) + QLatin1Char('/');
}

// `exists` is the only contact with the disk here, so the choice depends on nothing but the
// arguments. If today is 5 March and the last work is from 3 March, the keys tried are 0305, 0304
// and 0303.
DayChoice chooseStudentsDay(const QString &studentFolder,
                            const QString &monogram,
                            const QDate &today,
                            const std::function<bool(const QString &)> &exists)
{
    DayChoice choice;
    choice.todayPath = dailyWorkFile(studentFolder, today, monogram);
    choice.path = choice.todayPath;
    if (exists(choice.todayPath)) {
        choice.kind = DayChoice::Kind::Today;
        choice.date = today;
        return choice;
    }
    // Going back one day at a time makes the nearest earlier day win. addDays crosses month and
    // year ends: from 2 January, `back` = 2 gives 31 December, key 1231.
    for (int back = 1; back <= kLookBackDays; ++back) {
        const QDate day = today.addDays(-back);
        choice.path = dailyWorkFile(studentFolder, day, monogram);
        if (exists(choice.path)) {
            choice.kind = DayChoice::Kind::Earlier;
            choice.date = day;
            return choice;
        }
    }
    // Nothing found: `kind` is still None, `date` is invalid and `path` names the file of the
    // fourteenth day back.
    return choice;
}

QString notWorkedTodayMessage(const QString &studentName, const QString &todayPath)
{
    return QStringLiteral("\r\n") + studentName
        + QStringLiteral(" ma még valószínűleg nem dolgozott.") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Az alábbi fájl nem található:") + QStringLiteral("\r\n\r\n") + todayPath
        + QStringLiteral("\r\n");
}

QString lastWorkDateMessage(const QString &studentName, const QDate &date)
{
    return QStringLiteral("\r\n") + studentName + QStringLiteral(" legutóbbi munkájának dátuma: ")
        + twoDigits(date.month()) + QLatin1Char('.') + twoDigits(date.day())
        + QStringLiteral(".\r\n");
}

QString modifiedInWordMessage(const QString &path)
{
    return QStringLiteral("Az alábbi fájl LibreOffice-ban módosítva:\r\n\r\n") + path;
}

void openStudentsDay(const StudentDay &student,
                     const QDate &today,
                     StudentDayView &view,
                     EarlierDaySummary &earlier,
                     Dialogs &dialogs)
{
    const DayChoice choice =
        chooseStudentsDay(student.studentFolder, student.monogram, today, [](const QString &p) {
            return QFileInfo(p).isFile();
        });
    // Set before loading and for each kind, so with None the view gets the last path tried.
    view.setDailyWorkPath(choice.path);
    if (choice.kind == DayChoice::Kind::Today) {
        const bool marked = view.loadDailyWorkAndShowSummary(choice.path);
        view.setTodaysWorkEnabled(true);
        view.setWindowCaption(student.programTitle);
        if (!marked) {
            dialogs.message(
                MessageKind::Warning, MessageButtons::Ok, modifiedInWordMessage(choice.path));
        }
    } else {
        // Shows `todayPath`, because `path` has moved on to another day by now.
        dialogs.message(MessageKind::Information,
                        MessageButtons::Ok,
                        notWorkedTodayMessage(student.studentName, choice.todayPath));
        if (choice.kind == DayChoice::Kind::Earlier) {
            const bool marked = view.loadDailyWorkAndShowSummary(choice.path);
            view.setTodaysWorkEnabled(true);
            view.setWindowCaption(student.programTitle);
            dialogs.message(MessageKind::Warning,
                            MessageButtons::Ok,
                            lastWorkDateMessage(student.studentName, choice.date));
            // A missing mark only adds a warning; the file stays loaded.
            if (!marked) {
                dialogs.message(
                    MessageKind::Warning, MessageButtons::Ok, modifiedInWordMessage(choice.path));
            }
        } else {
            view.setTodaysWorkEnabled(false);
            view.clearEditor();
            view.setWindowCaption(student.programTitle);
            earlier.openEarlierDaySummary(student.studentFolder);
        }
    }
    // The three outcomes meet here, so the view hears this even when the editor was just cleared.
    view.showingTodaysWork();
}

} // namespace kx
