// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The results list of an examination: one tab-separated line per candidate (name, workplace,
// year of birth, gross keystrokes, errors, net keystrokes), code page 1250, CR LF.
namespace kx {

inline constexpr int kResultsLineChars = 115;

struct ResultRecord
{
    std::string name;
    std::string workplace;
    std::string birthYear;
    std::string gross;
    std::string errors;
    std::string net;

    bool operator==(const ResultRecord &) const = default;
};

// The candidate's name from the work's file name (no folder): without a three-letter
// extension, cut to 50 characters.
std::string candidateName(std::string_view fileName);

// The record proposed for a corrected work; workplace and year of birth come from `last`
// when it is the same candidate.
ResultRecord proposeResult(std::string_view workFileName,
                           int gross,
                           int errors,
                           const std::optional<ResultRecord> &last);

// The fields cut to 50, 50, 20, 10, 10 and 10 characters, tabs and line breaks made spaces.
ResultRecord limitFields(ResultRecord record);

// The line of a record, at most 115 characters: when the fields do not fit, the name and
// then the workplace are shortened; the numbers are always kept whole.
std::string resultsLine(const ResultRecord &record);

// The net keystrokes for the dialog's texts, when both are whole numbers.
std::optional<std::string> netKeystrokes(std::string_view gross, std::string_view errors);

// "Tárolva: " (or "Frissítve: " for a replaced line) + name - gross - errors - net, cut to 98
// (100) characters.
std::string storedCaption(const ResultRecord &record, bool replaced);

// The list shown numbered: n + "." + tab + line.
std::vector<std::string> numberedLines(const std::vector<std::string> &lines);

// The file's bytes with `line` appended, or replacing its last line.
std::string withResultLine(std::string_view fileBytes, std::string_view line, bool replaceLast);

// The per-minute backup of the list: "_" + hour + "." + minute before "_E.TXT".
std::string backupName(std::string_view fileName, int hour, int minute);

// The copy kept of a list that is emptied: "_" + hour + "." + minute (two digits each) +
// "_torolt" before "_E.TXT", and "_2", "_3", … after "_torolt" for the `copy`-th copy of the
// same minute, so that no such copy overwrites another.
std::string deletedListName(std::string_view fileName, int hour, int minute, int copy);

} // namespace kx
