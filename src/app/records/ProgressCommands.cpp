// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/ProgressCommands.h"

#include <algorithm>
#include <memory>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/selection/EtalonSelection.h"
#include "app/shell/TMainForm.h"
#include "keyboard/TBtnForm.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/SafeFile.h"
#include "records/ProgressRecord.h"
#include "students/ClassList.h"
#include "students/StudentsDay.h"

namespace kx {
namespace {

// Turns the progress records kept in students' folders into views that other windows can draw:
// chart points for one student, daily bands for a class, and weak-key figures for the on-screen
// keyboard. The record library holds its text as CP1250 std::string, so words, names and messages
// are converted to QString on the way into a view. The free functions only reshape data already
// read, while the ProgressCommands methods find the folders, read the files and hand the result or
// a callback to a window. Records are read again at each request and nothing is cached. The
// practice text takes the opposite way, from the records to a new file that is then opened as the
// etalon.
QString fromCp(const std::string &text)
{
    return fromCp1250(std::string_view(text));
}

// Paths go through the platform's own file name encoding, not through CP1250 like the record
// texts. Mixing the two would break folders with accented names wherever the encodings differ.
std::string pathOf(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// The charts and the keyboard need no words of the copied texts; only the practice text does.
ProgressData readFigures(const QString &folder)
{
    return readProgress(progressFilePath(pathOf(folder)), ProgressReadOptions {.textWords = false});
}

// Takes both forms found in the data: a full date and time, or a bare date as in a folded day.
// "2026-03-05 09:30:00" keeps its time, while "2026-03-05" fails the first format and becomes noon
// of that day. Text that fits neither gives an invalid QDateTime.
QDateTime recordTime(const std::string &dateTime)
{
    QDateTime when = QDateTime::fromString(fromCp(dateTime), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) {
        when =
            QDateTime(QDate::fromString(fromCp(dateTime.substr(0, 10)), Qt::ISODate), QTime(12, 0));
    }
    return when;
}

const QString kWholeClass = QStringLiteral(u"az egész osztály");

} // namespace

ProgressView studentProgressView(const ProgressData &data, const QString &subject)
{
    ProgressView view;
    view.subject = subject;
    if (!data.message.empty()) {
        view.problems << fromCp(data.message);
    }
    // Folded days and single works end up in one list, so the room for both is reserved at once.
    view.points.reserve(data.foldedDays.size() + data.records.size());
    for (const ProgressDay &day : data.foldedDays) {
        ProgressPoint point;
        point.when = recordTime(day.date);
        point.etalon = QStringLiteral(u"%1 munka összesítve").arg(day.works);
        point.keystrokes = day.keystrokes;
        point.errors = day.errors;
        // The slots of values are fixed: 0 is keystrokes per minute, 1 errors per thousand
        // keystrokes, 2 net keystrokes. The charts index them by measure, so the order must stay.
        // Only the timed keystrokes count towards speed: 1800 of them in 600 seconds give 180.
        point.values[0] =
            day.typingSeconds > 0 ? day.timedKeystrokes * 60.0 / day.typingSeconds : 0.0;
        // Six errors in 2400 keystrokes give 2.5. A day without keystrokes gives 0 instead of
        // dividing by zero.
        point.values[1] = day.keystrokes > 0 ? day.errors * 1000.0 / day.keystrokes : 0.0;
        // The net of a folded day is a sum, so it is averaged to stay comparable with the single
        // works. The cast keeps the fraction: 905 over 2 works is 452.5.
        point.values[2] = day.works > 0 ? static_cast<double>(day.net) / day.works : 0.0;
        view.points.push_back(point);
    }
    for (const CorrectionRecord &record : data.records) {
        ProgressPoint point;
        point.when = recordTime(record.dateTime);
        point.etalon = fromCp(record.etalonName);
        if (!record.work.empty()) {
            // The stored work's file name, without the time that tells it apart.
            const std::string &work = record.work;
            // Cuts at the last '@', so "lecke@0930" shows as "lecke". Without an '@', rfind
            // returns npos and substr keeps the whole name.
            point.etalon += QStringLiteral(u" – ") + fromCp(work.substr(0, work.rfind('@')));
        }
        point.keystrokes = record.keystrokes;
        point.errors = record.errors;
        // An ungraded work leaves the text empty, and progressPointText then drops the grade line
        // altogether.
        if (record.grade > 0) {
            point.grade = QStringLiteral(u"Osztályzat: %1").arg(record.grade);
        }
        point.values[0] = record.perMinute;
        point.values[1] = record.hasPerMille ? record.perMille : 0.0;
        point.values[2] = record.net;
        view.points.push_back(point);
    }
    // The form relies on ascending times: it takes the first and last point as the ends of the
    // axis and searches the points by bisection. Being stable, the sort keeps points of equal time
    // in the order they were added, folded days first.
    std::stable_sort(
        view.points.begin(), view.points.end(), [](const ProgressPoint &a, const ProgressPoint &b) {
            return a.when < b.when;
        });
    return view;
}

// Keeps the days in the order of figures.days without sorting them. That order has to be
// ascending, because the form takes the first and last band as the ends of its axis.
ProgressView classProgressView(const ClassFigures &figures, const QString &subject)
{
    ProgressView view;
    view.subject = subject;
    for (const std::string &message : figures.messages) {
        view.problems << fromCp(message);
    }
    for (const ClassDayFigures &day : figures.days) {
        ProgressDayBand band;
        band.day = QDate::fromString(fromCp(day.date), Qt::ISODate);
        // A day whose date can't be read has no place on the time axis, so it is left out and the
        // other days are still shown.
        if (!band.day.isValid()) {
            continue;
        }
        band.students = day.students;
        band.works = day.students;
        // The order here decides which chart each spread lands in. It must match the slots filled
        // in studentProgressView.
        const Spread *spreads[] = {&day.keystrokesPerMinute, &day.perMille, &day.net};
        for (std::size_t m = 0; m < std::size(spreads); ++m) {
            band.median[m] = spreads[m]->median;
            band.low[m] = spreads[m]->lower;
            band.high[m] = spreads[m]->upper;
        }
        view.days.push_back(band);
    }
    return view;
}

WeakKeysView weakKeysView(const ProgressFigures &figures, const QString &subject)
{
    WeakKeysView view;
    view.subject = subject;
    for (const KeyFigures &key : figures.keys) {
        const QString name = fromCp(key.key);
        if (name == QLatin1String("Shift")) {
            // Both Shift keys of the picture show the figures of Shift.
            view.keys.push_back({QStringLiteral("bal Shift"), key.due, key.wrong});
            view.keys.push_back({QStringLiteral("jobb Shift"), key.due, key.wrong});
        } else {
            view.keys.push_back({name, key.due, key.wrong});
        }
    }
    for (const ConfusionFigures &confusion : figures.confusions) {
        view.confusions << fromCp(confusionText(confusion));
    }
    for (const WordFigures &word : figures.words) {
        // Both texts go into a single arg call, which fills the places in one pass. A word that
        // itself contains "%2" is therefore left as it is.
        view.words << QStringLiteral("%1: %2").arg(fromCp(word.word),
                                                   fromCp(timesText(word.count)));
    }
    view.emptyText = QStringLiteral(u"Még nincs javított munka.");
    return view;
}

// The form is the QObject parent and deletes this object, while state is held by reference and has
// to outlive it. Passing this as the context of both connections ends them when the object goes.
ProgressCommands::ProgressCommands(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    connect(m_form.action(Act::Progress), &QAction::triggered, this, [this] { showProgress(); });
    connect(m_form.action(Act::PracticeText), &QAction::triggered, this, [this] {
        makePracticeText();
    });
}

QStringList ProgressCommands::classes() const
{
    return classListView(readClassList(classListPath(m_state.folders.dataFolder)).lines).classes;
}

// The order of the names matters: showProgress finds a student by position in this list, so the
// combo box and the lookup must both get their names from here.
QStringList ProgressCommands::studentsOf(const QString &className) const
{
    QStringList names;
    const ClassListView view =
        classListView(readClassList(classListPath(m_state.folders.dataFolder)).lines);
    for (const StudentEntry &entry : studentsOfClass(view, className)) {
        names << entry.name;
    }
    return names;
}

QString ProgressCommands::folderOf(const QString &className, const QString &studentName) const
{
    return studentFolderOf(
        m_state.folders.dataFolder, className, studentName, m_state.preferences.longFileNames);
}

// A folder that is set but no longer exists counts as no student, so callers need to test only for
// an empty string.
QString ProgressCommands::currentStudentFolder() const
{
    if (m_state.folders.studentFolder.isEmpty()
        || !QFileInfo(m_state.folders.studentFolder).isDir()) {
        return {};
    }
    return m_state.folders.studentFolder;
}

ProgressView ProgressCommands::studentView(const QString &folder, const QString &subject) const
{
    return studentProgressView(readFigures(folder), subject);
}

// Reads the record file of every student in the class, one after another, so the cost grows with
// the class and is paid again at each call.
ClassFigures ProgressCommands::classFiguresOf(const QString &className) const
{
    std::vector<StudentProgress> students;
    for (const QString &name : studentsOf(className)) {
        StudentProgress student;
        student.name = toCp1250(name);
        student.folder = pathOf(folderOf(className, name));
        student.data = readFigures(folderOf(className, name));
        students.push_back(std::move(student));
    }
    return classFigures(students);
}

ProgressView ProgressCommands::classView(const QString &className) const
{
    return classProgressView(classFiguresOf(className),
                             className + QStringLiteral(u" – ") + kWholeClass);
}

void ProgressCommands::showProgress()
{
    // The window lives on the stack until execDialog returns, so the callbacks set on it can
    // capture this without outliving the command.
    ProgressForm window(*m_state.dialogs, &m_form);
    window.printing = printing != nullptr ? printing : modulePrinting();
    window.exportFolder = m_state.folders.dataFolder;
    if (m_state.session.teacherMode) {
        window.studentsOf = [this](const QString &className) {
            return studentsOf(className);
        };
        // A negative index stands for the whole class, others count from 0 in studentsOf. The list
        // is read again here, and value gives an empty name if the index no longer fits.
        window.viewOf = [this](const QString &className, int student) {
            if (student < 0) {
                return classView(className);
            }
            const QString name = studentsOf(className).value(student);
            return studentView(folderOf(className, name), name);
        };
        QStringList offered = classes();
        // The class of the student chosen last comes first.
        if (const qsizetype at = offered.indexOf(m_state.session.className); at > 0) {
            offered.move(at, 0);
        }
        // Must come after both callbacks are set, because setClasses picks the first class at once
        // and calls them to fill the window.
        window.setClasses(offered);
    } else {
        const QString folder = currentStudentFolder();
        // Without a folder the view carries just the name, which makes the window show its message
        // page instead of charts.
        window.showView(folder.isEmpty() ? ProgressView {m_state.session.studentName, {}, {}, {}}
                                         : studentView(folder, m_state.session.studentName));
    }
    m_form.execDialog(window);
}

// Computes no figures itself: it gives the keyboard a list of subjects and a callback that reads
// the records when one is picked. A student gets a single subject, so the index passed to that
// callback is ignored.
void ProgressCommands::offerWeakKeys(TBtnForm &keyboard)
{
    if (!m_state.session.teacherMode) {
        const QString folder = currentStudentFolder();
        keyboard.weakKeySubjects = {m_state.session.studentName};
        keyboard.weakKeysOf = [this, folder](int) {
            const ProgressData data = folder.isEmpty() ? ProgressData {} : readFigures(folder);
            return weakKeysView(progressFigures(data), m_state.session.studentName);
        };
        return;
    }

    // Every class as a whole, then its students.
    struct Subject
    {
        QString className;
        QString student; // empty: the whole class
    };

    // The vector is shared because the callback uses it long after this method has returned. Its
    // entries must run parallel to weakKeySubjects, since one index serves both: with two students
    // in the first class, 0 is that class, 1 and 2 its students, and 3 the next class.
    auto subjects = std::make_shared<std::vector<Subject>>();
    QStringList offered = classes();
    if (const qsizetype at = offered.indexOf(m_state.session.className); at > 0) {
        offered.move(at, 0);
    }
    keyboard.weakKeySubjects.clear();
    for (const QString &className : offered) {
        subjects->push_back({className, {}});
        keyboard.weakKeySubjects << className + QStringLiteral(u" – ") + kWholeClass;
        for (const QString &name : studentsOf(className)) {
            subjects->push_back({className, name});
            keyboard.weakKeySubjects << className + QStringLiteral(": ") + name;
        }
    }
    keyboard.weakKeysOf = [this, subjects, names = keyboard.weakKeySubjects](int index) {
        // An index outside the list gives an empty view rather than reading past the vector.
        if (index < 0 || static_cast<std::size_t>(index) >= subjects->size()) {
            return weakKeysView({}, QString());
        }
        const Subject &subject = (*subjects)[static_cast<std::size_t>(index)];
        if (subject.student.isEmpty()) {
            return weakKeysView(classFiguresOf(subject.className).total, names.value(index));
        }
        const ProgressData data = readFigures(folderOf(subject.className, subject.student));
        return weakKeysView(progressFigures(data), names.value(index));
    };
}

// Each step that can fail shows its own message and returns an empty string. The etalon is
// replaced only once the file has been written.
QString ProgressCommands::makePracticeText()
{
    const QString folder = currentStudentFolder();
    if (folder.isEmpty()) {
        m_state.dialogs->message(MessageKind::Warning,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA gyakorló szöveghez be kell jelentkeznie "
                                                u"egy tanulónak.\r\n"));
        return {};
    }
    // Read with the default options and not through readFigures, which leaves out the words this
    // text is built from.
    const ProgressData data = readProgress(progressFilePath(pathOf(folder)));
    PracticeOptions options;
    // Each day's text is another mix of the same words.
    options.seed = static_cast<std::uint32_t>(m_state.clock->now().date().toJulianDay());
    const std::string text = practiceText(data, options);
    if (text.empty()) {
        m_state.dialogs->message(MessageKind::Information,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nMég nincs elég javított munka, amelyből "
                                                u"gyakorló szöveg készülhetne.\r\n"));
        return {};
    }
    // The folder is joined without a separator, so it has to end with one. The name holds only the
    // date, so a second run on the same day writes to the same file.
    const QString path = folder + QStringLiteral("GYAKORLO_")
        + m_state.clock->now().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".TXT");
    QString error;
    if (!writeFileAtomically(path, QByteArray::fromStdString(text), &error)) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA mentés nem sikerült:\r\n\r\n")
                                     + QDir::toNativeSeparators(path) + QStringLiteral("\r\n")
                                     + error);
        return {};
    }
    // Opened as a chosen etalon; the etalon picker still starts where it did.
    EtalonSelection &etalons = m_form.etalonSelection();
    // Has to be saved before openEtalon, which may change it to the student's folder.
    const QString pickerFolder = etalons.lastEtalonFolder;
    etalons.openEtalon(path);
    etalons.lastEtalonFolder = pickerFolder;
    return path;
}

} // namespace kx
