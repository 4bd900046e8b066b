// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>

namespace kx {

class Dialogs;

// Month and day, two digits each: 15 March gives "0315".
QString dateKey(const QDate &date);
// student folder + MMDD + monogram + ".RTF"
QString dailyWorkFile(const QString &studentFolder, const QDate &date, const QString &monogram);
// data folder + "DOLGOZAT/" + class folder + "/" + student folder + "/"
QString studentFolderOf(const QString &dataFolder,
                        const QString &className,
                        const QString &studentName,
                        bool longFileNames);

inline constexpr int kLookBackDays = 14;

// Which daily work file opens a student's day: today's, else the latest of the 14 days
// before, else none (the earlier-day summary takes over).
struct DayChoice
{
    enum class Kind {
        Today,
        Earlier,
        None
    };

    Kind kind = Kind::None;
    QString path; // the file found, or the last one tried
    QDate date; // of the file found
    QString todayPath;
};

DayChoice chooseStudentsDay(const QString &studentFolder,
                            const QString &monogram,
                            const QDate &today,
                            const std::function<bool(const QString &)> &exists);

// The messages of opening a day.
QString notWorkedTodayMessage(const QString &studentName, const QString &todayPath);
QString lastWorkDateMessage(const QString &studentName, const QDate &date);
// The file lacks the program's work-file mark: it was changed in the word processor.
QString modifiedInWordMessage(const QString &path);

// The earlier-day summary, which the records implement.
class EarlierDaySummary
{
public:
    virtual ~EarlierDaySummary() = default;
    // Opens the earlier-day summary with its file picker starting in `studentFolder`.
    virtual void openEarlierDaySummary(const QString &studentFolder) = 0;
};

// What opening a day does to the main window; the shell implements it.
class StudentDayView
{
public:
    virtual ~StudentDayView() = default;
    // Both the daily work file path and the work path name `path`.
    virtual void setDailyWorkPath(const QString &path) = 0;
    // Loads `path` into the daily work view and shows its daily summary; returns whether the
    // file carries the program's work-file mark.
    virtual bool loadDailyWorkAndShowSummary(const QString &path) = 0;
    virtual void setTodaysWorkEnabled(bool enabled) = 0;
    virtual void clearEditor() = 0; // empty, not modified
    virtual void setWindowCaption(const QString &caption) = 0;
    virtual void showingTodaysWork() = 0; // the editor holds the summary of today's work
};

struct StudentDay
{
    QString studentFolder;
    QString studentName;
    QString monogram;
    QString programTitle;
};

// Opens the chosen student's day (student picker and classmate menu). `today` is injected.
void openStudentsDay(const StudentDay &student,
                     const QDate &today,
                     StudentDayView &view,
                     EarlierDaySummary &earlier,
                     Dialogs &dialogs);

} // namespace kx
