// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ResultsList.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/Cp1250.h"

namespace kx {
namespace {

std::string cut(std::string_view s, std::size_t n)
{
    return std::string(s.substr(0, std::min(n, s.size())));
}

// The whole text has to be a number: from_chars takes a leading minus but no plus or space, and
// the end check refuses leftovers, so "12x" and "12 " give nothing. A value too large for long
// long gives nothing as well.
std::optional<long long> wholeNumber(std::string_view s)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Drops only an extension of exactly three characters: "KA_1.rtf" gives "KA_1", while "KA_1.docx"
// stays whole because its fourth character from the end is not a dot.
std::string candidateName(std::string_view fileName)
{
    if (fileName.size() >= 4 && fileName[fileName.size() - 4] == '.') {
        fileName.remove_suffix(4);
    }
    return cut(fileName, 50);
}

ResultRecord proposeResult(std::string_view workFileName,
                           int gross,
                           int errors,
                           const std::optional<ResultRecord> &last)
{
    ResultRecord record;
    record.name = candidateName(workFileName);
    record.workplace = "-";
    record.birthYear = "-";
    // The workplace and birth year are carried over only when the last record has the same name,
    // compared after the 50-character cut; otherwise both stay "-".
    if (last && last->name == record.name) {
        record.workplace = last->workplace;
        record.birthYear = last->birthYear;
    }
    record.gross = std::to_string(gross);
    record.errors = std::to_string(errors);
    // Each error costs 100 keystrokes, so 1200 gross with 3 errors gives 900. The sum is done in
    // long long because 100 times an int can overflow an int.
    record.net = std::to_string(static_cast<long long>(gross) - 100LL * errors);
    return record;
}

ResultRecord limitFields(ResultRecord r)
{
    // A tab or a line break inside a field would split the line's columns.
    for (std::string *field : {&r.name, &r.workplace, &r.birthYear, &r.gross, &r.errors, &r.net}) {
        std::replace_if(
            field->begin(),
            field->end(),
            [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
            ' ');
    }
    r.name = cut(r.name, 50);
    r.workplace = cut(r.workplace, 50);
    r.birthYear = cut(r.birthYear, 20);
    r.gross = cut(r.gross, 10);
    r.errors = cut(r.errors, 10);
    r.net = cut(r.net, 10);
    return r;
}

std::string resultsLine(const ResultRecord &record)
{
    ResultRecord r = limitFields(record);
    // The 5 stands for the tabs between six fields. After limitFields this sum is at most 55,
    // which keeps the subtraction below from wrapping as long as kResultsLineChars is not smaller.
    const std::size_t fixed =
        r.birthYear.size() + r.gross.size() + r.errors.size() + r.net.size() + 5;
    std::size_t room = kResultsLineChars - fixed;
    if (r.name.size() + r.workplace.size() > room) {
        // The name gives way first: with room 60, a name of 50 and a workplace of 30, the name is
        // cut to 30. The workplace is cut only when it does not fit even with an empty name.
        const std::size_t nameRoom = room > r.workplace.size() ? room - r.workplace.size() : 0;
        r.name.resize(std::min(r.name.size(), nameRoom));
        r.workplace.resize(std::min(r.workplace.size(), room - r.name.size()));
    }
    return r.name + '\t' + r.workplace + '\t' + r.birthYear + '\t' + r.gross + '\t' + r.errors
        + '\t' + r.net;
}

std::optional<std::string> netKeystrokes(std::string_view gross, std::string_view errors)
{
    const std::optional<long long> g = wholeNumber(gross);
    const std::optional<long long> e = wholeNumber(errors);
    // The bounds keep 100 times the errors, and the difference, far inside the range of long long.
    if (!g || !e || *g > 1'000'000'000'000LL || *e > 1'000'000'000'000LL
        || *g < -1'000'000'000'000LL || *e < -1'000'000'000'000LL) {
        return std::nullopt;
    }
    return std::to_string(*g - 100 * *e);
}

std::string storedCaption(const ResultRecord &r, bool replaced)
{
    const std::string caption = cp1250::fromUtf8(replaced ? "Frissítve: " : "Tárolva: ") + r.name
        + " - " + r.gross + " - " + r.errors + " - " + r.net;
    // The limits differ by 2 because the prefixes do (11 and 9 characters), so either caption
    // leaves 89 characters for the record.
    return cut(caption, replaced ? 100 : 98);
}

std::vector<std::string> numberedLines(const std::vector<std::string> &lines)
{
    std::vector<std::string> numbered;
    numbered.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        numbered.push_back(std::to_string(i + 1) + ".\t" + lines[i]);
    }
    return numbered;
}

std::string withResultLine(std::string_view bytes, std::string_view line, bool replaceLast)
{
    std::string out(bytes);
    // A last line without its line end is ended first, so the new line stands on its own.
    if (!out.empty() && out.back() != '\n') {
        out += "\r\n";
    }
    if (replaceLast && !out.empty()) {
        std::size_t end = out.size() - 1; // the '\n' of the last line
        // For "A\r\nB\r\n" the search finds the line end after A, and only "A\r\n" is kept. When
        // the text is a lone "\n", end - 1 would wrap round and find that same line end, so this
        // case is handled apart.
        const std::size_t previous = end == 0 ? std::string::npos : out.rfind('\n', end - 1);
        out.resize(previous == std::string::npos ? 0 : previous + 1);
    }
    out += line;
    out += "\r\n";
    return out;
}

std::string backupName(std::string_view fileName, int hour, int minute)
{
    const std::string stamp = "_" + std::to_string(hour) + "." + std::to_string(minute);
    // The stamp goes before the last six characters, or in front of a shorter name: "LISTA1.TXT"
    // at 9:05 becomes "LIST_9.5A1.TXT", without zero padding.
    const std::size_t tail = fileName.size() >= 6 ? fileName.size() - 6 : 0;
    std::string name(fileName);
    name.insert(tail, stamp);
    return name;
}

std::string deletedListName(std::string_view fileName, int hour, int minute, int copy)
{
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "_%02d.%02d_torolt", hour, minute);
    std::string mark = stamp;
    // The first copy carries no number; from the second on it tells apart names made in the same
    // minute, as in "_09.05_torolt_2".
    if (copy > 1) {
        mark += "_" + std::to_string(copy);
    }
    const std::size_t tail = fileName.size() >= 6 ? fileName.size() - 6 : 0;
    std::string name(fileName);
    name.insert(tail, mark);
    return name;
}

} // namespace kx
