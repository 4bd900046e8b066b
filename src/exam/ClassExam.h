// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/Printing.h"
#include "records/ExamSheet.h"

// A class's exam corrected in one sitting: the works found in the student folders of a class
// (or of any folder), the one proposed for each student, their correction against one
// etalon, the report filed beside each work and the exam sheet. Shared by the window and
// `kopirex-records exam`. Needs a QGuiApplication (the editor's line layout).
namespace kx {

struct CorrectionTables;

struct ExamSettings
{
    QString etalonPath;
    QString dataFolder; // holds Nevsor.txt and DOLGOZAT/
    QString className; // the class whose folders are searched; empty: `folder` instead
    QString folder; // any folder of student folders (or of works)
    // The line width the works are laid out at; 0: each as the window lays out a stored work
    // chosen for correction (every typed line whole when typed line by line, else at the
    // copying width).
    int wrapColumns = 0;
    double minutes = 0.0; // the copying time of the exam; 0: unknown
    // A work whose lines the line-preserving cutting cannot follow is graded by the word
    // alignment of the whole text; otherwise it gets a row that says so and no grade.
    bool withoutLineFollowing = true;
    QString programTitle = QStringLiteral("Kopirex"); // a work header starting so has no name
    bool pdfBesideWork = false; // file the report's PDF beside the work as well
    QString pdfFolder; // or put the PDFs here, named after the student
    Printing *printing = nullptr; // makes the PDFs; none: no PDF is made
    // Each graded work in a student's folder is added to that student's progress record
    // (once: a work corrected again is not added again).
    bool recordProgress = true;
};

struct ExamWork
{
    QString path;
    qint64 modifiedSeconds = 0;
    bool belongs = false;
    QString readError; // why the file could not be read; empty when it was
    std::string text; // code page 1250 paragraphs, when read
};

struct ExamStudent
{
    QString name; // from the class list or the name line of a work header
    QString className;
    QString folder; // the student folder; empty when the student has none
    bool listed = false; // in the class list
    std::vector<ExamWork> works; // newest first
    int chosen = -1; // the work to correct; -1: none
};

struct ExamPlan
{
    QString error; // why nothing can be corrected (no etalon, no folder); empty when fine
    QString etalonPath;
    std::string etalonText; // code page 1250 paragraphs separated by CR LF
    QString searchedFolder;
    std::vector<ExamStudent> students;
};

// A student of a class and the folder of the student's works.
struct ClassStudentFolder
{
    QString name; // from the class list; empty for a folder of no listed student
    QString folder; // ends with "/"; empty when the student has none
    bool listed = false;
};

// The students of a class: the listed ones in the class list's order, each with the first
// free folder its name gives (long, then short folder name), then the other folders of the
// class in name order. Folders are looked for in DOLGOZAT/<class folder>/ of `dataFolder`;
// links are not followed.
std::vector<ClassStudentFolder> classStudentFolders(const QString &dataFolder,
                                                    const QString &className);

// Reads the etalon and the class list, finds the student folders and their works, decides
// which works belong to the etalon and proposes one for each student.
ExamPlan planExam(const ExamSettings &settings);

struct ExamResult
{
    ExamRow row;
    QString reportPath; // the report filed beside the work; empty when none
    QString problem; // a report or PDF that could not be written
};

// Corrects the chosen work of `student` (or makes the row of a student without one) and
// files its report beside the work.
ExamResult correctExamStudent(const ExamPlan &plan,
                              const ExamStudent &student,
                              const ExamSettings &settings,
                              CorrectionTables &tables);

// The name of a report or PDF of `work`: the work's own name with a suffix of its own.
QString examReportPath(const QString &workPath, bool pdf);

// Writes the table as XLSX and/or CSV (an empty path skips that file); each file goes to a
// temporary file in its folder and is renamed into place. Returns the problems, one per file.
QStringList
writeExamTables(const SpreadsheetTable &table, const QString &xlsxPath, const QString &csvPath);

// The folder the program would use as its data folder: KOPIREX_DATA when set, else the first
// of the program's folder, the per-user data folder and the temporary folder that holds a
// class list or a DOLGOZAT folder.
QString defaultDataFolder(const QString &programFolder);

} // namespace kx
