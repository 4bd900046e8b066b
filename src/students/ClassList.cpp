// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/ClassList.h"

#include <algorithm>

#include <QCollator>
#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QThread>

#include "platform/Cp1250Codec.h"
#include "platform/SafeFile.h"
#include "students/TextFiles.h"

namespace kx {

// Reads the class list file as lines, interprets those lines in two ways, and writes changed lists
// back. The editor's way is checkClassListLine, which sorts each line into a kind that lineWarning
// turns into a message. The login's way is looser: classListView drops blank lines and collects
// class names, and studentsOfClass then cuts one class block out of that view, sorts it and parses
// it. addStudentToClassList joins both ends by reading, calling withStudentAdded and writing while
// it holds a lock file. Nothing is cached between calls, so each read sees the file as it is on
// disk.
QString classListPath(const QString &dataFolder)
{
    return textfile::withSlash(dataFolder) + QStringLiteral("Nevsor.txt");
}

// loginClassList returns these lines without checking them, so they must keep at least one class
// line that classListView recognises.
QStringList defaultClassList()
{
    return {QStringLiteral("-9. a-"),
            QStringLiteral("Kovács Anna, KA"),
            QStringLiteral("Szabó Gergely, SG"),
            QString(),
            QStringLiteral("-9. b-"),
            QStringLiteral("Tóth Eszter, TE"),
            QStringLiteral("Varga Máté, VM"),
            QString()};
}

ClassListFile readClassList(const QString &path)
{
    ClassListFile file;
    const textfile::ReadResult read = textfile::readBounded(path, kClassListMaxBytes);
    file.exists = read.status != textfile::ReadStatus::Missing;
    // A missing file counts as readable with no lines, so a first addition can create it. Any
    // other failure leaves exists true, readable false and lines empty, which callers must not
    // mistake for an empty list.
    file.readable =
        read.status == textfile::ReadStatus::Ok || read.status == textfile::ReadStatus::Missing;
    if (read.status == textfile::ReadStatus::Ok) {
        file.lines = textfile::splitLines(fromCp1250(read.bytes));
    }
    return file;
}

bool writeClassList(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomically(path, textfile::joinLinesCrLf(lines), error);
}

bool ensureClassList(const QString &dataFolder, QString *error)
{
    const QString path = classListPath(dataFolder);
    // The test is for existence, not readability: a list that is there but cannot be read also
    // returns true and is not overwritten with the defaults.
    if (readClassList(path).exists) {
        return true;
    }
    return writeClassList(path, defaultClassList(), error);
}

LineCheck checkClassListLine(const QString &raw)
{
    LineCheck check;
    check.line = raw;
    // Just one trailing space is forgiven. A line of two spaces is thereby reduced to one and
    // still counts as Empty, while three spaces end up as StartsWithSpace.
    if (check.line.endsWith(QLatin1Char(' '))) {
        check.line.chop(1);
    }
    if (check.line.isEmpty() || check.line == QLatin1String(" ")) {
        check.kind = LineKind::Empty;
        return check;
    }
    const QString &line = check.line;
    if (line.startsWith(QLatin1Char('-')) && line.endsWith(QLatin1Char('-'))) {
        check.kind = LineKind::Class;
        // A lone "-" both starts and ends with the hyphen, so it gets here with size 1 and yields
        // an empty class name.
        check.className = line.size() >= 2 ? line.mid(1, line.size() - 2) : QString();
        return check;
    }
    if (line.startsWith(QLatin1Char(' '))) {
        check.kind = LineKind::StartsWithSpace;
        return check;
    }
    if (line.size() > 5) {
        const qsizetype comma = line.indexOf(QLatin1String(", "));
        // The monogram needs two characters after ", ". In "Anna, KA" the comma is at 4 and the
        // size is 8, so 8 - 6 = 2 passes; "Anna, K" leaves 1 and becomes NoMonogram. Lines of five
        // characters or fewer never get this far and are Short.
        if (comma < 0 || line.size() - (comma + 2) < 2) {
            check.kind = LineKind::NoMonogram;
            return check;
        }
        check.kind = LineKind::Student;
        check.studentName = line.left(comma);
        return check;
    }
    check.kind = LineKind::Short;
    return check;
}

QString lineWarning(const LineCheck &check)
{
    switch (check.kind) {
    case LineKind::StartsWithSpace:
        return QStringLiteral("Hibás, szóközzel kezdődő sor:\r\n") + check.line
            + QStringLiteral("\r\n");
    case LineKind::NoMonogram:
        return QStringLiteral("Hibás sor, nem tartalmaz monogramot:\r\n") + check.line
            + QStringLiteral("\r\n");
    case LineKind::Short:
        return QStringLiteral("Hibás, rövid sor:\r\n") + check.line + QStringLiteral("\r\n");
    case LineKind::Empty:
    case LineKind::Class:
    case LineKind::Student:
        break;
    }
    return {};
}

ClassListView classListView(const QStringList &fileLines)
{
    ClassListView view;
    for (const QString &line : fileLines) {
        if (line.isEmpty() || line == QLatin1String(" ")) {
            continue;
        }
        // Blank lines were skipped before this test, so they do not use up the limit. Classes are
        // then gathered from the kept lines alone, and one beyond the limit is not offered.
        if (view.lines.size() >= kDialogMaxLines) {
            break;
        }
        view.lines << line;
    }
    for (const QString &line : std::as_const(view.lines)) {
        if (!line.startsWith(QLatin1Char('-'))) {
            continue;
        }
        if (view.classes.size() >= kDialogMaxClasses) {
            break;
        }
        QString name = line.mid(1);
        if (name.endsWith(QLatin1Char('-')) || name.endsWith(QLatin1Char(' '))) {
            name.chop(1);
        }
        view.classes << name;
    }
    return view;
}

namespace {

QCollator hungarianCollator()
{
    // The locale is fixed so that the order does not depend on the language settings of the
    // machine.
    QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

StudentEntry parseStudentLine(const QString &line)
{
    auto trimOneSpace = [](QString text) {
        if (text.startsWith(QLatin1Char(' '))) {
            text.remove(0, 1);
        }
        if (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        return text;
    };
    StudentEntry entry;
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) {
        entry.name = line;
        // Without a comma the whole line is the name, and its first three characters serve as the
        // monogram.
        entry.monogram = trimOneSpace(line).left(3);
        return entry;
    }
    entry.monogram = trimOneSpace(line.mid(comma + 1)).left(3);
    // Text from 20 characters past the comma onwards is joined to the name. For "Anna, KA" that
    // position is 24, beyond the end, where mid() gives an empty string, so the name is just
    // "Anna".
    entry.name = line.left(comma) + line.mid(comma + 20);
    return entry;
}

} // namespace

void sortNames(QStringList &names)
{
    const QCollator collator = hungarianCollator();
    // The stable sort keeps file order for names the collator treats as equal, such as two that
    // differ only in case.
    std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
}

QList<StudentEntry> studentsOfClass(const ClassListView &view, const QString &className)
{
    QList<StudentEntry> students;
    const QString marker = QLatin1Char('-') + className + QLatin1Char('-');
    qsizetype start = -1;
    for (qsizetype i = 0; i < view.lines.size(); ++i) {
        if (view.lines[i].contains(marker)) {
            start = i;
            break;
        }
    }
    if (start < 0) {
        return students;
    }
    QStringList block;
    for (qsizetype i = start + 1; i < view.lines.size(); ++i) {
        if (view.lines[i].contains(QLatin1Char('-'))) {
            break;
        }
        block << view.lines[i];
    }
    // Whole lines are sorted before they are parsed, so the text after the comma helps to order
    // students of the same name.
    sortNames(block);
    for (const QString &line : std::as_const(block)) {
        students << parseStudentLine(line);
    }
    return students;
}

QStringList withStudentAdded(const QStringList &lines,
                             const QString &className,
                             const QString &studentName,
                             const QString &monogram)
{
    const QString marker = QLatin1Char('-') + className + QLatin1Char('-');
    const QString studentLine = studentName + QStringLiteral(", ") + monogram;
    QStringList out = lines;
    qsizetype classLine = -1;
    // The position is looked up in the raw lines, not in a ClassListView: the view drops blank
    // lines, so its indexes would not fit the list being inserted into.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(marker)) {
            classLine = i;
            break;
        }
    }
    if (classLine < 0) {
        out << marker << studentLine << QString();
        return out;
    }
    // Another copy of the program may have added the same student a moment ago.
    const ClassListView view = classListView(lines);
    const QList<StudentEntry> known = studentsOfClass(view, className);
    // Only the name is compared. The same name with a different monogram counts as listed, and the
    // list is returned unchanged.
    const bool listed = std::any_of(
        known.cbegin(), known.cend(), [&](const StudentEntry &e) { return e.name == studentName; });
    if (!listed) {
        out.insert(classLine + 1, studentLine);
    }
    return out;
}

LoginClassList loginClassList(const ClassListFile &file)
{
    // A missing file is readable but has no classes, so it falls back to the defaults just as an
    // unreadable one does.
    if (file.readable && !classListView(file.lines).classes.isEmpty()) {
        return {file.lines, false};
    }
    return {defaultClassList(), true};
}

QString classListUnreadableMessage(const QString &path)
{
    return QStringLiteral(u"\r\nAz osztálynévsor nem olvasható:\r\n\r\n")
        + QDir::toNativeSeparators(path)
        + QStringLiteral(u"\r\n\r\nA fájl változatlanul megmarad a tanár számára; "
                         u"a belépéshez az alapértelmezett osztályok választhatók.");
}

namespace {

constexpr unsigned long kLockPollMs = 20;

} // namespace

QString fileAccessErrorMessage(const QString &path)
{
    return QStringLiteral("Fájl hozzáférési hiba:\r\n") + path;
}

std::optional<QString> addStudentToClassList(const QString &dataFolder,
                                             const QString &className,
                                             const QString &studentName,
                                             const QString &monogram,
                                             ClassListLockTimes times)
{
    const QString path = classListPath(dataFolder);
    QLockFile lock(path + QStringLiteral(".lock"));
    // A lock left by a crashed copy is taken over: at once when that copy ran on this
    // machine, after `stale` when it ran elsewhere.
    lock.setStaleLockTime(times.stale);
    // Short even polls rather than QLockFile's doubling back-off, so that a copy waiting
    // behind several others is not starved while they come and go.
    QDeadlineTimer deadline(times.wait);
    // tryLock(0) returns at once, so the loop does the waiting and blocks the calling thread for
    // up to times.wait. With the default times the 15 s wait outlasts the 10 s stale age, so a
    // lock abandoned on another machine can expire within one call. A permission error ends the
    // loop immediately because waiting would not cure it. The lock is released by the destructor
    // on every return path.
    while (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::PermissionError || deadline.hasExpired()) {
            return fileAccessErrorMessage(path);
        }
        QThread::msleep(kLockPollMs);
    }
    // The read must come after the lock is taken; lines read earlier could lack a student another
    // copy has just added, and the write below would drop that student.
    const ClassListFile file = readClassList(path);
    if (!file.readable) {
        // Rewriting a list we could not read would destroy it.
        return fileAccessErrorMessage(path);
    }
    const QStringList lines = withStudentAdded(file.lines, className, studentName, monogram);
    // Equal lists mean the student was already there, which counts as success and spares a write.
    if (lines == file.lines) {
        return std::nullopt;
    }
    if (!writeClassList(path, lines)) {
        return fileAccessErrorMessage(path);
    }
    return std::nullopt;
}

} // namespace kx
