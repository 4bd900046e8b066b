// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/EnvironmentChecks.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

namespace kx {
namespace {

// Finds out whether the editor font and the keyboard language suit the program, and words the
// message or question for the user. The functions that ask the system feed others that work only
// on the values passed in: checkEditorFont() hands its family list to editorFontMessage(), and
// activeKeyboardLanguage() runs setxkbmap output through xkbLayoutFromQuery() and
// languageOfXkbLayout(). The resulting language name is what keyboardLayoutQuestion() expects, and
// switchToHungarianLayout() carries out a Yes. Both setxkbmap calls block the calling thread, for
// at most this many milliseconds while waiting for the program to finish.
constexpr int kSetxkbmapTimeoutMs = 3000;

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

// A substring match, so a family listed with a foundry suffix, such as "Courier New [Monotype]",
// counts too. An empty list gives the message.
std::optional<QString> editorFontMessage(const QStringList &fontFamilies)
{
    for (const QString &family : fontFamilies) {
        if (family.contains(QLatin1String("Courier New"))) {
            return std::nullopt;
        }
    }
    return QStringLiteral("Courier New betűkészlet nem elérhető!");
}

std::optional<QString> checkEditorFont()
{
    QStringList families = QFontDatabase::families();
    // fontconfig's alias (Liberation Mono) stands in for the font where it is not installed.
    const QString resolved = QFontInfo(QFont(QStringLiteral("Courier New"))).family();
    // The name is added to the list instead of returning early, so editorFontMessage() stays the
    // one place that decides. A duplicate entry does no harm, because one match is enough.
    if (QFontInfo(QFont(QStringLiteral("Courier New"))).exactMatch()) {
        families << QStringLiteral("Courier New");
    } else if (resolved.contains(QLatin1String("Liberation Mono"))
               || resolved.contains(QLatin1String("Cousine"))) {
        families << QStringLiteral("Courier New");
    }
    return editorFontMessage(families);
}

QString xkbLayoutFromQuery(const QString &queryOutput)
{
    const QStringList lines = queryOutput.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("layout:"))) {
            // "layout:" is 7 characters long. From "layout:  us(intl),hu" the value is
            // "us(intl),hu"; the cut at the comma leaves "us(intl)" and the cut at the parenthesis
            // leaves "us".
            const QString value = trimmed.mid(7).trimmed();
            return value.section(QLatin1Char(','), 0, 0).section(QLatin1Char('('), 0, 0).trimmed();
        }
    }
    return {};
}

QString languageOfXkbLayout(const QString &layout)
{
    if (layout.isEmpty()) {
        return {};
    }

    // Layouts named after countries rather than languages.
    static const struct
    {
        const char *layout;
        QLocale::Language language;
    } countries[] = {{"us", QLocale::English},
                     {"gb", QLocale::English},
                     {"at", QLocale::German},
                     {"ch", QLocale::German},
                     {"br", QLocale::Portuguese},
                     {"cz", QLocale::Czech},
                     {"sk", QLocale::Slovak},
                     {"rs", QLocale::Serbian},
                     {"ua", QLocale::Ukrainian},
                     {"dk", QLocale::Danish},
                     {"se", QLocale::Swedish},
                     {"si", QLocale::Slovenian},
                     {"jp", QLocale::Japanese},
                     {"gr", QLocale::Greek},
                     {"ee", QLocale::Estonian}};

    // The table must be searched before QLocale sees the code, because some country codes are also
    // language codes: "br" read as a language would be Breton, not Portuguese.
    for (const auto &entry : countries) {
        if (layout == QLatin1String(entry.layout)) {
            return QLocale::languageToString(entry.language);
        }
    }
    const QLocale locale(layout);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
        // A code that QLocale does not know is returned unchanged, so the result can be a raw
        // layout code instead of a language name.
        return layout;
    }
    return QLocale::languageToString(locale.language());
}

QString activeKeyboardLanguage()
{
    if (onX11()) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("setxkbmap"));
        if (!program.isEmpty()) {
            QProcess process;
            process.start(program, {QStringLiteral("-query")});
            // A timeout, a failed start, a non-zero exit code or an empty layout does not end the
            // search; control falls through to the input method below.
            if (process.waitForFinished(kSetxkbmapTimeoutMs) && process.exitCode() == 0) {
                const QString layout =
                    xkbLayoutFromQuery(QString::fromLocal8Bit(process.readAllStandardOutput()));
                if (!layout.isEmpty()) {
                    return languageOfXkbLayout(layout);
                }
            }
        }
    }
    if (QInputMethod *im = QGuiApplication::inputMethod()) {
        const QLocale::Language language = im->locale().language();
        if (language != QLocale::C && language != QLocale::AnyLanguage) {
            return QLocale::languageToString(language);
        }
    }
    return {};
}

std::optional<QString> keyboardLayoutQuestion(const QString &languageName)
{
    // The comparison relies on the English names from QLocale::languageToString(): "hu" arrives
    // here as "Hungarian" and asks nothing, while "us" arrives as "English" and is quoted in the
    // question.
    if (languageName.isEmpty() || languageName == QLatin1String("Hungarian")) {
        return std::nullopt;
    }
    return QStringLiteral("A billentyűzet kiosztása: \"") + languageName
        + QStringLiteral("\"\r\nEngedélyezi az átállást magyar kiosztásra?");
}

bool switchToHungarianLayout()
{
    if (!onX11()) {
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("setxkbmap"));
    if (program.isEmpty()) {
        return false;
    }
    QProcess process;
    process.start(program, {QStringLiteral("hu")});
    // The exit code means something only after a normal exit, so a crash is ruled out before it is
    // read.
    return process.waitForFinished(kSetxkbmapTimeoutMs)
        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace kx
