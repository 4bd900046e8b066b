// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocaleText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QTime>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Whatever the system's language, a report's dates are Hungarian.
TEST(LocaleText, DatesAreWrittenTheHungarianWay)
{
    struct Case
    {
        QDate date;
        QTime time;
        const char *text;
    };

    const Case cases[] = {
        {QDate(2026, 12, 15), QTime(22, 15, 32), "2026. 12. 15. 22:15:32"},
        {QDate(2027, 1, 5), QTime(7, 3, 9), "2027. 01. 05. 07:03:09"},
    };
    const QLocale before;
    for (const QLocale &system : {QLocale(QLocale::Hungarian, QLocale::Hungary),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale::c()}) {
        QLocale::setDefault(system);
        for (const Case &c : cases) {
            SCOPED_TRACE(system.name().toStdString() + " " + c.text);
            EXPECT_EQ(dateTimeText(QDateTime(c.date, c.time)), c.text);
        }
    }
    QLocale::setDefault(before);
}

// The file dialogs and the standard buttons are Qt's own: their texts come from Qt's
// Hungarian translations.
TEST(LocaleText, QtsOwnDialogsSpeakHungarian)
{
    ASSERT_TRUE(installHungarianLanguage()) << "Qt's translations (qt6-translations-l10n)";

    struct Case
    {
        const char *context;
        const char *english;
    };

    const Case cases[] = {
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "File &name:"},
        {"QFileDialog", "&Open"},
        {"QPlatformTheme", "Cancel"},
        {"QPlatformTheme", "&Yes"},
        // The kind column of the file dialogs.
        {"QAbstractFileIconProvider", "Folder"},
        {"QAbstractFileIconProvider", "%1 File"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.english);
        const QString shown = QCoreApplication::translate(c.context, c.english);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_NE(shown, QString::fromLatin1(c.english));
    }
    EXPECT_EQ(QLocale().language(), QLocale::Hungarian);
}

} // namespace
} // namespace kx
