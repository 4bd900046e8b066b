// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/StartupRules.h"

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/shell/Startup.h"
#include "core/Cp1250.h"
#include "students/TeacherPassword.h"

namespace kx {
namespace {

// Checks the start-up rules from the smallest part to the whole. Tables of cases drive the
// functions that work on plain values: login name, setup file, screen, language, printer and
// folder choice, the last with a fake write test. Real temporary folders then serve the folder
// probe and the complete first stage, which turns measured facts into program state and dialogs.
// The last tests change the environment, inspect the built program and run it as a process of its
// own. This helper turns Unicode test texts into the CP1250 bytes that the setup file is written
// in.
QByteArray cp(const QString &text)
{
    const std::string bytes = cp1250::fromUtf8(text.toStdString());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

TEST(LoginName, KeepsEightCharactersAndReplacesForbiddenOnes)
{
    struct Case
    {
        const char16_t *user;
        const char16_t *expected;
    };

    // The cut to eight characters and the replacement work together: "Zuzoze.Péter" is cut to
    // "Zuzoze.P" and its dot becomes an underscore. In the third case each of the six forbidden
    // characters gives an underscore of its own; runs are not merged.
    const Case cases[] = {
        {u"Zuzoze.Péter", u"Zuzoze_P"},
        {u"a b\"c*d", u"a_b_c_d"},
        {u"x/<>?\\|y", u"x______y"},
        {u"tanulo", u"tanulo"},
        {u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.user).toStdString());
        EXPECT_EQ(loginNameFrom(QString::fromUtf16(c.user)), QString::fromUtf16(c.expected));
    }
    // Joined from pieces because fromUtf16 without a length, as used in the loop, would stop at
    // the zero character. The name ends there: the zero is not replaced and "cd" is dropped.
    EXPECT_EQ(loginNameFrom(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")),
              QStringLiteral("ab"));
}

TEST(SetupFile, ReadsRepeatCountAndLongFileNames)
{
    const QString repeat =
        QStringLiteral(u"A rövid (1-5 soros) feladatokat ennyiszer kell megírni: >");
    const QString longNames = QStringLiteral(u"Hosszú fájlnevek engedélyezve: >");

    struct Case
    {
        const char *name;
        QByteArray bytes;
        // The repeat count, then whether long file names are allowed. {3, false} is what remains
        // when nothing usable is found.
        SetupSettings expected;
    };

    // The first line carries the repeat count and the second the long-name answer, each after its
    // prompt and ">". With 2 and 4 on one line the result is 4, while 9 is ignored and leaves 3.
    // The answer is accepted in either letter case and with a space after it, but a lone "i" is
    // not enough. The prompts are compared as CP1250 bytes, so the same text in UTF-8 does not
    // match. The malformed bytes are given with their length, 8, because one of them is zero.
    const Case cases[] = {
        {"five", cp(repeat + QStringLiteral("5\r\n")), {5, false}},
        {"empty first line keeps 3",
         cp(QStringLiteral("\r\n") + longNames + QStringLiteral("Igen\r\n")),
         {3, true}},
        {"nine is not a choice", cp(repeat + QStringLiteral("9\r\n")), {3, false}},
        {"highest digit wins",
         cp(repeat + QStringLiteral("2 ") + repeat + QStringLiteral("4\r\n")),
         {4, false}},
        {"trailing space still yes",
         cp(repeat + QStringLiteral("1\r\n") + longNames + QStringLiteral("igen \r\n")),
         {1, true}},
        {"IGEN", cp(QStringLiteral("x\r\n") + longNames + QStringLiteral("IGEN")), {3, true}},
        {"cut after >i", cp(QStringLiteral("x\r\n") + longNames + QStringLiteral("i")), {3, false}},
        {"LF line ends",
         cp(repeat + QStringLiteral("2\n") + longNames + QStringLiteral("Igen\n")),
         {2, true}},
        {"only the second line counts", cp(longNames + QStringLiteral("Igen\r\n")), {3, false}},
        {"UTF-8 bytes are not the text", (repeat + QStringLiteral("5")).toUtf8(), {3, false}},
        {"malformed bytes", QByteArray("\xff\x00\x81\r\r\n\x90\xfe", 8), {3, false}},
        {"missing file", QByteArray(), {3, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseSetupFile(c.bytes), c.expected);
    }
}

TEST(ScreenRules, EditorFontHeightAndChecks)
{
    // 1024 is the first width that gets the larger font: at 96 DPI it gives 15 and 1023 gives 12.
    // At 120 DPI the same width gives 13.
    EXPECT_EQ(editorFontHeightFor(96, 1024), 15);
    EXPECT_EQ(editorFontHeightFor(120, 1024), 13);
    EXPECT_EQ(editorFontHeightFor(96, 1023), 12);
    EXPECT_TRUE(dpiCheck(96).empty());
    // A fatal check, since the next line indexes the list and would read past the end of an empty
    // one.
    ASSERT_EQ(dpiCheck(120).size(), 1u);
    EXPECT_TRUE(dpiCheck(120)[0].text.startsWith(QStringLiteral(u"Normál betűméret (96 DPI)")));

    // Two grades of trouble: 8 bits of colour on a wide screen gives two messages and the program
    // goes on, while a width of 640 gives three, the last announcing the exit. A depth of 4 bits
    // ends the program even at 1024.
    EXPECT_TRUE(displayCheck(800, 16).messages.empty());
    const DisplayVerdict lowDepth = displayCheck(1024, 8);
    EXPECT_FALSE(lowDepth.quit);
    ASSERT_EQ(lowDepth.messages.size(), 2u);
    EXPECT_TRUE(lowDepth.messages[0].text.contains(QStringLiteral(u"Javasolt színmélység")));
    const DisplayVerdict narrow = displayCheck(640, 24);
    EXPECT_TRUE(narrow.quit);
    ASSERT_EQ(narrow.messages.size(), 3u);
    EXPECT_TRUE(narrow.messages[0].text.endsWith(QStringLiteral("vagy 1024 x 768!")));
    EXPECT_TRUE(narrow.messages[2].text.endsWith(QStringLiteral(u"Kilépés a programból!")));
    EXPECT_TRUE(displayCheck(1024, 4).quit);
}

TEST(LanguageAndPrinter, NamesAndMessages)
{
    // The language passes under its English name with the country and under its own name, since
    // the system may report either.
    EXPECT_TRUE(languageCheck(QStringLiteral("Hungarian (Hungary)")).empty());
    EXPECT_TRUE(languageCheck(QStringLiteral("Magyar")).empty());
    const auto english = languageCheck(QStringLiteral("English (United States)"));
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(english[0].kind, MessageKind::Error);
    EXPECT_TRUE(english[0].text.contains(QStringLiteral("       English (United States)\r\n\r\n")));
    // The settings are named as this system names them: there is no "Control Panel" here.
    EXPECT_TRUE(english[0].text.endsWith(
        QStringLiteral(u"A rendszerbeállításokban a nyelvet mindenütt magyarra kell állítani!")));
    EXPECT_FALSE(english[0].text.contains(QStringLiteral("Control Panel")));
    // The short name ends before the country in brackets; a name without brackets, such as "C", is
    // kept whole.
    EXPECT_EQ(languageShortName(QStringLiteral("Hungarian (Hungary)")),
              QStringLiteral("Hungarian"));
    EXPECT_EQ(languageShortName(QStringLiteral("C")), QStringLiteral("C"));

    // Without a printer the name passed in is ignored and the placeholder is given. Otherwise the
    // first two words are kept, so "HP LaserJet 1020 on host" becomes "HP LaserJet" and a single
    // word stays as it is.
    EXPECT_EQ(printerNameFor(false, QStringLiteral("x")), QStringLiteral(u"Nyomtató ?"));
    EXPECT_EQ(printerNameFor(true, QStringLiteral("HP LaserJet 1020 on host")),
              QStringLiteral("HP LaserJet"));
    EXPECT_EQ(printerNameFor(true, QStringLiteral("PDF")), QStringLiteral("PDF"));
}

TEST(EnvironmentSummary, FourLines)
{
    ProgramState state;
    state.system.workAreaWidth = 1280;
    state.system.workAreaHeight = 994;
    state.system.colourDepth = 24;
    state.system.refreshRateHz = 60;
    // An empty printer name is what makes the second line say that none is installed, and the
    // missing office below gives the question marks of the third.
    state.office.printerName.clear();
    state.office.wordAvailable = false;
    state.system.osName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    state.languageName = QStringLiteral("Hungarian");
    const QStringList lines = environmentSummary(state);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral(u"Képernyő: 1280 x 994  (24 bit, 60 Hz)"));
    EXPECT_EQ(lines[1], QStringLiteral(u"Nyomtató: nincs telepítve"));
    EXPECT_EQ(lines[2], QStringLiteral("LibreOffice  ??"));
    EXPECT_EQ(lines[3], QStringLiteral("Debian GNU/Linux 12 (bookworm), Hungarian"));
}

// Folders the fake machine lets us write.
struct FakeFolders
{
    // Names are compared exactly, so the entries need their closing slash. The rules must add it
    // before asking: "/t" is accepted only because it is tried as "/t/".
    std::set<QString> writable;

    FolderTest test() const
    {
        // Holds a pointer to this object, not a copy of the set. A later change of `writable` is
        // seen by a test already handed out, and the object must outlive it.
        return [this](const QString &f) {
            return writable.count(f) > 0;
        };
    }
};

TEST(TempFolder, ChoiceAndFallback)
{
    FakeFolders fs;
    fs.writable = {QStringLiteral("/t/"), QStringLiteral("/state/")};

    struct Case
    {
        const char *name;
        QString tmp;
        QString tmpdir;
        QString expected;
        int messages;
    };

    // The order is tmp, TMPDIR, then the per-user folder. An unset variable is passed over in
    // silence, but one that names an unwritable folder costs a message: "/ro" is reported and
    // "/state/" is used.
    const Case cases[] = {
        {"tmp first", QStringLiteral("/t"), QStringLiteral("/x"), QStringLiteral("/t/"), 0},
        {"then TMPDIR", {}, QStringLiteral("/t/"), QStringLiteral("/t/"), 0},
        {"per-user when unset", {}, {}, QStringLiteral("/state/"), 0},
        {"unwritable tmp falls back", QStringLiteral("/ro"), {}, QStringLiteral("/state/"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FolderChoice choice =
            chooseTempFolder(c.tmp, c.tmpdir, QStringLiteral("/state"), fs.test());
        EXPECT_EQ(choice.folder, c.expected);
        EXPECT_EQ(static_cast<int>(choice.messages.size()), c.messages);
        EXPECT_FALSE(choice.failed);
    }
    // With nothing writable both refusals are reported, first "/ro" and then the per-user folder,
    // and the choice is marked as failed.
    fs.writable.clear();
    const FolderChoice none =
        chooseTempFolder(QStringLiteral("/ro"), {}, QStringLiteral("/state"), fs.test());
    EXPECT_TRUE(none.failed);
    ASSERT_EQ(none.messages.size(), 2u);
    EXPECT_EQ(none.messages[1].text, noAccessMessage(QStringLiteral("/state/")));
}

TEST(DataFolder, ChoiceAndFallbacks)
{
    FakeFolders fs;

    struct Case
    {
        const char *name;
        std::set<QString> writable;
        QString named;
        QString expected;
        std::vector<MessageKind> messages;
        bool failed;
    };

    // The order is the named folder, the program folder, the per-user folder and the temporary
    // folder. Going from the program folder to the per-user one is silent, because that is normal
    // for an installed program; a named folder that is refused, or ending in the temporary folder,
    // gives a warning. When all are refused the program folder is still returned, with two
    // warnings, an error and `failed` set.
    const Case cases[] = {
        {"program folder", {QStringLiteral("/opt/kx/")}, {}, QStringLiteral("/opt/kx/"), {}, false},
        {"installed program: quietly per user",
         {QStringLiteral("/home/u/.local/share/Kopirex/")},
         {},
         QStringLiteral("/home/u/.local/share/Kopirex/"),
         {},
         false},
        {"named folder",
         {QStringLiteral("/school/")},
         QStringLiteral("/school"),
         QStringLiteral("/school/"),
         {},
         false},
        {"named but unwritable: warned",
         {QStringLiteral("/home/u/.local/share/Kopirex/")},
         QStringLiteral("/school"),
         QStringLiteral("/home/u/.local/share/Kopirex/"),
         {MessageKind::Warning},
         false},
        {"only the temporary folder",
         {QStringLiteral("/tmp/k/")},
         {},
         QStringLiteral("/tmp/k/"),
         {MessageKind::Warning},
         false},
        {"nothing writable",
         {},
         {},
         QStringLiteral("/opt/kx/"),
         {MessageKind::Warning, MessageKind::Warning, MessageKind::Error},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fs.writable = c.writable;
        const FolderChoice choice = chooseDataFolder(c.named,
                                                     QStringLiteral("/opt/kx"),
                                                     QStringLiteral("/home/u/.local/share/Kopirex"),
                                                     QStringLiteral("/tmp/k/"),
                                                     fs.test());
        EXPECT_EQ(choice.folder, c.expected);
        EXPECT_EQ(choice.failed, c.failed);
        // Must be fatal: the loop below indexes both lists by the length of the expected one.
        ASSERT_EQ(choice.messages.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(choice.messages[i].kind, c.messages[i]);
        }
    }
    fs.writable.clear();
    // The closing message lists the program and the temporary folder but leaves out the per-user
    // one, "/u", although that was refused too.
    const FolderChoice none = chooseDataFolder(
        {}, QStringLiteral("/opt/kx"), QStringLiteral("/u"), QStringLiteral("/tmp/k/"), fs.test());
    EXPECT_EQ(none.messages.back().text,
              QStringLiteral(u"\r\nA felhasználónak nincs jogosultsága az alábbi "
                             u"mappákhoz:\r\n\r\n/opt/kx/\r\n/tmp/k/\r\n"));
}

TEST(DataFolder, InstalledProgramFoldersAreNotWorkspaces)
{
    // The closing slash makes no difference. "/opt/cabinet" is there because it contains the
    // letters "bin": a plain search for them would wrongly take it for a program folder.
    EXPECT_TRUE(isInstalledProgramFolder(QStringLiteral("/usr/bin")));
    EXPECT_TRUE(isInstalledProgramFolder(QStringLiteral("/usr/local/bin/")));
    EXPECT_FALSE(isInstalledProgramFolder(QStringLiteral("/home/t/kopirex/build")));
    EXPECT_FALSE(isInstalledProgramFolder(QStringLiteral("/opt/cabinet")));
}

TEST(FolderProbe, RealFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(makeWorkspace(dir.path() + QStringLiteral("/data")));
    for (const char *sub : {"ETALON", "DOLGOZAT", "EXPORT"}) {
        EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/data/") + QLatin1String(sub)).exists())
            << sub;
    }
    // Making the workspace must leave no entry of this name beside the three folders.
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/data/tmptmp")).exists());
    // A folder below a regular file can never be made, not even by root.
    QFile blocker(dir.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(probeFolder(dir.path() + QStringLiteral("/file/data")));
    EXPECT_FALSE(makeWorkspace(dir.path() + QStringLiteral("/file/data")));
}

// Gives the first stage a machine on which it succeeds without a dialog: wide screen, 96 DPI,
// Hungarian, office present and writable folders. Each test spoils only the facts it is about. The
// state keeps pointers to the clock and the dialogs, so these are declared before it and are
// destroyed after it.
class FirstStage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        state.clock = &clock;
        state.dialogs = &dialogs;
        facts.userName = QStringLiteral("Zuzoze.Peter");
        facts.dataEnv = m_dir.path() + QStringLiteral("/data");
        // Lies below the regular file made at the end of this method, so it can never become a
        // workspace. The fallback from a refused data folder thus has to reach the per-user
        // folder.
        facts.programFolder = m_dir.path() + QStringLiteral("/file/prog");
        facts.perUserDataFolder = m_dir.path() + QStringLiteral("/user");
        facts.perUserTempFolder = m_dir.path() + QStringLiteral("/state/tmp");
        facts.tmpEnv = m_dir.path() + QStringLiteral("/tmp");
        facts.workAreaWidth = 1280;
        facts.workAreaHeight = 994;
        facts.colourDepth = 24;
        facts.dpi = 96;
        facts.languageName = QStringLiteral("Hungarian (Hungary)");
        facts.officeAvailable = true;
        QFile blocker(m_dir.path() + QStringLiteral("/file"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    QString path(const char *relative) const
    {
        return m_dir.path() + QLatin1Char('/') + QLatin1String(relative);
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    SystemFacts facts;
};

TEST_F(FirstStage, CreatesTheWorkspaceInTheNamedFolder)
{
    ASSERT_TRUE(runFirstStage(state, facts, dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.folders.dataFolder, path("data/"));
    EXPECT_EQ(state.folders.tempFolder, path("tmp/"));
    EXPECT_EQ(state.session.loginName, QStringLiteral("Zuzoze_P"));
    EXPECT_EQ(state.files.workPath, path("data/") + QStringLiteral(u"Névtelen"));
    EXPECT_EQ(state.files.scratchRtf, path("tmp/Temp.RTF"));
    // Follows from the facts of the fixture: 96 DPI and a width of 1280, which is at least 1024,
    // give 15.
    EXPECT_EQ(state.preferences.editorFontHeight, 15);
    // Only the folder and the ending are compared; the part of the name between them is left open.
    EXPECT_TRUE(state.files.resultsExportFile.startsWith(path("data/EXPORT/")));
    EXPECT_TRUE(state.files.resultsExportFile.endsWith(QStringLiteral("_E.TXT")));
    EXPECT_NE(state.buffers, nullptr);
    QFile classList(path("data/Nevsor.txt"));
    ASSERT_TRUE(classList.open(QIODevice::ReadOnly));
    const QByteArray list = classList.readAll();
    EXPECT_TRUE(list.startsWith("-9. a-\r\n"));
    // The list made for a new workspace has eight lines, each closed by CR LF, and the first is
    // the class heading checked above.
    EXPECT_EQ(list.count("\r\n"), 8);
    EXPECT_TRUE(list.contains("-9. b-\r\n"));
}

TEST_F(FirstStage, KeepsAnExistingClassListAndReadsTheSettings)
{
    QDir().mkpath(path("data"));
    QFile list(path("data/Nevsor.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("-10. c-\r\n");
    // Closing writes out the buffered bytes before the first stage reads the file, and lets the
    // same object be opened again for the comparison at the end.
    list.close();
    QFile setup(path("data/KXSETUP.DAT"));
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    setup.write(cp(QStringLiteral(u"A rövid (1-5 soros) feladatokat ennyiszer kell megírni: >2\r\n"
                                  u"Hosszú fájlnevek engedélyezve: >igen\r\n")));
    setup.close();
    ASSERT_TRUE(runFirstStage(state, facts, dialogs));
    EXPECT_EQ(state.preferences.repeatCount, 2);
    EXPECT_TRUE(state.preferences.longFileNames);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), QByteArray("-10. c-\r\n"));
}

TEST_F(FirstStage, UnwritableDataFolderFallsBackWithAWarning)
{
    facts.dataEnv = path("file/data");
    ASSERT_TRUE(runFirstStage(state, facts, dialogs));
    // The named folder and the program folder both lie below a regular file, so the third choice
    // is taken. Only the named one is reported, which is why a single dialog is expected.
    EXPECT_EQ(state.folders.dataFolder, path("user/"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.shown[0].text, noAccessMessage(path("file/data/")));
    EXPECT_TRUE(QFile::exists(path("user/Nevsor.txt")));
    // A fallback that found a writable folder is no failure, even though it was announced.
    EXPECT_FALSE(state.folders.folderFailure);
}

TEST_F(FirstStage, ChecksReportInOrderAndANarrowScreenEndsTheProgram)
{
    facts.officeAvailable = false;
    facts.dpi = 120;
    facts.workAreaWidth = 640;
    facts.languageName = QStringLiteral("English");
    EXPECT_FALSE(runFirstStage(state, facts, dialogs));
    // One message for the office, one for the DPI and three for the screen make five. The language
    // is wrong as well, but there is no sixth: the narrow screen ends the stage before that
    // message.
    ASSERT_EQ(dialogs.shown.size(), 5u);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("LibreOffice nincs telep")));
    // Only word-processor documents need it: texts and RTF documents still load.
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral(u"Word dokumentum nem jelölhető ki")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[1].text.startsWith(QStringLiteral(u"Normál betűméret")));
    EXPECT_TRUE(dialogs.shown[4].text.endsWith(QStringLiteral(u"Kilépés a programból!")));
}

// FIFOs and folders under the names of the files read at start-up are neither waited on nor
// overwritten: the start goes on with the defaults.
TEST_F(FirstStage, SpecialFilesInTheDataFolderDoNotHangTheStart)
{
    ASSERT_TRUE(QDir().mkpath(path("data")));
    for (const char *name : {"data/Nevsor.txt", "data/KXSETUP.DAT", "data/KXPASSWD.DAT"}) {
        // Fatal, because without the FIFO the start would meet an absent file and the test would
        // prove nothing.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0) << name;
    }
    ASSERT_TRUE(runFirstStage(state, facts, dialogs));
    EXPECT_EQ(state.preferences.repeatCount, 3);
    // Something stands under the password file's name but cannot be read as one. That counts as
    // damaged, not as no password set, and so the password tried below is refused.
    EXPECT_EQ(teacherPasswordState(state.folders.dataFolder), TeacherPasswordState::Damaged);
    EXPECT_FALSE(checkTeacherPassword(state.folders.dataFolder, QStringLiteral("x")));
    for (const char *name : {"data/Nevsor.txt", "data/KXSETUP.DAT", "data/KXPASSWD.DAT"}) {
        // Had the start written its default class list or anything else over a FIFO, a regular
        // file would be found here.
        EXPECT_FALSE(QFileInfo(path(name)).isFile()) << name;
    }
}

// Unset, empty and relative XDG folders all mean the default under the home folder; an
// absolute one is taken.
TEST(SystemFacts, EmptyOrRelativeXdgFoldersMeanTheDefault)
{
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QString home = QDir::homePath();

    const struct
    {
        const char *name;
        // Both variables get the same value, so one column serves both folders. From "/srv/x" the
        // temporary folder becomes "/srv/x/Kopirex/tmp" and the data folder "/srv/x/Kopirex".
        const char *value; // nullptr: unset
        QString state;
        QString data;
    } cases[] = {
        {"unset",
         nullptr,
         home + QStringLiteral("/.local/state/Kopirex/tmp"),
         home + QStringLiteral("/.local/share/Kopirex")},
        {"empty",
         "",
         home + QStringLiteral("/.local/state/Kopirex/tmp"),
         home + QStringLiteral("/.local/share/Kopirex")},
        {"relative",
         "state",
         home + QStringLiteral("/.local/state/Kopirex/tmp"),
         home + QStringLiteral("/.local/share/Kopirex")},
        {"absolute",
         "/srv/x",
         QStringLiteral("/srv/x/Kopirex/tmp"),
         QStringLiteral("/srv/x/Kopirex")},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Unset and empty are separate cases: putting an empty value leaves the variable defined,
        // so it has to be removed for the first case.
        if (c.value == nullptr) {
            qunsetenv("XDG_STATE_HOME");
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_STATE_HOME", c.value);
            qputenv("XDG_DATA_HOME", c.value);
        }
        // Measured again in each round, since the variables have just changed.
        const SystemFacts facts = measureSystem();
        EXPECT_EQ(facts.perUserTempFolder, c.state);
        EXPECT_EQ(facts.perUserDataFolder, c.data);
    }
    for (const auto &[name, saved] :
         {std::pair {"XDG_STATE_HOME", savedState}, std::pair {"XDG_DATA_HOME", savedData}}) {
        // A null array means the variable was not set before, while an empty one means it was set
        // to nothing. Telling them apart gives later tests exactly the environment they would have
        // had.
        if (saved.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, saved);
        }
    }
}

// The program itself needs neither the audio, the print nor the network libraries: they come
// with the modules loaded at their first use, so the start maps none of them. libcrypto is
// opened at the first password use.
TEST(ProgramStart, NeedsNoAudioPrintOrNetworkLibraries)
{
    QProcess readelf;
    // The dynamic section names the libraries that the loader maps at the start. A library opened
    // later by the running program is not listed, and that is the difference being tested.
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), QStringLiteral(KOPIREX_PROGRAM)});
    if (!readelf.waitForStarted()) {
        GTEST_SKIP() << "readelf is not installed";
    }
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QByteArray needed = readelf.readAllStandardOutput();
    // Shows that the listing was really read: empty output would satisfy each of the checks for
    // absence below.
    ASSERT_TRUE(needed.contains("libQt6Widgets")) << needed.toStdString();
    for (const char *library :
         {"libQt6Multimedia", "libQt6PrintSupport", "libpulse", "libcrypto", "libQt6Network"}) {
        EXPECT_FALSE(needed.contains(library)) << library;
    }
    // The modules must have been built beside the program; otherwise the libraries could be absent
    // simply because the features are.
    for (const char *module : {"kopirex-sound.so", "kopirex-print.so", "kopirex-network.so"}) {
        EXPECT_TRUE(
            QFileInfo(QStringLiteral(KOPIREX_BINARY_DIR "/") + QLatin1String(module)).isFile())
            << module;
    }
}

// The printer named in the about box is asked of the print system by a process of its own: the
// program that stays open all lesson maps none of the print libraries for it.
TEST(ProgramStart, PrinterIsAskedByAProcessOfItsOwn)
{
    // What this process had mapped before (the print tests load the print module when they run
    // in the same process): asking the printer must map none of the print libraries anew.
    const auto mappedNow = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        // A file that cannot be opened gives an empty array, which the check below turns into a
        // failure instead of a comparison of nothing with nothing.
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    };
    const QByteArray before = mappedNow();
    ASSERT_FALSE(before.isEmpty());
    const QString named = measurePrinterName(QStringLiteral(KOPIREX_PROGRAM));
    EXPECT_FALSE(named.isEmpty());
    QProcess direct;
    // Puts the same question to the program directly, to compare the measured name with the raw
    // reply. The first line is "1" or "0" for whether there is a printer and the second is its
    // name.
    direct.start(QStringLiteral(KOPIREX_PROGRAM), {QStringLiteral("--default-printer")});
    ASSERT_TRUE(direct.waitForFinished(30000));
    EXPECT_EQ(direct.exitCode(), 0);
    const QList<QByteArray> reply = direct.readAllStandardOutput().split('\n');
    // Both lines are indexed below, so a shorter reply has to end the test here.
    ASSERT_GE(reply.size(), 2);
    EXPECT_TRUE(reply[0] == "0" || reply[0] == "1") << reply[0].toStdString();
    EXPECT_EQ(named, printerNameFor(reply[0] == "1", QString::fromUtf8(reply[1])));

    const QByteArray after = mappedNow();
    for (const char *library : {"libQt6PrintSupport", "libcups"}) {
        // Fails only for a library that was absent before and is mapped now. One that an earlier
        // print test brought into this process is not held against the measurement.
        EXPECT_FALSE(!before.contains(library) && after.contains(library)) << library;
    }

    // A program that cannot be started gives the same placeholder as a machine without a printer,
    // so the caller needs no separate error path.
    EXPECT_EQ(measurePrinterName(QStringLiteral("/nonexistent/kopirex")),
              QStringLiteral(u"Nyomtató ?"));
}

} // namespace
} // namespace kx
