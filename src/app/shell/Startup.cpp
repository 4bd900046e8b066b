// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/Startup.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/WorkDocument.h"
#include "platform/Dialogs.h"
#include "platform/ModuleLoader.h"
#include "platform/SafeFile.h"
#include "students/ClassList.h"

namespace kx {
namespace {

// Measures the machine and turns the answers into a filled ProgramState, ending the program early
// when it cannot run. measureSystem gathers plain facts; runFirstStage hands them to the rules of
// StartupRules, shows the messages these return and stores the folders, settings and buffers. The
// folder tests come in as FolderTests, so a caller can replace the probes that write to the disk.
// connectProgramState belongs before the first stage, which takes the date from the state's clock
// when there is one. The printer is asked apart from this, by a child process: measurePrinterName
// starts it and reads what answerDefaultPrinter prints.
void show(Dialogs &dialogs, const std::vector<StartupMessage> &messages)
{
    for (const StartupMessage &m : messages) {
        dialogs.message(m.kind, MessageButtons::Ok, m.text);
    }
}

QString homeFolder()
{
    return QDir::homePath();
}

// An XDG base folder: an unset, empty or relative value means the default under the home
// folder (a relative one would depend on where the program was started).
QString xdgFolder(const char *variable, const QString &defaultUnderHome)
{
    // An unset variable reads as an empty string, and an empty string is not an absolute path, so
    // this one test covers the three cases that take the default.
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : homeFolder() + defaultUnderHome;
}

} // namespace

SystemFacts measureSystem()
{
    SystemFacts facts;
    facts.userName = qEnvironmentVariable("USER");
    if (facts.userName.isEmpty()) {
        facts.userName = qEnvironmentVariable("LOGNAME");
    }
    facts.tmpEnv = qEnvironmentVariable("tmp");
    facts.tmpdirEnv = qEnvironmentVariable("TMPDIR");
    facts.dataEnv = qEnvironmentVariable("KOPIREX_DATA");
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The folder of an installed program is passed on as empty. probeFolder refuses an empty path,
    // so without KOPIREX_DATA the data folder then falls to the per-user candidates.
    facts.programFolder = isInstalledProgramFolder(programFolder) ? QString() : programFolder;
    facts.perUserDataFolder =
        xdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")) + QStringLiteral("/Kopirex");
    facts.perUserTempFolder = xdgFolder("XDG_STATE_HOME", QStringLiteral("/.local/state"))
        + QStringLiteral("/Kopirex/tmp");
    // Without a screen the five display facts keep the values that SystemFacts starts with.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // This is the right edge of the usable area, not its bare width: a panel 60 wide on the
        // left and 1860 free beside it still count as 1920.
        facts.workAreaWidth = area.x() + area.width();
        facts.workAreaHeight = area.height();
        facts.colourDepth = screen->depth();
        // Rates are often fractional, so 59.94 is kept as 60.
        facts.refreshRateHz = static_cast<int>(std::lround(screen->refreshRate()));
        facts.dpi = static_cast<int>(std::lround(screen->logicalDotsPerInch()));
    }
    facts.osName = QSysInfo::prettyProductName();
    const QLocale locale = QLocale::system();
    facts.languageName = QLocale::languageToString(locale.language());
    // The territory goes in brackets after a space, as in "Hungarian (Hungary)". languageShortName
    // relies on that space to cut the name back to the language.
    if (locale.territory() != QLocale::AnyTerritory) {
        facts.languageName += QStringLiteral(" (") + QLocale::territoryToString(locale.territory())
            + QStringLiteral(")");
    }
    facts.officeAvailable = !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
    return facts;
}

void connectProgramState(ProgramState &state, Clock &clock, Dialogs &dialogs)
{
    // Only the addresses are stored, so the clock and the dialogs must outlive the use of the
    // state.
    state.clock = &clock;
    state.dialogs = &dialogs;
}

bool probeFolder(const QString &folder)
{
    QDir dir;
    // mkpath also succeeds for a folder that already exists, so this step alone does not show that
    // the folder can be written.
    if (folder.isEmpty() || !dir.mkpath(folder)) {
        return false;
    }
    // Making and removing a subfolder is the real proof of write access. A "tmptmp" left behind by
    // an earlier run does no harm: mkpath accepts it and rmdir removes it, as long as it is empty.
    const QString probe = withTrailingSlash(folder) + QStringLiteral("tmptmp");
    if (!dir.mkpath(probe)) {
        return false;
    }
    return dir.rmdir(probe);
}

bool makeWorkspace(const QString &folder)
{
    QDir dir;
    for (const char *sub : {"ETALON", "DOLGOZAT", "EXPORT"}) {
        // Existing folders count as success, so this can run at each start. Folders made before a
        // failing one are left in place.
        if (!dir.mkpath(withTrailingSlash(folder) + QLatin1String(sub))) {
            return false;
        }
    }
    return probeFolder(folder);
}

QString chooseDataFolderQuietly(const SystemFacts &facts, const FolderTests &tests)
{
    // The same two choices in the same order as in runFirstStage, because the temporary folder is
    // the last candidate for the data folder. Keep the two in step, or the command line would work
    // in another folder than the window. The tests still create folders here; only the messages
    // are dropped.
    const FolderChoice temp =
        chooseTempFolder(facts.tmpEnv, facts.tmpdirEnv, facts.perUserTempFolder, tests.temp);
    return chooseDataFolder(facts.dataEnv,
                            facts.programFolder,
                            facts.perUserDataFolder,
                            temp.folder,
                            tests.workspace)
        .folder;
}

bool runFirstStage(ProgramState &state,
                   const SystemFacts &facts,
                   Dialogs &dialogs,
                   const FolderTests &tests)
{
    state.system = facts;
    state.page.wordExportMargins = {2.5, 2, 2.5, 2.5};
    state.session.programTitle = names::kProgram;
    state.session.loginName = loginNameFrom(facts.userName);

    const FolderChoice temp =
        chooseTempFolder(facts.tmpEnv, facts.tmpdirEnv, facts.perUserTempFolder, tests.temp);
    show(dialogs, temp.messages);
    // Settled before the data folder, which may have to fall back on it.
    state.folders.tempFolder = temp.folder;

    const FolderChoice data = chooseDataFolder(facts.dataEnv,
                                               facts.programFolder,
                                               facts.perUserDataFolder,
                                               state.folders.tempFolder,
                                               tests.workspace);
    show(dialogs, data.messages);
    state.folders.dataFolder = data.folder;
    setSharedDataFolder(state.folders.dataFolder);
    state.folders.folderFailure = data.failed;
    state.folders.openFolder = state.folders.dataFolder;

    // After a failure no candidate passed the test, so no class list is started there.
    if (!data.failed) {
        ensureClassList(state.folders.dataFolder);
    }

    // A chosen folder that is not empty ends in a slash, so file names are appended directly here
    // and below.
    state.files.workPath = state.folders.dataFolder + names::kUnnamed;
    state.files.etalonPath = state.folders.dataFolder + names::kUnnamed;
    state.files.scratchRtf = state.folders.tempFolder + QStringLiteral("Temp.RTF");
    state.files.scratchText = state.folders.tempFolder + QStringLiteral("Temp.txt");
    state.session.teacherMode = false;
    state.preferences.stopwatchMinutes = 10;
    state.preferences.editorFontName = QStringLiteral("Courier New");

    state.preferences.editorFontHeight = editorFontHeightFor(facts.dpi, facts.workAreaWidth);
    state.preferences.textWindowFollows = facts.workAreaHeight >= 730;

    state.page.pageIndent = 100;
    state.page.currentIndent = 100;
    state.page.centimetreStep = 33;
    state.page.pageMargins = {2.5, 2, 2, 2};
    // A copy of the margins just set; the margin dialog later receives both the current and the
    // default ones.
    state.page.defaultPageMargins = state.page.pageMargins;
    // These two defaults must be set before KXSETUP.DAT is read below, since they stay in force
    // when the file cannot be read.
    state.preferences.repeatCount = 3;
    state.preferences.longFileNames = false;
    state.correction.correctionRuns = 0;

    state.office.wordAvailable = facts.officeAvailable;
    if (!state.office.wordAvailable) {
        dialogs.message(MessageKind::Warning,
                        MessageButtons::Ok,
                        QStringLiteral(u"LibreOffice nincs telepítve\r\n\r\n"
                                       u" - Word dokumentum nem jelölhető ki\r\n"
                                       u" - Word dokumentum nem szerkeszthető LibreOffice "
                                       u"Writerben"));
    }
    show(dialogs, dpiCheck(facts.dpi));

    if (const FileRead settings = readDataFile(
            state.folders.dataFolder + QStringLiteral("KXSETUP.DAT"), FileKind::Settings);
        settings.ok()) {
        const SetupSettings read = parseSetupFile(settings.bytes);
        state.preferences.repeatCount = read.repeatCount;
        state.preferences.longFileNames = read.longFileNames;
    }

    // Only this check can end the start because of the machine; the DPI, office and language
    // checks just show their messages.
    const DisplayVerdict display = displayCheck(facts.workAreaWidth, facts.colourDepth);
    show(dialogs, display.messages);
    if (display.quit) {
        return false;
    }
    // Set even without an office program, which is harmless because environmentSummary shows it
    // only when wordAvailable is true.
    state.office.wordStatus = QStringLiteral(u"telepítve");

    show(dialogs, languageCheck(facts.languageName));
    state.languageName = languageShortName(facts.languageName);

    // The short date less its last character; characters that would make folders are replaced.
    const QDate today = state.clock ? state.clock->now().date() : QDate::currentDate();
    QString date = QLocale::system().toString(today, QLocale::ShortFormat);
    // A short format that ends in a full stop loses that stop, so the name runs straight on into
    // "_E.TXT".
    date.chop(1);
    for (QChar &c : date) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')) {
            c = QLatin1Char('.');
        }
    }
    state.files.resultsExportFile =
        state.folders.dataFolder + QStringLiteral("EXPORT/") + date + QStringLiteral("_E.TXT");

    state.buffers = WorkBuffers::allocate();
    if (!state.buffers) {
        dialogs.message(
            MessageKind::Error, MessageButtons::Ok, QStringLiteral(u"Nincs elég memória!"));
        return false;
    }
    return true;
}

QString measurePrinterName(const QString &program)
{
    QProcess probe;
    // Warnings that the child writes to its error channel must not mix with the two lines read
    // below.
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    // The child gets an empty input, so it cannot take or wait for anything typed in a terminal.
    probe.setStandardInputFile(QProcess::nullDevice());
    probe.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program,
                {QStringLiteral("--default-printer")});
    bool anyPrinter = false;
    QString defaultName;
    // A print system that does not answer within the time leaves the printer unknown.
    if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit
        && probe.exitCode() == 0) {
        // An answer of "1", "Office Laser" and a final line break splits into "1", "Office Laser"
        // and an empty string. Empty output still gives one empty string, so constFirst has
        // something to read, and it counts as no printer.
        const QStringList lines =
            QString::fromUtf8(probe.readAllStandardOutput().left(4096)).split(QLatin1Char('\n'));
        anyPrinter = lines.constFirst() == QStringLiteral("1");
        defaultName = lines.size() > 1 ? lines.at(1) : QString();
    } else if (probe.state() != QProcess::NotRunning) {
        probe.kill();
        // Gives the killed child up to a second to end before its QProcess is destroyed.
        probe.waitForFinished(1000);
    }
    return printerNameFor(anyPrinter, defaultName);
}

int answerDefaultPrinter(std::FILE *out)
{
    using Ask = void (*)(bool *, QString *);
    bool anyPrinter = false;
    QString defaultName;
    // The function is looked up at run time. When it is not found, the answer stays "0" with an
    // empty name, so the reader still gets two lines. The type Ask must match the module's
    // function exactly, as the cast checks nothing.
    if (const auto ask = reinterpret_cast<Ask>(
            moduleFunction(QStringLiteral("print"), "kopirexDefaultPrinter"))) {
        ask(&anyPrinter, &defaultName);
    }
    // The line break separates the two parts of the answer, so the name must not contain one.
    defaultName.remove(QLatin1Char('\n'));
    std::fprintf(out, "%d\n%s\n", anyPrinter ? 1 : 0, defaultName.toUtf8().constData());
    // A failed write gives exit code 1, which makes measurePrinterName ignore whatever did arrive.
    return std::fflush(out) == 0 ? 0 : 1;
}

} // namespace kx
