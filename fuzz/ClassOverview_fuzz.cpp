// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "records/ClassOverview.h"
#include "records/DailyWorkFile.h"
#include "records/ExerciseSeries.h"
#include "records/SeriesResults.h"

// Any bytes, split in halves, as one student's daily work file and as the
// results file of every series it names: the row is made, a file that cannot be used is named
// in it rather than read, and a stored daily file name taken as the student's own never leads
// out of the folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string dailyBytes = bytes.substr(0, size / 2);
    const std::string seriesBytes = bytes.substr(size / 2);

    kx::ClassStudent student;
    student.name = "Kiss Eva";
    student.dailyFileName = "0302KE.RTF";
    student.daily = kx::readStudentFile("0302KE.RTF", dailyBytes, kx::dailyWorkLines);
    student.readSeries = [&seriesBytes](const std::string &name) {
        return kx::readStudentFile(name + ".FSR", seriesBytes, kx::seriesFileLines);
    };
    const kx::ClassOverviewRow row = kx::overviewRow(student);
    if (student.daily.lines.has_value() == !student.daily.skipped.empty()
        || row.worked != student.daily.lines.has_value()) {
        std::abort();
    }
    const std::vector<std::string> lines = kx::overviewLines({row});
    if (lines.size() != 2) {
        std::abort();
    }
    for (const std::string &line : kx::splitLines(seriesBytes)) {
        const kx::ExerciseResult record = kx::ParseExerciseResult(line, "sor1");
        if (kx::isOwnFileName(record.dailyFileName)
            && (record.dailyFileName.find('/') != std::string::npos
                || record.dailyFileName == "..")) {
            std::abort();
        }
    }
    return 0;
}
