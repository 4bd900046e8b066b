// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/WorkHeader.h"

#include <QLocale>

#include "core/Cp1250.h"
#include "correction/CorrectionRun.h"
#include "platform/LocaleText.h"

namespace kx {

// Composes the header lines of a work and, in the other direction, splits a page header into lines
// and strips a closing note from a text. The functions share no state: lines are built without
// line ends, and headerBlockText adds the CR LF pairs when it joins them. Accented letters in the
// literals are written as hex escapes because the texts are single-byte, whatever the encoding of
// the source.
std::vector<std::string> studentHeaderLines(const StudentHeaderData &data,
                                            std::string_view downloadTime)
{
    std::vector<std::string> lines;
    std::string first = data.name.empty() ? std::string("N\xE9vtelen") : data.name;
    if (!data.className.empty()) {
        std::string className = data.className;
        // Only one stop goes: an empty name with class "8.b." gives "Névtelen, 8.b".
        if (className.back() == '.') {
            className.pop_back();
        }
        first += ", " + className;
    }
    lines.push_back(first);
    // The order of this list is the order of the lines. A skipped field leaves no gap, so a line's
    // position does not tell which field it came from.
    for (const std::string *field : {&data.school, &data.address, &data.teacher}) {
        if (!field->empty()) {
            lines.push_back(*field);
        }
    }
    if (!downloadTime.empty()) {
        lines.push_back("Let\xF6lt\xE9s id\xF5pontja: " + std::string(downloadTime));
    }
    return lines;
}

std::string finishedLine(std::string_view dateTime)
{
    return "Dolgozat befejezve: " + std::string(dateTime);
}

std::string clockChangedLine()
{
    return "A rendszerid\xF5 v\xE1ltozott";
}

std::string headerBlockText(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines) {
        out += line + "\r\n";
    }
    return out + "\r\n\r\n";
}

std::string titleBlock(std::string_view programTitle, std::string_view dateTime)
{
    return titleLine(programTitle, dateTime) + "\r\n\r\n";
}

std::vector<std::string> pageHeaderLines(std::string_view headerText)
{
    std::vector<std::string> lines;
    std::string current;
    for (char c : headerText) {
        // The unsigned value is compared; where char is signed, accented letters are negative and
        // would pass for control characters.
        if (cp1250::code(c) >= 32) {
            current.push_back(c);
        } else {
            // CR and LF each end a line, so "A\r\nB\r\n" gives "A", "", "B", "".
            lines.push_back(current);
            current.clear();
        }
    }
    // Characters after the last line end are not part of any line.
    bool kept = false;
    for (const std::string &line : lines) {
        // One line with text is enough to keep them all, the empty ones included.
        kept = kept || !line.empty();
    }
    if (!kept) {
        lines.clear();
    }
    return lines;
}

std::string withoutForeignWorkNote(std::string_view text)
{
    static constexpr std::string_view kNote = "Nem a Kopirexban k\xE9sz\xFClt";
    // Trimming works on a view, so `text` can still be returned unchanged, with its trailing
    // breaks, when the note is not found.
    std::string_view rest = text;
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) {
        rest.remove_suffix(1);
    }
    // The length is tested first: with a shorter text the subtraction would wrap round and substr
    // would throw.
    if (rest.size() < kNote.size() || rest.substr(rest.size() - kNote.size()) != kNote) {
        return std::string(text);
    }
    rest.remove_suffix(kNote.size());
    if (!rest.empty() && rest.back() != '\n' && rest.back() != '\r') {
        return std::string(text); // the note is not a line of its own
    }
    // The line break before the note, and the empty line before that when there is one.
    auto dropBreak = [](std::string_view &s) {
        // LF is taken before CR because a CR LF pair ends in LF; a lone CR or LF also counts as
        // one break.
        if (!s.empty() && s.back() == '\n') {
            s.remove_suffix(1);
        }
        if (!s.empty() && s.back() == '\r') {
            s.remove_suffix(1);
        }
    };
    dropBreak(rest);
    // "Text\r\n\r\n" before the note lost one break above and loses the other here, leaving
    // "Text". A third break would stay.
    if (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) {
        dropBreak(rest);
    }
    return std::string(rest);
}

std::string headerDateTime(const QDateTime &when)
{
    return dateTimeText(when);
}

} // namespace kx
