// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/HostileFiles.h"
#include "core/Cp1250.h"
#include "core/LineScrambler.h"
#include "platform/files/SharedFiles.h"
#include "RecordsTool.h"

namespace {

namespace fs = std::filesystem;

// A daily work file as the program saves it: RTF with the work-file mark, one paragraph a line.
std::string dailyRtf(const std::vector<std::string> &utf8Lines)
{
    std::string rtf = "{\\rtf9\\ansi\\ansicpg1250 ";
    for (const std::string &line : utf8Lines) {
        for (const char c : kx::cp1250::fromUtf8(line)) {
            const auto code = static_cast<unsigned char>(c);
            if (code >= 128) {
                static const char *hex = "0123456789abcdef";
                rtf += "\\'";
                rtf += hex[code >> 4];
                rtf += hex[code & 15];
            } else {
                if (c == '\\' || c == '{' || c == '}') {
                    rtf += '\\';
                }
                rtf += c;
            }
        }
        rtf += "\\par\n";
    }
    return rtf + "}";
}

class KopirexRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path()
            / ("kopirex-records-"
               + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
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
        write("sor1.FSR",
              kx::scrambler::scramble("1.1_33/33-0=(90)0302KE.RTF=0*40*N") + "\r\n"
                  + kx::scrambler::scramble("-1.2_33/20-5=(60)0301KE.RTF=0*40*J") + "\r\n");
    }

    void TearDown() override { fs::remove_all(folder); }

    void write(const std::string &name, const std::string &bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    int run(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return kx::cli::runRecords(args, out, err);
    }

    std::string path(const char *name) const { return (folder / name).string(); }

    fs::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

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
    EXPECT_EQ(text.substr(0, text.find('\n')), "  Kiss Eva mai munkája összesen: 1 feladat");
    EXPECT_NE(text.find("   1. FELADATSOR: \"sor1\""), std::string::npos);
    EXPECT_NE(text.find("  MAI FELADATSOROK ÉRTÉKELÉSE (1 gyakorlat):"), std::string::npos);
}

TEST_F(KopirexRecords, SeriesSummaryWithTheCopiedWork)
{
    ASSERT_EQ(run({"series", path("sor1.FSR"), "--daily-folder", folder.string()}), 0) << err.str();
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string(26, ' ') + "1.1");
    EXPECT_NE(text.find("  Kiss Eva 9A\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  FELADATSOROK ÉRTÉKELÉSE (2 gyakorlat):"), std::string::npos);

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
    fs::create_directories(folder / "9A" / "Kiss Eva");
    fs::create_directories(folder / "9A" / "Nagy Peter");
    fs::copy_file(folder / "0302KE.RTF", folder / "9A" / "Kiss Eva" / "0302KE.RTF");
    fs::copy_file(folder / "sor1.FSR", folder / "9A" / "Kiss Eva" / "sor1.FSR");
    std::ofstream(folder / "9A" / "Nagy Peter" / "0301NP.RTF") << "{\\rtf9 tegnap}";

    ASSERT_EQ(run({"class", path("9A"), "--date", "0302"}), 0) << err.str();
    std::istringstream lines(out.str());
    std::string header, kiss, nagy, extra;
    std::getline(lines, header);
    std::getline(lines, kiss);
    std::getline(lines, nagy);
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_TRUE(header.starts_with("Név\tFeladat\t")) << header;
    EXPECT_EQ(kiss, "Kiss Eva\t1\t33\t0\tJeles (5)\t0\t0\t\t1 gyak. 33/0 Jeles (5)");
    EXPECT_EQ(nagy, "Nagy Peter\t-");

    ASSERT_EQ(run({"class", path("9A"), "--date", "0302", "--json"}), 0);
    EXPECT_NE(out.str().find("{\"name\":\"Nagy Peter\",\"worked\":false,\"tasks\":0,"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(run({"class", path("9A"), "--date", "3/02"}), 2);
}

// One student's daily file replaced by a FIFO, a link or a huge (sparse, 1 GB) file: the
// overview neither waits nor reads it, and the others' rows stand.
TEST_F(KopirexRecords, ClassOverviewTakesNoHostileDailyFile)
{
    const fs::path kiss = folder / "9A" / "Kiss Eva";
    const fs::path nagy = folder / "9A" / "Nagy Peter";
    for (const kx::test::Hostile hostile : kx::test::kEveryHostile) {
        SCOPED_TRACE(kx::test::hostileName(hostile));
        fs::remove_all(folder / "9A");
        fs::remove_all(folder / "teacher");
        fs::create_directories(kiss);
        fs::create_directories(nagy);
        fs::copy_file(folder / "0302KE.RTF", nagy / "0302NP.RTF");
        std::ifstream in(folder / "0302KE.RTF", std::ios::binary);
        const std::string sound((std::istreambuf_iterator<char>(in)), {});
        auto watchdog = kx::test::plantHostile(hostile,
                                               (kiss / "0302KE.RTF").string(),
                                               sound,
                                               kx::files::sizeCap(kx::files::Kind::DailyWork),
                                               (folder / "teacher").string());
        if (hostile == kx::test::Hostile::Huge) {
            fs::resize_file(kiss / "0302KE.RTF", std::uintmax_t(1) << 30);
        }
        ASSERT_EQ(run({"class", path("9A"), "--date", "0302"}), 0) << err.str();
        if (watchdog) {
            EXPECT_FALSE(watchdog->stop()) << "the overview waited on the FIFO";
        }
        EXPECT_NE(out.str().find("\nKiss Eva\t-\n"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("\nNagy Peter\t1\t33\t"), std::string::npos) << out.str();
    }
    kx::files::setSharedFolder({});
}

TEST_F(KopirexRecords, BadInputIsRefused)
{
    write("plain.RTF", "{\\rtf1\\ansi not ours}");
    write("broken.FSR", std::string("abc\0def", 7));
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
        {"missing file", {"day", path("nincs.RTF")}, "cannot read"},
        {"not a daily work file", {"day", path("plain.RTF")}, "is not a daily work file"},
        {"damaged series file", {"series", path("broken.FSR")}, "is not a series results file"},
        {"damaged series file of a day", {"day", path("0303KE.RTF")}, "is not a series results"},
        {"no command", {}, "no command"},
        {"unknown option", {"day", path("0302KE.RTF"), "--x"}, "unknown option"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

TEST_F(KopirexRecords, DamagedLineIsARowOfZeros)
{
    write("sor2.FSR", kx::scrambler::scramble("1.1_33/33-0=(90)0302KE.RTF=0*40*N") + "\r\nxyz\r\n");
    ASSERT_EQ(run({"series", path("sor2.FSR"), "--json"}), 0);
    EXPECT_NE(out.str().find("{\"label\":\"\",\"passed\":false,\"total\":0,\"keystrokes\":0"),
              std::string::npos)
        << out.str();
}

} // namespace
