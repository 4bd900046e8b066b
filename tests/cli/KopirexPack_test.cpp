// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "assignments/PackedText.h"
#include "core/Cp1250.h"
#include "core/InternetText.h"

namespace {

using Lines = std::vector<std::string>;

// The outcome of one packer run. An exitCode of -1 means the process did not end by itself: it
// never started, crashed or ran out of time. The tests expect 0, 1 or 2 from runs that did end, so
// -1 stays distinct from them.
struct PackRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the packer to its end and collects both output streams as UTF-8. A run that cannot start or
// exceeds timeoutMs comes back with exitCode -1 and empty texts, so a hang shows up as a failed
// expectation instead of blocking the suite.
PackRun pack(const QStringList &arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(QStringLiteral(KOPIREX_PACK), arguments);
    PackRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Wait for the killed child to go, because a QProcess destroyed while its process still
        // runs prints a warning.
        process.waitForFinished();
        return run;
    }
    // exitCode() has no meaning after a crash, so the exit status is asked first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A file that is missing or cannot be opened gives an empty array, just like an empty file. Tests
// that need to know whether a file exists ask QFile::exists instead.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces any earlier content of the file. The function must return void for ASSERT_TRUE to
// compile, and a failure there leaves only this function, not the test that called it. The bytes
// are flushed when file is destroyed.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads a packed text back through the library's own unpackText. A text that cannot be unpacked
// gives no lines, which differs from every expected value in these tests.
Lines unpacked(const QString &path)
{
    const QByteArray bytes = readAll(path);
    // The view is built with an explicit size because packed bytes may include zeros. It points
    // into bytes, which has to live until the call returns.
    const auto lines = kx::internet::unpackText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return lines ? *lines : Lines {};
}

const QString kSamples = QStringLiteral(KOPIREX_TEST_DATA "/pack");

TEST(KopirexPack, EveryEtalonComesBackExactly)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const PackRun run = pack({kSamples, out.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(u"http://GÉP/ÚTVONAL/lista.txt")));
    EXPECT_TRUE(run.out.contains(QStringLiteral(u"http://GÉP/ÚTVONAL/szoveg.kzt")));

    // Sorted by file name; the titles are the first lines, in code page 1250.
    EXPECT_EQ(readAll(out.filePath(QStringLiteral("lista.txt"))),
              QByteArray::fromStdString(
                  kx::cp1250::fromUtf8("Az ősz\r\nTavasz – Linuxon írva\r\nTél\r\n")));

    // The expected lines are code page 1250 bytes without line ends. Empty lines count too, so the
    // blank ones between paragraphs must survive the packing.
    const Lines autumn = {
        kx::cp1250::fromUtf8("Az ősz"),
        kx::cp1250::fromUtf8("Évszakok"),
        "",
        kx::cp1250::fromUtf8("*Ősszel hullanak a levelek, a fák ágai csupaszok lesznek."),
        kx::cp1250::fromUtf8("A szőlő érik, kezdődik a szüret."),
        "",
        kx::cp1250::fromUtf8("Vége")};
    EXPECT_EQ(unpacked(out.filePath(QStringLiteral("szoveg01.kzt"))), autumn);
    // UTF-8 with a BOM; the dash and the Hungarian quotes are code page 1250 characters.
    const Lines spring = {
        "Tavasz \x96 Linuxon \xEDrva",
        kx::cp1250::fromUtf8("Évszakok"),
        "",
        kx::cp1250::fromUtf8("*Tavasszal kizöldülnek a fák; „rügyeznek” az ágak."),
        kx::cp1250::fromUtf8("Az időjárás: változékony!")};
    EXPECT_EQ(unpacked(out.filePath(QStringLiteral("szoveg02.kzt"))), spring);
    const Lines winter = {kx::cp1250::fromUtf8("Tél"),
                          "",
                          kx::cp1250::fromUtf8("*Hó esik, a gyerekek szőnkóznak."),
                          kx::cp1250::fromUtf8("A tó befagyott.")};
    EXPECT_EQ(unpacked(out.filePath(QStringLiteral("szoveg03.kzt"))), winter);

    // The packer then checks its own folder, a second opinion beside the unpacking done above.
    const PackRun verify = pack({QStringLiteral("--verify"), out.path()});
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();
    EXPECT_TRUE(verify.out.contains(QStringLiteral("3 szövegből 3 ép.")));
}

TEST(KopirexPack, OtherTextNameAndVerifyFindsDamage)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // The number of each text goes before the extension of the given name: t.bin becomes t01.bin,
    // t02.bin and t03.bin.
    ASSERT_EQ(pack({kSamples, out.path(), QStringLiteral("--text-name"), QStringLiteral("t.bin")})
                  .exitCode,
              0);
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("t03.bin"))));

    QByteArray second = readAll(out.filePath(QStringLiteral("t02.bin")));
    // An XOR with a nonzero value is sure to change the byte, for example 0x41 to 0x60, while the
    // length stays the same. The damage can therefore be noticed only from the content.
    second[second.size() / 2] = char(second[second.size() / 2] ^ 0x21);
    write(out.filePath(QStringLiteral("t02.bin")), second);
    QFile::remove(out.filePath(QStringLiteral("t03.bin")));

    const PackRun verify = pack({QStringLiteral("--verify"),
                                 out.path(),
                                 QStringLiteral("--text-name"),
                                 QStringLiteral("t.bin")});
    // Damage found by --verify is exit code 1, unlike the 2 of a refused packing. The missing
    // third text is still reported after the damaged second one, so the check does not stop at the
    // first fault.
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(verify.err.contains(QStringLiteral("t02.bin  sérült"))) << verify.err.toStdString();
    EXPECT_TRUE(verify.err.contains(QStringLiteral("t03.bin  hiányzik")));
    EXPECT_TRUE(verify.out.contains(QStringLiteral("t01.bin  OK")));
}

// A FIFO, a link to /dev/zero or a huge file in a packed folder: --verify reports it at once.
TEST(KopirexPack, VerifyTakesNoHostileFile)
{
    const struct
    {
        const char *name;
        const char *file;
        // True puts a FIFO in place of the file, false a symbolic link to /dev/zero.
        bool fifo;
        const char *message;
    } cases[] = {
        {"FIFO as the list", "lista.txt", true, "nem olvasható"},
        {"/dev/zero as the list", "lista.txt", false, "nem olvasható"},
        {"FIFO as a text", "szoveg02.kzt", true, "szoveg02.kzt  hiányzik vagy nem olvasható"},
        {"/dev/zero as a text", "szoveg02.kzt", false, "szoveg02.kzt  hiányzik vagy nem olvasható"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        ASSERT_EQ(pack({kSamples, out.path()}).exitCode, 0);
        const QString path = out.filePath(QString::fromLatin1(c.file));
        // The packed file has to go first, since neither mkfifo nor link replaces an existing
        // name.
        QFile::remove(path);
        if (c.fifo) {
            // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever.
            // The /dev/zero link is the opposite trap: it opens at once but never reaches an end.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        }
        const PackRun verify = pack({QStringLiteral("--verify"), out.path()}, 10000);
        EXPECT_NE(verify.exitCode, 0);
        // A timeout gives -1, which would also pass the check for a nonzero code above, so it is
        // excluded separately.
        EXPECT_NE(verify.exitCode, -1) << "--verify did not finish";
        EXPECT_TRUE(verify.err.contains(QString::fromUtf8(c.message))) << verify.err.toStdString();
    }
    // A text above what the program downloads, as a sparse file of 1 GB.
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    ASSERT_EQ(pack({kSamples, out.path()}).exitCode, 0);
    // Growing the file by resize writes no data, so the 1,073,741,824 bytes take hardly any disk
    // space or time.
    ASSERT_TRUE(QFile(out.filePath(QStringLiteral("szoveg02.kzt"))).resize(qint64(1) << 30));
    const PackRun verify = pack({QStringLiteral("--verify"), out.path()}, 10000);
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(verify.err.contains(
        QStringLiteral(u"szoveg02.kzt  nagyobb, mint amennyit a program letölt")))
        << verify.err.toStdString();
}

TEST(KopirexPack, RefusesWhatTheProgramCouldNotUse)
{
    struct Case
    {
        const char *name;
        QByteArray content; // of one file, a.txt
        const char *message;
    };

    const Case cases[] = {
        {"a line longer than 115 characters",
         "Cim\r\n*" + QByteArray(120, 'x') + "\r\n",
         "2. sora 121 karakter"},
        {"an empty first line", "\r\n*Szoveg\r\n", "első sora a címe"},
        {"UTF-8 beyond code page 1250", "Cim\n*\xE2\x82\xAC and \xE4\xB8\xAD\n", "U+4E2D"},
        {"more than 540 lines", QByteArray("Cim\r\n").repeated(541), "541 sorból áll"},
        {"nothing but empty lines", "\r\n\r\n", "nem tartalmaz szöveget"},
        {"binary", QByteArray("Cim\0\0\0\0", 8), "bináris"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir source;
        QTemporaryDir out;
        write(source.filePath(QStringLiteral("a.txt")), c.content);
        // The target is a folder that does not exist yet, so any list found in it afterwards would
        // come from the refused run.
        const PackRun run = pack({source.path(), out.filePath(QStringLiteral("web"))});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("web/lista.txt"))));
    }

    QTemporaryDir many;
    // 199 texts are one above the limit of 198. Each would be accepted alone, so only their number
    // can cause the refusal.
    for (int i = 1; i <= 199; ++i) {
        write(many.filePath(QStringLiteral("t%1.txt").arg(i, 3, 10, QLatin1Char('0'))),
              "Cim\r\n*Szoveg\r\n");
    }
    QTemporaryDir out;
    const PackRun run = pack({many.path(), out.path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("legfeljebb 198"))) << run.err.toStdString();

    // A text name that leads out of the target folder is refused, and so is a call without
    // arguments below.
    EXPECT_EQ(
        pack({kSamples, out.path(), QStringLiteral("--text-name"), QStringLiteral("../x.kzt")})
            .exitCode,
        2);
    EXPECT_EQ(pack({}).exitCode, 2);
}

// A UTF-8 etalon is decoded once: characters whose code page 1250 bytes happen to form UTF-8
// come out as they were written.
TEST(KopirexPack, Utf8EtalonIsDecodedOnce)
{
    struct Case
    {
        const char *name;
        QByteArray content; // UTF-8 bytes of a.txt
        Lines lines; // code page 1250
    };

    // The inputs are chosen so that a second decoding would show. In the third case the UTF-8
    // bytes C3 94 E2 80 93 become D4 96, which is again a valid UTF-8 pair, for U+0516, and the
    // fourth gives C9 84 in the same way. The byte order mark must leave nothing in the first
    // line.
    const Case cases[] = {
        {"plain accents", "T\xC3\xA9l\n*\xC3\xA9s \xC5\x91sz\n", {"T\xE9l", "*\xE9s \xF5sz"}},
        // Its code page 1250 bytes C3 A9 are also the UTF-8 of "é".
        {"a breve before a copyright sign", "Cim\n*\xC4\x82\xC2\xA9 es\n", {"Cim", "*\xC3\xA9 es"}},
        {"a circumflex before a dash", "\xC3\x94\xE2\x80\x93\n*a\n", {"\xD4\x96", "*a"}},
        {"with a byte order mark",
         "\xEF\xBB\xBF\xC3\x89\xE2\x80\x9E\n*\xE2\x80\x9D\n",
         {"\xC9\x84", "*\x94"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir source;
        QTemporaryDir out;
        write(source.filePath(QStringLiteral("a.txt")), c.content);
        const PackRun run = pack({source.path(), out.path()});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(unpacked(out.filePath(QStringLiteral("szoveg01.kzt"))), c.lines);
        // The title in the list takes the same conversion as the text, and the LF of the input
        // becomes CRLF.
        EXPECT_EQ(readAll(out.filePath(QStringLiteral("lista.txt"))),
                  QByteArray::fromStdString(c.lines.front() + "\r\n"));
    }
}

// Every file of a folder by name, with its bytes.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden and system entries are listed too, so a forgotten temporary file or a special file
    // changes the snapshot. A subfolder appears with empty bytes, as it cannot be opened as a
    // file.
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        files[name] = readAll(dir.filePath(name));
    }
    return files;
}

// Letters that do not compress: a packed text of tens of kilobytes.
QByteArray bigEtalon()
{
    QByteArray text = "Nagy\r\n*";
    // A fixed seed gives the same text on every run.
    unsigned seed = 7;
    // With the title this makes 501 lines of at most 101 characters, inside the limits of 540
    // lines and 115 characters, so the packer accepts it.
    for (int line = 0; line < 500; ++line) {
        for (int i = 0; i < 100; ++i) {
            // Unsigned arithmetic wraps by definition. The letter is taken from the upper bits
            // because the low bits of such a generator repeat after short periods. At about 4.7
            // bits a letter, 50,000 letters cannot shrink much below 29 KB.
            seed = seed * 1103515245u + 12345u;
            text += char('a' + (seed >> 16) % 26);
        }
        text += "\r\n";
    }
    return text;
}

// A pack is switched in whole: a run that is killed or cannot write leaves the published
// folder exactly as it was, and a finished run leaves only the new pack.
TEST(KopirexPack, PublishesTheWholePackOrNothing)
{
    QTemporaryDir web;
    QTemporaryDir oldSource;
    QTemporaryDir newSource;
    ASSERT_TRUE(web.isValid() && oldSource.isValid() && newSource.isValid());
    // The pack goes into a subfolder, so anything the packer leaves beside it can be seen in web.
    const QString out = web.filePath(QStringLiteral("kopirex"));
    write(oldSource.filePath(QStringLiteral("1.txt")), "Regi egy\r\n*elso\r\n");
    write(oldSource.filePath(QStringLiteral("2.txt")), "Regi ketto\r\n*masodik\r\n");
    write(oldSource.filePath(QStringLiteral("3.txt")), "Regi harom\r\n*harmadik\r\n");
    ASSERT_EQ(pack({oldSource.path(), out}).exitCode, 0);
    const std::map<QString, QByteArray> old = snapshot(out);
    // The list and three texts. The new pack has only two, so an old third text left behind would
    // be noticed.
    ASSERT_EQ(old.size(), 4u);

    write(newSource.filePath(QStringLiteral("1.txt")), "Uj egy\r\n*uj szoveg\r\n");
    write(newSource.filePath(QStringLiteral("2.txt")), bigEtalon());

    struct Case
    {
        const char *name;
        const char *shell; // run before the packer, with the file size limit of 4 KB
        bool killed;
    };

    // Writing past the limit raises SIGXFSZ, which kills the process by default. When the shell
    // ignores the signal, exec passes that on, and the write fails with an error the packer can
    // handle. The small first text fits the limit and the big second one does not.
    const Case cases[] = {
        {"killed while writing a text", "ulimit -f 8", true},
        {"a text cannot be written", "trap '' XFSZ; ulimit -f 8", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        // The arguments after the script become $0, the packer, and $@, its two folders. Since
        // exec replaces the shell, the exit status seen here is the packer's own.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QString::fromLatin1(c.shell) + QStringLiteral("; exec \"$0\" \"$@\""),
                       QStringLiteral(KOPIREX_PACK),
                       newSource.path(),
                       out});
        ASSERT_TRUE(process.waitForFinished(60000));
        if (c.killed) {
            // A killed process cannot tidy up after itself, so only the published folder is
            // checked in this case, not what lies beside it.
            EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_EQ(process.exitCode(), 2);
            EXPECT_TRUE(process.readAllStandardError().contains("változatlan maradt"));
            // Nothing of the unfinished pack is left beside the folder either.
            EXPECT_EQ(
                QDir(web.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList {QStringLiteral("kopirex")});
        }
        EXPECT_EQ(snapshot(out), old);
    }

    // Finished, the folder holds the new pack alone: the third old text is gone with the rest.
    const QFileDevice::Permissions served = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
    // Owner rwx and group r-x, that is 0750, differs from the usual 0755 of a new folder and the
    // 0700 of a temporary one, so a match at the end shows that the mode was carried over.
    ASSERT_TRUE(QFile::setPermissions(out, served));
    const PackRun run = pack({newSource.path(), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::map<QString, QByteArray> now = snapshot(out);
    std::vector<QString> names;
    for (const auto &[name, bytes] : now) {
        names.push_back(name);
    }
    EXPECT_EQ(names,
              (std::vector<QString> {QStringLiteral("lista.txt"),
                                     QStringLiteral("szoveg01.kzt"),
                                     QStringLiteral("szoveg02.kzt")}));
    EXPECT_EQ(now.at(QStringLiteral("lista.txt")), QByteArray("Uj egy\r\nNagy\r\n"));
    // The web server reads the new folder as it read the old one.
    EXPECT_EQ(QFile::permissions(out) & 0x7077, served);
}

TEST(KopirexPack, RefusesToReplaceAFolderHoldingMoreThanAPack)
{
    QTemporaryDir web;
    write(web.filePath(QStringLiteral("index.html")), "<p>iskola</p>");
    const PackRun run = pack({kSamples, web.path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("index.html"))) << run.err.toStdString();
    // The one entry is index.html, so the refused run added nothing to the folder.
    EXPECT_EQ(snapshot(web.path()).size(), 1u);
}

} // namespace
