// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "core/Cp1250.h"
#include "platform/OfficeSession.h"
#include "platform/rtf/RtfWriter.h"

namespace {

// What one run of the program left behind. The starting values are those of a failed run: exit
// code -1 matches no status the tests expect.
struct Outcome
{
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

// Runs the program and blocks until it ends. The arguments go as a list, without a shell, so
// spaces in paths need no quoting.
Outcome runCommand(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KOPIREX_CORRECT), arguments);
    Outcome run;
    // False means that a minute has passed or that the program could not be started; both count as
    // a crash. After kill() the second wait lets the process really end before the QProcess object
    // is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
        return run;
    }
    // Qt's exit code has a meaning only after a normal exit, so tests look at `crashed` or at a
    // definite status.
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The macro must be a string literal: the compiler joins it with "/cli/" inside QStringLiteral.
QString fixture(const char *name)
{
    return QStringLiteral(KOPIREX_TEST_DATA "/cli/") + QString::fromUtf8(name);
}

// Writes `bytes` to a file of `dir` and returns its path.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    // The file is closed when the function returns, so the program started afterwards reads all of
    // it. An existing file of the same name is emptied first, which lets loops reuse names.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// An RTF document of the paragraphs of `text` (CR LF between them); `addRuns` gives each
// paragraph its runs from its text.
template <typename AddRuns>
kx::rtf::Document paragraphDocument(const std::string &text, AddRuns addRuns)
{
    kx::rtf::Document document;
    std::size_t start = 0;
    // With "a\r\nb" the first round takes "a" and sets start to 3, the second takes "b" and sets
    // it to 6, past the size of 4. The test is <= and not <, so a text that ends in CR LF gives
    // one more, empty paragraph, and an empty text gives one.
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        document.paragraphs.emplace_back();
        // The reference to the new paragraph is good only during this call: the next emplace_back
        // may move the paragraphs.
        addRuns(document.paragraphs.back(), text.substr(start, end - start));
        start = end + 2;
    }
    return document;
}

// On bad JSON this records a failure and returns an empty object, so the caller goes on and its
// own comparisons fail as well.
QJsonObject parseJson(const Outcome &run)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

// Each case has one fault and is otherwise sound: the other file is good.txt, and a bad option
// comes with two good files, so the message can be about nothing else.
TEST(KopirexCorrect, BadInputIsRefusedWithAMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = writeFile(dir, "good.txt", "Alma a fa alatt.\r\n");
    const QString empty = writeFile(dir, "empty.txt", QByteArray());
    // The length is given because a plain literal would end at the NUL byte and leave "abc".
    const QString nul = writeFile(dir, "nul.txt", QByteArray("abc\0def", 7));
    // Six control bytes around one letter and no NUL, so this reaches the refusal of binary files
    // by another way than nul.txt.
    const QString controls =
        writeFile(dir, "controls.txt", QByteArray("\x01\x02\x03\x04x\x05\x06", 7));
    QByteArray manyLines;
    // 541 lines with a line break and one without make 542 lines, each short, so only their number
    // can be the trouble.
    for (int i = 0; i < 541; ++i) {
        manyLines += "sor\r\n";
    }
    manyLines += "sor";
    const QString tooManyLines = writeFile(dir, "many.txt", manyLines);
    // One line of 106 characters; the message expected below names that length.
    const QString longLine = writeFile(dir, "long.txt", QByteArray(106, 'a'));
    QByteArray hugeEtalon;
    // 450 lines of 76 characters and a line break are 35,100 bytes. Both the lines and their
    // number stay below those of the two cases above, so the length of the whole text is what
    // counts here.
    for (int i = 0; i < 450; ++i) {
        hugeEtalon += QByteArray(76, 'e') + "\r\n";
    }
    const QString tooLongEtalon = writeFile(dir, "huge.txt", hugeEtalon);
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    // Cut off in the middle of writing: the document's braces never close.
    const QString cutOff = writeFile(
        dir, "cut.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0 Alma a fa alatt.\\par ");
    // The ó has a place in code page 1250 and the smiley, U+263A, has none. The message must
    // therefore name the smiley and not the first letter outside ASCII.
    const QString smiley =
        writeFile(dir, "smiley.txt", "Alma a fa alatt.\r\nJ\xC3\xB3 \xE2\x98\xBA\r\n");
    // The star begins the text to copy, and here nothing follows it.
    const QString headerOnly = writeFile(dir, "header.txt", "Kiss Anna 10.B\r\n\r\n*\r\n");
    const QString blank = writeFile(dir, "blank.txt", "  \r\n\r\n \r\n");

    struct Case
    {
        const char *name;
        QStringList arguments;
        const char *message; // part of the message on standard error
    };

    // The files come in the order work, etalon, and the messages name them DOLGOZAT and ETALON.
    // The first and third cases run the same command and look for two parts of one message: which
    // file, and why.
    const Case cases[] = {
        {"missing work", {missing, good}, "nem nyitható meg: DOLGOZAT fájl"},
        {"missing etalon", {good, missing}, "nem nyitható meg: ETALON fájl"},
        {"why, in Hungarian", {missing, good}, "nincs ilyen fájl vagy mappa"},
        {"a folder", {dir.path(), good}, "DOLGOZAT fájl"},
        {"empty work", {empty, good}, ": üres"},
        {"empty etalon", {good, empty}, ": üres"},
        {"NUL byte", {nul, good}, "bináris"},
        {"mostly control bytes", {good, controls}, "bináris"},
        {"a cut-off RTF work", {cutOff, good}, "sérült"},
        {"a cut-off RTF etalon", {good, cutOff}, "sérült"},
        {"a UTF-8 character code page 1250 cannot hold", {good, smiley}, "az első: U+263A"},
        {"an etalon with only its header", {good, headerOnly}, "nincs másolandó szöveg"},
        {"an etalon of blanks", {good, blank}, "nincs másolandó szöveg"},
        {"more lines than the tables hold", {tooManyLines, good}, "több megjelenített sorból áll"},
        {"a line too long without wrapping", {longLine, good}, "106 karakter hosszú"},
        {"an etalon body too long", {good, tooLongEtalon}, "elutasítva"},
        {"unknown option", {QStringLiteral("--fast"), good, good}, "ismeretlen kapcsoló"},
        {"bad mode", {QStringLiteral("--mode"), QStringLiteral("x"), good, good}, "--mode"},
        {"bad wrap", {QStringLiteral("--wrap"), QStringLiteral("-3"), good, good}, "--wrap"},
        {"wrap without a value", {good, good, QStringLiteral("--wrap")}, "--wrap"},
        {"bad duration",
         {QStringLiteral("--duration-seconds"), QStringLiteral("1e9"), good, good},
         "--duration-seconds"},
        {"one file", {good}, "két fájl kell"},
        {"three files", {good, good, good}, "két fájl kell"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runCommand(c.arguments);
        EXPECT_FALSE(run.crashed);
        // Status 2 stands for bad arguments and bad input alike. Standard output must stay empty,
        // so a script that reads it never gets half a report.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        // The message is searched as bytes, so the program has to write its errors in UTF-8, like
        // this source.
        EXPECT_NE(run.err.indexOf(c.message), -1) << run.err.toStdString();
    }
}

// Files of the source tree's samples folder; those made for these tests come from fixture().
QString sample(const char *name)
{
    return QStringLiteral(KOPIREX_SOURCE_DIR "/samples/") + QString::fromUtf8(name);
}

TEST(KopirexCorrect, JsonResults)
{
    // One report row to look at closely. A row's text starts with two characters that are not the
    // student's: the error count and ">", or two spaces when there are no errors.
    struct Row
    {
        int number; // 1-based report row
        const char *textStart; // UTF-8
        int kind;
        int errors;
        // Columns are counted from 1 in characters, not UTF-8 bytes: in "1>A Duna Európa második
        // leghos*zabb" the star is at 31 although ó and á take two bytes each. An empty list means
        // that the marks are not checked.
        std::vector<int> marksAfterPrefix; // marked columns from 3 on
    };

    // The figures hang together. Errors per thousand of the base give perMille: 3 of 810 is 3,70,
    // with a decimal comma. Each error takes 100 from the keystrokes to give net, which does not
    // go below zero: 805 with 3 errors is 505, and 90 with 2 errors is 0.
    struct Case
    {
        const char *name;
        QStringList arguments;
        const char *mode;
        int workStart;
        int errors;
        int keystrokes;
        int base;
        const char *perMille;
        int net;
        const char *grade; // UTF-8
        bool uncorrectable;
        std::vector<Row> rows;
    };

    const QString sampleWork = sample("work.txt");
    const QString sampleEtalon = sample("etalon.txt");
    const QString shortEtalon = fixture("short_etalon.txt");
    const QString wrap50 = QStringLiteral("--wrap=50");
    // Some cases are pairs that differ in one thing. Without correction keys the same 3 errors
    // give "Jó (4)" and not "Elégséges [2]", but --stored brings the stricter grade back even
    // beside --no-correction-keys. The short perfect copy has 90 keystrokes in line mode and 88 in
    // free-flow mode, where its two Enters do not count.
    const Case cases[] = {
        {"perfect copy in line mode",
         {fixture("short_perfect.txt"), shortEtalon},
         "line",
         4,
         0,
         90,
         90,
         "0,00",
         90,
         "  Jeles [5]",
         false,
         {{4, "  Az alma piros, a k\xC3\xB6rte s\xC3\xA1rga.    31", 0, 0, {}}}},
        {"two wrong letters in a short work: no grade",
         {fixture("short_typos.txt"), shortEtalon},
         "line",
         4,
         2,
         90,
         90,
         "22,22",
         0,
         "  Oszt\xC3\xA1lyzat:  -",
         false,
         {{4, "1>Az alma piros, a korte", 1, 1, {21}},
          {5, "1>A szilva k\xC3\xA9k, a dio", 1, 1, {21}}}},
        {"sample work with correction keys",
         {sampleWork, sampleEtalon},
         "line",
         4,
         3,
         805,
         810,
         "3,70",
         505,
         "  El\xC3\xA9gs\xC3\xA9ges [2]",
         false,
         {{4, "1>A Duna Eur\xC3\xB3pa m\xC3\xA1sodik leghos*zabb", 1, 1, {31}}}},
        {"sample work without correction keys",
         {QStringLiteral("--no-correction-keys"), sampleWork, sampleEtalon},
         "line",
         4,
         3,
         805,
         810,
         "3,70",
         505,
         "  J\xC3\xB3 (4)",
         false,
         {}},
        {"stored sample work grades with correction keys",
         {QStringLiteral("--stored"),
          QStringLiteral("--no-correction-keys"),
          sampleWork,
          sampleEtalon},
         "line",
         4,
         3,
         805,
         810,
         "3,70",
         505,
         "  El\xC3\xA9gs\xC3\xA9ges [2]",
         false,
         {}},
        {"perfect copy forced into free-flow mode: no Enter keystrokes",
         {QStringLiteral("--mode"),
          QStringLiteral("free"),
          fixture("short_perfect.txt"),
          shortEtalon},
         "free",
         4,
         0,
         88,
         90,
         "0,00",
         88,
         "  Jeles [5]",
         false,
         {}},
        {"free-flow perfect copy wrapped at 50",
         {wrap50, fixture("free_perfect.txt"), sampleEtalon},
         "free",
         4,
         0,
         806,
         810,
         "0,00",
         806,
         "  Jeles [5]",
         false,
         {{4, "  A Duna Eur\xC3\xB3pa m\xC3\xA1sodik leghosszabb foly\xC3\xB3ja. A ", 1, 0, {}},
          {12, "  a budai V\xC3\xA1r.", 0, 0, {}}}},
        {"free-flow copy with three wrong words",
         {wrap50, fixture("free_typos.txt"), sampleEtalon},
         "free",
         4,
         3,
         805,
         810,
         "3,70",
         505,
         "  El\xC3\xA9gs\xC3\xA9ges [2]",
         false,
         {{4, "1>A Duna Eur\xC3\xB3pa m\xC3\xA1sodik leghos*zabb", 1, 1, {31}},
          {7,
           "1>fel\xC3\xA9, ahol a hegyek k\xC3\xB6z\xC3\xB6tt sz\xC5\xB1k v\xC3\xB6lgyben "
           "kanyar*g,",
           1,
           1,
           {50}}}},
        {"free-flow copy with a skipped sentence",
         {wrap50, fixture("free_skipped.txt"), sampleEtalon},
         "free",
         4,
         2,
         718,
         720,
         "2,78",
         518,
         "  K\xC3\xB6zepes [3]",
         false,
         {{16, "2>* * *", 2, 2, {3, 5, 7}}}},
        {"no keystrokes",
         {fixture("short_blank.txt"), shortEtalon},
         "free",
         1,
         0,
         0,
         0,
         "-",
         0,
         "  Oszt\xC3\xA1lyzat:  -",
         true,
         {}},
        {"uncorrectable work still lists its rows",
         {fixture("short_uncorrectable.txt"), shortEtalon},
         "line",
         3,
         7,
         20,
         20,
         "350,00",
         0,
         "  Oszt\xC3\xA1lyzat:  -",
         true,
         {{3, "3>Qw z.", 1, 3, {}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runCommand(QStringList {QStringLiteral("--json")} + c.arguments);
        ASSERT_FALSE(run.crashed);
        // Standard error is shown because it says why a run was refused. ASSERT ends the whole
        // test, so the cases after a failed one are not run.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject json = parseJson(run);
        EXPECT_EQ(json[QStringLiteral("mode")].toString().toStdString(), c.mode);
        EXPECT_EQ(json[QStringLiteral("work_start")].toInt(), c.workStart);
        EXPECT_EQ(json[QStringLiteral("errors")].toInt(), c.errors);
        EXPECT_EQ(json[QStringLiteral("keystrokes")].toInt(), c.keystrokes);
        EXPECT_EQ(json[QStringLiteral("base")].toInt(), c.base);
        EXPECT_EQ(json[QStringLiteral("per_mille")].toString().toStdString(), c.perMille);
        EXPECT_EQ(json[QStringLiteral("net")].toInt(), c.net);
        EXPECT_EQ(json[QStringLiteral("grade")].toString().toStdString(), c.grade);
        EXPECT_EQ(json[QStringLiteral("uncorrectable")].toBool(), c.uncorrectable);
        // A stopped correction has a status of its own, 3, so with status 0 this has to be false.
        EXPECT_FALSE(json[QStringLiteral("stopped")].toBool());
        const QJsonArray rows = json[QStringLiteral("rows")].toArray();
        int rowErrors = 0;
        for (const QJsonValue &row : rows) {
            rowErrors += row[QStringLiteral("errors")].toInt();
        }
        // The total must be the sum over the rows. Two rows with one error each give 2 in the case
        // of the two wrong letters; an error counted in no row would show here.
        EXPECT_EQ(rowErrors, c.errors);
        for (const Row &expected : c.rows) {
            SCOPED_TRACE(expected.number);
            // Row numbers count from 1. Without this check a report that is too short would be
            // indexed past its end.
            ASSERT_LE(expected.number, rows.size());
            const QJsonObject row = rows[expected.number - 1].toObject();
            // Only the start is compared, since more can follow the text in a row, such as the 31
            // at the end of the first case's row.
            EXPECT_TRUE(row[QStringLiteral("text")].toString().startsWith(
                QString::fromUtf8(expected.textStart)))
                << row[QStringLiteral("text")].toString().toStdString();
            EXPECT_EQ(row[QStringLiteral("kind")].toInt(), expected.kind);
            EXPECT_EQ(row[QStringLiteral("errors")].toInt(), expected.errors);
            if (!expected.marksAfterPrefix.empty()) {
                std::vector<int> marks;
                for (const QJsonValue &mark : row[QStringLiteral("marks")].toArray()) {
                    // Columns 1 and 2 belong to the prefix, so marks there are left out before
                    // comparing.
                    if (mark.toInt() > 2) {
                        marks.push_back(mark.toInt());
                    }
                }
                EXPECT_EQ(marks, expected.marksAfterPrefix);
            }
        }
    }
}

// The keys come in the documented order, and a stopped cutting gives the empty result.
TEST(KopirexCorrect, JsonWhenTheCuttingStops)
{
    // The work is an unrelated text in free-flow mode, without the options that would grade it in
    // another way.
    const Outcome run = runCommand({QStringLiteral("--json"),
                                    QStringLiteral("--wrap"),
                                    QStringLiteral("50"),
                                    fixture("free_unrelated.txt"),
                                    sample("etalon.txt")});
    // A status of its own, so that a script notices there is no grade.
    ASSERT_EQ(run.exitCode, 3) << run.err.toStdString();
    // The raw bytes are compared because QJsonObject sorts its keys and would hide their order.
    // The figures are zero, the grade is empty and perMille is "-"; the line break at the end
    // belongs to the output too.
    EXPECT_EQ(run.out.toStdString(),
              "{\"mode\":\"free\",\"work_start\":0,\"etalon_start\":0,\"rows\":[],\"errors\":0,"
              "\"keystrokes\":0,\"base\":0,\"per_mille\":\"-\",\"net\":0,\"grade\":\"\","
              "\"uncorrectable\":false,\"stopped\":true,\"fallback\":false,"
              "\"not_a_copy\":false}\n");
}

// Texts written on Linux are UTF-8, with or without a byte order mark: they correct exactly
// like their code page 1250 form.
TEST(KopirexCorrect, Utf8TextsCorrectLikeCodePage1250)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The samples are stored in code page 1250. This writes one again as UTF-8 under another name,
    // with the three bytes EF BB BF in front when a byte order mark is wanted.
    const auto utf8Copy = [&dir](const char *name, const char *copy, bool byteOrderMark) {
        QFile in(sample(name));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const std::string utf8 = kx::cp1250::toUtf8(in.readAll().toStdString());
        return writeFile(dir,
                         copy,
                         (byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray())
                             + QByteArray::fromStdString(utf8));
    };
    // The result to compare with comes from the files as they are stored, with the same options as
    // the runs below.
    const Outcome original = runCommand({QStringLiteral("--json"),
                                         QStringLiteral("--stored"),
                                         sample("work.txt"),
                                         sample("etalon.txt")});
    ASSERT_EQ(original.exitCode, 0) << original.err.toStdString();
    for (const bool byteOrderMark : {false, true}) {
        SCOPED_TRACE(byteOrderMark ? "with a byte order mark" : "without one");
        const QString work = utf8Copy("work.txt", "work-utf8.txt", byteOrderMark);
        const QString etalon = utf8Copy("etalon.txt", "etalon-utf8.txt", byteOrderMark);
        // Work only, etalon only, then both: each file's encoding must be recognised by itself,
        // also when the other file has a different one.
        for (const QStringList &files : {QStringList {work, sample("etalon.txt")},
                                         QStringList {sample("work.txt"), etalon},
                                         QStringList {work, etalon}}) {
            const Outcome run = runCommand(
                QStringList {QStringLiteral("--json"), QStringLiteral("--stored")} + files);
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            const QJsonObject a = parseJson(run);
            const QJsonObject b = parseJson(original);
            EXPECT_EQ(a.value(QStringLiteral("errors")), b.value(QStringLiteral("errors")));
            // The rows hold the texts and the marks, so a single letter read wrongly shows here
            // even if the number of errors came out the same.
            EXPECT_EQ(a.value(QStringLiteral("rows")), b.value(QStringLiteral("rows")));
            EXPECT_EQ(a.value(QStringLiteral("grade")), b.value(QStringLiteral("grade")));
        }
    }
}

TEST(KopirexCorrect, HelpNamesTheExitStatuses)
{
    const Outcome run = runCommand({QStringLiteral("--help")});
    ASSERT_EQ(run.exitCode, 0);
    // The help is Hungarian and comes on standard output as UTF-8. The three statuses are searched
    // with their explanations, so rewording the help means changing these strings too.
    for (const char *status : {"0 értékelve",
                               "2 hibás argumentum vagy bemenet",
                               "3 nincs értékelés",
                               "--fallback",
                               "--align global"}) {
        EXPECT_NE(run.out.indexOf(status), -1) << status;
    }
}

TEST(KopirexCorrect, JsonKeysInOrder)
{
    const Outcome run =
        runCommand({QStringLiteral("--json"), sample("work.txt"), sample("etalon.txt")});
    ASSERT_EQ(run.exitCode, 0);
    // The third string also fixes "text" as the first key of a row. "errors" is there twice: first
    // the count of a row, then the total after the rows. With 3 errors in all and one of them in
    // row 4, no single row can have 3, so "errors":3 can match the total only.
    const char *keys[] = {"\"mode\":",
                          "\"work_start\":",
                          "\"etalon_start\":",
                          "\"rows\":[{\"text\":",
                          "\"kind\":",
                          "\"errors\":",
                          "\"marks\":[",
                          "\"errors\":3",
                          "\"keystrokes\":",
                          "\"base\":",
                          "\"per_mille\":",
                          "\"net\":",
                          "\"grade\":",
                          "\"uncorrectable\":",
                          "\"stopped\":false,",
                          "\"fallback\":false,",
                          "\"not_a_copy\":false}"};
    qsizetype from = 0;
    for (const char *key : keys) {
        SCOPED_TRACE(key);
        const qsizetype at = run.out.indexOf(key, from);
        EXPECT_NE(at, -1);
        // The next search starts where this key was found, so a key that comes too early is not
        // seen and fails. When one is missing, `from` stays, and the rest are still checked
        // against the last one found.
        from = at < 0 ? from : at;
    }
}

// LF and CR LF files, and options after the files, give the same output.
TEST(KopirexCorrect, LineEndsDoNotMatter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Makes a copy of a file with LF line ends. It also checks that the original has CR LF;
    // otherwise the test would compare two equal files and prove nothing.
    const auto lfCopy = [&](const QString &path, const char *name) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.contains("\r\n"));
        return writeFile(dir, name, bytes.replace("\r\n", "\n"));
    };
    const QString work = lfCopy(sample("work.txt"), "work.txt");
    const QString etalon = lfCopy(sample("etalon.txt"), "etalon.txt");
    const QString freeWork = lfCopy(fixture("free_typos.txt"), "free.txt");
    const QString json = QStringLiteral("--json");
    const QString wrap = QStringLiteral("--wrap=50");

    struct Case
    {
        const char *name;
        QStringList crlf;
        QStringList lf;
    };

    // The line mode case also moves --json behind the files, so it covers the order of the
    // arguments as well as the line ends.
    const Case cases[] = {
        {"line mode", {json, sample("work.txt"), sample("etalon.txt")}, {work, etalon, json}},
        {"free-flow",
         {json, wrap, fixture("free_typos.txt"), sample("etalon.txt")},
         {json, wrap, freeWork, etalon}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome crlf = runCommand(c.crlf);
        const Outcome lf = runCommand(c.lf);
        ASSERT_EQ(crlf.exitCode, 0);
        // Two runs that print nothing would also be equal; the size shows that there was a report
        // to compare.
        EXPECT_GT(crlf.out.size(), 100);
        EXPECT_EQ(crlf.out, lf.out);
    }
}

// The same text as an RTF document, written by us with formatting or with the \uN escapes
// word processors use, corrects exactly as the plain text does.
TEST(KopirexCorrect, RtfDocumentsCorrectLikeText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the bytes as stored, in code page 1250, which is the form both makers of RTF below
    // start from.
    const auto read = [](const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    };
    // Paragraphs with their second half bold and red, in a font of another size.
    const auto formatted = [](const std::string &text) {
        return kx::rtf::writeRtf(
            paragraphDocument(text, [](auto &paragraph, const std::string &line) {
                kx::rtf::CharFormat bold;
                bold.bold = true;
                bold.color = 0xC00000;
                bold.font = "Arial";
                // Half points: 28 is a size of 14 points.
                bold.halfPoints = 28;
                // A character is one byte in code page 1250, so a cut at any place is between two
                // letters. "abc" gives "a" plain and "bc" bold, a single letter is all bold, and
                // an empty line gets no run but keeps its paragraph.
                const std::size_t half = line.size() / 2;
                if (half > 0) {
                    paragraph.runs.push_back({kx::rtf::CharFormat {}, line.substr(0, half)});
                }
                if (half < line.size()) {
                    paragraph.runs.push_back({bold, line.substr(half)});
                }
            }));
    };
    // Every letter above 127 as \uN with a "?" fallback, paragraphs ended by \par.
    const auto unicodeEscaped = [](const std::string &text) {
        std::string out =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset128 Liberation Mono;}}\\f0 ";
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // A CR LF pair becomes one \par; the extra step of i passes over the LF, which would
            // otherwise be copied as a character.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                out += "\\par\n";
                ++i;
            } else if (static_cast<unsigned char>(c) >= 128) {
                out += "\\u" + std::to_string(static_cast<int>(kx::cp1250::toUnicode(c))) + "\\'3f";
            } else if (c == '\\' || c == '{' || c == '}') {
                // These three have a meaning in RTF, so as text they need a backslash in front.
                out += std::string("\\") + c;
            } else {
                out.push_back(c);
            }
        }
        return out + "}";
    };
    const QString json = QStringLiteral("--json");
    const QString wrap = QStringLiteral("--wrap=50");

    const struct
    {
        const char *name;
        QStringList options;
        QString work;
        QString etalon;
    } cases[] = {
        {"line mode", {json}, sample("work.txt"), sample("etalon.txt")},
        {"free-flow", {json, wrap}, fixture("free_typos.txt"), sample("etalon.txt")},
    };

    for (const auto &c : cases) {
        // Both makers are lambdas turned into plain function pointers here, which works only as
        // long as they capture nothing.
        for (const auto &[variant, toRtf] :
             {std::pair<const char *, std::string (*)(const std::string &)> {"formatted",
                                                                             formatted},
              {"unicode escapes", unicodeEscaped}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + variant);
            // Both variants and both cases write the same two names; the runs that used the
            // earlier content have ended by then.
            const QString work =
                writeFile(dir, "work.rtf", QByteArray::fromStdString(toRtf(read(c.work))));
            const QString etalon =
                writeFile(dir, "etalon.rtf", QByteArray::fromStdString(toRtf(read(c.etalon))));
            const Outcome text = runCommand(c.options + QStringList {c.work, c.etalon});
            const Outcome rtf = runCommand(c.options + QStringList {work, etalon});
            ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
            ASSERT_EQ(rtf.exitCode, 0) << rtf.err.toStdString();
            EXPECT_GT(text.out.size(), 100);
            // The whole output is compared, so neither the formatting nor the way the letters were
            // written may change a row, a mark or a figure.
            EXPECT_EQ(rtf.out, text.out);
        }
    }
}

// Quotes, backslashes, tabs and other control characters in a row stay intact in the JSON.
TEST(KopirexCorrect, JsonEscapesRowTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One line with a quote, a backslash, a tab and a control character, and with é, ő and the
    // ellipsis as the code page 1250 bytes E9, F5 and 85.
    const QByteArray line = "Egy \"id\xE9zet\" \\ jel\tvan\x01 itt \xF5 \x85";
    const QString work = writeFile(dir, "work.txt", line + "\r\n" + line);
    // The star begins the text to copy. The work has the same two lines without it.
    const QString etalon = writeFile(dir, "etalon.txt", "*" + line + "\r\n" + line);
    const Outcome run = runCommand({QStringLiteral("--json"), work, etalon});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray rows = parseJson(run)[QStringLiteral("rows")].toArray();
    ASSERT_GE(rows.size(), 2);
    // The same line in UTF-8, as it must look after the JSON has been parsed: the escapes are
    // undone and the three bytes have become é, ő and "…".
    const QString expected =
        QString::fromUtf8("Egy \"id\xC3\xA9zet\" \\ jel\tvan\x01 itt \xC5\x91 \xE2\x80\xA6");
    // mid(2) takes off the two characters of the row's prefix, and startsWith allows for what the
    // report puts after the text.
    EXPECT_TRUE(rows[0][QStringLiteral("text")].toString().mid(2).startsWith(expected))
        << rows[0][QStringLiteral("text")].toString().toStdString();
}

TEST(KopirexCorrect, PlainReportAndEvaluationBlock)
{
    // 600 seconds are ten minutes, so 805 keystrokes make 80.5 a minute, which the report shows as
    // 80.
    const Outcome run = runCommand({QStringLiteral("--duration-seconds"),
                                    QStringLiteral("600"),
                                    sample("work.txt"),
                                    sample("etalon.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = QString::fromUtf8(run.out);
    EXPECT_TRUE(text.startsWith(QStringLiteral("  Kiss Anna 10.B\n")));
    // The line break in front ties the text to the start of a row; the star stands for the letter
    // left out of "leghosszabb".
    EXPECT_TRUE(text.contains(QStringLiteral("\n1>A Duna Európa második leghos*zabb folyója.")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("  Leütésszám:    805      Dolgozat: work.txt  (80 leütés percenként)\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n  Hibaszám:        3")));
    // The etalon's name is not compared, only the label before it. The figures are those of the
    // sample work in JsonResults.
    EXPECT_TRUE(text.contains(QStringLiteral("\n  Hibaezrelék:  3,70      Etalon: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n  Osztályzat:  Elégséges [2]    (0 javítás)\n")));
}

// The same text as a word-processor document (made by LibreOffice from RTF) corrects exactly
// as the plain text does.
TEST(KopirexCorrect, WordProcessorDocumentsCorrectLikeText)
{
    // Set before OfficeSession is first used. The programs started later inherit it, so the test
    // and the command work with the same setting.
    qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
    if (!kx::OfficeSession::available()) {
        GTEST_SKIP() << "LibreOffice (soffice) or its Python UNO bridge (python3-uno) is not "
                        "installed";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Makes the RTF that LibreOffice converts from: one run in the default format for each
    // paragraph, an empty line included.
    const auto asRtf = [](const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QByteArray::fromStdString(kx::rtf::writeRtf(paragraphDocument(
            file.readAll().toStdString(), [](auto &paragraph, const std::string &line) {
                paragraph.runs.push_back({kx::rtf::CharFormat {}, line});
            })));
    };
    const QString work = writeFile(dir, "work.rtf", asRtf(sample("work.txt")));
    const QString etalon = writeFile(dir, "etalon.rtf", asRtf(sample("etalon.txt")));
    const Outcome text =
        runCommand({QStringLiteral("--json"), sample("work.txt"), sample("etalon.txt")});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_GT(text.out.size(), 100);

    // The profile lies in this test's own folder. The session is declared after `dir`, so it is
    // destroyed first and its folder still exists at that time.
    kx::OfficeSession office(dir.filePath(QStringLiteral("profile")));
    for (const char *extension : {".odt", ".docx", ".doc"}) {
        SCOPED_TRACE(extension);
        const QString workDocument =
            dir.filePath(QStringLiteral("work") + QLatin1String(extension));
        const QString etalonDocument =
            dir.filePath(QStringLiteral("etalon") + QLatin1String(extension));
        QString error;
        // LibreOffice writes the document here, and the command below has to read it back, so a
        // pass covers the way there and back.
        ASSERT_TRUE(office.convert({work, workDocument, {}, false}, &error)) << error.toStdString();
        ASSERT_TRUE(office.convert({etalon, etalonDocument, {}, false}, &error));
        const Outcome document =
            runCommand({QStringLiteral("--json"), workDocument, etalonDocument});
        ASSERT_EQ(document.exitCode, 0) << document.err.toStdString();
        EXPECT_EQ(document.out, text.out);
    }

    // A damaged document is refused with a message, as a damaged text is.
    QFile cut(dir.filePath(QStringLiteral("work.docx")));
    // ReadWrite keeps the content; WriteOnly would empty the file and there would be nothing left
    // to halve.
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    // A .docx is a zip file, whose directory is at its end, so the first half alone cannot be
    // opened as one.
    cut.resize(cut.size() / 2);
    // Closed before the command runs, so that it finds the shortened file on disk; fileName()
    // still gives the path afterwards.
    cut.close();
    const Outcome damaged =
        runCommand({QStringLiteral("--json"), cut.fileName(), sample("etalon.txt")});
    EXPECT_EQ(damaged.exitCode, 2);
    EXPECT_TRUE(damaged.err.contains("a LibreOffice nem tudja átalakítani: DOLGOZAT fájl"))
        << damaged.err.toStdString();
}

} // namespace

namespace {

// The text of a PDF as poppler's pdftotext reads it (runs of white space as one space), or
// a null string when pdftotext is not installed.
QString pdfText(const QString &pdf)
{
    QProcess process;
    // The "-" sends the text to standard output, from where it is read below.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForStarted fails when the program is not there. Running longer than a minute gives the
    // null string as well.
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        return {};
    }
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Line breaks count as white space too, so the whole PDF becomes one line in which a row can
    // be found wherever it stood on the page.
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// Brings a report line to the form pdfText gives. The ends are trimmed too, since the indent of a
// row does not have to appear in the PDF.
QString collapsedLine(QString line)
{
    return line.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

TEST(KopirexCorrect, PdfHoldsEveryReportRowAndTheEvaluationBlock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("jelentes.pdf"));
    const QStringList files = {sample("work.txt"), sample("etalon.txt")};
    // With --pdf the report still goes to standard output, and the evaluation block is taken from
    // there further down.
    const Outcome plain = runCommand(QStringList {QStringLiteral("--pdf"), pdf} + files);
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // A second run over the same files gives the rows and their marked columns as data.
    const Outcome json = runCommand(QStringList {QStringLiteral("--json")} + files);
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();

    const QString text = pdfText(pdf);
    // By now both runs have been checked, so even without pdftotext the test shows that the
    // command accepts --pdf.
    if (text.isNull()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    // The rows as the report shows them: a left-out character's "*" as the radical sign.
    const QJsonArray rows = parseJson(json).value(QStringLiteral("rows")).toArray();
    ASSERT_GT(rows.size(), 3);
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        QString shown = row.value(QStringLiteral("text")).toString();
        for (const QJsonValue &mark : row.value(QStringLiteral("marks")).toArray()) {
            // Marks count from 1 and the string from 0, so mark 31 is at index 30. Only a star in
            // a marked column is replaced; one the student typed correctly stays a star.
            const int at = mark.toInt() - 1;
            if (at < shown.size() && shown[at] == QLatin1Char('*')) {
                shown[at] = QChar(0x221A);
            }
        }
        EXPECT_TRUE(text.contains(collapsedLine(shown))) << shown.toStdString();
    }
    // The evaluation block: what the plain report prints after the rows.
    const QStringList lines = QString::fromUtf8(plain.out).split(QLatin1Char('\n'));
    // Makes sure that there are lines after the rows, or the loop below would have nothing to look
    // at.
    ASSERT_GT(lines.size(), rows.size() + 3);
    int blockLines = 0;
    // The plain report has one line for each row, so with n rows the block begins at index n.
    for (qsizetype i = rows.size(); i < lines.size(); ++i) {
        // An empty string is found in any text, so blank lines would pass and be counted without
        // proving anything.
        if (!collapsedLine(lines[i]).isEmpty()) {
            ++blockLines;
            EXPECT_TRUE(text.contains(collapsedLine(lines[i]))) << lines[i].toStdString();
        }
    }
    // Four lines at least, so that an almost empty block cannot pass.
    EXPECT_GE(blockLines, 4);
    EXPECT_TRUE(text.contains(QStringLiteral(u"Osztályzat:")));
}

TEST(KopirexCorrect, UnwritablePdfIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // None of these folders exists, and the program is not to create them.
    const QString pdf = dir.filePath(QStringLiteral("nincs/ilyen/mappa/jelentes.pdf"));
    const Outcome run =
        runCommand({QStringLiteral("--pdf"), pdf, sample("work.txt"), sample("etalon.txt")});
    EXPECT_EQ(run.exitCode, 2);
    // The input is good, yet no report is printed either: a PDF that cannot be written refuses the
    // whole run.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("a PDF-fájl nem írható")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));

    // The option as the last argument, without a path: the message must be about the missing value
    // and not about the missing files.
    const Outcome missing = runCommand({QStringLiteral("--pdf")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("a --pdf után")) << missing.err.toStdString();
}

// --record adds one line per graded run to the student's progress record; a run that is
// not graded adds none, and a record that cannot be written is status 4.
TEST(KopirexCorrect, RecordAddsTheGradedWorkToTheProgressRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString student = dir.filePath(QStringLiteral("Kiss_Anna"));
    // The student's folder has to be there before the run; the last part of this test shows what
    // happens without it.
    ASSERT_TRUE(QDir().mkpath(student));
    const QString progress = student + QStringLiteral("/FEJLODES.DAT");
    const QStringList args = {QStringLiteral("--record"),
                              student,
                              QStringLiteral("--duration-seconds"),
                              QStringLiteral("300"),
                              sample("work.txt"),
                              sample("etalon.txt")};
    // The first run creates the record and the second must add to it without writing the header
    // again.
    for (int run = 1; run <= 2; ++run) {
        const Outcome outcome = runCommand(args);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        QFile file(progress);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Splitting at the line breaks leaves an empty piece after the last one: after the second
        // run these are the header, two records and that piece, 4 in all.
        ASSERT_EQ(lines.size(), run + 2); // the header, the records, an empty end
        EXPECT_EQ(lines[0], QByteArray("KXFEJLODES\t1"));
        EXPECT_TRUE(lines[static_cast<qsizetype>(run)].startsWith("R\t"))
            << lines[run].toStdString();
        // The tabs on both sides show that the etalon's name, without its folder, is a field of
        // its own.
        EXPECT_TRUE(lines[static_cast<qsizetype>(run)].contains("\tetalon.txt\t"));
    }
    const QString other =
        writeFile(dir, "mas.txt", "Teljesen m\xE1s sz\xF6veg, semmi k\xF6ze.\r\n");
    // The whole-text alignment finds it is no copy of the etalon: not graded.
    const Outcome notGraded = runCommand({QStringLiteral("--record"),
                                          student,
                                          QStringLiteral("--align"),
                                          QStringLiteral("global"),
                                          other,
                                          sample("etalon.txt")});
    EXPECT_EQ(notGraded.exitCode, 3);
    QFile file(progress);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Still three line breaks, for the header and two records: the run that was not graded has
    // left the record alone.
    EXPECT_EQ(file.readAll().count('\n'), 3) << notGraded.out.toStdString();

    const Outcome unwritable = runCommand({QStringLiteral("--record"),
                                           dir.filePath(QStringLiteral("nincs/ilyen")),
                                           sample("work.txt"),
                                           sample("etalon.txt")});
    EXPECT_EQ(unwritable.exitCode, 4);
    // Status 4 concerns the record alone: the work was graded and its report is printed all the
    // same.
    EXPECT_FALSE(unwritable.out.isEmpty());
    EXPECT_TRUE(unwritable.err.contains("FEJLODES.DAT")) << unwritable.err.toStdString();
}

} // namespace

namespace kx {
namespace {

// A free-flow work with a line skipped and text typed twice loses the cutting: without
// --fallback nothing is graded (status 3); with it the work is graded without line following.
// A work of another text is graded neither way.
TEST(KopirexCorrect, FallbackGradesWhatTheCuttingLoses)
{
    // What a run with the given options must report. `fallback` tells that the work was graded
    // without line following, `notACopy` that it was found to be another text.
    struct Case
    {
        const char *name;
        QStringList options;
        const char *work;
        int exitCode;
        bool fallback;
        bool notACopy;
    };

    // Status 3 comes in two kinds: the cutting stopped, with both flags false, or the work is no
    // copy, with not_a_copy true. Global alignment sets `fallback` even for a perfect copy, where
    // nothing was lost.
    const Case cases[] = {
        {"cutting stops", {}, "free_skipped_repeated.txt", 3, false, false},
        {"fallback grades",
         {QStringLiteral("--fallback")},
         "free_skipped_repeated.txt",
         0,
         true,
         false},
        {"global alignment grades",
         {QStringLiteral("--align"), QStringLiteral("global")},
         "free_skipped_repeated.txt",
         0,
         true,
         false},
        {"global alignment of a perfect copy",
         {QStringLiteral("--align=global")},
         "free_perfect.txt",
         0,
         true,
         false},
        {"another text with fallback",
         {QStringLiteral("--fallback")},
         "free_unrelated.txt",
         3,
         false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments = c.options;
        arguments << QStringLiteral("--json") << QStringLiteral("--wrap") << QStringLiteral("50")
                  << fixture(c.work) << sample("etalon.txt");
        const Outcome run = runCommand(arguments);
        ASSERT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // The JSON is printed with status 3 too, so the flags can be read whether or not there is
        // a grade.
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        EXPECT_EQ(json[QStringLiteral("fallback")].toBool(), c.fallback);
        EXPECT_EQ(json[QStringLiteral("not_a_copy")].toBool(), c.notACopy);
        // The warning must be there when the text is no copy and must be absent in the other
        // cases.
        EXPECT_EQ(run.err.contains("nem látszik az ETALON másolatának"), c.notACopy);
        // The case is found by its name, so this check is lost without notice if the name in the
        // table changes.
        if (std::string(c.name) == "global alignment of a perfect copy") {
            EXPECT_EQ(json[QStringLiteral("errors")].toInt(), 0);
        }
    }
    // The same fallback without --json: the plain report has to say in words that the work was
    // corrected without line following.
    const Outcome plain = runCommand({QStringLiteral("--fallback"),
                                      QStringLiteral("--wrap"),
                                      QStringLiteral("50"),
                                      fixture("free_skipped_repeated.txt"),
                                      sample("etalon.txt")});
    EXPECT_TRUE(plain.out.contains("  Hibasz\xC3\xA1m:"));
    EXPECT_TRUE(
        plain.out.contains("Sork\xC3\xB6vet\xC3\xA9s n\xC3\xA9lk\xC3\xBCli jav\xC3\xADt\xC3\xA1s"));
    // --align refuses a value it does not know with status 2, even though both files are good.
    EXPECT_EQ(runCommand({QStringLiteral("--align"),
                          QStringLiteral("both"),
                          fixture("free_perfect.txt"),
                          sample("etalon.txt")})
                  .exitCode,
              2);
}

} // namespace
} // namespace kx
