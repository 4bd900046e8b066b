// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ClassExam.h"

#include <algorithm>
#include <set>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/EditorText.h"
#include "core/EtalonPreparation.h"
#include "core/WorkLines.h"
#include "correction/CorrectionTables.h"
#include "correction/Report.h"
#include "exam/FileCorrection.h"
#include "exam/InputFile.h"
#include "exam/ReportPdf.h"
#include "platform/Cp1250Codec.h"
#include "platform/SafeFile.h"
#include "platform/TextLayout.h"
#include "records/ProgressRecord.h"
#include "records/RecordBuilder.h"
#include "students/ClassList.h"
#include "students/FolderNames.h"

namespace kx {
namespace {

// Grades the works of a class or folder in two stages. planExam reads the etalon, lists the
// students with their works and sets in each student the index of the work to grade.
// correctExamStudent then takes one student of that plan and produces a table row, a saved report
// and, if asked for, a progress record and a PDF. Failures come back as text in the plan, the row
// or the result. writeExamTables saves a finished table, and defaultDataFolder finds where the
// class data lies.
std::string local8(const QString &path)
{
    return path.toLocal8Bit().toStdString();
}

// Packs the date into one number, year first, so that equal days compare equal and later days are
// larger. The 9th of March ends in 0309.
int dayOf(const QDateTime &when)
{
    const QDate date = when.date();
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// The works of one folder, newest first. Links are not followed: the folders are shared with
// the pupils.
std::vector<ExamWork> worksIn(const QString &folder, const std::string &etalon)
{
    std::vector<ExamWork> works;
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo &file : files) {
        if (!mayBeWorkFile(file.fileName().toStdString())) {
            continue;
        }
        ExamWork work;
        work.path = file.absoluteFilePath();
        work.modifiedSeconds = file.lastModified().toSecsSinceEpoch();
        const InputFile read = readInputFile(local8(work.path), "DOLGOZAT");
        // A file that cannot be read stays in the list with its error, so that it can be reported
        // instead of vanishing. It is not compared with the etalon.
        if (read.error.empty()) {
            work.text = read.text;
            work.belongs = belongsToEtalon(work.text, etalon);
        } else {
            work.readError = QString::fromStdString(read.error);
        }
        works.push_back(std::move(work));
    }
    // The files arrive sorted by name, and a stable sort keeps that order for works with the same
    // modification second.
    std::stable_sort(works.begin(), works.end(), [](const ExamWork &a, const ExamWork &b) {
        return a.modifiedSeconds > b.modifiedSeconds;
    });
    return works;
}

// The entries keep the order of student.works, because planExam uses the index that proposedWork
// picks from this list as an index into the works.
std::vector<FoundWork> foundWorks(const ExamStudent &student)
{
    std::vector<FoundWork> found;
    for (const ExamWork &work : student.works) {
        found.push_back({work.modifiedSeconds,
                         dayOf(QDateTime::fromSecsSinceEpoch(work.modifiedSeconds)),
                         work.belongs,
                         !work.readError.isEmpty()});
    }
    return found;
}

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

// Needs a valid student.chosen, which correctExamStudent has checked by then. A PDF folder takes
// precedence over a place beside the work, and an empty result means that no PDF is made. In the
// PDF folder the file is named after the student and class, or after the work when the student has
// no name, cut to 40 characters before the extension.
QString pdfPathFor(const ExamStudent &student, const ExamSettings &settings)
{
    if (!settings.pdfFolder.isEmpty()) {
        const QString work = QFileInfo(student.works[static_cast<std::size_t>(student.chosen)].path)
                                 .completeBaseName();
        QString name = student.name.isEmpty() ? work : student.name;
        if (!student.className.isEmpty()) {
            name += QStringLiteral(" ") + student.className;
        }
        return withSlash(settings.pdfFolder) + StudentFolderName(name, true).left(40)
            + QStringLiteral(".pdf");
    }
    if (settings.pdfBesideWork) {
        return examReportPath(student.works[static_cast<std::size_t>(student.chosen)].path, true);
    }
    return {};
}

} // namespace

// The suffix follows the work's full file name, extension included, so a.txt and a.doc get
// separate reports.
QString examReportPath(const QString &workPath, bool pdf)
{
    const std::string_view suffix = pdf ? kReportPdfSuffix : kReportSuffix;
    return workPath + QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
}

// Lists the students of the class list first, in the order studentsOfClass gives, then a nameless
// entry for each subfolder that none of them took. A listed student without a subfolder is kept
// with an empty folder, so that the absence shows in the results.
std::vector<ClassStudentFolder> classStudentFolders(const QString &dataFolder,
                                                    const QString &className)
{
    const QString classFolder = withSlash(dataFolder) + QStringLiteral("DOLGOZAT/")
        + ClassFolderName(className) + QLatin1Char('/');
    const QDir searched(classFolder);
    const QStringList subfolders = searched.exists()
        ? searched.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)
        : QStringList();
    std::set<QString> used;
    std::vector<ClassStudentFolder> students;
    const ClassListView view =
        classListView(readClassList(classListPath(withSlash(dataFolder))).lines);
    for (const StudentEntry &entry : studentsOfClass(view, className)) {
        ClassStudentFolder student;
        student.name = entry.name;
        student.listed = true;
        // The long form of the folder name is tried before the short one. A folder already in used
        // is passed over, so two students whose names shorten alike do not share one.
        for (const bool longNames : {true, false}) {
            const QString name = StudentFolderName(entry.name, longNames);
            if (subfolders.contains(name) && !used.contains(name)) {
                student.folder = classFolder + name + QLatin1Char('/');
                used.insert(name);
                break;
            }
        }
        students.push_back(std::move(student));
    }
    for (const QString &name : subfolders) {
        if (!used.contains(name)) {
            ClassStudentFolder student;
            student.folder = classFolder + name + QLatin1Char('/');
            students.push_back(std::move(student));
        }
    }
    return students;
}

namespace {

// The class of the class list whose folder (DOLGOZAT/<class folder>/ of the data folder)
// `folder` is; empty when it is no class's folder.
QString classOfFolder(const QString &dataFolder, const QString &folder)
{
    // Canonical paths make two spellings of one folder equal, with links and .. resolved. A folder
    // that does not exist gives an empty path; chosen is not empty past the next check, so a
    // missing class folder cannot match it.
    const QString chosen = QFileInfo(folder).canonicalFilePath();
    if (chosen.isEmpty() || dataFolder.isEmpty()) {
        return {};
    }
    const ClassListView view =
        classListView(readClassList(classListPath(withSlash(dataFolder))).lines);
    for (const QString &className : view.classes) {
        const QString classFolder =
            withSlash(dataFolder) + QStringLiteral("DOLGOZAT/") + ClassFolderName(className);
        if (QFileInfo(classFolder).canonicalFilePath() == chosen) {
            return className;
        }
    }
    return {};
}

} // namespace

// Trouble with the etalon or the folder ends the plan early with error set and no students.
// Otherwise the order matters: all works are read first, then one sitting day is found for the
// whole group, then each student's work is chosen, and only then are the students sorted, by names
// that may come from those works.
ExamPlan planExam(const ExamSettings &settings)
{
    ExamPlan plan;
    plan.etalonPath = settings.etalonPath;
    const InputFile etalon = readInputFile(local8(settings.etalonPath), "ETALON");
    if (!etalon.error.empty()) {
        plan.error =
            QStringLiteral(u"Az etalon nem olvasható: ") + QString::fromStdString(etalon.error);
        return plan;
    }
    if (!etalonHasBody(etalon.text)) {
        plan.error = QStringLiteral(u"Az etalonban nincs másolandó szöveg: ") + settings.etalonPath;
        return plan;
    }
    const std::vector<std::string> paragraphs = splitParagraphs(etalon.text);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        plan.etalonText += (i > 0 ? "\r\n" : "") + paragraphs[i];
    }

    // A class's own folder chosen as a folder is that class: its students are named from the
    // class list.
    const QString className = !settings.className.isEmpty()
        ? settings.className
        : classOfFolder(settings.dataFolder, settings.folder);
    const bool classMode = !className.isEmpty();
    plan.searchedFolder = classMode ? withSlash(settings.dataFolder) + QStringLiteral("DOLGOZAT/")
            + ClassFolderName(className) + QLatin1Char('/')
                                    : withSlash(settings.folder);
    const QDir searched(plan.searchedFolder);
    // Only a freely chosen folder has to exist. A class without a folder still yields its listed
    // students, who then have no works.
    if (!classMode && !searched.exists()) {
        plan.error = QStringLiteral(u"A mappa nem található: ") + plan.searchedFolder;
        return plan;
    }
    if (classMode) {
        for (ClassStudentFolder &found : classStudentFolders(settings.dataFolder, className)) {
            ExamStudent student;
            student.name = std::move(found.name);
            student.className = className;
            student.listed = found.listed;
            student.folder = std::move(found.folder);
            plan.students.push_back(std::move(student));
        }
    } else {
        for (const QString &name :
             searched.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            ExamStudent student;
            student.folder = plan.searchedFolder + name + QLatin1Char('/');
            plan.students.push_back(std::move(student));
        }
    }
    for (ExamStudent &student : plan.students) {
        if (!student.folder.isEmpty()) {
            student.works = worksIn(student.folder, plan.etalonText);
        }
    }
    if (!classMode) {
        // Works straight in the folder: each stands for a student of its own.
        for (ExamWork &work : worksIn(plan.searchedFolder, plan.etalonText)) {
            // The student's folder stays empty here, and recordWork takes that as a sign to write
            // no progress record: one in this place would mix several students.
            ExamStudent student;
            student.works.push_back(std::move(work));
            plan.students.push_back(std::move(student));
        }
    }

    // found[i] belongs to plan.students[i], so students must not be added, removed or reordered
    // until the loop that chooses the works is done.
    std::vector<std::vector<FoundWork>> found;
    for (const ExamStudent &student : plan.students) {
        found.push_back(foundWorks(student));
    }
    const int day = sittingDay(found);
    for (std::size_t i = 0; i < plan.students.size(); ++i) {
        ExamStudent &student = plan.students[i];
        if (const std::optional<std::size_t> chosen = proposedWork(found[i], day)) {
            student.chosen = static_cast<int>(*chosen);
        }
        // A listed student keeps the name from the class list. Others are named from the header of
        // the chosen work, and a class already known from the folder is not overwritten. Without a
        // chosen work the name stays empty.
        if (!student.listed && student.chosen >= 0) {
            const ExamWork &work = student.works[static_cast<std::size_t>(student.chosen)];
            const HeaderPerson person = headerPerson(work.text, toCp1250(settings.programTitle));
            student.name = fromCp1250(person.name);
            if (student.className.isEmpty()) {
                student.className = fromCp1250(person.className);
            }
        }
    }
    // Listed students come first and keep their class list order, as the partition is stable. The
    // rest are sorted by name in the order of the user's locale.
    const auto unlisted = std::stable_partition(
        plan.students.begin(), plan.students.end(), [](const ExamStudent &s) { return s.listed; });
    std::stable_sort(unlisted, plan.students.end(), [](const ExamStudent &a, const ExamStudent &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return plan;
}

namespace {

// Adds a graded work that lies in its student's folder to the student's progress record;
// returns why it could not be added (empty when it was, or when nothing was to be added).
QString recordWork(const ExamPlan &plan,
                   const ExamStudent &student,
                   const ExamWork &work,
                   const ExamSettings &settings,
                   const CorrectionTables &tables,
                   const CorrectionOutcome &outcome)
{
    // Records are for works that were graded and lie directly in the student's own folder. A work
    // elsewhere, or a student with no folder, is passed over without a message.
    if (!settings.recordProgress || student.folder.isEmpty() || outcome.stopped || outcome.notACopy
        || outcome.uncorrectable || QFileInfo(work.path).absoluteDir() != QDir(student.folder)) {
        return {};
    }
    RecordContext context;
    context.dateTime = recordDateTime(QDateTime::currentSecsSinceEpoch());
    context.etalonPath = toCp1250(plan.etalonPath);
    context.source = RecordSource::Batch;
    context.typingSeconds = std::max(0.0, settings.minutes) * 60.0;
    // File name and modification time together identify a work. Grading the same file again finds
    // its record and adds nothing, while a file saved anew has another time and counts as a new
    // work.
    context.work =
        toCp1250(QFileInfo(work.path).fileName()) + '@' + std::to_string(work.modifiedSeconds);
    const std::string path = progressFilePath(local8(student.folder));
    const ProgressData old = readProgress(path);
    if (hasWorkRecord(old, context.work)) {
        return {};
    }
    const AppendResult appended =
        appendProgressRecord(path, buildCorrectionRecord(tables, outcome, context));
    if (appended.ok) {
        return {};
    }
    return QStringLiteral(u"A fejlődési napló nem írható: ") + QString::fromLocal8Bit(path)
        + QStringLiteral(" (") + fromCp1250(appended.message) + QLatin1Char(')');
}

} // namespace

// The early returns still leave a filled row, so that the student is not lost from the table. Past
// them, trouble in saving the report, the record or the PDF is gathered in result.problem and does
// not change the row.
ExamResult correctExamStudent(const ExamPlan &plan,
                              const ExamStudent &student,
                              const ExamSettings &settings,
                              CorrectionTables &tables)
{
    ExamResult result;
    ExamRow &row = result.row;
    // Called late, just before a return or after examRowOf, because the assignment from examRowOf
    // replaces the whole row and would wipe names filled in earlier.
    const auto identify = [&row, &student] {
        row.studentName = student.name.toStdString();
        row.className = student.className.toStdString();
        if (student.chosen >= 0) {
            row.workFile = QFileInfo(student.works[static_cast<std::size_t>(student.chosen)].path)
                               .fileName()
                               .toStdString();
        }
    };
    if (student.chosen < 0 || student.chosen >= static_cast<int>(student.works.size())) {
        identify();
        row.state = ExamRowState::NoWork;
        row.reason = student.works.empty() ? std::string(kNoWorkReason)
                                           : "Nincs az etalonhoz tartozó dolgozat";
        // A student who copied another text: the row names the newest such work and why it
        // is not graded.
        const auto read = std::find_if(student.works.begin(),
                                       student.works.end(),
                                       [](const ExamWork &w) { return w.readError.isEmpty(); });
        if (read != student.works.end() && !read->belongs) {
            row.state = ExamRowState::NotGraded;
            row.workFile = QFileInfo(read->path).fileName().toStdString();
            row.reason = std::string(kNotACopyReason);
        }
        return result;
    }
    const ExamWork &work = student.works[static_cast<std::size_t>(student.chosen)];
    if (!work.readError.isEmpty()) {
        identify();
        row.state = ExamRowState::NotGraded;
        // The reader names the file; the row names it already.
        QString why = work.readError;
        // Keeps only what follows the quoted file name: ('a.txt'): hiba becomes hiba, as the mark
        // is 4 characters long. Without the colon, 2 characters are cut and the blanks trimmed. A
        // message with neither mark is kept whole.
        if (const qsizetype named = why.indexOf(QStringLiteral("'): ")); named > 0) {
            why = why.mid(named + 4);
        } else if (const qsizetype path = why.indexOf(QStringLiteral("')")); path > 0) {
            why = why.mid(path + 2).trimmed();
        }
        row.reason = "A dolgozat nem olvasható: " + why.toStdString();
        return result;
    }

    // Without a width asked for, the work's lines are the ones the window lays out for a stored
    // work chosen for correction, from its paragraphs alone: every typed line whole when it was
    // typed line by line, else at the copying width. One fixed width would split a longer typed
    // line in two and cost errors the window does not count.
    const StoredWorkLayout layout =
        layOutStoredWork(splitParagraphs(work.text), [](std::string_view paragraph, int columns) {
            return layoutParagraphCp1250(paragraph, columns);
        });
    const int wrap = settings.wrapColumns > 0 ? settings.wrapColumns : layout.columns;
    CorrectionRequest request = fileRequest(work.text, plan.etalonText, wrap);
    // Without a width asked for, whatever lines fileRequest put into the request are dropped for
    // the laid-out ones. The layout's two arrays run in parallel and give each line its paragraph
    // end flag.
    if (settings.wrapColumns <= 0) {
        request.work.clear();
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            request.work.push_back({layout.lines[i], layout.endsParagraph[i]});
        }
    }
    request.storedWork = true;
    request.correctionKeys = true;
    WorkNameInput name;
    name.typedWork = false;
    name.workPath = toCp1250(QDir::toNativeSeparators(work.path));
    name.dataRoot = toCp1250(QDir::toNativeSeparators(withSlash(settings.dataFolder)));
    request.workName = reportWorkName(name);
    request.etalonPath = toCp1250(QDir::toNativeSeparators(plan.etalonPath));
    request.workSavedAt = fileTimeText(local8(work.path));
    request.etalonSavedAt = fileTimeText(local8(plan.etalonPath));
    // Nobody is asked during a batch: a work whose lines cannot be followed is graded without
    // following them, or not at all.
    request.askWhenLost = [fallback = settings.withoutLineFollowing](std::string_view) {
        return fallback ? CuttingAnswer::WithoutLineFollowing : CuttingAnswer::Stop;
    };
    // Checked before correctTexts works on the shared tables, so a text beyond the limits is
    // refused with a reason and the tables stay as they were.
    if (const std::string problem = tableLimitProblem(request, splitParagraphs(plan.etalonText));
        !problem.empty()) {
        identify();
        row.state = ExamRowState::NotGraded;
        row.reason = "A dolgozat nem javítható: " + problem;
        return result;
    }
    // The tables now belong to this work, and recordWork reads them below. The next student can be
    // corrected with the same tables only after this call has returned.
    const CorrectionOutcome outcome = correctTexts(tables, request);
    // A work that is not followed, or not a copy of the etalon, gets its reason in the row.
    row = examRowOf(outcome, settings.minutes);
    row.code = workCode(work.text);
    identify();
    // A stopped correction has a row but no report, record or PDF. An uncorrectable work goes on,
    // and its report gets a closing line that says so.
    if (outcome.stopped) {
        return result;
    }
    std::string text = reportText(outcome);
    if (outcome.uncorrectable) {
        text += "\n          Javíthatatlan!\n";
    }
    const QString reportPath = examReportPath(work.path, false);
    QString error;
    // reportPath is set only after the write has succeeded, so a filled path means a written file.
    // If the write fails, the record and the PDF are still tried.
    if (writeFileAtomically(reportPath, QByteArray::fromStdString(text), &error)) {
        result.reportPath = reportPath;
    } else {
        result.problem = QStringLiteral(u"A javítás nem menthető: ") + reportPath
            + QStringLiteral(" (") + error + QLatin1Char(')');
    }
    if (const QString problem = recordWork(plan, student, work, settings, tables, outcome);
        !problem.isEmpty()) {
        result.problem += (result.problem.isEmpty() ? QString() : QStringLiteral("\n")) + problem;
    }
    if (const QString pdf = pdfPathFor(student, settings);
        !pdf.isEmpty() && settings.printing != nullptr) {
        const std::string heading = row.studentName
            + (row.className.empty() ? std::string() : ", " + row.className) + " \u2013 "
            + row.workFile;
        if (const std::string problem =
                writeReportPdf(*settings.printing, outcome, local8(pdf), heading);
            !problem.empty()) {
            result.problem += (result.problem.isEmpty() ? QString() : QStringLiteral("\n"))
                + QString::fromStdString(problem);
        }
    }
    return result;
}

// The two files are independent: a failure of the XLSX does not keep the CSV from being written.
// An empty path means that the file is not wanted, and an empty list that whatever was asked for
// has been saved.
QStringList
writeExamTables(const SpreadsheetTable &table, const QString &xlsxPath, const QString &csvPath)
{
    QStringList problems;
    QString error;
    if (!xlsxPath.isEmpty()) {
        std::string why;
        const std::optional<std::string> bytes = xlsxBytes(table, &why);
        if (!bytes) {
            problems << QStringLiteral(u"Az XLSX fájl nem készült el: ")
                    + QString::fromStdString(why);
        } else if (!writeFileAtomically(xlsxPath, QByteArray::fromStdString(*bytes), &error)) {
            problems << QStringLiteral(u"Nem írható: ") + xlsxPath + QStringLiteral(" (") + error
                    + QLatin1Char(')');
        }
    }
    if (!csvPath.isEmpty()
        && !writeFileAtomically(csvPath, QByteArray::fromStdString(csvBytes(table)), &error)) {
        problems << QStringLiteral(u"Nem írható: ") + csvPath + QStringLiteral(" (") + error
                + QLatin1Char(')');
    }
    return problems;
}

// Picks the data folder in a fixed order. KOPIREX_DATA wins even if its folder holds nothing yet.
// Then come the program folder, the per-user folder and the temporary one, and the first that has
// a class list or a DOLGOZAT folder is taken. If none has, the per-user folder is returned,
// existing or not.
QString defaultDataFolder(const QString &programFolder)
{
    const QString named = qEnvironmentVariable("KOPIREX_DATA");
    if (!named.isEmpty()) {
        return withSlash(named);
    }
    const QString home = QDir::homePath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty()) {
        dataHome = home + QStringLiteral("/.local/share");
    }
    const QString perUser = withSlash(dataHome) + QStringLiteral("Kopirex/");
    QString temp = qEnvironmentVariable("tmp");
    if (temp.isEmpty()) {
        temp = qEnvironmentVariable("TMPDIR");
    }
    QStringList candidates;
    // A program in a bin or sbin folder counts as installed, and its folder is no candidate: with
    // /usr/bin the search begins at the per-user folder.
    const bool installed = programFolder.endsWith(QStringLiteral("/bin"))
        || programFolder.endsWith(QStringLiteral("/sbin"));
    if (!programFolder.isEmpty() && !installed) {
        candidates << withSlash(programFolder);
    }
    candidates << perUser;
    if (!temp.isEmpty()) {
        candidates << withSlash(temp);
    }
    for (const QString &folder : candidates) {
        if (QFileInfo::exists(classListPath(folder))
            || QFileInfo(folder + QStringLiteral("DOLGOZAT")).isDir()) {
            return folder;
        }
    }
    return perUser;
}

} // namespace kx
