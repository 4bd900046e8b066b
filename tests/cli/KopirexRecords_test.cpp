// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "../support/HostileFiles.h"
#include "core/Cp1250.h"
#include "core/LineScrambler.h"
#include "platform/files/SharedFiles.h"
#include "records/ExamSheet.h"
#include "RecordsTool.h"

namespace {

namespace fs = std::filesystem;

// A daily work file as the program saves it: RTF with the work-file mark, one paragraph a line.
std::string dailyRtf(const std::vector<std::string> &utf8Lines)
{
    // The 9 after \rtf carries the mark: bodies that begin with {\rtf1 are written by tests below
    // and must be refused as not being daily work files.
    std::string rtf = "{\\rtf9\\ansi\\ansicpg1250 ";
    for (const std::string &line : utf8Lines) {
        // Converting the whole line to code page 1250 first makes an accented letter a single
        // byte, so one byte gives one escape. Escaping the UTF-8 bytes directly would write two
        // wrong characters for é.
        for (const char c : kx::cp1250::fromUtf8(line)) {
            // Plain char may be signed. Without the cast é (0xE9) could be negative, miss the 128
            // test and go out unescaped.
            const auto code = static_cast<unsigned char>(c);
            if (code >= 128) {
                static const char *hex = "0123456789abcdef";
                rtf += "\\'";
                // For é, 0xE9 >> 4 is 14, giving 'e', and 0xE9 & 15 is 9, giving '9', so the file
                // gets \'e9.
                rtf += hex[code >> 4];
                rtf += hex[code & 15];
            } else {
                // Backslash and braces are RTF syntax, so as text they need a backslash of their
                // own: the path C:\ETALON\sor1.txt in the fixture is stored as
                // C:\\ETALON\\sor1.txt.
                if (c == '\\' || c == '{' || c == '}') {
                    rtf += '\\';
                }
                rtf += c;
            }
        }
        // An empty string in the list still becomes a paragraph, so callers can place blank lines
        // where they want them.
        rtf += "\\par\n";
    }
    return rtf + "}";
}

// Gives each test its own temporary folder holding one daily work file and the series results file
// that belongs to it, and runs the records tool inside the test process with its output caught in
// two string streams. Tests add to these files or overwrite them before calling run().
class KopirexRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's own name is part of the path, so files written by one test do not mix with
        // those of another test of a different name.
        folder = fs::temp_directory_path()
            / ("kopirex-records-"
               + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Must come before the writes: an ofstream does not create missing directories.
        fs::create_directories(folder);
        // One task of 33 keystrokes without errors, graded Jeles (5). The Etalon entry names
        // sor1.txt, and it is through this that the day command finds sor1.FSR; BadInputIsRefused
        // uses the same link to lead the command to a broken file.
        write("0302KE.RTF",
              dailyRtf({"  Kiss Eva 9A",
                        "  ",
                        "  asdf jklé",
                        "  Leütésszám:     33      Dolgozat: \"FS_1.1\"  (90 leütés percenként)",
                        "  Hibaszám:        0",
                        "  Hibaezrelék: 0,00      Etalon: C:\\ETALON\\sor1.txt",
                        "  Nettó leütés:   33",
                        "  Jeles (5)",
                        ""}));
        // Two scrambled result lines. The first reads as label 1.1, total 33, keystrokes 33,
        // errors 0, speed 90 and the daily file of 2 March, with N for no correction keys. In the
        // second the leading minus means not passed, with 20 of 33 keystrokes, 5 errors, speed 60,
        // and J for correction keys. DaySummaryAsJson checks these values field by field.
        write("sor1.FSR",
              kx::scrambler::scramble("1.1_33/33-0=(90)0302KE.RTF=0*40*N") + "\r\n"
                  + kx::scrambler::scramble("-1.2_33/20-5=(60)0301KE.RTF=0*40*J") + "\r\n");
    }

    void TearDown() override { fs::remove_all(folder); }

    void write(const std::string &name, const std::string &bytes)
    {
        // Binary mode keeps \r\n and NUL bytes exactly as given. The stream is a temporary, so the
        // file is flushed and closed when the statement ends, before a run can read it.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    // Runs one command line and returns its exit status. Both streams are emptied first, so out
    // and err hold the text of the latest run; a test that needs earlier output has to copy it
    // before running again.
    int run(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return kx::cli::runRecords(args, out, err);
    }

    // For files directly in the test's folder; deeper paths are built from folder by the tests
    // themselves.
    std::string path(const char *name) const { return (folder / name).string(); }

    fs::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

// Compares the complete JSON, so field order and number format are fixed too. Both result lines
// appear under series, but the evaluation counts just the one dated 03.02., the day in the file
// name 0302KE.RTF: kept 1, 33 keystrokes, 0 errors. The group with correction keys has no task
// that day, so its figures are 0 and its grade is empty.
TEST_F(KopirexRecords, DaySummaryAsJson)
{
    ASSERT_EQ(run({"day", path("0302KE.RTF"), "--json", "--student", "Kiss Eva"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              "{\"tasks\":1,\"tasks_from_file\":0,\"groups\":[{\"correction_keys\":false,"
              "\"keystrokes\":33,\"errors\":0,\"grade\":\"Jeles (5)\"},{\"correction_keys\":true,"
              "\"keystrokes\":0,\"errors\":0,\"grade\":\"\"}],\"series\":[{\"name\":\"sor1\","
              "\"number\":1,\"rows\":[{\"label\":\"1.1\",\"passed\":true,\"total\":33,"
              "\"keystrokes\":33,\"errors\":0,\"speed\":90,\"correction_keys\":false,"
              "\"date\":\"03.02.\",\"today\":true},{\"label\":\"1.2\",\"passed\":false,"
              "\"total\":33,\"keystrokes\":20,\"errors\":5,\"speed\":60,\"correction_keys\":true,"
              "\"date\":\"03.01.\",\"today\":false}]}],\"evaluation\":{\"kept\":1,"
              "\"keystrokes\":33,\"errors\":0,\"grade\":\"Jeles (5)\"}}\n");
}

TEST_F(KopirexRecords, DaySummaryAsText)
{
    ASSERT_EQ(run({"day", path("0302KE.RTF"), "--student", "Kiss Eva"}), 0) << err.str();
    const std::string text = out.str();
    // Cuts the output at its first newline, so the heading must match in full and not merely occur
    // somewhere.
    EXPECT_EQ(text.substr(0, text.find('\n')), "  Kiss Eva mai munkája összesen: 1 feladat");
    EXPECT_NE(text.find("   1. FELADATSOR: \"sor1\""), std::string::npos);
    EXPECT_NE(text.find("  MAI FELADATSOROK ÉRTÉKELÉSE (1 gyakorlat):"), std::string::npos);
}

// The name "Kiss Eva 9A" is not in sor1.FSR; it can reach the output just through 0302KE.RTF,
// which the first result line names and --daily-folder locates. The second line names 0301KE.RTF,
// which does not exist here, and the command still succeeds.
TEST_F(KopirexRecords, SeriesSummaryWithTheCopiedWork)
{
    ASSERT_EQ(run({"series", path("sor1.FSR"), "--daily-folder", folder.string()}), 0) << err.str();
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string(26, ' ') + "1.1");
    EXPECT_NE(text.find("  Kiss Eva 9A\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  FELADATSOROK ÉRTÉKELÉSE (2 gyakorlat):"), std::string::npos);

    // Without a day to select by, both result lines are kept: 33 + 20 = 53 keystrokes and 0 + 5 =
    // 5 errors.
    ASSERT_EQ(run({"series", path("sor1.FSR"), "--json"}), 0);
    EXPECT_TRUE(out.str().starts_with("{\"name\":\"sor1.FSR\",\"number\":1,\"kept\":[{"));
    // Under 200 keystrokes with that many errors no grade is given.
    EXPECT_NE(out.str().find("\"evaluation\":{\"kept\":2,\"keystrokes\":53,\"errors\":5,"
                             "\"grade\":\"\"}"),
              std::string::npos)
        << out.str();
}

TEST_F(KopirexRecords, ClassOverviewWithAStudentWhoDidNothing)
{
    // A class folder holds one folder per student, and in it lie that student's daily files and
    // series files.
    fs::create_directories(folder / "9A" / "Kiss Eva");
    fs::create_directories(folder / "9A" / "Nagy Peter");
    fs::copy_file(folder / "0302KE.RTF", folder / "9A" / "Kiss Eva" / "0302KE.RTF");
    fs::copy_file(folder / "sor1.FSR", folder / "9A" / "Kiss Eva" / "sor1.FSR");
    // Work of 1 March, while the overview is asked for 2 March: a file of another day must not
    // make the student count as having worked.
    std::ofstream(folder / "9A" / "Nagy Peter" / "0301NP.RTF") << "{\\rtf9 tegnap}";

    ASSERT_EQ(run({"class", path("9A"), "--date", "0302"}), 0) << err.str();
    std::istringstream lines(out.str());
    std::string header, kiss, nagy, extra;
    std::getline(lines, header);
    std::getline(lines, kiss);
    std::getline(lines, nagy);
    // A fourth line must not exist: the header and one row for each of the two students are the
    // whole output.
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_TRUE(header.starts_with("Név\tFeladat\t")) << header;
    // After the task count come keystrokes, errors and grade without correction keys, then the
    // same three with them (0, 0 and an empty grade), and last the evaluation of the day's series.
    EXPECT_EQ(kiss, "Kiss Eva\t1\t33\t0\tJeles (5)\t0\t0\t\t1 gyak. 33/0 Jeles (5)");
    EXPECT_EQ(nagy, "Nagy Peter\t-");

    ASSERT_EQ(run({"class", path("9A"), "--date", "0302", "--json"}), 0);
    EXPECT_NE(out.str().find("{\"name\":\"Nagy Peter\",\"worked\":false,\"tasks\":0,"),
              std::string::npos)
        << out.str();
    // The date is given as four digits, month then day; a form with a slash is refused with status
    // 2.
    EXPECT_EQ(run({"class", path("9A"), "--date", "3/02"}), 2);
}

// With a class list above the class folder the view names the students as the list does, in
// name order as the window lists them, with "-" for those without work that day or without a
// folder; a class of the list that has no folder at all is listed the same way.
TEST_F(KopirexRecords, ClassOverviewNamesStudentsFromTheClassList)
{
    // The class list Nevsor.txt lies in the data folder, two levels above the class folder, and
    // the tool has to find it from the class folder's path alone in the first run. Folder names
    // carry an underscore where the list has a space.
    const fs::path data = folder / "data";
    const fs::path classFolder = data / "DOLGOZAT" / "9A";
    fs::create_directories(classFolder / "Kiss_Éva");
    fs::create_directories(classFolder / "Nagy_Péter");
    fs::create_directories(classFolder / "vendeg");
    // The list is stored in code page 1250: a class name between hyphens, then one "name,
    // monogram" line per student. Nagy stands before Kiss on purpose, so the expected order below
    // shows sorting and not the order of the file. Szabó gets no folder.
    std::ofstream(data / "Nevsor.txt", std::ios::binary)
        << kx::cp1250::fromUtf8("-9A-\r\nNagy Péter, NP\r\nKiss Éva, KE\r\nSzabó Ödön, SZÖ\r\n"
                                "\r\n-10. b-\r\nTóth Gábor, TG\r\n");
    fs::copy_file(folder / "0302KE.RTF", classFolder / "Kiss_Éva" / "0302KE.RTF");
    fs::copy_file(folder / "sor1.FSR", classFolder / "Kiss_Éva" / "sor1.FSR");
    fs::copy_file(folder / "0302KE.RTF", classFolder / "vendeg" / "0302VV.RTF");

    ASSERT_EQ(run({"class", classFolder.string(), "--date", "0302"}), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // The header, the three students listed under 9A and the unlisted folder vendeg make 5 lines.
    // The student listed under 10. b must not appear.
    ASSERT_EQ(lines.size(), 5U) << out.str();
    EXPECT_EQ(lines[1], "Kiss Éva\t1\t33\t0\tJeles (5)\t0\t0\t\t1 gyak. 33/0 Jeles (5)");
    EXPECT_EQ(lines[2], "Nagy Péter\t-");
    EXPECT_EQ(lines[3], "Szabó Ödön\t-");
    // A folder the list does not name follows under its folder name.
    EXPECT_TRUE(lines[4].starts_with("vendeg\t1\t")) << lines[4];

    // The class named instead of its folder; one without any folder lists its students.
    ASSERT_EQ(run({"class", "--class", "10. b", "--data", data.string(), "--date", "0302"}), 0)
        << err.str();
    // Everything after the header line is compared, so the one listed student must be the single
    // row.
    EXPECT_EQ(out.str().substr(out.str().find('\n') + 1), "Tóth Gábor\t-\n");
    EXPECT_EQ(err.str(), "");
    // A class neither in the list nor on disk is refused in Hungarian.
    EXPECT_EQ(run({"class", "--class", "11. c", "--data", data.string()}), 2);
    EXPECT_NE(err.str().find("nincs a névsorban"), std::string::npos) << err.str();
    // Naming the class both by folder and by --class is refused, even though the two agree here.
    EXPECT_EQ(run({"class", classFolder.string(), "--class", "9A"}), 2);
}

// One student's damaged file is left out of that student's row, with the reason, and the
// other rows are whole.
TEST_F(KopirexRecords, ClassOverviewSkipsADamagedFile)
{
    // An intact result line, placed before the damage in the first two cases. Those cases
    // therefore show that the whole series file is dropped, and not just its bad part.
    const std::string goodSeries = kx::scrambler::scramble("1.1_33/33-0=(90)0302NP.RTF=0*40*N");

    struct Case
    {
        const char *name;
        const char *file; // in Nagy Peter's folder
        // A std::string and not a C string, because two of the cases contain NUL bytes; their
        // literals are built with an explicit length (5 and 11) so that the text is not cut at the
        // NUL.
        std::string bytes;
        const char *row; // the start of Nagy Peter's row
        const char *skipped;
    };

    // Damage to the series file leaves the day's own figures (1 task, 33 keystrokes, Jeles) and
    // empties the series column. Damage to the daily file turns the row into "-" with empty
    // columns up to the skipped files. The overlong line has 61 characters; the short junk line in
    // DamagedLineIsARowOfZeros is tolerated instead, so the kind of damage matters.
    const Case cases[] = {
        {"series file with a 61-character line",
         "sor1.FSR",
         goodSeries + "\r\n" + std::string(61, 'a') + "\r\n",
         "Nagy Peter\t1\t33\t0\tJeles (5)\t0\t0\t\t",
         "sor1.FSR: sérült, kihagyva"},
        {"series file with a NUL byte",
         "sor1.FSR",
         goodSeries + std::string("\r\n\0\r\n", 5),
         "Nagy Peter\t1\t33\t0\tJeles (5)\t0\t0\t\t",
         "sor1.FSR: sérült, kihagyva"},
        {"daily work file that is not one",
         "0302NP.RTF",
         "{\\rtf1 egy levél}",
         "Nagy Peter\t-\t\t\t\t\t\t\t\t",
         "0302NP.RTF: sérült, kihagyva"},
        {"daily work file of binary bytes",
         "0302NP.RTF",
         std::string("\0\xff\x01\x02 binary", 11),
         "Nagy Peter\t-\t\t\t\t\t\t\t\t",
         "0302NP.RTF: sérült, kihagyva"},
    };
    // The case name serves as the class folder, so files of one case cannot affect the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path kiss = folder / c.name / "Kiss Eva";
        const fs::path nagy = folder / c.name / "Nagy Peter";
        fs::create_directories(kiss);
        fs::create_directories(nagy);
        fs::copy_file(folder / "0302KE.RTF", kiss / "0302KE.RTF");
        fs::copy_file(folder / "sor1.FSR", kiss / "sor1.FSR");
        std::ifstream day(folder / "0302KE.RTF", std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function and not a string.
        std::string ownDay((std::istreambuf_iterator<char>(day)), std::istreambuf_iterator<char>());
        std::ofstream(nagy / "0302NP.RTF", std::ios::binary) << ownDay;
        // Both of Nagy Peter's files are first written intact, then one of them is replaced, since
        // ofstream truncates an existing file. The damaged write must stay last, or the intact
        // bytes would cover it.
        std::ofstream(nagy / "sor1.FSR", std::ios::binary) << goodSeries << "\r\n";
        std::ofstream(nagy / c.file, std::ios::binary) << c.bytes;

        // A skipped file does not make the command fail: the status stays 0 and the reason goes
        // into the row and onto the error stream.
        ASSERT_EQ(run({"class", (folder / c.name).string(), "--date", "0302"}), 0) << err.str();
        std::istringstream lines(out.str());
        std::string header, kissRow, nagyRow;
        std::getline(lines, header);
        std::getline(lines, kissRow);
        std::getline(lines, nagyRow);
        EXPECT_TRUE(header.ends_with("\tFeladatsorok\tKihagyott fájlok")) << header;
        // Exact match: the extra column for skipped files must add nothing to the row of a student
        // who has none.
        EXPECT_EQ(kissRow, "Kiss Eva\t1\t33\t0\tJeles (5)\t0\t0\t\t1 gyak. 33/0 Jeles (5)");
        EXPECT_TRUE(nagyRow.starts_with(c.row)) << nagyRow;
        EXPECT_TRUE(nagyRow.ends_with(std::string("\t") + c.skipped)) << nagyRow;
        EXPECT_NE(err.str().find(c.skipped), std::string::npos) << err.str();

        ASSERT_EQ(run({"class", (folder / c.name).string(), "--date", "0302", "--json"}), 0);
        // The closing brackets in the searched text tie the skipped list to the last student of
        // the output, Nagy Peter, and allow exactly one entry in it.
        EXPECT_NE(out.str().find(std::string("\"skipped\":[\"") + c.skipped + "\"]}]"),
                  std::string::npos)
            << out.str();
        EXPECT_NE(out.str().find("{\"name\":\"Kiss Eva\",\"worked\":true,\"tasks\":1,"),
                  std::string::npos);
    }
}

// A stored daily file name that leads out of --daily-folder is not followed.
TEST_F(KopirexRecords, SeriesStaysInsideTheDailyFolder)
{
    // Copies of the daily file are put where the stored names would lead from x: "../d/0302KE.RTF"
    // reaches the first, the other two names reach the one under x/d. Because the files do exist,
    // the missing student name below shows that the path was refused, not that nothing was found.
    fs::create_directories(folder / "d");
    fs::create_directories(folder / "x" / "d");
    fs::copy_file(folder / "0302KE.RTF", folder / "d" / "0302KE.RTF");
    fs::copy_file(folder / "0302KE.RTF", folder / "x" / "d" / "0302KE.RTF");
    const char *const names[] = {"../d/0302KE.RTF", "d/0302KE.RTF", "./d/0302KE.RTF"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        write("out.FSR",
              kx::scrambler::scramble(std::string("1.1_33/33-0=(90)") + name + "=0*40*N") + "\r\n");
        // Refusing the name costs just the copied work; the command succeeds and the evaluation is
        // still printed.
        ASSERT_EQ(run({"series", path("out.FSR"), "--daily-folder", (folder / "x").string()}), 0)
            << err.str();
        EXPECT_EQ(out.str().find("Kiss Eva 9A"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("FELADATSOROK ÉRTÉKELÉSE"), std::string::npos);
    }
}

// One student's daily file replaced by a FIFO, a link or a huge (sparse, 1 GB) file: the
// overview neither waits nor reads it, and the others' rows stand.
TEST_F(KopirexRecords, ClassOverviewTakesNoHostileDailyFile)
{
    const fs::path kiss = folder / "9A" / "Kiss Eva";
    const fs::path nagy = folder / "9A" / "Nagy Peter";
    for (const kx::test::Hostile hostile : kx::test::kEveryHostile) {
        SCOPED_TRACE(kx::test::hostileName(hostile));
        // The previous round may have left something other than a regular file at this path, so
        // the class folder is built anew for each kind.
        fs::remove_all(folder / "9A");
        fs::remove_all(folder / "teacher");
        fs::create_directories(kiss);
        fs::create_directories(nagy);
        fs::copy_file(folder / "0302KE.RTF", nagy / "0302NP.RTF");
        std::ifstream in(folder / "0302KE.RTF", std::ios::binary);
        // The empty braces stand for a default-constructed iterator, which marks the end of the
        // stream.
        const std::string sound((std::istreambuf_iterator<char>(in)), {});
        // Not every kind yields a watchdog, hence the test before stop() below. It is kept in a
        // variable so that it lives through the run it has to observe.
        auto watchdog = kx::test::plantHostile(hostile,
                                               (kiss / "0302KE.RTF").string(),
                                               sound,
                                               kx::files::sizeCap(kx::files::Kind::DailyWork),
                                               (folder / "teacher").string());
        if (hostile == kx::test::Hostile::Huge) {
            // 1 << 30 is 1,073,741,824 bytes. Extending the file with resize_file avoids writing
            // that much data.
            fs::resize_file(kiss / "0302KE.RTF", std::uintmax_t(1) << 30);
        }
        ASSERT_EQ(run({"class", path("9A"), "--date", "0302"}), 0) << err.str();
        if (watchdog) {
            EXPECT_FALSE(watchdog->stop()) << "the overview waited on the FIFO";
        }
        // No work of hers is read; a file that is there but refused is named as skipped.
        EXPECT_NE(out.str().find("\nKiss Eva\t-"), std::string::npos) << out.str();
        // The leading newline pins the match to the start of a row. Together the two checks demand
        // a "-" and rule out a task count taken from the refused file.
        EXPECT_EQ(out.str().find("\nKiss Eva\t1"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("\nNagy Peter\t1\t33\t"), std::string::npos) << out.str();
    }
    // The shared folder is set through a free function and so is not bound to the fixture; it is
    // emptied here so that following tests start without one.
    kx::files::setSharedFolder({});
}

TEST_F(KopirexRecords, BadInputIsRefused)
{
    write("plain.RTF", "{\\rtf1\\ansi not ours}");
    // The length 7 is given because the literal contains a NUL; without it the file would hold
    // just "abc".
    write("broken.FSR", std::string("abc\0def", 7));
    // A sound daily file whose Etalon entry names broken.txt, so the day command goes on to
    // broken.FSR and must fail there. The class overview would skip such a series file, but for a
    // single day it is an error.
    write("0303KE.RTF",
          dailyRtf({"  Leütésszám:     33      Dolgozat: \"FS_1.1\"",
                    "  Hibaszám:        0",
                    "  Hibaezrelék: 0,00      Etalon: broken.txt",
                    "",
                    ""}));

    struct Case
    {
        const char *name;
        std::vector<std::string> args;
        const char *message;
    };

    const Case cases[] = {
        {"missing file", {"day", path("nincs.RTF")}, "nem olvasható"},
        {"not a daily work file", {"day", path("plain.RTF")}, "nem a program napi munkafájlja"},
        {"damaged series file", {"series", path("broken.FSR")}, "nem feladatsor-eredményfájl"},
        {"damaged series file of a day",
         {"day", path("0303KE.RTF")},
         "nem feladatsor-eredményfájl"},
        {"no command", {}, "nincs megadva parancs"},
        {"unknown option", {"day", path("0302KE.RTF"), "--x"}, "ismeretlen kapcsoló"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // A refused command must leave standard output empty, so that a reader of the JSON never
        // gets half a result.
        EXPECT_TRUE(out.str().empty());
    }
}

// A short line that cannot be read as a result keeps its place as a row with an empty label and
// zeros, and the command succeeds. A line of 61 characters condemns the whole file instead, as
// ClassOverviewSkipsADamagedFile shows.
TEST_F(KopirexRecords, DamagedLineIsARowOfZeros)
{
    write("sor2.FSR", kx::scrambler::scramble("1.1_33/33-0=(90)0302KE.RTF=0*40*N") + "\r\nxyz\r\n");
    ASSERT_EQ(run({"series", path("sor2.FSR"), "--json"}), 0);
    EXPECT_NE(out.str().find("{\"label\":\"\",\"passed\":false,\"total\":0,\"keystrokes\":0"),
              std::string::npos)
        << out.str();
}

} // namespace

TEST_F(KopirexRecords, AccentedMonogramOfTheDailyFile)
{
    // The file name is UTF-8 on disk; the series results name it in code page 1250.
    fs::copy_file(folder / "0302KE.RTF", folder / "0302SZÖ.RTF");
    // Overwrites the sor1.FSR from SetUp, because the copied daily file still names sor1.txt as
    // its etalon.
    write("sor1.FSR",
          kx::scrambler::scramble(kx::cp1250::fromUtf8("1.1_33/33-0=(90)0302SZÖ.RTF=0*40*N"))
              + "\r\n");
    ASSERT_EQ(run({"day", path("0302SZÖ.RTF")}), 0) << err.str();
    // Without --student the heading falls back on the monogram taken from the file name, here the
    // letters after 0302.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "  SZÖ mai munkája összesen: 1 feladat");
    ASSERT_EQ(run({"day", path("0302SZÖ.RTF"), "--json"}), 0) << err.str();
    // The row counts as today's when its stored file name matches the one opened. Ö is the two
    // bytes C3 96 in UTF-8 and the single byte D6 in code page 1250, so a plain byte comparison
    // would give false.
    EXPECT_NE(out.str().find("\"today\":true"), std::string::npos) << out.str();
}

// Adds a complete data folder to the base fixture: a class list, one etalon, a listed student with
// a perfect copy, a listed student without a folder, and an unlisted folder whose work carries a
// name header.
class KopirexRecordsExam : public KopirexRecords
{
protected:
    void SetUp() override
    {
        // Must run first: it sets and creates folder, from which all paths below are built.
        KopirexRecords::SetUp();
        data = folder / "data";
        fs::create_directories(data / "ETALON");
        const fs::path kiss = data / "DOLGOZAT" / "10._b" / "Kiss_Anna";
        const fs::path guest = data / "DOLGOZAT" / "10._b" / "vendeg";
        fs::create_directories(kiss);
        fs::create_directories(guest);
        writeAt(data / "Nevsor.txt",
                kx::cp1250::fromUtf8("-10. b-\r\nKiss Anna, KA\r\nVarga Ede, VE\r\n"));
        // Etalon and works share this text, so the expected error count is 0. The lines have 43
        // and 36 characters; with one keystroke for each of the two line ends that makes the 81
        // the tests expect.
        const std::string text =
            kx::cp1250::fromUtf8("Az alma piros, a körte sárga, a szilva kék.\r\nA fecske fészket "
                                 "rak az eresz alatt.\r\n");
        writeAt(data / "ETALON" / "duna.txt", text);
        writeAt(kiss / "duna.txt", text);
        // The name and class on the first line, followed by a blank line, head the work. They
        // identify the writer, since the folder name is not in the class list, and do not belong
        // to the text to be graded.
        writeAt(guest / "munka.txt", kx::cp1250::fromUtf8("Vendég Vera, 10. b\r\n\r\n") + text);
    }

    static void writeAt(const fs::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Returns the whole file byte for byte. A file that cannot be opened gives an empty string, so
    // a missing report shows up as a failed check and not as an exception.
    static std::string readAt(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path data;
};

TEST_F(KopirexRecordsExam, ClassSheetWithNamesFromTheClassListAndTheHeader)
{
    const fs::path csv = folder / "lap.csv";
    const fs::path xlsx = folder / "lap.xlsx";
    ASSERT_EQ(run({"exam",
                   "--etalon",
                   (data / "ETALON" / "duna.txt").string(),
                   "--class",
                   "10. b",
                   "--data",
                   data.string(),
                   "--minutes",
                   "10",
                   "--csv",
                   csv.string(),
                   "--xlsx",
                   xlsx.string()}),
              0)
        << err.str();
    const std::string sheet = out.str();
    // 81 keystrokes in the 10 minutes given are 8.1 a minute, shown as 8. The name comes from the
    // class list, where it has a space, while the folder is Kiss_Anna.
    EXPECT_NE(
        sheet.find("Kiss Anna\t10. b\tduna.txt\t81\t0\t0,00\t81\tJeles [5]\t5\t10,0\t8\t\t\n"),
        std::string::npos)
        << sheet;
    // A listed student without a folder still gets a row, with empty figures and the remark that
    // there is no work.
    EXPECT_NE(sheet.find("Varga Ede\t10. b\t\t\t\t\t\t\t\t\t\t\tNincs dolgozat\n"),
              std::string::npos);
    EXPECT_NE(sheet.find("Vendég Vera\t10. b\tmunka.txt\t"), std::string::npos);
    // The guest must appear under the name from the work's header, and the folder name must not
    // show up anywhere.
    EXPECT_EQ(sheet.find("vendeg"), std::string::npos);
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding; the fields are separated by semicolons.
    EXPECT_TRUE(readAt(csv).starts_with("\xEF\xBB\xBFNév;Osztály;Dolgozat;"));
    // An xlsx file is a ZIP archive, and these four bytes are the signature it begins with.
    EXPECT_TRUE(readAt(xlsx).starts_with("PK\x03\x04"));
    // The report beside the work; the work itself is untouched, and a second run does not
    // take the report for a work.
    const fs::path kiss = data / "DOLGOZAT" / "10._b" / "Kiss_Anna";
    EXPECT_NE(readAt(kiss / "duna.txt.javitas.txt").find("  Leütésszám:     81"),
              std::string::npos);
    ASSERT_EQ(run({"exam",
                   "--etalon",
                   (data / "ETALON" / "duna.txt").string(),
                   "--class",
                   "10. b",
                   "--data",
                   data.string(),
                   "--json"}),
              0);
    EXPECT_TRUE(out.str().starts_with("[{\"name\":\"Kiss Anna\",\"class\":\"10. b\",\"work\":"
                                      "\"duna.txt\",\"state\":\"graded\",\"keystrokes\":81,"))
        << out.str();
}

TEST_F(KopirexRecordsExam, AClassFolderChosenAsAFolderIsThatClass)
{
    // The teacher browses to the class's own folder instead of choosing the class: the
    // students are still named from the class list, and a listed student without a work is
    // still on the sheet. Another folder keeps the names of the works' headers.
    const fs::path other = folder / "masik";
    // The folder is called kiss and the header says "Kiss A.", so the expected row can come from
    // the header alone.
    fs::create_directories(other / "kiss");
    writeAt(other / "kiss" / "duna.txt",
            kx::cp1250::fromUtf8("Kiss A., 10. b\r\n\r\n") + readAt(data / "ETALON" / "duna.txt"));

    struct Case
    {
        fs::path searched;
        const char *expected;
        // Text that must not be printed, or null when the case has nothing to rule out.
        const char *absent;
    };

    // The path ending in "." names the same class folder and must be recognised as such. In the
    // last case no class list applies, so Varga Ede, who is listed but has no work, must be
    // missing.
    const Case cases[] = {
        {data / "DOLGOZAT" / "10._b", "Kiss Anna\t10. b\tduna.txt\t81", nullptr},
        {data / "DOLGOZAT" / "10._b", "Varga Ede\t10. b\t", nullptr},
        {data / "DOLGOZAT" / "10._b" / ".", "Kiss Anna\t10. b\tduna.txt\t81", nullptr},
        {other, "Kiss A.\t10. b\tduna.txt\t", "Varga Ede"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.searched.string());
        ASSERT_EQ(run({"exam",
                       "--etalon",
                       (data / "ETALON" / "duna.txt").string(),
                       "--folder",
                       c.searched.string(),
                       "--data",
                       data.string()}),
                  0)
            << err.str();
        EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str();
        if (c.absent != nullptr) {
            EXPECT_EQ(out.str().find(c.absent), std::string::npos) << out.str();
        }
    }
}

TEST_F(KopirexRecordsExam, DataFolderFromTheEnvironment)
{
    ::setenv("KOPIREX_DATA", data.string().c_str(), 1);
    // The status is stored and checked after the variable is removed: a failing ASSERT returns
    // from the test at once and would leave KOPIREX_DATA set for the tests that follow.
    const int status =
        run({"exam", "--etalon", (data / "ETALON" / "duna.txt").string(), "--class", "10. b"});
    ::unsetenv("KOPIREX_DATA");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("Kiss Anna\t10. b\tduna.txt\t81"), std::string::npos);
}

TEST_F(KopirexRecordsExam, BadInputIsRefused)
{
    // A readable etalon for the cases that test something else, so its absence cannot be the
    // reason for their refusal.
    const std::string etalon = (data / "ETALON" / "duna.txt").string();

    struct Case
    {
        const char *name;
        std::vector<std::string> args;
        const char *message;
    } const cases[] = {
        {"no etalon", {"exam", "--class", "10. b"}, "nincs megadva etalon"},
        {"class and folder",
         {"exam", "--etalon", etalon, "--class", "x", "--folder", "y"},
         "a --class és a --folder közül pontosan egyet"},
        {"neither", {"exam", "--etalon", etalon}, "a --class és a --folder közül pontosan egyet"},
        {"missing etalon",
         {"exam", "--etalon", "/nincs/ilyen.txt", "--class", "10. b"},
         "Az etalon nem olvasható"},
        {"bad minutes",
         {"exam", "--etalon", etalon, "--class", "x", "--minutes", "-1"},
         "a(z) --minutes után egész szám kell"},
        {"missing pdf folder",
         {"exam", "--etalon", etalon, "--class", "x", "--pdf-dir", "/nincs/ilyen"},
         "a --pdf-dir mappa nem létezik"},
        {"unknown option", {"exam", "--etalon", etalon, "--colour", "x"}, "ismeretlen kapcsoló"},
        {"no value", {"exam", "--etalon"}, "a(z) --etalon után érték kell"},
        {"stray argument", {"exam", "--etalon", etalon, "munka.txt"}, "váratlan argumentum"},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // The tools speak Hungarian: no English word of the old messages is left.
        for (const char *english : {"needs", "unknown", "give", "exist", "unexpected"}) {
            EXPECT_EQ(err.str().find(english), std::string::npos) << err.str();
        }
    }
}

// The class exam adds each graded work to the progress record of the student folder it lies
// in, once; the progress command then gives a student's and the class's figures.
TEST_F(KopirexRecordsExam, ExamRecordsProgressOnceAndProgressShowsIt)
{
    const std::string etalon = (data / "ETALON" / "duna.txt").string();
    const fs::path kiss = data / "DOLGOZAT" / "10._b" / "Kiss_Anna";
    // One wrong letter: "piros" typed as "pirps".
    const std::string typed = readAt(kiss / "duna.txt");
    std::string work = typed;
    // The replacement has the same length, so the work differs from the etalon in one letter and
    // no later letter is shifted.
    work.replace(work.find("piros"), 5, "pirps");
    writeAt(kiss / "duna.txt", work);
    // The same work is graded twice; the second pass must recognise it and add no further record.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(run({"exam",
                       "--etalon",
                       etalon,
                       "--class",
                       "10. b",
                       "--data",
                       data.string(),
                       "--minutes",
                       "10"}),
                  0)
            << err.str();
    }
    const std::string file = readAt(kiss / "FEJLODES.DAT");
    ASSERT_TRUE(file.starts_with("KXFEJLODES\t1\n")) << file;
    // One newline ends the header line and one ends the single record; a work counted twice would
    // give 3.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2) << file;

    ASSERT_EQ(run({"progress", "--student", kiss.string(), "--json"}), 0) << err.str();
    const std::string json = out.str();
    EXPECT_NE(json.find("\"works\":1,\"days\":[{\"date\":"), std::string::npos) << json;
    // The letter o occurs once in the etalon, in "piros" (ö is a different letter), and that one
    // was mistyped: 1 wrong of 1 due is 100.00 percent.
    EXPECT_NE(json.find("{\"key\":\"O\",\"due\":1,\"wrong\":1,\"rate\":100.00}"), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"confusions\":[{\"due\":\"o\",\"typed\":\"p\",\"count\":1,"
                        "\"text\":\"o helyett p: 1-szer\"}]"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"words\":[{\"word\":\"piros\",\"count\":1}]"), std::string::npos);

    ASSERT_EQ(run({"progress", "--student", kiss.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("  o helyett p: 1-szer\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Leggyakrabban elgépelt szavak:\n  piros: 1\n"), std::string::npos);

    // A damaged file in another student's folder is named and skipped; the class goes on.
    writeAt(data / "DOLGOZAT" / "10._b" / "vendeg" / "FEJLODES.DAT", "szemét\n");
    // Status 1 stands between success and refusal: the figures are printed, but a record had to be
    // left out. Refused input gives 2.
    EXPECT_EQ(run({"progress", "--class", "10. b", "--data", data.string(), "--json"}), 1);
    EXPECT_NE(err.str().find("vendeg: Nem fejlődési napló, kimaradt."), std::string::npos)
        << err.str();
    // The class counts one student, because the damaged record is left out of the figures
    // altogether and not counted as a student without work.
    EXPECT_TRUE(out.str().starts_with("{\"class\":\"10. b\",\"students\":1,\"works\":1,"))
        << out.str();
    EXPECT_NE(out.str().find("\"per_mille\":{\"median\":"), std::string::npos);
}

TEST_F(KopirexRecordsExam, ProgressBadInputIsRefused)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> args;
        int status;
        const char *message;
    } const cases[] = {
        {"neither", {"progress"}, 2, "pontosan egy kell"},
        {"both", {"progress", "--student", "x", "--class", "y"}, 2, "pontosan egy kell"},
        {"data without class", {"progress", "--student", "x", "--data", "y"}, 2, "--class mellett"},
        {"no such folder", {"progress", "--student", "/nincs/ilyen"}, 2, "nem található"},
        {"unknown option", {"progress", "--colour", "x"}, 2, "ismeretlen kapcsoló"},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // A student without a record yet: no figures, no failure.
    ASSERT_EQ(run({"progress", "--student", folder.string()}), 0);
    EXPECT_NE(out.str().find("Még nincs javított munka."), std::string::npos);
}

// A free-flow work with a skipped and a repeated line loses the line-preserving cutting: with
// --fallback it is graded without line following, as kopirex-correct --fallback grades it;
// without, its row says why it has no grade. A work of another text is named with that reason.
TEST_F(KopirexRecordsExam, WorkTheCuttingLosesIsGradedWithFallback)
{
    // The samples are read from the source tree, whose path is compiled in, so the test does not
    // depend on the working directory.
    const fs::path source(KOPIREX_SOURCE_DIR);
    const fs::path classFolder = data / "DOLGOZAT" / "10._c";
    fs::create_directories(classFolder / "Lantos_Lili");
    fs::create_directories(classFolder / "Mohos_Mate");
    // Replaces the list from SetUp, so 10. c is the one class in it and its two students give the
    // two expected rows, in name order.
    writeAt(data / "Nevsor.txt",
            kx::cp1250::fromUtf8("-10. c-\r\nLantos Lili, LL\r\nMohos Mate, MM\r\n"));
    fs::copy_file(source / "tests/data/cli/free_skipped_repeated.txt",
                  classFolder / "Lantos_Lili" / "munka.txt");
    fs::copy_file(source / "tests/data/cli/free_unrelated.txt",
                  classFolder / "Mohos_Mate" / "masik.txt");
    // Kept as a list so that the second run can repeat it with --fallback added and nothing else
    // changed.
    const std::vector<std::string> exam = {"exam",
                                           "--etalon",
                                           (source / "samples" / "etalon.txt").string(),
                                           "--class",
                                           "10. c",
                                           "--data",
                                           data.string(),
                                           "--wrap",
                                           "50",
                                           "--json"};
    const auto rowsOf = [](const std::string &json) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).array();
    };

    // Works that cannot be graded are a result, not an error: the status is 0 although neither row
    // has a grade.
    ASSERT_EQ(run(exam), 0) << err.str();
    QJsonArray rows = rowsOf(out.str());
    ASSERT_EQ(rows.size(), 2) << out.str();
    QJsonObject lili = rows[0].toObject();
    EXPECT_EQ(lili[QStringLiteral("name")].toString(), QStringLiteral("Lantos Lili"));
    EXPECT_EQ(lili[QStringLiteral("state")].toString(), QStringLiteral("not_graded"));
    EXPECT_EQ(lili[QStringLiteral("reason")].toString().toStdString(), kx::kNotFollowedReason);
    // The key is left out entirely, so a reader cannot mistake an empty or zero value for a grade.
    EXPECT_FALSE(lili.contains(QStringLiteral("grade")));
    QJsonObject mohos = rows[1].toObject();
    EXPECT_EQ(mohos[QStringLiteral("state")].toString(), QStringLiteral("not_graded"));
    EXPECT_EQ(mohos[QStringLiteral("work")].toString(), QStringLiteral("masik.txt"));
    EXPECT_EQ(mohos[QStringLiteral("reason")].toString().toStdString(), kx::kNotACopyReason);

    std::vector<std::string> withFallback = exam;
    withFallback.push_back("--fallback");
    ASSERT_EQ(run(withFallback), 0) << err.str();
    rows = rowsOf(out.str());
    ASSERT_EQ(rows.size(), 2) << out.str();
    lili = rows[0].toObject();
    EXPECT_EQ(lili[QStringLiteral("state")].toString(), QStringLiteral("graded"));
    EXPECT_TRUE(lili[QStringLiteral("fallback")].toBool());
    EXPECT_EQ(lili[QStringLiteral("reason")].toString().toStdString(),
              kx::kWithoutLineFollowingRemark);
    // The fallback must not force a grade on a work of another text: this row keeps the same
    // reason as in the first run.
    EXPECT_EQ(rows[1].toObject()[QStringLiteral("reason")].toString().toStdString(),
              kx::kNotACopyReason);
    // The report filed beside the work says so too, and its figures are kopirex-correct's.
    const std::string report = readAt(classFolder / "Lantos_Lili" / "munka.txt.javitas.txt");
    EXPECT_NE(report.find("Sorkövetés nélküli javítás"), std::string::npos) << report;

    // Runs the separate kopirex-correct program on the same work and etalon, with the same wrap of
    // 50; another width could give other figures and make the comparison meaningless.
    QProcess correct;
    correct.start(QStringLiteral(KOPIREX_CORRECT),
                  {QStringLiteral("--fallback"),
                   QStringLiteral("--stored"),
                   QStringLiteral("--json"),
                   QStringLiteral("--wrap"),
                   QStringLiteral("50"),
                   QString::fromStdString((classFolder / "Lantos_Lili" / "munka.txt").string()),
                   QString::fromStdString((source / "samples" / "etalon.txt").string())});
    // Waits up to 60,000 ms, which is one minute, and also gives false if the program could not be
    // started.
    ASSERT_TRUE(correct.waitForFinished(60000));
    ASSERT_EQ(correct.exitCode(), 0) << correct.readAllStandardError().toStdString();
    // A single correction is one JSON object, while the class sheet is an array of rows, so the
    // lambda above does not fit here.
    const QJsonObject single = QJsonDocument::fromJson(correct.readAllStandardOutput()).object();
    EXPECT_EQ(lili[QStringLiteral("keystrokes")].toInt(),
              single[QStringLiteral("keystrokes")].toInt());
    EXPECT_EQ(lili[QStringLiteral("errors")].toInt(), single[QStringLiteral("errors")].toInt());
    // Compared as text, so the rounding and the number of decimals have to agree as well.
    EXPECT_EQ(lili[QStringLiteral("per_mille")].toString(),
              single[QStringLiteral("per_mille")].toString());
}
