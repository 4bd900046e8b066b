// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportOutput.h"

#include <vector>

#include "core/Cp1250.h"
#include "Json.h"
#include "records/ExamSheet.h"

namespace kx::cli {
namespace {

// Turns a finished correction outcome into the tool's output, either as one JSON object assembled
// by hand or as text to read. The JSON form writes all its keys whatever the outcome, leaving the
// reader to check the flags, while the plain form replaces the report with a message when there is
// none to show.
std::string joinInts(const std::vector<int> &values)
{
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        out.append(std::to_string(values[i]));
    }
    out.push_back(']');
    return out;
}

} // namespace

std::string jsonReport(const CorrectionOutcome &outcome)
{
    // Texts in the outcome are in code page 1250, so they are converted before they are escaped;
    // escaping expects UTF-8.
    const auto utf8 = [](const std::string &text) {
        return jsonString(cp1250::toUtf8(text));
    };
    std::string out = "{";
    out += "\"mode\":" + std::string(outcome.lineMode ? "\"line\"" : "\"free\"");
    out += ",\"work_start\":" + std::to_string(outcome.workStart);
    out += ",\"etalon_start\":" + std::to_string(outcome.etalonStart);
    out += ",\"rows\":[";
    for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
        const ReportRow &row = outcome.rows[i];
        out += i ? ",{" : "{";
        out += "\"text\":" + utf8(row.text);
        // The row kind goes out as its enum number, so reordering the enumerators would change the
        // output.
        out += ",\"kind\":" + std::to_string(static_cast<int>(row.kind));
        out += ",\"errors\":" + std::to_string(row.errors);
        out += ",\"marks\":" + joinInts(row.marks);
        out += "}";
    }
    out += "]";
    out += ",\"errors\":" + std::to_string(outcome.errors);
    out += ",\"keystrokes\":" + std::to_string(outcome.keystrokes);
    out += ",\"base\":" + std::to_string(outcome.base);
    // This and the grade are ready-made texts, so they appear as JSON strings and not as numbers.
    out += ",\"per_mille\":" + utf8(outcome.perMilleText);
    out += ",\"net\":" + std::to_string(outcome.net);
    out += ",\"grade\":" + utf8(outcome.gradeText);
    out += ",\"uncorrectable\":" + std::string(outcome.uncorrectable ? "true" : "false");
    out += ",\"stopped\":" + std::string(outcome.stopped ? "true" : "false");
    out += ",\"fallback\":" + std::string(outcome.withoutLineFollowing ? "true" : "false");
    out += ",\"not_a_copy\":" + std::string(outcome.notACopy ? "true" : "false");
    out += "}\n";
    return out;
}

std::string plainReport(const CorrectionOutcome &outcome)
{
    // Tested before `stopped`, so an outcome with both flags set gets this message.
    if (outcome.notACopy) {
        return "A dolgozat nem látszik az etalon másolatának: nincs jegyzőkönyv.\n";
    }
    if (outcome.stopped) {
        return "A sortartó javítás leállt: nincs jegyzőkönyv.\n";
    }
    std::string out = reportText(outcome);
    // Unlike the two cases above, an uncorrectable work still gets its report, with the warning
    // added after it.
    if (outcome.uncorrectable) {
        out += "\n          Javíthatatlan!\n\nMegfelelő dolgozatot és etalont jelölt ki?\n";
    }
    return out;
}

} // namespace kx::cli
