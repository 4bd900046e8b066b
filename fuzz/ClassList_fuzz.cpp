// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "platform/Cp1250Codec.h"
#include "students/ClassList.h"
#include "students/FolderNames.h"
#include "students/TextFiles.h"

namespace {

// A folder name taken from the list must stay one plain name inside its parent.
void checkFolderName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(u'\0')) || name.size() > 16) {
        std::abort();
    }
}

} // namespace

// Any bytes of "Nevsor.txt" reach the class list editor, the login dialog and the picker.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList lines = kx::textfile::splitLines(kx::fromCp1250(bytes));
    // What the program writes back, it reads back unchanged.
    if (kx::textfile::splitLines(kx::fromCp1250(kx::textfile::joinLinesCrLf(lines))) != lines) {
        std::abort();
    }
    for (const QString &line : lines) {
        const kx::LineCheck check = kx::checkClassListLine(line);
        (void)kx::lineWarning(check);
        checkFolderName(kx::ClassFolderName(check.className));
        checkFolderName(kx::StudentFolderName(check.studentName, true));
        checkFolderName(kx::StudentFolderName(check.studentName, false));
    }
    const kx::ClassListView view = kx::classListView(lines);
    for (const QString &className : view.classes) {
        for (const kx::StudentEntry &student : kx::studentsOfClass(view, className)) {
            checkFolderName(kx::StudentFolderName(student.name, false));
            if (student.monogram.size() > 3) {
                std::abort();
            }
        }
    }
    const QStringList added = kx::withStudentAdded(
        lines, QStringLiteral("9. a"), QStringLiteral("Új Elek"), QStringLiteral("ÚE"));
    if (added.size() < lines.size()) {
        std::abort();
    }
    return 0;
}
