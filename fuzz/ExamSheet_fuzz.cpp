// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/ExamSheet.h"
#include "records/SpreadsheetTable.h"

// Any bytes as a stored work of the class exam (its first half) against an etalon (the
// rest): the pairing, the header's name line, the code line and the file-name rule read
// them without a crash, and a table of what they give is written as CSV.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string_view work = bytes.substr(0, size / 2);
    const std::string_view etalon = bytes.substr(size / 2);
    if (kx::pairedWords(work, etalon) > kx::textWords(work).size()) {
        std::abort();
    }
    kx::ExamRow row;
    const kx::HeaderPerson person = kx::headerPerson(work, "Kopirex");
    row.studentName = person.name;
    row.className = person.className;
    row.code = kx::workCode(work);
    row.reason = kx::mayBeWorkFile(etalon) ? "work" : "other";
    row.workFile = std::string(etalon.substr(0, 40));
    const std::string csv = kx::csvBytes(kx::examTable({row}, work.substr(0, 40)));
    if (csv.size() < 3) {
        std::abort();
    }
    return 0;
}
