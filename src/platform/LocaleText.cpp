// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocaleText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include "core/Cp1250.h"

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
    // The locale's long time format would add the time zone's name, which no report needs.
    const QString text = programLocale().toString(when.date(), QLocale::ShortFormat)
        + QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm:ss"));
    return cp1250::fromUtf8(text.toStdString());
}

} // namespace kx
