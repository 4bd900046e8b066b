// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/TeacherPassword.h"

#include <sstream>
#include <streambuf>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "QtApp.h"

namespace kx {
namespace {

using test::u;

TEST(TeacherPassword, HashVerifiesOnlyItsPassword)
{
    const std::string stored = hashTeacherPassword("titok");
    ASSERT_TRUE(wellFormedPasswordHash(stored));
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$200000$", 0), 0U);
    EXPECT_EQ(stored.find("titok"), std::string::npos);
    EXPECT_TRUE(verifyTeacherPassword(stored, "titok"));
    EXPECT_FALSE(verifyTeacherPassword(stored, "Titok"));
    EXPECT_FALSE(verifyTeacherPassword(stored, "titok "));
    EXPECT_FALSE(verifyTeacherPassword(stored, ""));
    // A fresh salt every time.
    EXPECT_NE(hashTeacherPassword("titok"), stored);
}

TEST(TeacherPassword, TamperedHashLinesAreRefused)
{
    const std::string good = hashTeacherPassword("titok");
    const std::size_t hashAt = good.rfind('$') + 1;
    std::string flipped = good;
    flipped[hashAt] = flipped[hashAt] == 'A' ? 'B' : 'A';
    std::string fewer = good;
    fewer.replace(fewer.find("200000"), 6, "1000");
    const std::string cases[] = {
        "",
        "titok",
        flipped,
        fewer,
        good.substr(0, good.size() - 4),
        "md5$200000$AAAA$BBBB",
        "pbkdf2-sha256$999999999999$" + good.substr(good.find('$', 14) + 1),
        "pbkdf2-sha256$200000$!!!$###",
        good + "$extra",
    };
    for (const std::string &stored : cases) {
        SCOPED_TRACE(stored);
        EXPECT_FALSE(verifyTeacherPassword(stored, "titok"));
    }
    EXPECT_FALSE(wellFormedPasswordHash(fewer));
}

TEST(TeacherPassword, StoredOwnerOnlyAndCheckedThroughTheFile)
{
    QTemporaryDir dir;
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::NotSet);
    EXPECT_FALSE(checkTeacherPassword(dir.path(), QString()));
    QString error;
    ASSERT_TRUE(setTeacherPassword(dir.path(), u("Gépírás-2026"), &error)) << error.toStdString();
    const QString path = teacherPasswordPath(dir.path());
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(test::readAll(path).contains("G\xC3\xA9p"));
    EXPECT_FALSE(test::readAll(path).contains("G\xE9p"));
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::Set);
    EXPECT_TRUE(checkTeacherPassword(dir.path(), u("Gépírás-2026")));
    // The same letters typed with combining accents.
    EXPECT_TRUE(checkTeacherPassword(dir.path(), u("Ge\xCC\x81pi\xCC\x81ra\xCC\x81s-2026")));
    EXPECT_FALSE(checkTeacherPassword(dir.path(), u("Gepiras-2026")));

    test::writeAll(path, "pbkdf2-sha256$200000$garbage");
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::Damaged);
    EXPECT_FALSE(checkTeacherPassword(dir.path(), u("Gépírás-2026")));
}

TEST(TeacherPassword, SetFromTheCommandLine)
{
    QTemporaryDir dir;

    const struct
    {
        const char *name;
        std::string input;
        int code;
        const char *says;
    } cases[] = {
        {"mismatch", "alma\nkorte\n", 1, "nem egyezik"},
        {"empty", "\n\n", 1, "res jelsz"},
        {"end of input", "alma\n", 1, "nem v"},
        {"longer than a line may be", std::string(1025, 'x') + "\n", 1, "1024"},
        {"second line too long", "alma\n" + std::string(5000, 'x') + "\n", 1, "1024"},
        {"set", "alma fa\r\nalma fa\r\n", 0, "be"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        std::ostringstream out;
        // A pipe, not a terminal: one line per answer.
        EXPECT_EQ(runSetTeacherPassword(dir.path(), in, out, -1), c.code);
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find("alma"), std::string::npos);
        EXPECT_EQ(teacherPasswordState(dir.path()),
                  c.code == 0 ? TeacherPasswordState::Set : TeacherPasswordState::NotSet);
    }
    EXPECT_TRUE(checkTeacherPassword(dir.path(), u("alma fa")));
}

TEST(TeacherPassword, ChangingFromTheCommandLineAsksForThePresentOne)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(setTeacherPassword(dir.path(), u("régi jelszó"), &error));

    const struct
    {
        const char *name;
        std::string input;
        int code;
        const char *says;
        const char *passwordAfter;
    } cases[] = {
        {"wrong present password", "rossz\núj\núj\n", 1, "hib", "régi jelszó"},
        {"no answer", "", 1, "nem v", "régi jelszó"},
        {"right one, new ones differ", "régi jelszó\núj\nmás\n", 1, "nem egyezik", "régi jelszó"},
        {"right one", "régi jelszó\núj jelszó\núj jelszó\n", 0, "be", "új jelszó"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        std::ostringstream out;
        EXPECT_EQ(runSetTeacherPassword(dir.path(), in, out, -1), c.code);
        EXPECT_NE(out.str().find("Jelenlegi tanári jelszó"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
        EXPECT_TRUE(checkTeacherPassword(dir.path(), u(c.passwordAfter)));
    }
}

// Input that never ends, as from /dev/zero: refused after one line's worth, nothing stored.
TEST(TeacherPassword, EndlessInputIsRefusedAfterOneLine)
{
    class Zeros : public std::streambuf
    {
    public:
        std::size_t served = 0;

    protected:
        int_type underflow() override
        {
            static char zeros[256] = {};
            served += sizeof zeros;
            setg(zeros, zeros, zeros + sizeof zeros);
            return 0;
        }
    };

    QTemporaryDir dir;
    Zeros zeros;
    std::istream in(&zeros);
    std::ostringstream out;
    EXPECT_EQ(runSetTeacherPassword(dir.path(), in, out, -1), 1);
    EXPECT_LE(zeros.served, 2048u);
    EXPECT_NE(out.str().find("1024"), std::string::npos) << out.str();
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::NotSet);
}

} // namespace
} // namespace kx
