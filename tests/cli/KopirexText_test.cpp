// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "core/Cp1250.h"
#include "correction/Report.h"

namespace {

// Runs the kopirex-text program as a separate process and checks what it prints, which files it
// writes and the status it exits with. Each test writes its input through the fixture into a
// temporary directory, passes the paths and switches to kopirexText, and reads the result from a
// TextRun. Expected texts are compared exactly where the column layout matters and by fragment
// where only a message or marker counts. Input must be on disk before the program starts, which
// holds because the argument list, including the calls to write, is evaluated before kopirexText
// is entered.
struct TextRun
{
    // Stays -1 when the program does not start, runs out of time or crashes, so such a run matches
    // neither the expected 0 nor the expected 2.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

TextRun kopirexText(const QStringList &arguments)
{
    QProcess process;
    // KOPIREX_TEXT must be a string literal supplied by the build, because QStringLiteral cannot
    // take a run-time value.
    process.start(QStringLiteral(KOPIREX_TEXT), arguments);
    TextRun run;
    // Also returns false when the program could not be started. The early return then hands back
    // the default TextRun, with status -1 and both outputs empty.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode() has no valid value, so the exit status is looked at first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

class KopirexText : public ::testing::Test
{
protected:
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The local QFile closes and flushes here as it goes out of scope, so the other process
        // sees the whole content. Writing the same name again replaces the old content.
        return path;
    }

    static QByteArray cp1250(const char *utf8)
    {
        const std::string text = kx::cp1250::fromUtf8(utf8);
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }

    // Googletest builds a new fixture for each test, so tests do not see one another's files, and
    // the directory is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(KopirexText, StatisticsAreTheSameForCodePage1250AndUtf8)
{
    // Accented letters take one byte in code page 1250 and two in UTF-8, so equal statistics show
    // that characters are counted and not bytes.
    const char *text = "Szép kert és s ház,\r\nÁrvíztűrő tükörfúrógép.\r\n";
    const TextRun ansi = kopirexText(
        {QStringLiteral("stats"), write("ansi.txt", cp1250(text)), QStringLiteral("--json")});
    const TextRun utf8 =
        kopirexText({QStringLiteral("stats"), write("utf8.txt", text), QStringLiteral("--json")});
    ASSERT_EQ(ansi.exitCode, 0) << ansi.err.toStdString();
    ASSERT_EQ(utf8.exitCode, 0) << utf8.err.toStdString();
    EXPECT_EQ(ansi.out, utf8.out);

    const QJsonObject json = QJsonDocument::fromJson(ansi.out).object();
    // The two lines have 19 + 23 = 42 characters, and the capitals S and Á cost one more stroke
    // each: 44. Enters are kept apart.
    EXPECT_EQ(json.value(QStringLiteral("keystrokes")).toInt(), 44);
    EXPECT_EQ(json.value(QStringLiteral("enters")).toInt(), 2);
    // The line break at the end opens a third, empty line.
    EXPECT_EQ(json.value(QStringLiteral("lines")).toInt(), 3);
    // The text has 13 vowels, 4 in the first line and 9 in the second; the lone "s" makes up the
    // fourteenth syllable.
    EXPECT_EQ(json.value(QStringLiteral("syllables")).toInt(), 14);
    EXPECT_EQ(json.value(QStringLiteral("words")).toInt(), 7);
    EXPECT_EQ(json.value(QStringLiteral("distinct_words")).toInt(), 7);
    const QJsonObject frequencies = json.value(QStringLiteral("frequencies")).toObject();
    EXPECT_EQ(frequencies.value(QStringLiteral(u"ű")).toInt(), 1);
    EXPECT_EQ(frequencies.value(QStringLiteral(" ")).toInt(), 5);
    // Line ends are reported under "enters" and must not turn up among the characters as a
    // paragraph mark.
    EXPECT_FALSE(frequencies.contains(QStringLiteral(u"¶")));

    const TextRun report = kopirexText({QStringLiteral("stats"), write("ansi.txt", cp1250(text))});
    ASSERT_EQ(report.exitCode, 0);
    const QString shown = QString::fromUtf8(report.out);
    // The report shows the bare file name, although the program was given the full path.
    EXPECT_TRUE(shown.contains(QStringLiteral(u"Fájl:        ansi.txt\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral(u"Leütésszám:  44 + 2 enter, összesen 46\n")));
}

TEST_F(KopirexText, SupplementsPrintTheirLinesOrWriteTheDocument)
{
    const QString text = write("alma.txt", "Alma\r\nfa\r\n");
    TextRun run = kopirexText({QStringLiteral("keystrokes"), text});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The counts run on from line to line and include the enter: Alma is 4 letters + 1 for the
    // capital + 1 enter = 6, then fa adds 2 + 1 to make 9.
    EXPECT_EQ(run.out, "Alma 6\nfa   9\n");

    run = kopirexText({QStringLiteral("syllables"),
                       write("asztal.txt", "asztal"),
                       QStringLiteral("--per-line"),
                       QStringLiteral("1")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // With one syllable per line the word is divided at the syllable boundary and gets a hyphen,
    // and the count runs on: 1, then 2.
    EXPECT_EQ(run.out, "asz-    1\ntal     2\n");

    run = kopirexText({QStringLiteral("syllables"),
                       write("sorok.txt", "alma fa\r\nkorte\r\n"),
                       QStringLiteral("--no-wrap"),
                       QStringLiteral("--per-line-counts")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // With --per-line-counts each line starts afresh: korte shows its own 2, where a running count
    // would give 3 + 2 = 5.
    EXPECT_EQ(run.out, "alma fa  3\nkorte    2\n");

    const QString out = dir.filePath(QStringLiteral("kiegeszitett.rtf"));
    run = kopirexText({QStringLiteral("keystrokes"), text, QStringLiteral("--out"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile rtf(out);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray bytes = rtf.readAll();
    // Checks the RTF signature and one supplemented line only, so the formatting of the document
    // may change without breaking the test.
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    EXPECT_TRUE(bytes.contains("Alma 6"));
}

TEST_F(KopirexText, DecodesTheCodeOfAReport)
{
    const std::string row = kx::identificationRow("TEREM-7", kx::cp1250::fromUtf8("Kiss Éva"));
    // The code is what follows the first ": " in the row, and the + 2 steps over the colon and the
    // space.
    const std::string code = row.substr(row.find(": ") + 2);
    const TextRun run = kopirexText(
        {QStringLiteral("decode"), QString::fromUtf8(kx::cp1250::toUtf8(code)).trimmed()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral(u"Számítógép: TEREM-7\nFelhasználó: Kiss Éva\n"));
}

TEST_F(KopirexText, BadInputIsRefusedWithStatusTwo)
{
    // The files are written while this array is being initialised, so they all exist before the
    // first run. a.txt is written three times with the same content. The PNG bytes need their
    // explicit length of 6, since a plain C string would end at the first zero byte.
    const struct
    {
        const char *name;
        QStringList arguments;
        // A UTF-8 fragment of the expected message, searched for in the raw bytes of standard
        // error.
        const char *message;
    } cases[] = {
        {"no command", {}, "nincs megadva parancs"},
        {"unknown command", {QStringLiteral("count"), QStringLiteral("x")}, "ismeretlen parancs"},
        {"missing file",
         {QStringLiteral("stats"), dir.filePath(QStringLiteral("nincs.txt"))},
         "nem nyitható meg"},
        {"empty file", {QStringLiteral("stats"), write("ures.txt", "")}, ": üres"},
        {"binary file",
         {QStringLiteral("stats"), write("kep.png", QByteArray("\x89PNG\0\0", 6))},
         "nem szövegfájl"},
        {"unknown option",
         {QStringLiteral("stats"), write("a.txt", "a"), QStringLiteral("--xml")},
         "ismeretlen kapcsoló"},
        {"per-line with no-wrap",
         {QStringLiteral("syllables"),
          write("a.txt", "a"),
          QStringLiteral("--no-wrap"),
          QStringLiteral("--per-line"),
          QStringLiteral("5")},
         "nem adható meg együtt"},
        {"per-line not a number",
         {QStringLiteral("syllables"),
          write("a.txt", "a"),
          QStringLiteral("--per-line"),
          QStringLiteral("sok")},
         "a --per-line után"},
        {"line too long for the keystroke supplement",
         {QStringLiteral("keystrokes"), write("hosszu.txt", QByteArray(71, 'a'))},
         "71 karakter"},
        {"not a code",
         {QStringLiteral("decode"), QStringLiteral("xyz")},
         "nem jegyzőkönyv azonosító kódja"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TextRun run = kopirexText(c.arguments);
        // Status 2 tells a refusal apart from a crash or a timeout, which kopirexText reports as
        // -1.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // A refused call must leave standard output empty, so that a caller redirecting it does
        // not take an error for a result.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
