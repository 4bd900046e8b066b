// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/WorkHeader.h"

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "assignments/HeaderGroup.h"
#include "assignments/WorkFileNames.h"
#include "core/Cp1250.h"

namespace kx {
namespace {

using kx::test::cp;

TEST(WorkHeader, StudentHeaderLines)
{
    // The data fields are name, class, school, town and teacher, in this order. An empty field
    // gives no line and no comma, except the name, for which "Névtelen" stands in. One full stop
    // is cut from the end of the class, so "9.a.." keeps one. The download time gets a line only
    // when it is not empty.
    const struct
    {
        const char *name;
        StudentHeaderData data;
        std::string download;
        std::vector<std::string> lines;
    } cases[] = {
        {"name and class", {"Kiss Anna", "9.a", "", "", ""}, "", {"Kiss Anna, 9.a"}},
        {"empty class field", {"Kiss Anna", "", "", "", ""}, "", {"Kiss Anna"}},
        {"one closing full stop dropped",
         {"Kiss Anna", "9.a.", "", "", ""},
         "",
         {"Kiss Anna, 9.a"}},
        {"only one full stop dropped", {"Kiss Anna", "9.a..", "", "", ""}, "", {"Kiss Anna, 9.a."}},
        {"nameless", {"", "9.a", "", "", ""}, "", {cp("Névtelen, 9.a")}},
        {"every line",
         {"Kiss Anna", "9.a", cp("Petőfi Gimnázium"), "Budapest", cp("Szabó Éva")},
         "2026.12.15. 10:00:00",
         {"Kiss Anna, 9.a",
          cp("Petőfi Gimnázium"),
          "Budapest",
          cp("Szabó Éva"),
          cp("Letöltés időpontja: 2026.12.15. 10:00:00")}},
        {"school missing", {"A", "", "", "Cím", "Tanár"}, "", {"A", "Cím", "Tanár"}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(studentHeaderLines(c.data, c.download), c.lines);
    }
    EXPECT_EQ(finishedLine("t"), "Dolgozat befejezve: t");
    EXPECT_EQ(clockChangedLine(), cp("A rendszeridő változott"));
}

TEST(WorkHeader, Blocks)
{
    // Each line gets its CR LF and two empty lines follow: "a" and "b" end with three line breaks
    // in a row, the first of them closing "b".
    EXPECT_EQ(headerBlockText({"a", "b"}), "a\r\nb\r\n\r\n\r\n");
    // The second part starts at column 39 when the title leaves room: 7 letters and 31 spaces make
    // 38.
    EXPECT_EQ(titleBlock("Kopirex", "D T"), "Kopirex " + std::string(30, ' ') + "D T\r\n\r\n");
    const std::string long37(37, 'x');
    EXPECT_EQ(titleBlock(long37, "D"), long37 + " D\r\n\r\n");
    // A title of 37 characters gets the one space that fills 38. One of 39 is already past the
    // column and is not cut; a single space still parts it from the date.
    EXPECT_EQ(titleBlock(long37 + "yy", "D"), long37 + "yy D\r\n\r\n");
}

TEST(WorkHeader, PageHeaderLines)
{
    // A line counts once a paragraph mark or a tab ends it, so in "a\rb" the "b" is dropped. Empty
    // lines survive between others, but a header of nothing else gives an empty list.
    const struct
    {
        const char *name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"two lines ended by paragraph marks", cp("Zuzoze Éva\r9.a\r"), {cp("Zuzoze Éva"), "9.a"}},
        {"last line without a mark is lost", "a\rb", {"a"}},
        {"empty lines kept inside", "a\r\rb\r", {"a", "", "b"}},
        {"only empty lines", "\r\r", {}},
        {"no header", "", {}},
        {"tab ends a line", "a\tb\r", {"a", "b"}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pageHeaderLines(c.text), c.lines);
    }
}

TEST(WorkHeader, ForeignWorkNote)
{
    const std::string note = cp("Nem a Kopirexban készült");

    // The note is removed only as a whole line at the very end, together with the line breaks
    // around it, be they CR LF or LF. Text after the note, or before it on the same line, keeps
    // everything unchanged.
    const struct
    {
        const char *name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"after an empty line", "text\r\n\r\n" + note, "text"},
        {"after a line break", "text\r\n" + note, "text"},
        {"with a final break", "text\r\n\r\n" + note + "\r\n", "text"},
        {"not the last line", note + "\r\ntext", note + "\r\ntext"},
        {"part of a line", "text " + note, "text " + note},
        {"only the note", note, ""},
        {"LF line ends", "text\n\n" + note, "text"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withoutForeignWorkNote(c.text), c.expected);
    }
}

TEST(WorkFileNames, Paths)
{
    // The folder ends with a slash because the expected paths are the folder and the file name
    // simply joined.
    const QString folder = QStringLiteral("/data/DOLGOZAT/9a/KissAnna/");

    // The daily name is month and day in two digits each, so 7 March gives 0307. The series name
    // swaps only the last extension: Gyakorlo.sor.TXT becomes Gyakorlo.sor.FSR, and the dot in the
    // folder ETALON.d is no extension. The letter case of .RTF and .rtf matters on file systems
    // that tell them apart.
    const struct
    {
        const char *name;
        QString path;
        QString expected;
    } cases[] = {
        {"daily work",
         dailyWorkPath(folder, QDate(2026, 3, 7), QStringLiteral("KA")),
         folder + QStringLiteral("0307KA.RTF")},
        {"scratch", scratchRtfPath(QStringLiteral("/tmp/")), QStringLiteral("/tmp/Temp.RTF")},
        {"scratch text",
         scratchTextPath(QStringLiteral("/tmp/Temp.RTF")),
         QStringLiteral("/tmp/Temp.txt")},
        {"backup",
         numberedBackupPath(folder, QStringLiteral("KA"), 3),
         folder + QStringLiteral("KA_3.rtf")},
        {"series results",
         seriesResultsPath(folder, QStringLiteral("/data/ETALON/Gyakorlo.sor.TXT")),
         folder + QStringLiteral("Gyakorlo.sor.FSR")},
        {"series results of a name without extension",
         seriesResultsPath(folder, QStringLiteral("/data/ETALON.d/Gyak")),
         folder + QStringLiteral("Gyak.FSR")},
        {"competition copy",
         competitionCopyPath(
             folder, QStringLiteral("9a"), QStringLiteral("Kiss"), QStringLiteral("20261215_1000")),
         folder + QStringLiteral("9a-Kiss-20261215_1000.rtf")},
        {"typed work", typedWorkName(QStringLiteral("KA"), 12), QStringLiteral("KA_12.rtf")},
        {"converted", convertedRtfPath(QStringLiteral("/tmp/")), QStringLiteral("/tmp/tmp.rtf")},
        {"header opened",
         headerOpenedPath(QStringLiteral("/tmp/tmp.rtf")),
         QStringLiteral("/tmp/tmp2.rtf")},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path, c.expected);
    }
}

TEST(HeaderGroup, OpensTheFirstHeaderGroup)
{
    // Opening drops the control word and the one space that ends it but keeps the braces, so the
    // header's text becomes part of the body. A header inside the \pgdsctbl group is passed over
    // and the next one outside is taken. In \headery and \headerr more letters follow, which makes
    // them other control words. When nothing is opened, the RTF comes back unchanged.
    const struct
    {
        const char *name;
        std::string rtf;
        std::string expected;
        bool opened;
    } cases[] = {
        {"header group", "{\\rtf1{\\header Zuzoze\\par}Body}", "{\\rtf1{Zuzoze\\par}Body}", true},
        {"only the first", "{\\header a}{\\header b}", "{a}{\\header b}", true},
        {"no header: unchanged", "{\\rtf1 Body}", "{\\rtf1 Body}", false},
        // LibreOffice ends the control word with the next one.
        {"header without a space", "{\\header\\pard a}", "{\\pard a}", true},
        {"header before a group", "{\\header{\\b a}}", "{{\\b a}}", true},
        {"page style copy skipped",
         "{\\*\\pgdsctbl{\\header a}}{\\header b}",
         "{\\*\\pgdsctbl{\\header a}}{b}",
         true},
        {"other words beginning alike",
         "{\\headery720 {\\headerr x}}",
         "{\\headery720 {\\headerr x}}",
         false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const HeaderGroupOpening result = openHeaderGroup(c.rtf);
        EXPECT_EQ(result.rtf, c.expected);
        EXPECT_EQ(result.opened, c.opened);
    }
}

} // namespace
} // namespace kx
