// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/TeacherPassword.h"

#include <sstream>
#include <streambuf>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "QtApp.h"

namespace kx {
namespace {

using test::u;

// Checks the teacher password from its hash line up to the command that sets it. A password is
// stored as one line holding the scheme, the iteration count, the salt and the hash, and checking
// it goes through the file that teacherPasswordPath picks. A file in the system folder comes
// before the one in the data folder, and a damaged file refuses every password tried instead of
// counting as absent. The last tests look at file modes and owners, and at the warning built from
// them. The command-line tests feed answers through streams instead of a terminal.
TEST(TeacherPassword, HashVerifiesOnlyItsPassword)
{
    const std::string stored = hashTeacherPassword("titok");
    ASSERT_TRUE(wellFormedPasswordHash(stored));
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$200000$", 0), 0U);
    EXPECT_EQ(stored.find("titok"), std::string::npos);
    EXPECT_TRUE(verifyTeacherPassword(stored, "titok"));
    EXPECT_FALSE(verifyTeacherPassword(stored, "Titok"));
    // Spaces are part of the password; nothing is trimmed before hashing.
    EXPECT_FALSE(verifyTeacherPassword(stored, "titok "));
    EXPECT_FALSE(verifyTeacherPassword(stored, ""));
    // A fresh salt every time.
    EXPECT_NE(hashTeacherPassword("titok"), stored);
}

TEST(TeacherPassword, TamperedHashLinesAreRefused)
{
    const std::string good = hashTeacherPassword("titok");
    // The hash is the last field, so it starts right after the last dollar sign.
    const std::size_t hashAt = good.rfind('$') + 1;
    std::string flipped = good;
    // Picks a letter that differs from the present one whichever that is, so the hash is sure to
    // change.
    flipped[hashAt] = flipped[hashAt] == 'A' ? 'B' : 'A';
    std::string fewer = good;
    // The first "200000" is the count field, because the count stands before the random salt and
    // hash.
    fewer.replace(fewer.find("200000"), 6, "1000");
    // In the row with the huge count, the scheme name takes 13 characters and its dollar sign is
    // at index 13. The search from 14 therefore finds the one after the count, and what follows is
    // the unchanged salt and hash. Such a count has to be refused, not run.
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
    // A lowered count is rejected by the format check already, not just by a hash that fails to
    // match.
    EXPECT_FALSE(wellFormedPasswordHash(fewer));
}

TEST(TeacherPassword, StoredOwnerOnlyAndCheckedThroughTheFile)
{
    QTemporaryDir dir;
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::NotSet);
    // Without a password file even the empty password is refused, so "not set" does not mean
    // "open".
    EXPECT_FALSE(checkTeacherPassword(dir.path(), QString()));
    QString error;
    ASSERT_TRUE(setTeacherPassword(dir.path(), u("Gépírás-2026"), &error)) << error.toStdString();
    const QString path = teacherPasswordPath(dir.path());
    // The mask drops Qt's separate owner bits and keeps user, group and others. Equality then
    // proves that group and others have no rights at all.
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Looks for the start of the password in both encodings it might have been written in, UTF-8
    // here and code page 1250 below.
    EXPECT_FALSE(test::readAll(path).contains("G\xC3\xA9p"));
    EXPECT_FALSE(test::readAll(path).contains("G\xE9p"));
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::Set);
    EXPECT_TRUE(checkTeacherPassword(dir.path(), u("Gépírás-2026")));
    // The same letters typed with combining accents.
    EXPECT_TRUE(checkTeacherPassword(dir.path(), u("Ge\xCC\x81pi\xCC\x81ra\xCC\x81s-2026")));
    // Only the way an accent is encoded is evened out; a letter without its accent is a different
    // letter.
    EXPECT_FALSE(checkTeacherPassword(dir.path(), u("Gepiras-2026")));

    // The scheme and the count are right but the rest is no salt and hash, which gives Damaged and
    // not NotSet.
    test::writeAll(path, "pbkdf2-sha256$200000$garbage");
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::Damaged);
    EXPECT_FALSE(checkTeacherPassword(dir.path(), u("Gépírás-2026")));
}

TEST(TeacherPassword, SetFromTheCommandLine)
{
    QTemporaryDir dir;

    // All rows share one folder, so their order matters: the failing ones must store nothing, or
    // the next row would be asked for a present password first. The row that succeeds therefore
    // comes last.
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
        // What was typed must not come back in the output, in failures as well as in success.
        EXPECT_EQ(out.str().find("alma"), std::string::npos);
        EXPECT_EQ(teacherPasswordState(dir.path()),
                  c.code == 0 ? TeacherPasswordState::Set : TeacherPasswordState::NotSet);
    }
    // The answers ended in CR LF, so this also shows that the CR is not kept as part of the
    // password.
    EXPECT_TRUE(checkTeacherPassword(dir.path(), u("alma fa")));
}

TEST(TeacherPassword, ChangingFromTheCommandLineAsksForThePresentOne)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(setTeacherPassword(dir.path(), u("régi jelszó"), &error));

    // The rows run in order on one stored password, and passwordAfter is what must open teacher
    // mode after each. Three failures leave the old one in force, including the row where the
    // present password was right but the two new ones differ.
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
        // The question for the present password appears even when the input is already at its end.
        EXPECT_NE(out.str().find("Jelenlegi tanári jelszó"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
        EXPECT_TRUE(checkTeacherPassword(dir.path(), u(c.passwordAfter)));
    }
}

// Input that never ends, as from /dev/zero: refused after one line's worth, nothing stored.
TEST(TeacherPassword, EndlessInputIsRefusedAfterOneLine)
{
    // A stream buffer with no end: each time the reader has used up the 256 bytes, underflow hands
    // out the same block again and adds to the count.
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
            // The return value is the first character of the new block, here zero. It differs from
            // end of file, so the stream goes on.
            return 0;
        }
    };

    QTemporaryDir dir;
    Zeros zeros;
    std::istream in(&zeros);
    std::ostringstream out;
    EXPECT_EQ(runSetTeacherPassword(dir.path(), in, out, -1), 1);
    // Reading character by character, the 1025th one needs the fifth block, which makes 1280 bytes
    // served. The limit of eight blocks leaves some room but still catches a reader that goes on.
    EXPECT_LE(zeros.served, 2048u);
    EXPECT_NE(out.str().find("1024"), std::string::npos) << out.str();
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::NotSet);
}

// Points the system folder at `folder` for the lifetime of the object.
class SystemFolder
{
public:
    // Both members are filled before the body overwrites the variable. m_had is needed because
    // qgetenv returns an empty array for an unset variable and for an empty one alike.
    explicit SystemFolder(const QString &folder)
        : m_saved(qgetenv("KOPIREX_SYSCONF"))
        , m_had(qEnvironmentVariableIsSet("KOPIREX_SYSCONF"))
    {
        qputenv("KOPIREX_SYSCONF", QFile::encodeName(folder));
    }

    // Puts the variable back as it was, so that later tests in the same process see the former
    // folder.
    ~SystemFolder()
    {
        if (m_had) {
            qputenv("KOPIREX_SYSCONF", m_saved);
        } else {
            qunsetenv("KOPIREX_SYSCONF");
        }
    }

    // A copy would restore the variable when it was destroyed, while the first object was still
    // meant to hold it.
    SystemFolder(const SystemFolder &) = delete;
    SystemFolder &operator=(const SystemFolder &) = delete;

private:
    QByteArray m_saved;
    bool m_had;
};

// The system folder's password, set by the administrator, is the one in use: a password file
// a pupil puts in the shared data folder opens nothing.
TEST(TeacherPassword, TheSystemFolderTakesPrecedence)
{
    QTemporaryDir data;
    QTemporaryDir etc;
    // The folder does not exist yet; setting the system password below has to create it.
    const SystemFolder system(etc.filePath(QStringLiteral("kopirex")));
    QString error;
    ASSERT_TRUE(setTeacherPassword(data.path(), u("tanuló"), &error));
    // As long as the system folder has no password file, the one in the data folder counts.
    EXPECT_TRUE(checkTeacherPassword(data.path(), u("tanuló")));

    // Two lines are enough: they are the new password and its repetition.
    std::istringstream in("Tanár 1\nTanár 1\n");
    std::ostringstream out;
    ASSERT_EQ(runSetTeacherPassword(data.path(), in, out, -1, PasswordLocation::System), 0)
        << out.str();
    const QString path = etc.filePath(QStringLiteral("kopirex/KXPASSWD.DAT"));
    EXPECT_NE(out.str().find(path.toStdString()), std::string::npos) << out.str();
    EXPECT_EQ(teacherPasswordPath(data.path()), path);
    // Every user of the machine reads it; only its owner writes it or its folder.
    EXPECT_EQ(QFile::permissions(path) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                  | QFileDevice::ReadOther);
    // Others need the execute right on the folder to reach the file in it, but no write right,
    // since that would let them replace the file.
    EXPECT_EQ(QFile::permissions(etc.filePath(QStringLiteral("kopirex"))) & 0x0077,
              QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                  | QFileDevice::ExeOther);
    EXPECT_TRUE(checkTeacherPassword(data.path(), u("Tanár 1")));
    EXPECT_FALSE(checkTeacherPassword(data.path(), u("tanuló")));

    // Setting the data folder's password now says which one counts.
    std::istringstream again("x\nx\n");
    std::ostringstream said;
    // The command succeeds and stores the password, but its output names the system file, because
    // that one still decides.
    EXPECT_EQ(runSetTeacherPassword(data.path(), again, said, -1), 0);
    EXPECT_NE(said.str().find(path.toStdString()), std::string::npos) << said.str();
    EXPECT_FALSE(checkTeacherPassword(data.path(), u("x")));

    // A damaged system file closes teacher mode rather than falling back to the data folder.
    test::writeAll(path, "garbage");
    // The data folder holds a well-formed password at this point, yet the state comes from the
    // system file alone.
    EXPECT_EQ(teacherPasswordState(data.path()), TeacherPasswordState::Damaged);
    EXPECT_FALSE(checkTeacherPassword(data.path(), u("x")));
}

// Whether others than root and the user could replace the password file, by the modes and
// owners of the file and of its folder.
TEST(TeacherPassword, FilesOthersCouldReplaceAreFound)
{
    constexpr uid_t kStranger = 4242;

    struct Case
    {
        const char *name;
        mode_t fileMode;
        mode_t folderMode;
        uid_t fileOwner; // 0: the user's
        uid_t folderOwner;
        bool link; // the password file is a link to a file of the right mode
        const char *reason; // nothing when safe
    };

    // The sticky bit keeps users from removing or renaming files that are not theirs, so a 01777
    // folder gives no reason although anyone may write to it. The folder's owner is not bound by
    // the bit, so the same mode under another owner is reported in the last row.
    const Case cases[] = {
        {"owner only, private folder", 0600, 0700, 0, 0, false, nullptr},
        {"readable by all, folder 0755", 0644, 0755, 0, 0, false, nullptr},
        {"group may write the file",
         0660,
         0755,
         0,
         0,
         false,
         "a fájlt a csoportja vagy bárki írhatja"},
        {"anyone may write the file",
         0606,
         0755,
         0,
         0,
         false,
         "a fájlt a csoportja vagy bárki írhatja"},
        {"group may write the folder",
         0600,
         0775,
         0,
         0,
         false,
         "mappába a csoportja vagy bárki írhat"},
        {"anyone may write the folder",
         0600,
         0777,
         0,
         0,
         false,
         "mappába a csoportja vagy bárki írhat"},
        {"sticky folder anyone may write", 0600, 01777, 0, 0, false, nullptr},
        {"a link", 0600, 0755, 0, 0, true, "szimbolikus link"},
        {"the file is another user's", 0644, 0755, kStranger, 0, false, "a fájl tulajdonosa nem"},
        {"the folder is another user's", 0600, 0755, 0, kStranger, false, "mappa tulajdonosa nem"},
        {"sticky folder of another user",
         0600,
         01777,
         0,
         kStranger,
         false,
         "mappa tulajdonosa nem"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without root rights the three rows with a foreign owner are passed over, and the other
        // eight are still checked.
        if ((c.fileOwner != 0 || c.folderOwner != 0) && ::geteuid() != 0) {
            continue; // only the administrator can give a file away
        }
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/KXPASSWD.DAT");
        // For the link row the real file lies outside the folder, with a mode that would be
        // accepted, so the link itself must be the reason.
        const QString target = c.link ? base.filePath(QStringLiteral("elsewhere")) : path;
        test::writeAll(target, "x");
        if (c.link) {
            ASSERT_TRUE(QFile::link(target, path));
        }
        const QByteArray file = QFile::encodeName(target);
        const QByteArray dir = QFile::encodeName(folder);
        // The modes are set with chmod because the umask could take bits away from a mode given at
        // creation. The file and the link are made first, while the folder still has its usual
        // rights.
        ASSERT_EQ(::chmod(file.constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(dir.constData(), c.folderMode), 0);
        if (c.fileOwner != 0) {
            // A group of -1 tells chown to leave the group as it is.
            ASSERT_EQ(::chown(file.constData(), c.fileOwner, static_cast<gid_t>(-1)), 0);
        }
        if (c.folderOwner != 0) {
            ASSERT_EQ(::chown(dir.constData(), c.folderOwner, static_cast<gid_t>(-1)), 0);
        }

        const QStringList reasons = passwordFileExposure(path);
        if (c.reason == nullptr) {
            EXPECT_TRUE(reasons.isEmpty()) << reasons.join(QLatin1Char('|')).toStdString();
        } else {
            // The reasons are joined and searched for one fragment, so a row may give further
            // reasons without failing.
            EXPECT_TRUE(reasons.join(QLatin1Char('|')).contains(u(c.reason)))
                << reasons.join(QLatin1Char('|')).toStdString();
        }
        ::chmod(dir.constData(), 0700);
    }
    QTemporaryDir empty;
    // A file that does not exist gives no reasons, so there is nothing to warn about before a
    // password is set.
    EXPECT_TRUE(passwordFileExposure(empty.filePath(QStringLiteral("KXPASSWD.DAT"))).isEmpty());
}

// The teacher is told at login, with the fix; a safe file gives no warning.
TEST(TeacherPassword, WarningNamesTheFileAndTheFix)
{
    QTemporaryDir data;
    QTemporaryDir etc;
    // This folder is never created, so the data folder's password file stays the one in use.
    const SystemFolder system(etc.filePath(QStringLiteral("nincs")));
    QString error;
    ASSERT_TRUE(setTeacherPassword(data.path(), u("titok"), &error));
    // QTemporaryDir creates its folder for the owner alone, so at this point neither file nor
    // folder is writable by others.
    EXPECT_FALSE(teacherPasswordWarning(data.path()));

    // Only the folder is opened up, without the sticky bit; the password file keeps its own mode.
    // The folder alone has to bring the warning.
    ASSERT_EQ(::chmod(QFile::encodeName(data.path()).constData(), 0777), 0);
    const std::optional<QString> warning = teacherPasswordWarning(data.path());
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->contains(teacherPasswordPath(data.path()))) << warning->toStdString();
    EXPECT_TRUE(warning->contains(u("mappába a csoportja vagy bárki írhat")));
    EXPECT_TRUE(warning->contains(QStringLiteral("kopirex --set-teacher-password --system")));
    // The warning also names the system folder the command would use, although it does not exist
    // yet.
    EXPECT_TRUE(warning->contains(etc.filePath(QStringLiteral("nincs/"))));
}

} // namespace
} // namespace kx
