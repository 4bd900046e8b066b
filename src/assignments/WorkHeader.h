// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QDateTime>
#include <QString>

// The header block at the top of a work and the notes around it. Texts are code page 1250.
namespace kx {

// What the header-data dialog collects for an internet copying text.
struct StudentHeaderData
{
    std::string name;
    std::string className; // also the competition category
    std::string school;
    std::string address;
    std::string teacher;
};

// The student header lines: name and class, school, address, teacher, download time.
// Empty fields give no line (the name becomes "Névtelen"); one full stop at the end of the
// class is dropped; an empty `downloadTime` gives no download line.
std::vector<std::string> studentHeaderLines(const StudentHeaderData &data,
                                            std::string_view downloadTime);
// "Dolgozat befejezve: " + time, added by the correction run.
std::string finishedLine(std::string_view dateTime);
// Added by the correction run when the system clock was changed.
std::string clockChangedLine();

// The lines each ended by CR LF, then two empty lines: what goes above the work's text.
std::string headerBlockText(const std::vector<std::string> &lines);

// The title line as it is put at the top of a work: the correction run's title line followed
// by an empty line.
std::string titleBlock(std::string_view programTitle, std::string_view dateTime);

// A page header's text as lines: every control character ends a line (also an empty one),
// characters after the last one are dropped, and a header of empty lines is no header.
std::vector<std::string> pageHeaderLines(std::string_view headerText);

// The text without a last line reading "Nem a Kopirexban készült" and the empty line or
// line break before it.
std::string withoutForeignWorkNote(std::string_view text);

// A date and time the way the header writes them: the short date of the user's locale and
// the time to the second.
std::string headerDateTime(const QDateTime &when);

} // namespace kx
