// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocaleText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace kx {

QLocale programLocale()
{
    return QLocale(QLocale::Hungarian, QLocale::Hungary);
}

bool installHungarianLanguage()
{
    QLocale::setDefault(programLocale());
    // Lives as long as the application; loaded once, when the program starts.
    static QTranslator qtTranslations;
    if (!qtTranslations.isEmpty()) {
        return true;
    }
    if (!qtTranslations.load(programLocale(),
                             QStringLiteral("qtbase"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    return QCoreApplication::installTranslator(&qtTranslations);
}

std::string dateTimeText(const QDateTime &when)
{
    // Spelt out rather than taken from the locale data, which differs between Qt versions
    // and would add the time zone's name to a long time.
    return when.toString(QStringLiteral("yyyy. MM. dd. HH:mm:ss")).toStdString();
}

} // namespace kx
