// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/FolderNames.h"

#include <algorithm>

#include "core/Cp1250.h"

namespace kx {
namespace {

constexpr qsizetype kClassFolderLength = 16;
constexpr qsizetype kLongStudentFolderLength = 16;
constexpr qsizetype kShortStudentFolderLength = 8;

bool unsafe(QChar ch)
{
    const char16_t c = ch.unicode();
    switch (c) {
    case u' ':
    case u'"':
    case u'*':
    case u'/':
    case u'<':
    case u'>':
    case u'?':
    case u'\\':
    case u'|':
        return true;
    default:
        break;
    }
    return c < 32 || c == 127 || ch.isSurrogate() || !cp1250::representable(c);
}

// Replaces the unsafe characters, cuts to `length` and gives a name that cannot climb out of
// its parent folder or vanish.
QString safeFolderName(QString name, qsizetype length)
{
    for (QChar &ch : name) {
        if (unsafe(ch)) {
            ch = QLatin1Char('_');
        }
    }
    name.truncate(length);
    const bool onlyStops =
        std::all_of(name.cbegin(), name.cend(), [](QChar ch) { return ch == QLatin1Char('.'); });
    if (onlyStops) {
        return QStringLiteral("_");
    }
    return name;
}

} // namespace

QString ClassFolderName(const QString &className)
{
    return safeFolderName(className, kClassFolderLength);
}

QString StudentFolderName(const QString &studentName, bool longFileNames)
{
    QString name = studentName;
    if (name.startsWith(QLatin1Char(' '))) {
        name.remove(0, 1);
    }
    if (name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    if (name.isEmpty()) {
        return safeFolderName(studentName, kLongStudentFolderLength);
    }
    if (longFileNames) {
        return safeFolderName(name, kLongStudentFolderLength);
    }
    // The first space at positions 2 .. length - 1 (1-based) splits family and given names.
    const qsizetype space = name.indexOf(QLatin1Char(' '), 1);
    if (space >= 1 && space <= name.size() - 2) {
        const qsizetype familyPart = std::min<qsizetype>(4, space);
        name = name.left(familyPart) + name.mid(space + 1, kShortStudentFolderLength - familyPart);
    }
    return safeFolderName(name, kShortStudentFolderLength);
}

} // namespace kx
