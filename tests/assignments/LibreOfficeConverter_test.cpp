// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/LibreOfficeConverter.h"

#include <csignal>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "assignments/WorkFileNames.h"
#include "core/TextFile.h"
#include "platform/OfficeSession.h"
#include "platform/rtf/RtfReader.h"

namespace kx {
namespace {

// Runs a real LibreOffice through the converter, reads the RTF and text files it writes, then
// kills or stops the process to see that the next conversion still works. The suite shares one
// converter and one temporary folder, and conversions write over the same target, so a test has to
// read its output before converting again. The process tests rely on Linux's /proc and on signals
// sent to process groups. The tests of header lines and of the typewriter font need no
// LibreOffice.
const QString kOfficeData = QStringLiteral(KOPIREX_TEST_DATA "/office/");

// A file that cannot be opened reads as empty, the same as an empty file. The /proc lookups below
// depend on this, since a process may vanish between being listed and being read.
std::string readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

std::string rtfText(const QString &path)
{
    return rtf::readRtf(readBytes(path)).document.plainText();
}

// Splits decoded text at CRLF. Unlike a plain split, it adds no empty line for a final break:
// "a\r\nb\r\n" gives two lines, because the loop ends once start reaches the size.
std::vector<std::string> textLines(const QString &path)
{
    const std::string text = decodeTextFile(readBytes(path)).text;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // For a last line without a break end is npos, and the huge length is cut to what is left.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// An empty paragraph between others is kept as an empty line, but a header of nothing but empty
// paragraphs gives no lines at all.
TEST(PageHeaderLines, EveryParagraphIsALine)
{
    EXPECT_EQ(pageHeaderLines(QStringLiteral(u"Zuzoze Éva\n9.a")),
              QStringList({QStringLiteral(u"Zuzoze Éva"), QStringLiteral("9.a")}));
    EXPECT_EQ(pageHeaderLines(QStringLiteral("a\n\nb")),
              QStringList({QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(pageHeaderLines(QStringLiteral("\n\n")), QStringList());
    EXPECT_EQ(pageHeaderLines(QString()), QStringList());
}

TEST(TypewriterFont, CourierNewOrItsStandInAtTwelvePoints)
{
    EXPECT_TRUE(isTypewriterFont(QStringLiteral("Courier New"), 12));
    EXPECT_TRUE(isTypewriterFont(QStringLiteral("Courier New CE"), 12));
    EXPECT_TRUE(isTypewriterFont(QStringLiteral("Liberation Mono"), 12));
    EXPECT_FALSE(isTypewriterFont(QStringLiteral("Courier New"), 11));
    EXPECT_FALSE(isTypewriterFont(QStringLiteral("Times New Roman"), 12));
}

// One LibreOffice for the whole suite: starting it is what takes long.
class RealLibreOffice : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set before anything asks for a session, so that the check below and the helper started
        // later both see it.
        qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
        if (!OfficeSession::available()) {
            // Leaves s_converter null, which is what SetUp() looks at to skip each test.
            return;
        }
        s_folder = std::make_unique<QTemporaryDir>();
        s_converter = std::make_unique<LibreOfficeConverter>(s_folder->path() + QLatin1Char('/'));
    }

    static void TearDownTestSuite()
    {
        // The converter goes first, because it works in the folder that is removed next.
        s_converter.reset();
        s_folder.reset();
    }

    void SetUp() override
    {
        if (!s_converter) {
            GTEST_SKIP() << "LibreOffice (soffice) or its Python UNO bridge (python3-uno) is "
                            "not installed";
        }
    }

    // Usable only after SetUp() has let the test through, as s_folder is null otherwise. An empty
    // name gives the folder itself with its trailing slash.
    static QString temp(const QString &name) { return s_folder->path() + QLatin1Char('/') + name; }

    static std::unique_ptr<QTemporaryDir> s_folder;
    static std::unique_ptr<LibreOfficeConverter> s_converter;
};

std::unique_ptr<QTemporaryDir> RealLibreOffice::s_folder;
std::unique_ptr<LibreOfficeConverter> RealLibreOffice::s_converter;

TEST_F(RealLibreOffice, DocumentsComeBackWithTheirTextHeaderAndMargins)
{
    const std::string expected = rtfText(kOfficeData + QStringLiteral("letter.rtf"));
    // Also guards the search below: an empty expected text would be found in any body, and the
    // check would then prove nothing.
    ASSERT_NE(expected.find("\xE1rv\xEDzt\xFBr\xF5"), std::string::npos); // "árvíztűrő"
    for (const char *name : {"letter.docx", "letter.odt", "letter.doc"}) {
        SCOPED_TRACE(name);
        const QString target = convertedRtfPath(temp(QString()));
        ASSERT_TRUE(s_converter->convertFor(
            kOfficeData + QLatin1String(name), target, ConversionPurpose::Etalon))
            << s_converter->lastError().toStdString();
        const std::string body = rtfText(target);
        EXPECT_NE(body.find(expected), std::string::npos) << body;
        const ConvertedDocument document = s_converter->lastDocument();
        EXPECT_EQ(document.headerLines,
                  QStringList({QStringLiteral(u"Zuzoze Éva"), QStringLiteral("9.a")}));
        // 1134 + 850 twips.
        EXPECT_NEAR(document.marginsPoints, 99, 1);
        EXPECT_FALSE(document.typewriterLayout);
        EXPECT_TRUE(document.notWord97);
        EXPECT_FALSE(document.version.isEmpty());
        // The header group opened: its lines stand in the text.
        EXPECT_NE(rtfText(headerOpenedPath(target)).find("9.a"), std::string::npos);
        // An etalon's plain text holds one line per paragraph.
        const std::vector<std::string> lines = textLines(temp(QStringLiteral("tmp.txt")));
        // Three paragraphs give three lines, without wrapping and without the page header; the
        // same letter converted as a work gives eight.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2].substr(0, 12), "G\xE9p\xEDr\xE1s\xF3r\xE1n ");
    }
}

TEST_F(RealLibreOffice, AWorkGetsTheLinesOfItsLayout)
{
    const QString target = convertedRtfPath(temp(QString()));
    ASSERT_TRUE(s_converter->convertFor(
        kOfficeData + QStringLiteral("letter.docx"), target, ConversionPurpose::Work));
    const std::vector<std::string> lines = textLines(temp(QStringLiteral("tmp.txt")));
    // Three paragraphs, each wider than the page: two lines each; the page header follows.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6], "Zuzoze \xC9va");
    EXPECT_EQ(lines[7], "9.a");
    const std::string expected = rtfText(kOfficeData + QStringLiteral("letter.rtf"));
    // Puts each paragraph together again from its two lines. No space is added between the halves,
    // since the one at the break is still at the end of the first. The reference is stripped of
    // its final breaks and given exactly one, so the number of breaks at its end does not matter.
    EXPECT_EQ(lines[0] + lines[1] + "\r\n" + lines[2] + lines[3] + "\r\n" + lines[4] + lines[5]
                  + "\r\n",
              expected.substr(0, expected.find_last_not_of("\r\n") + 1) + "\r\n");
    // The space at a break hangs at the end of the line.
    EXPECT_EQ(lines[0].back(), ' ');

    // A work already in typewriter lines keeps them: no layout is written.
    ASSERT_TRUE(s_converter->convertFor(
        kOfficeData + QStringLiteral("typewriter.docx"), target, ConversionPurpose::Work));
    EXPECT_TRUE(s_converter->lastDocument().typewriterLayout);
    EXPECT_FALSE(s_converter->lastDocument().plainTextWritten);
}

TEST_F(RealLibreOffice, ADamagedDocumentFailsWithAReason)
{
    QByteArray docx =
        QByteArray::fromStdString(readBytes(kOfficeData + QStringLiteral("letter.docx")));
    // Half of a zip archive lacks the directory at its end, so the document cannot be opened.
    docx.truncate(docx.size() / 2);
    const QString damaged = temp(QStringLiteral("damaged.docx"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(docx);
    file.close();
    EXPECT_FALSE(s_converter->convertFor(
        damaged, convertedRtfPath(temp(QString())), ConversionPurpose::Work));
    EXPECT_FALSE(s_converter->lastError().isEmpty());
    // LibreOffice lives on for the next document.
    EXPECT_TRUE(s_converter->convert(kOfficeData + QStringLiteral("letter.odt"),
                                     convertedRtfPath(temp(QString()))));
}

// The whole process group is killed here, helper included, so the running conversion has to fail
// with a message and the next one has to start a new session.
TEST_F(RealLibreOffice, AKilledLibreOfficeIsReplacedByAFreshOne)
{
    const QString source = kOfficeData + QStringLiteral("three-pages.docx");
    const QString target = convertedRtfPath(temp(QString()));
    ASSERT_TRUE(s_converter->convert(source, target));
    const qint64 group = s_converter->session().processId();
    // The test must stop here if there is no process: kill() with 0 signals the caller's own
    // group, which would end the test run itself.
    ASSERT_GT(group, 0);

    // Killed while it converts a work.
    std::thread killer([group] {
        // The short delay lets the conversion below begin before the signal comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::kill(static_cast<pid_t>(-group), SIGKILL);
    });
    const bool converted = s_converter->convertFor(source, target, ConversionPurpose::Work);
    // Joined before any assertion that could return early, because destroying a thread that is
    // still joinable ends the program.
    killer.join();
    EXPECT_FALSE(converted);
    EXPECT_EQ(s_converter->lastError(), QStringLiteral(u"A LibreOffice váratlanul leállt"));

    ASSERT_TRUE(s_converter->convert(source, target)) << s_converter->lastError().toStdString();
    EXPECT_NE(s_converter->session().processId(), group);
}

// LibreOffice's own process in the helper's process group (the helper's pid); 0 when none.
// A process that has ended but was not yet waited for by its parent.
bool isZombie(const QString &pid)
{
    const std::string stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    // The line reads like "123 (soffice.bin) Z 1", with the state after the name. The last ')' is
    // searched for because a name may contain parentheses itself. A process already gone reads as
    // empty and counts as no zombie.
    const std::size_t name = stat.rfind(')');
    return name != std::string::npos && stat.compare(name + 1, 2, " Z") == 0;
}

// The living LibreOffice of the process group (a killed one may linger as a zombie until the
// helper waits for it).
pid_t sofficeIn(qint64 group)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        // The number check has to come first: other directories in /proc convert to 0, and
        // getpgid(0) would answer for the test's own process. The name in comm ends with a line
        // break, hence the "\n".
        if (number && ::getpgid(pid) == static_cast<pid_t>(group)
            && readBytes(QStringLiteral("/proc/%1/comm").arg(entry)) == "soffice.bin\n"
            && !isZombie(entry)) {
            return pid;
        }
    }
    return 0;
}

TEST_F(RealLibreOffice, ALibreOfficeDyingOnADocumentIsRetriedAndReplaced)
{
    const QString source = kOfficeData + QStringLiteral("three-pages.docx");
    const QString target = convertedRtfPath(temp(QString()));
    ASSERT_TRUE(s_converter->convert(source, target));
    const std::string text = rtfText(target);
    ASSERT_FALSE(text.empty());
    const qint64 group = s_converter->session().processId();
    const pid_t office = sofficeIn(group);
    // Besides showing that LibreOffice runs, this keeps a 0 from reaching kill(), where it would
    // mean the test's own group.
    ASSERT_GT(office, 0);

    // LibreOffice alone dies while it converts; the helper lives on.
    std::thread killer([office] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::kill(office, SIGKILL);
    });
    // With the earlier result gone, the text compared below can only come from the conversion that
    // follows.
    QFile::remove(target);
    const bool converted = s_converter->convertFor(source, target, ConversionPurpose::Etalon);
    killer.join();
    // Converted all the same: by the plain conversion process, or, when LibreOffice died
    // before the request came, by a fresh one.
    ASSERT_TRUE(converted) << s_converter->lastError().toStdString();
    // The text must equal that of the undisturbed conversion, whichever way it was made.
    EXPECT_EQ(rtfText(target), text);
    EXPECT_EQ(s_converter->lastDocument().headerLines,
              QStringList({QStringLiteral("Zuzoze Eva"), QStringLiteral("9.a")}));
    EXPECT_NEAR(s_converter->lastDocument().marginsPoints, 99, 1);

    // The same helper, with a fresh LibreOffice, takes the next document.
    EXPECT_EQ(s_converter->session().processId(), group);
    ASSERT_TRUE(s_converter->convertFor(source, target, ConversionPurpose::Work))
        << s_converter->lastError().toStdString();
    EXPECT_TRUE(s_converter->lastDocument().plainTextWritten);
    const pid_t fresh = sofficeIn(group);
    EXPECT_GT(fresh, 0);
    // The group is the same but the process differs: the helper stayed and only LibreOffice was
    // replaced.
    EXPECT_NE(fresh, office);
}

TEST_F(RealLibreOffice, AHangingLibreOfficeIsStoppedAfterItsTime)
{
    const QString source = kOfficeData + QStringLiteral("letter.docx");
    const QString target = convertedRtfPath(temp(QString()));
    ASSERT_TRUE(s_converter->convert(source, target));
    const qint64 group = s_converter->session().processId();
    // The second time is cut so that the wait for the stopped process ends soon. SIGSTOP cannot be
    // caught, so the group stays alive but gives no answer, which looks like a hang to the
    // converter.
    s_converter->session().setTimeouts(30000, 1500);
    ::kill(static_cast<pid_t>(-group), SIGSTOP);
    EXPECT_FALSE(s_converter->convert(source, target));
    EXPECT_EQ(s_converter->lastError(),
              QStringLiteral(u"A LibreOffice nem válaszolt időben, leállítva"));
    // The whole group goes, LibreOffice with the helper.
    bool gone = false;
    // The processes may take a moment to disappear, so this looks up to 100 times, 20 ms apart,
    // about two seconds in all.
    for (int wait = 0; wait < 100 && !gone; ++wait) {
        // Signal 0 sends nothing and only asks whether the group exists; -1 comes once no process
        // is left in it.
        gone = ::kill(static_cast<pid_t>(-group), 0) == -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone);

    // The session is shared by the suite, so the longer time is put back before the conversion
    // that has to start a fresh LibreOffice.
    s_converter->session().setTimeouts(30000, 20000);
    EXPECT_TRUE(s_converter->convert(source, target));
}

} // namespace
} // namespace kx
