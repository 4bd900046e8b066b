// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "assignments/PackedText.h"
#include "core/Cp1250.h"
#include "core/InternetText.h"

namespace {

using Lines = std::vector<std::string>;

struct PackRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

PackRun pack(const QStringList &arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(QStringLiteral(KOPIREX_PACK), arguments);
    PackRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

Lines unpacked(const QString &path)
{
    const QByteArray bytes = readAll(path);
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
    EXPECT_TRUE(run.out.contains(QStringLiteral("http://HOST/PATH/lista.txt")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("http://HOST/PATH/szoveg.kzt")));

    // Sorted by file name; the titles are the first lines, in code page 1250.
    EXPECT_EQ(readAll(out.filePath(QStringLiteral("lista.txt"))),
              QByteArray::fromStdString(
                  kx::cp1250::fromUtf8("Az ősz\r\nTavasz – Linuxon írva\r\nTél\r\n")));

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

    const PackRun verify = pack({QStringLiteral("--verify"), out.path()});
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();
    EXPECT_TRUE(verify.out.contains(QStringLiteral("3 of 3 texts are sound.")));
}

TEST(KopirexPack, OtherTextNameAndVerifyFindsDamage)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    ASSERT_EQ(pack({kSamples, out.path(), QStringLiteral("--text-name"), QStringLiteral("t.bin")})
                  .exitCode,
              0);
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("t03.bin"))));

    QByteArray second = readAll(out.filePath(QStringLiteral("t02.bin")));
    second[second.size() / 2] = char(second[second.size() / 2] ^ 0x21);
    write(out.filePath(QStringLiteral("t02.bin")), second);
    QFile::remove(out.filePath(QStringLiteral("t03.bin")));

    const PackRun verify = pack({QStringLiteral("--verify"),
                                 out.path(),
                                 QStringLiteral("--text-name"),
                                 QStringLiteral("t.bin")});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(verify.err.contains(QStringLiteral("t02.bin  damaged")))
        << verify.err.toStdString();
    EXPECT_TRUE(verify.err.contains(QStringLiteral("t03.bin  missing")));
    EXPECT_TRUE(verify.out.contains(QStringLiteral("t01.bin  OK")));
}

// A FIFO, a link to /dev/zero or a huge file in a packed folder: --verify reports it at once.
TEST(KopirexPack, VerifyTakesNoHostileFile)
{
    const struct
    {
        const char *name;
        const char *file;
        bool fifo;
        const char *message;
    } cases[] = {
        {"FIFO as the list", "lista.txt", true, "cannot read"},
        {"/dev/zero as the list", "lista.txt", false, "cannot read"},
        {"FIFO as a text", "szoveg02.kzt", true, "szoveg02.kzt  missing or unreadable"},
        {"/dev/zero as a text", "szoveg02.kzt", false, "szoveg02.kzt  missing or unreadable"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        ASSERT_EQ(pack({kSamples, out.path()}).exitCode, 0);
        const QString path = out.filePath(QString::fromLatin1(c.file));
        QFile::remove(path);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        }
        const PackRun verify = pack({QStringLiteral("--verify"), out.path()}, 10000);
        EXPECT_NE(verify.exitCode, 0);
        EXPECT_NE(verify.exitCode, -1) << "--verify did not finish";
        EXPECT_TRUE(verify.err.contains(QString::fromLatin1(c.message)))
            << verify.err.toStdString();
    }
    // A text above what the program downloads, as a sparse file of 1 GB.
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    ASSERT_EQ(pack({kSamples, out.path()}).exitCode, 0);
    ASSERT_TRUE(QFile(out.filePath(QStringLiteral("szoveg02.kzt"))).resize(qint64(1) << 30));
    const PackRun verify = pack({QStringLiteral("--verify"), out.path()}, 10000);
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(
        verify.err.contains(QStringLiteral("szoveg02.kzt  larger than the program downloads")))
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
         "line 2 has 121 characters"},
        {"an empty first line", "\r\n*Szoveg\r\n", "first line is its title"},
        {"UTF-8 beyond code page 1250", "Cim\n*\xE2\x82\xAC and \xE4\xB8\xAD\n", "U+4E2D"},
        {"more than 540 lines", QByteArray("Cim\r\n").repeated(541), "541 lines"},
        {"nothing but empty lines", "\r\n\r\n", "holds no text"},
        {"binary", QByteArray("Cim\0\0\0\0", 8), "binary"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir source;
        QTemporaryDir out;
        write(source.filePath(QStringLiteral("a.txt")), c.content);
        const PackRun run = pack({source.path(), out.filePath(QStringLiteral("web"))});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("web/lista.txt"))));
    }

    QTemporaryDir many;
    for (int i = 1; i <= 199; ++i) {
        write(many.filePath(QStringLiteral("t%1.txt").arg(i, 3, 10, QLatin1Char('0'))),
              "Cim\r\n*Szoveg\r\n");
    }
    QTemporaryDir out;
    const PackRun run = pack({many.path(), out.path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("at most 198"))) << run.err.toStdString();

    EXPECT_EQ(
        pack({kSamples, out.path(), QStringLiteral("--text-name"), QStringLiteral("../x.kzt")})
            .exitCode,
        2);
    EXPECT_EQ(pack({}).exitCode, 2);
}

} // namespace
