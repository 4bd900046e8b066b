// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/StartupRules.h"

#include <string>

#include "app/common/ProgramState.h"
#include "platform/Cp1250Codec.h"

namespace kx {

// Decides what start-up does with the measured facts: which folders to use, which warnings to give
// and how names are shortened. The functions work on their arguments and return messages as data,
// leaving it to the caller to show them. The two folder choosers reach the disk only through the
// test they are given, and both return paths closed with a slash so that file names can be
// appended. Their order matters to the caller, because the chosen temporary folder is an input to
// the choice of the data folder.
QString withTrailingSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) {
        return folder;
    }
    return folder + QLatin1Char('/');
}

QString loginNameFrom(const QString &userName)
{
    // indexOf gives -1 when there is no NUL, and then the whole name is taken.
    QString name = userName.left(userName.indexOf(QChar(0)) < 0 ? userName.size()
                                                                : userName.indexOf(QChar(0)));
    // Cut first, then replaced one for one, so the length stays at 8 or less: "guest user" becomes
    // "guest us" and then "guest_us".
    name.truncate(8);
    static const QString forbidden = QStringLiteral(" \"*./<>?\\|");
    for (QChar &c : name) {
        if (forbidden.contains(c)) {
            c = QLatin1Char('_');
        }
    }
    return name;
}

SetupSettings parseSetupFile(const QByteArray &bytes)
{
    SetupSettings settings;
    const QStringList lines = fromCp1250(bytes).split(QLatin1Char('\n'));
    auto line = [&lines](qsizetype i) {
        // A line past the end of the file reads as empty, so a short or empty file simply keeps
        // the defaults.
        QString l = i < lines.size() ? lines[i] : QString();
        // The split is at line feeds only, so files with CR LF line ends leave a carriage return
        // to remove.
        if (l.endsWith(QLatin1Char('\r'))) {
            l.chop(1);
        }
        return l;
    };
    const QString first = line(0);
    static const QString repeatText =
        QStringLiteral(u"A rövid (1-5 soros) feladatokat ennyiszer kell megírni: >");
    for (int digit = 1; digit <= 5; ++digit) {
        // Only the character right after the ">" counts: ">4" gives 4, ">12" gives 1, and ">0" or
        // ">7" leave the default of 3.
        if (first.contains(repeatText + QString::number(digit))) {
            settings.repeatCount = digit; // tested from 1 to 5: the highest digit wins
        }
    }
    const QString second = line(1);
    static const QString longNamesText = QStringLiteral(u"Hosszú fájlnevek engedélyezve: >");
    // Just these three spellings switch long names on; other text leaves them off.
    for (const char *yes : {"igen", "Igen", "IGEN"}) {
        if (second.contains(longNamesText + QLatin1String(yes))) {
            settings.longFileNames = true;
        }
    }
    return settings;
}

int editorFontHeightFor(int dpi, int workAreaWidth)
{
    // A width of 1024 gives 15 at 96 DPI and 13 at 120 DPI, while at 1000 the result is 12
    // whatever the DPI.
    if (workAreaWidth > 1023) {
        return dpi == 96 ? 15 : 13;
    }
    return 12;
}

std::vector<StartupMessage> dpiCheck(int dpi)
{
    if (dpi == 96) {
        return {};
    }
    return {{MessageKind::Warning,
             QStringLiteral(u"Normál betűméret (96 DPI) beállítása szükséges!\r\n"
                            u"Célszerű a programból kilépni, majd\r\n"
                            u"a munkaasztalon a beállításokat elvégezni.")}};
}

DisplayVerdict displayCheck(int workAreaWidth, int colourDepth)
{
    DisplayVerdict verdict;
    // Three outcomes follow. 1024 wide with 24 bits passes silently; 1024 with 8 bits gives two
    // warnings and goes on; 640 wide gives three warnings and quits, whatever the depth.
    if (workAreaWidth >= 800 && colourDepth >= 16) {
        return verdict;
    }
    verdict.messages.push_back(
        {MessageKind::Warning,
         colourDepth <= 8
             ? QStringLiteral(u"A program javasolt felbontása 800 x 600,\r\n"
                              u"Javasolt színmélység: 16 bit (a minimális - 8 bit)!")
             : QStringLiteral(u"A program javasolt felbontása 800 x 600,\r\nvagy 1024 x 768!")});
    verdict.messages.push_back({MessageKind::Warning,
                                QStringLiteral(u"Célszerű a programból kilépni, majd\r\n"
                                               u"a munkaasztalon a beállításokat elvégezni.")});
    // These limits are lower than the ones for a warning: exactly 8 bits is still enough to run.
    if (workAreaWidth < 800 || colourDepth < 8) {
        verdict.messages.push_back(
            {MessageKind::Warning,
             QStringLiteral(u"A program minimálisan 800 x 600-as felbontást\r\n"
                            u"és 8 bit színmélységet igényel\r\n\r\nKilépés a programból!")});
        verdict.quit = true;
    }
    return verdict;
}

std::vector<StartupMessage> languageCheck(const QString &languageName)
{
    // Leaving out the first letter lets both "Magyar" and "magyar" match. The second test covers
    // the English names that measureSystem builds, such as "Hungarian (Hungary)".
    if (languageName.contains(QStringLiteral("agyar"))
        || languageName.contains(QStringLiteral("Hungarian"))) {
        return {};
    }
    return {{MessageKind::Error,
             QStringLiteral(u"A számítógépen beállított nyelv:\r\n\r\n       ") + languageName
                 + QStringLiteral(u"\r\n\r\nA rendszerbeállításokban a nyelvet mindenütt magyarra "
                                  u"kell állítani!")}};
}

QString languageShortName(const QString &languageName)
{
    const qsizetype space = languageName.indexOf(QLatin1Char(' '));
    // "Hungarian (Hungary)" becomes "Hungarian"; a name without a space is returned whole.
    return space < 0 ? languageName : languageName.left(space);
}

QString printerNameFor(bool anyPrinter, const QString &defaultPrinterName)
{
    if (!anyPrinter) {
        return QStringLiteral(u"Nyomtató ?");
    }
    const qsizetype first = defaultPrinterName.indexOf(QLatin1Char(' '));
    // The search goes on one past the first space. "Office Laser 400" is cut to "Office Laser",
    // while a name with one space or none stays whole.
    const qsizetype second =
        first < 0 ? -1 : defaultPrinterName.indexOf(QLatin1Char(' '), first + 1);
    return second < 0 ? defaultPrinterName : defaultPrinterName.left(second);
}

QStringList environmentSummary(const ProgramState &state)
{
    // The order of the entries is the order of the lines in the About box, which joins them as
    // they come.
    return {QStringLiteral(u"Képernyő: ") + QString::number(state.system.workAreaWidth)
                + QStringLiteral(" x ") + QString::number(state.system.workAreaHeight)
                + QStringLiteral("  (") + QString::number(state.system.colourDepth)
                + QStringLiteral(" bit, ") + QString::number(state.system.refreshRateHz)
                + QStringLiteral(" Hz)"),
            state.office.printerName.isEmpty()
                ? QStringLiteral(u"Nyomtató: nincs telepítve")
                : QStringLiteral(u"Nyomtató: ") + state.office.printerName,
            state.office.wordAvailable ? QStringLiteral(u"LibreOffice ") + state.office.wordStatus
                                       : QStringLiteral(u"LibreOffice  ??"),
            state.system.osName + QStringLiteral(", ") + state.languageName};
}

QString noAccessMessage(const QString &folder)
{
    return QStringLiteral(u"\r\nA felhasználónak nincs hozzáférése az alábbi mappához:\r\n\r\n")
        + folder;
}

FolderChoice chooseTempFolder(const QString &tmpEnv,
                              const QString &tmpdirEnv,
                              const QString &perUserFolder,
                              const FolderTest &usable)
{
    FolderChoice choice;
    // An empty variable counts as unset. Only the value of `tmp` is cut, to 128 characters, before
    // the slash is added.
    choice.folder = withTrailingSlash(!tmpEnv.isEmpty()          ? tmpEnv.left(128)
                                          : !tmpdirEnv.isEmpty() ? tmpdirEnv
                                                                 : perUserFolder);
    if (usable(choice.folder)) {
        return choice;
    }
    choice.messages.push_back({MessageKind::Error, noAccessMessage(choice.folder)});
    const QString fallback = withTrailingSlash(perUserFolder);
    // When the per-user folder was already the first choice, testing it again would only repeat
    // the message, so the choice fails at once.
    if (fallback == choice.folder) {
        choice.failed = true;
        return choice;
    }
    // From here on the per-user folder is returned whether it works or not, so the caller has a
    // path to build on and learns the outcome from `failed`.
    choice.folder = fallback;
    if (!usable(choice.folder)) {
        // The program goes on with it all the same.
        choice.messages.push_back({MessageKind::Error, noAccessMessage(choice.folder)});
        choice.failed = true;
    }
    return choice;
}

FolderChoice chooseDataFolder(const QString &namedFolder,
                              const QString &programFolder,
                              const QString &perUserFolder,
                              const QString &tempFolder,
                              const FolderTest &usable)
{
    FolderChoice choice;
    const QString first = withTrailingSlash(namedFolder.isEmpty() ? programFolder : namedFolder);
    if (usable(first)) {
        choice.folder = first;
        return choice;
    }
    // Only a folder that the user named is worth a warning here; the program's own folder is
    // passed over silently.
    if (!namedFolder.isEmpty()) {
        choice.messages.push_back({MessageKind::Warning, noAccessMessage(first)});
    }
    for (const QString &candidate :
         {withTrailingSlash(perUserFolder), withTrailingSlash(tempFolder)}) {
        // Skips a candidate that is missing or was tested already as the first choice. The
        // comparison is of plain text, which works for equal paths because both have been closed
        // with a slash.
        if (candidate.isEmpty() || candidate == first) {
            continue;
        }
        if (usable(candidate)) {
            choice.folder = candidate;
            return choice;
        }
        choice.messages.push_back({MessageKind::Warning, noAccessMessage(candidate)});
    }
    choice.messages.push_back(
        {MessageKind::Error,
         QStringLiteral(u"\r\nA felhasználónak nincs jogosultsága az alábbi mappákhoz:\r\n\r\n")
             + first + QStringLiteral("\r\n") + withTrailingSlash(tempFolder)
             + QStringLiteral("\r\n")});
    // A failure still returns the first choice, so that paths can be formed. runFirstStage reads
    // `failed` to leave the class list alone.
    choice.folder = first;
    choice.failed = true;
    return choice;
}

bool isInstalledProgramFolder(const QString &folder)
{
    QString f = folder;
    // The trailing slashes go first, so "/usr/bin/" is recognised like "/usr/bin". "/" shrinks to
    // an empty string and matches nothing.
    while (f.endsWith(QLatin1Char('/'))) {
        f.chop(1);
    }
    // The slash is part of each ending, so "/opt/mybin" is not taken for a folder of installed
    // programs.
    return f.endsWith(QStringLiteral("/bin")) || f.endsWith(QStringLiteral("/sbin"))
        || f.endsWith(QStringLiteral("/libexec"));
}

} // namespace kx
