// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/SharedFiles.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "../support/HostileFiles.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using test::Hostile;

std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shared folder below a temporary one, with someone else's folder beside it.
class SharedFolder : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path().toStdString() + "/data";
        outside = m_dir.path().toStdString() + "/teacher";
        fs::create_directories(root + "/DOLGOZAT/9A/Kiss Eva");
        fs::create_directories(outside);
        files::setSharedFolder(root);
        files::setUseOpenat2(GetParam());
    }

    void TearDown() override
    {
        files::setSharedFolder({});
        files::setUseOpenat2(true);
    }

    QTemporaryDir m_dir;
    std::string root;
    std::string outside;
};

INSTANTIATE_TEST_SUITE_P(Resolution,
                         SharedFolder,
                         ::testing::Values(true, false),
                         [](const auto &run) { return run.param ? "openat2" : "walk"; });

// Each kind of hostile file in a student's folder is refused on the open descriptor, before a
// byte of it is read, and nothing waits.
TEST_P(SharedFolder, ReaderRefusesEveryHostileFile)
{
    const std::string path = root + "/DOLGOZAT/9A/Kiss Eva/TANULO.DAT";

    const struct
    {
        Hostile hostile;
        files::Status expected;
    } cases[] = {
        {Hostile::Fifo, files::Status::NotRegular},
        {Hostile::LinkToFile, files::Status::Link},
        {Hostile::LinkToZero, files::Status::Link},
        {Hostile::Huge, files::Status::TooLarge},
        {Hostile::FolderLink, files::Status::Link},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(test::hostileName(c.hostile));
        fs::remove_all(root + "/DOLGOZAT");
        fs::create_directories(root + "/DOLGOZAT/9A/Kiss Eva");
        auto watchdog = test::plantHostile(
            c.hostile, path, "sound", files::sizeCap(files::Kind::StudentState), outside);
        const files::ReadResult read = files::readFile(path, files::Kind::StudentState);
        EXPECT_EQ(read.status, c.expected);
        EXPECT_TRUE(read.bytes.empty());
        if (watchdog) {
            EXPECT_FALSE(watchdog->stop());
        }
    }
    // A sound file reads whole, and so does one exactly at the cap.
    fs::remove_all(root + "/DOLGOZAT");
    fs::create_directories(root + "/DOLGOZAT/9A/Kiss Eva");
    const std::string atCap(files::sizeCap(files::Kind::StudentState), 'x');
    test::writeBytesTo(path, atCap);
    const files::ReadResult read = files::readFile(path, files::Kind::StudentState);
    EXPECT_EQ(read.status, files::Status::Ok);
    EXPECT_EQ(read.bytes, atCap);
    EXPECT_EQ(files::readFile(root + "/DOLGOZAT/gone/x", files::Kind::StudentState).status,
              files::Status::Missing);
    // ".." never leads out of the shared folder.
    test::writeBytesTo(outside + "/secret", "secret");
    EXPECT_NE(files::readFile(root + "/DOLGOZAT/../../teacher/secret", 100).status,
              files::Status::Ok);
}

// Outside the shared folder a link is followed (a file the user picked), but the file must
// still be a regular one within the cap.
TEST_P(SharedFolder, OutsideTheSharedFolderLinksAreFollowedToRegularFilesOnly)
{
    const std::string path = outside + "/picked.rtf";

    const struct
    {
        Hostile hostile;
        files::Status expected;
    } cases[] = {
        {Hostile::Fifo, files::Status::NotRegular},
        {Hostile::LinkToZero, files::Status::NotRegular},
        {Hostile::Huge, files::Status::TooLarge},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(test::hostileName(c.hostile));
        auto watchdog = test::plantHostile(c.hostile, path, "{\\rtf1 x}", 100, outside + "/o");
        EXPECT_EQ(files::readFile(path, 100).status, c.expected);
        if (watchdog) {
            EXPECT_FALSE(watchdog->stop());
        }
    }
    test::writeBytesTo(outside + "/real.rtf", "{\\rtf1 x}");
    fs::remove(path);
    fs::create_symlink(outside + "/real.rtf", path);
    EXPECT_EQ(files::readFile(path, 100).bytes, "{\\rtf1 x}");
}

// The writer replaces whatever stands at the target by a regular file and never writes through
// a link; a link on the way to the target's folder stops it.
TEST_P(SharedFolder, WriterNeverWritesThroughALink)
{
    const std::string folder = root + "/DOLGOZAT/9A/Kiss Eva";
    const std::string path = folder + "/0302KE.RTF";
    const std::string victim = outside + "/0302KE.RTF";

    const struct
    {
        const char *name;
        std::function<void()> plant;
        bool written;
    } cases[] = {
        {"no file yet", [] {}, true},
        {"a regular file", [&] { test::writeBytesTo(path, "old"); }, true},
        {"link to a teacher-only file",
         [&] {
             test::writeBytesTo(victim, "teacher");
             ::chmod(victim.c_str(), 0600);
             fs::create_symlink(victim, path);
         },
         true},
        {"dangling link", [&] { fs::create_symlink(outside + "/nowhere", path); }, true},
        {"FIFO", [&] { ::mkfifo(path.c_str(), 0600); }, true},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, true},
        {"folder replaced by a link",
         [&] {
             fs::remove_all(folder);
             fs::create_directories(outside + "/Kiss Eva");
             fs::create_directory_symlink(outside + "/Kiss Eva", folder);
         },
         false},
        {"folder at the target", [&] { fs::create_directory(path); }, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root + "/DOLGOZAT");
        fs::remove_all(outside);
        fs::create_directories(folder);
        fs::create_directories(outside);
        c.plant();
        const files::WriteResult written = files::writeFile(path, "new");
        EXPECT_EQ(written.ok(), c.written);
        if (c.written) {
            EXPECT_FALSE(fs::is_symlink(path));
            EXPECT_TRUE(fs::is_regular_file(path));
            EXPECT_EQ(slurp(path), "new");
        }
        // Nothing outside changed, and no temporary file is left anywhere.
        if (fs::exists(victim)) {
            EXPECT_EQ(slurp(victim), "teacher");
        }
        EXPECT_FALSE(fs::exists(outside + "/Kiss Eva/0302KE.RTF"));
        for (const auto &entry : fs::recursive_directory_iterator(m_dir.path().toStdString())) {
            EXPECT_EQ(entry.path().filename().string().find(".kxtmp-"), std::string::npos)
                << entry.path();
        }
    }
}

TEST_P(SharedFolder, AppendReadsOnlyARegularFileWithinTheCap)
{
    const std::string path = root + "/DOLGOZAT/9A/Kiss Eva/SOR1.FSR";
    ASSERT_TRUE(files::appendFile(path, "one\r\n", files::Kind::SeriesResults).ok());
    ASSERT_TRUE(files::appendFile(path, "two\r\n", files::Kind::SeriesResults).ok());
    EXPECT_EQ(slurp(path), "one\r\ntwo\r\n");

    for (const Hostile hostile : {Hostile::Fifo, Hostile::LinkToFile, Hostile::LinkToZero}) {
        SCOPED_TRACE(test::hostileName(hostile));
        auto watchdog = test::plantHostile(hostile, path, "teacher", 0, outside);
        EXPECT_FALSE(files::appendFile(path, "three\r\n", files::Kind::SeriesResults).ok());
        if (watchdog) {
            EXPECT_FALSE(watchdog->stop());
        }
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
    }
    // The addition that would pass the cap is refused and the old file stays.
    fs::remove(path);
    test::writeBytesTo(path, std::string(files::sizeCap(files::Kind::SeriesResults) - 2, 'x'));
    EXPECT_EQ(files::appendFile(path, "four\r\n", files::Kind::SeriesResults).status,
              files::Status::TooLarge);
    EXPECT_EQ(fs::file_size(path), files::sizeCap(files::Kind::SeriesResults) - 2);
}

// A line added in place: a line end is put first where one is missing; a FIFO or a link is
// refused and left as it is; a line that would pass the limit is refused, the file unchanged.
TEST_P(SharedFolder, AppendLineAddsInPlaceOnlyToARegularFile)
{
    const std::string path = root + "/DOLGOZAT/9A/Kiss Eva/FEJLODES.DAT";
    EXPECT_EQ(files::appendLine(path, "one", files::Kind::Progress, 1000).status,
              files::Status::Missing);
    test::writeBytesTo(path, "head\ncut");
    ASSERT_TRUE(files::appendLine(path, "one", files::Kind::Progress, 1000).ok());
    ASSERT_TRUE(files::appendLine(path, "two", files::Kind::Progress, 1000).ok());
    EXPECT_EQ(slurp(path), "head\ncut\none\ntwo\n");
    EXPECT_EQ(files::appendLine(path, "three", files::Kind::Progress, 20).status,
              files::Status::TooLarge);
    EXPECT_EQ(slurp(path), "head\ncut\none\ntwo\n");

    for (const Hostile hostile : {Hostile::Fifo, Hostile::LinkToFile, Hostile::LinkToZero}) {
        SCOPED_TRACE(test::hostileName(hostile));
        fs::remove(path);
        auto watchdog = test::plantHostile(hostile, path, "teacher", 0, outside);
        EXPECT_FALSE(files::appendLine(path, "four", files::Kind::Progress, 1000).ok());
        if (watchdog) {
            EXPECT_FALSE(watchdog->stop());
        }
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
    }
}

// A pupil swapping the file for a FIFO or a link while it is read or written: no read hangs or
// takes what the link points at, and no write goes through the link.
TEST_P(SharedFolder, SwappingTheFileDuringReadsAndWritesNeitherHangsNorLeaks)
{
    const std::string folder = root + "/DOLGOZAT/9A/Kiss Eva";
    const std::string path = folder + "/0302KE.RTF";
    const std::string victim = outside + "/secret.rtf";
    test::writeBytesTo(victim, "teacher");
    ::chmod(victim.c_str(), 0600);
    std::atomic<bool> done {false};
    std::thread swapper([&] {
        const std::string spare = folder + "/spare";
        for (int round = 0; !done.load(); ++round) {
            switch (round % 4) {
            case 0:
                test::writeBytesTo(spare, "student");
                ::rename(spare.c_str(), path.c_str());
                break;
            case 1:
                ::unlink(spare.c_str());
                ::mkfifo(spare.c_str(), 0600);
                ::rename(spare.c_str(), path.c_str());
                break;
            case 2:
                ::unlink(spare.c_str());
                ::symlink(victim.c_str(), spare.c_str());
                ::rename(spare.c_str(), path.c_str());
                break;
            default:
                ::unlink(spare.c_str());
                ::symlink("/dev/zero", spare.c_str());
                ::rename(spare.c_str(), path.c_str());
                break;
            }
        }
    });
    int ok = 0;
    for (int i = 0; i < 2000; ++i) {
        const files::ReadResult read = files::readFile(path, files::Kind::DailyWork);
        if (read.status == files::Status::Ok) {
            ++ok;
            // Written by us or by the pupil, but never the teacher's file.
            EXPECT_TRUE(read.bytes == "student" || read.bytes == "ours") << read.bytes;
        } else {
            EXPECT_TRUE(read.status == files::Status::NotRegular
                        || read.status == files::Status::Link
                        || read.status == files::Status::Missing)
                << int(read.status);
        }
        if (i % 20 == 0) {
            files::writeFile(path, "ours");
        }
    }
    done = true;
    swapper.join();
    EXPECT_GT(ok, 0);
    EXPECT_EQ(slurp(victim), "teacher");
}

TEST(SharedFiles, TemporaryNamesMatchNoReadersMask)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // What a writer killed between making its temporary file and the rename leaves.
    const QString name = QStringLiteral(".0302KE.RTF.kxtmp-a1B2c3");
    EXPECT_TRUE(isTemporaryFileOf(QStringLiteral("0302KE.RTF"), name));
    EXPECT_FALSE(isTemporaryFileOf(QStringLiteral("0302KE.RTF"), QStringLiteral("0302KE.RTF")));
    EXPECT_FALSE(
        isTemporaryFileOf(QStringLiteral("0302KE.RTF"), QStringLiteral("0302KE.RTF.a1B2c3")));
    test::writeBytesTo(dir.filePath(name).toStdString(), "torn");
    for (const char *mask :
         {"*.RTF", "*.rtf", "*.FSR", "*_E.TXT", "*.TXT", "*.kzt", "lista.txt", "*"}) {
        SCOPED_TRACE(mask);
        QDir folder(dir.path(), QString::fromLatin1(mask), QDir::Name, QDir::Files);
        EXPECT_FALSE(folder.entryList().contains(name));
    }
}

// A writer killed at any moment leaves the old content or the new one, and any temporary file
// it leaves is one no reader takes.
TEST(SharedFiles, AKilledWriterLeavesTheOldOrTheNewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.path() + QStringLiteral("/data/");
    setSharedDataFolder(data);
    const QString student = data + QStringLiteral("DOLGOZAT/9A/Kiss Eva/");
    ASSERT_TRUE(QDir().mkpath(student));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("EXPORT")));
    const QString privateCopy = dir.path() + QStringLiteral("/private.rtf");
    const QByteArray first = "{\\rtf1 " + QByteArray(600 * 1024, 'a') + "}";
    const QByteArray second = "{\\rtf1 " + QByteArray(900 * 1024, 'b') + "}";
    const QByteArray line = QByteArray(500, 's') + "\r\n";

    const struct
    {
        const char *name;
        QString target;
        QString mask;
        std::function<void(int)> write; // the n-th write of the place
        std::function<bool(const QByteArray &)> whole;
    } places[] = {
        {"results list",
         data + QStringLiteral("EXPORT/2026.03.02_E.TXT"),
         QStringLiteral("*_E.TXT"),
         [&](int n) {
             writeFileAtomically(data + QStringLiteral("EXPORT/2026.03.02_E.TXT"),
                                 n % 2 ? second : first);
         },
         [&](const QByteArray &bytes) {
             return bytes == first || bytes == second;
         }},
        {"day's work file",
         student + QStringLiteral("0302KE.RTF"),
         QStringLiteral("*.RTF"),
         [&](int n) {
             writeFileAtomically(privateCopy, n % 2 ? second : first);
             copyFileAtomically(
                 privateCopy, student + QStringLiteral("0302KE.RTF"), nullptr, FileKind::DailyWork);
         },
         [&](const QByteArray &bytes) {
             return bytes == first || bytes == second;
         }},
        {"series results",
         student + QStringLiteral("SOR1.FSR"),
         QStringLiteral("*.FSR"),
         [&](int) {
             appendFileAtomically(
                 student + QStringLiteral("SOR1.FSR"), line, FileKind::SeriesResults);
         },
         [&](const QByteArray &bytes) {
             // Whole lines only, every one of them sound.
             return bytes.size() % line.size() == 0
                 && bytes.count(line) * line.size() == bytes.size();
         }},
    };

    std::mt19937 random(20260302);
    for (const auto &place : places) {
        SCOPED_TRACE(place.name);
        place.write(0);
        for (int kill = 0; kill < 40; ++kill) {
            // The series grows by a line a write: started again before it nears its cap.
            if (place.target.endsWith(QStringLiteral(".FSR"))
                && QFileInfo(place.target).size() > 256 * 1024) {
                ASSERT_TRUE(writeFileAtomically(place.target, line));
            }
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int n = 1;; ++n) {
                    place.write(n);
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            const FileRead read = readDataFile(place.target, FileKind::DailyWork);
            ASSERT_TRUE(read.ok()) << read.error.toStdString();
            EXPECT_TRUE(place.whole(read.bytes)) << "kill " << kill << ": " << read.bytes.size();
            const QDir folder = QFileInfo(place.target).dir();
            EXPECT_EQ(folder.entryList({place.mask}, QDir::Files | QDir::Hidden),
                      QStringList({QFileInfo(place.target).fileName()}));
            // A hidden file left here is a temporary file of one of the places killed so far
            // (they may share a folder), never anything a reader takes.
            for (const QString &other : folder.entryList(QDir::Files | QDir::Hidden)) {
                const bool temporary =
                    std::any_of(std::begin(places), std::end(places), [&](const auto &any) {
                        return isTemporaryFileOf(QFileInfo(any.target).fileName(), other);
                    });
                EXPECT_TRUE(!other.startsWith(QLatin1Char('.')) || temporary)
                    << other.toStdString();
            }
        }
    }
    setSharedDataFolder({});
}

} // namespace
} // namespace kx
