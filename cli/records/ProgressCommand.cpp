// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressCommand.h"

#include <cstdio>
#include <filesystem>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "../Json.h"
#include "core/Cp1250.h"
#include "exam/ClassExam.h"
#include "platform/Cp1250Codec.h"
#include "records/ProgressFigures.h"
#include "records/ProgressRecord.h"

namespace kx::cli {

// Prints progress figures for one student's folder or for a whole class, as aligned text or as one
// line of JSON. The arguments are parsed first, and a bad one ends the run with status 2 before
// any progress file is read. Each of the two paths reads records, has the figures computed from
// them and writes the days itself, then shares the rendering of keys, confusions and words. Names,
// words and messages held in code page 1250 become UTF-8 only on output. Skipped input is reported
// on err and turns the status to 1, but the figures are printed all the same.
const char *const kProgressUsage =
    "       kopirex-records progress --student TANULÓMAPPA [--json]\n"
    "       kopirex-records progress --class \"10. b\" [--data MAPPA] [--json]\n";

namespace {

// After parseProgress exactly one of student and className is non-empty, and data is set only
// together with className. Empty stands for "not given" in all three strings.
struct ProgressArguments
{
    std::string student;
    std::string className; // UTF-8
    // When empty, wholeClass falls back to the default data folder, found from the program's own
    // directory.
    std::string data;
    bool json = false;
};

// Thrown by parseProgress and caught in runProgress, which adds the usage text and returns 2. The
// message is already UTF-8 and is written without conversion.
struct ProgressBadInput
{
    std::string message;
};

// Walks the words once, then checks the combination, so the options may come in any order.
// {"--class", "10. b", "--json"} gives className "10. b" and json true; of a repeated option the
// last value stays.
ProgressArguments parseProgress(const std::vector<std::string> &args)
{
    ProgressArguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--json") {
            a.json = true;
            continue;
        }
        if (arg != "--student" && arg != "--class" && arg != "--data") {
            throw ProgressBadInput {"ismeretlen kapcsoló: '" + arg + "'"};
        }
        // An empty value is refused too, because the checks below could not tell it from an option
        // that was left out.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            throw ProgressBadInput {"a(z) " + arg + " után érték kell"};
        }
        // Stepping i here keeps the value from being read as an option in the next round.
        const std::string &value = args[++i];
        (arg == "--student" ? a.student : arg == "--class" ? a.className : a.data) = value;
    }
    // The two are equally empty when both are missing or both are given, so one comparison refuses
    // both cases.
    if (a.student.empty() == a.className.empty()) {
        throw ProgressBadInput {"a --student és a --class közül pontosan egy kell"};
    }
    if (!a.data.empty() && a.className.empty()) {
        throw ProgressBadInput {"a --data csak a --class mellett használható"};
    }
    return a;
}

std::string utf8(std::string_view text)
{
    return cp1250::toUtf8(text);
}

// A figure with a decimal comma for the text output, a full stop for JSON.
std::string decimal(double value, bool comma)
{
    // snprintf cuts what does not fit, so even the largest double, with over 300 digits, cannot
    // run past the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    if (comma) {
        for (char &c : out) {
            c = c == '.' ? ',' : c;
        }
    }
    return out;
}

// Fills with spaces up to the width, in front when `right` is set, otherwise behind. A text longer
// than the width comes back whole, so a long value shifts its row instead of losing characters.
std::string padded(const std::string &text, std::size_t width, bool right)
{
    // Widths are counted in characters: UTF-8 continuation bytes take no room.
    std::size_t length = 0;
    for (const char c : text) {
        // Continuation bytes have 10 as their top two bits. "é" is C3 A9: C3 masks to C0 and
        // counts, A9 masks to 80 and does not, so the length is 1.
        length += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    // The sizes are unsigned; without the comparison a text wider than the column would wrap round
    // to a huge fill.
    const std::string fill(length < width ? width - length : 0, ' ');
    return right ? fill + text : text + fill;
}

std::string keyName(const KeyFigures &key)
{
    return utf8(key.key);
}

// A zero `typed` means no character stands against the due one, and it is written as null rather
// than as a string holding a NUL.
std::string confusionJson(const ConfusionFigures &c)
{
    return "{\"due\":" + jsonString(utf8(std::string(1, c.due))) + ",\"typed\":"
        + (c.typed == 0 ? std::string("null") : jsonString(utf8(std::string(1, c.typed))))
        + ",\"count\":" + std::to_string(c.count)
        + ",\"text\":" + jsonString(utf8(confusionText(c))) + "}";
}

// Keys, confusions and words, as JSON members (without braces).
std::string detailsJson(const ProgressFigures &f)
{
    // In each list the comma goes before every element but the first, so an empty list still gives
    // a valid "[]". The missing braces let both callers splice the members in between their days
    // and their messages.
    std::string json = "\"keys\":[";
    for (std::size_t i = 0; i < f.keys.size(); ++i) {
        const KeyFigures &k = f.keys[i];
        json += std::string(i ? "," : "") + "{\"key\":" + jsonString(keyName(k))
            + ",\"due\":" + std::to_string(k.due) + ",\"wrong\":" + std::to_string(k.wrong)
            + ",\"rate\":" + decimal(k.rate, false) + "}";
    }
    json += "],\"confusions\":[";
    for (std::size_t i = 0; i < f.confusions.size(); ++i) {
        json += std::string(i ? "," : "") + confusionJson(f.confusions[i]);
    }
    json += "],\"words\":[";
    for (std::size_t i = 0; i < f.words.size(); ++i) {
        json += std::string(i ? "," : "") + "{\"word\":" + jsonString(utf8(f.words[i].word))
            + ",\"count\":" + std::to_string(f.words[i].count) + "}";
    }
    return json + "]";
}

// Columns are set with padded rather than std::setw, which would count the bytes of accented
// letters and break the alignment.
void detailsText(const ProgressFigures &f, std::ostream &out)
{
    out << "Billentyűk (hiba 100 leütésre):\n"
        << "  billentyű  esedékes   hibás  arány\n";
    for (const KeyFigures &k : f.keys) {
        out << "  " << padded(keyName(k), 9, false) << padded(std::to_string(k.due), 10, true)
            << padded(std::to_string(k.wrong), 8, true) << padded(decimal(k.rate, true), 7, true)
            << '\n';
    }
    out << "Leggyakoribb tévesztések:\n";
    for (const ConfusionFigures &c : f.confusions) {
        out << "  " << utf8(confusionText(c)) << '\n';
    }
    out << "Leggyakrabban elgépelt szavak:\n";
    for (const WordFigures &w : f.words) {
        out << "  " << utf8(w.word) << ": " << w.count << '\n';
    }
}

std::string spreadJson(const Spread &s)
{
    return "{\"median\":" + decimal(s.median, false) + ",\"lower\":" + decimal(s.lower, false)
        + ",\"upper\":" + decimal(s.upper, false) + ",\"min\":" + decimal(s.min, false)
        + ",\"max\":" + decimal(s.max, false) + "}";
}

// Shows three of the five figures; minimum and maximum appear only in the JSON. Median 120 with
// quartiles 100 and 140 gives "120,00 (100,00–140,00)".
std::string spreadText(const Spread &s)
{
    return decimal(s.median, true) + " (" + decimal(s.lower, true) + "–" + decimal(s.upper, true)
        + ")";
}

// A message from the reader does not stop the command: it goes to err, the figures are made from
// whatever was read, and only the exit status tells the difference.
int student(const ProgressArguments &a, std::ostream &out, std::ostream &err)
{
    const std::string path = progressFilePath(a.student);
    const ProgressData data = readProgress(path);
    const bool skipped = !data.message.empty();
    if (skipped) {
        err << "kopirex-records: " << path << ": " << utf8(data.message) << '\n';
    }
    const ProgressFigures f = progressFigures(data);
    if (a.json) {
        std::string json = "{\"student\":" + jsonString(a.student)
            + ",\"works\":" + std::to_string(f.works) + ",\"days\":[";
        for (std::size_t i = 0; i < f.days.size(); ++i) {
            const DayFigures &d = f.days[i];
            json += std::string(i ? "," : "") + "{\"date\":" + jsonString(d.date) + ",\"works\":"
                + std::to_string(d.works) + ",\"keystrokes\":" + std::to_string(d.keystrokes)
                + ",\"errors\":" + std::to_string(d.errors) + ",\"keystrokes_per_minute\":"
                + decimal(d.keystrokesPerMinute, false) + ",\"per_mille\":"
                + decimal(d.perMille, false) + ",\"net\":" + decimal(d.net, false) + "}";
        }
        // The message is present in every answer, as an empty string when nothing was skipped, so
        // a consumer need not test for the member.
        json += "]," + detailsJson(f) + ",\"message\":" + jsonString(utf8(data.message)) + "}";
        out << json << '\n';
        return skipped ? 1 : 0;
    }
    out << "Tanuló: " << a.student << " (" << f.works << " munka)\n";
    // The headings below are still printed, with no rows under them if the lists are empty.
    if (f.works == 0) {
        out << "Még nincs javított munka.\n";
    }
    out << "Napok:\n"
        << "  dátum       munka  leütés/perc  hiba‰   nettó\n";
    for (const DayFigures &d : f.days) {
        out << "  " << d.date << padded(std::to_string(d.works), 7, true)
            << padded(decimal(d.keystrokesPerMinute, true), 13, true)
            << padded(decimal(d.perMille, true), 7, true) << padded(decimal(d.net, true), 8, true)
            << '\n';
    }
    detailsText(f, out);
    return skipped ? 1 : 0;
}

// Needs a QCoreApplication to exist when no data folder is given, since applicationDirPath depends
// on it; runProgress sees to that before the call.
int wholeClass(const ProgressArguments &a, std::ostream &out, std::ostream &err)
{
    const QString className = QString::fromUtf8(a.className.c_str());
    // A given folder is made absolute and cleaned. It is decoded with the local 8-bit encoding, as
    // a path, while the class name above is taken as UTF-8.
    const QString dataFolder = a.data.empty()
        ? defaultDataFolder(QCoreApplication::applicationDirPath())
        : QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(a.data.c_str())).absoluteFilePath());
    std::vector<StudentProgress> students;
    for (const ClassStudentFolder &found : classStudentFolders(dataFolder, className)) {
        StudentProgress student;
        // Without a name the last part of the folder's path stands in, so the student can still be
        // told apart in messages.
        student.name = toCp1250(found.name.isEmpty() ? QDir(found.folder).dirName() : found.name);
        student.folder = found.folder.toLocal8Bit().toStdString();
        // A student without a folder keeps empty data but is still handed to classFigures with the
        // others.
        if (!found.folder.isEmpty()) {
            student.data =
                readProgress(progressFilePath(student.folder), ProgressReadOptions {false});
        }
        students.push_back(std::move(student));
    }
    const ClassFigures f = classFigures(students);
    for (const std::string &message : f.messages) {
        err << "kopirex-records: " << utf8(message) << '\n';
    }
    const int status = f.messages.empty() ? 0 : 1;
    if (a.json) {
        std::string json = "{\"class\":" + jsonString(a.className)
            + ",\"students\":" + std::to_string(f.students)
            + ",\"works\":" + std::to_string(f.total.works) + ",\"days\":[";
        for (std::size_t i = 0; i < f.days.size(); ++i) {
            const ClassDayFigures &d = f.days[i];
            json += std::string(i ? "," : "") + "{\"date\":" + jsonString(d.date)
                + ",\"students\":" + std::to_string(d.students) + ",\"timed_students\":"
                + std::to_string(d.timedStudents) + ",\"keystrokes_per_minute\":"
                + spreadJson(d.keystrokesPerMinute) + ",\"per_mille\":" + spreadJson(d.perMille)
                + ",\"net\":" + spreadJson(d.net) + "}";
        }
        json += "]," + detailsJson(f.total) + ",\"messages\":[";
        for (std::size_t i = 0; i < f.messages.size(); ++i) {
            json += std::string(i ? "," : "") + jsonString(utf8(f.messages[i]));
        }
        out << json << "]}\n";
        return status;
    }
    out << "Osztály: " << a.className << " (" << f.students << " tanuló, " << f.total.works
        << " munka)\n"
        << "Napok (medián, zárójelben az alsó és a felső kvartilis):\n"
        << "  dátum       tanuló  leütés/perc              hiba‰                    nettó\n";
    // The example spread of 22 characters leaves three spaces in a column of 25. The last column
    // has nothing after it and is not padded.
    for (const ClassDayFigures &d : f.days) {
        out << "  " << d.date << padded(std::to_string(d.students), 8, true) << "  "
            << padded(spreadText(d.keystrokesPerMinute), 25, false)
            << padded(spreadText(d.perMille), 25, false) << spreadText(d.net) << '\n';
    }
    detailsText(f.total, out);
    return status;
}

} // namespace

int runProgress(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    // Declared outside the try block because the parsed values are used after it; the handler
    // covers only the parsing.
    ProgressArguments a;
    try {
        a = parseProgress(args);
    } catch (const ProgressBadInput &bad) {
        err << "kopirex-records: " << bad.message << '\n' << kProgressUsage;
        return 2;
    }
    if (!a.student.empty()) {
        if (!std::filesystem::is_directory(a.student)) {
            err << "kopirex-records: a tanuló mappája nem található: " << a.student << '\n';
            return 2;
        }
        return student(a, out, err);
    }
    // The class list is read with Qt's text codecs; no window is shown.
    std::unique_ptr<QCoreApplication> app;
    // An application object that already exists is reused, as Qt allows only one. One made here
    // lives until wholeClass has returned.
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // both must outlast the constructor call; static storage ensures it.
        static int argc = 1;
        static char name[] = "kopirex-records";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return wholeClass(a, out, err);
}

} // namespace kx::cli
