// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/editor/LineCalibration.h"
#include "app/records/ClassExamCommands.h"
#include "app/records/ClassExamForm.h"
#include "app/records/RecordsCommands.h"
#include "core/Cp1250.h"
#include "CorrectionRunFixture.h"
#include "platform/OfficeSession.h"
#include "students/FolderNames.h"

namespace kx::test {
namespace {

const char *const kEtalon = "Az alma piros, a körte sárga, a szilva kék.\r\n"
                            "A fecske fészket rak az eresz alatt.\r\n"
                            "Ősszel minden gyümölcs beérik a kertben.\r\n";

// A minimal RTF document of code page 1250 text, as another editor would write it.
QByteArray rtfOf(const std::string &cp1250Text)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Courier New;}}\\f0 ";
    for (const char c : cp1250Text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            rtf += "\\par\n";
        } else if (byte > 127) {
            rtf += "\\'" + QByteArray::number(byte, 16);
        } else {
            rtf += c;
        }
    }
    return rtf + "}";
}

// One field of kopirex-correct's JSON report of `work`, corrected as a stored work.
QJsonObject correctedByTool(const QString &work, const QString &etalon)
{
    QProcess process;
    process.start(QStringLiteral(KOPIREX_CORRECT),
                  {QStringLiteral("--stored"),
                   QStringLiteral("--wrap"),
                   QStringLiteral("64"),
                   QStringLiteral("--json"),
                   work,
                   etalon});
    process.waitForFinished(120000);
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// kopirex-correct's JSON report of `work` graded with --fallback at `wrap` columns, and its
// exit status.
QJsonObject fallbackByTool(const QString &work, const QString &etalon, int wrap, int *status)
{
    QProcess process;
    process.start(QStringLiteral(KOPIREX_CORRECT),
                  {QStringLiteral("--stored"),
                   QStringLiteral("--fallback"),
                   QStringLiteral("--wrap"),
                   QString::number(wrap),
                   QStringLiteral("--json"),
                   work,
                   etalon});
    process.waitForFinished(120000);
    *status = process.exitCode();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// LibreOffice's conversion of `file` into `folder`, with a profile of its own.
void convertWithOffice(const QString &file, const QString &filter, const QString &folder)
{
    QTemporaryDir profile;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                   QStringLiteral("--headless"),
                   QStringLiteral("--convert-to"),
                   filter,
                   QStringLiteral("--outdir"),
                   folder,
                   file});
    soffice.waitForFinished(180000);
}

QByteArray readBack(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ClassExam : public CorrectionRunFixture
{
protected:
    void SetUp() override
    {
        CorrectionRunFixture::SetUp();
        state.session.teacherMode = true;
        classFolder = state.folders.dataFolder + QStringLiteral("DOLGOZAT/")
            + ClassFolderName(QStringLiteral("10. b")) + QLatin1Char('/');
        write(state.folders.dataFolder + QStringLiteral("Nevsor.txt"),
              cp1250::fromUtf8("-9. a-\r\nMás Osztály, MO\r\n\r\n-10. b-\r\nKiss Anna, KA\r\n"
                               "Nagy Péter, NP\r\nSzabó Éva, SZÉ\r\nTóth Gábor, TG\r\n"
                               "Varga Ede, VE\r\nHorváth Ida, HI\r\n"));
        etalon = state.folders.dataFolder + QStringLiteral("ETALON/duna.txt");
        write(etalon, cp1250::fromUtf8(kEtalon));
    }

    QString studentFolder(const QString &name) const
    {
        const QString folder = classFolder + StudentFolderName(name, true) + QLatin1Char('/');
        QDir().mkpath(folder);
        return folder;
    }

    static void write(const QString &path, const std::string &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QString classFolder;
    QString etalon;
};

TEST_F(ClassExam, ClassFolderOfFiveWorksMatchesTheCommandLineCorrection)
{
    // Kiss Anna: a perfect text copy, and an older work of another text that is not proposed.
    const QString kiss = studentFolder(QStringLiteral("Kiss Anna")) + QStringLiteral("duna.txt");
    write(kiss, cp1250::fromUtf8(kEtalon));
    const QString other = studentFolder(QStringLiteral("Kiss Anna")) + QStringLiteral("mas.txt");
    write(other, cp1250::fromUtf8("Egészen más szöveg, semmi köze hozzá.\r\n"));
    QFile(other).setFileTime(QDateTime::currentDateTime().addDays(-1),
                             QFileDevice::FileModificationTime);
    // Nagy Péter: an RTF work with typos.
    const QString nagy = studentFolder(QStringLiteral("Nagy Péter")) + QStringLiteral("duna.rtf");
    write(nagy,
          rtfOf(cp1250::fromUtf8("Az alma piros, a korte sárga, a szilva kék.\r\n"
                                 "A fecske fészket rak az eresz alat.\r\n"
                                 "Ősszel minden gyümölcs beérik a kertben.\r\n"))
              .toStdString());
    // Szabó Éva: a Word document, made by LibreOffice where it is installed. The office
    // helper script lies in the build folder, not beside the test program.
    qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
    const bool office = OfficeSession::available()
        && !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
    const QString szaboFolder = studentFolder(QStringLiteral("Szabó Éva"));
    if (office) {
        const QString source = szaboFolder + QStringLiteral("duna.txt");
        write(source,
              "\xEF\xBB\xBF"
                  + std::string("Az alma piros, a körte sárga, a szilva kék.\n"
                                "A fecske fészket rak az eresz alatt.\n"
                                "Ősszel minden gyümölcs beérik a kertben.\n"));
        convertWithOffice(source, QStringLiteral("docx"), szaboFolder);
        QFile::remove(source);
        ASSERT_TRUE(QFileInfo::exists(szaboFolder + QStringLiteral("duna.docx")));
    }
    // Tóth Gábor: a work that cannot be read (an RTF document cut off).
    const QString toth = studentFolder(QStringLiteral("Tóth Gábor")) + QStringLiteral("duna.rtf");
    write(toth, "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0 Az alma piros, a k\\'f6rte");
    // Horváth Ida has a folder and nothing in it; Varga Ede has no folder at all.
    studentFolder(QStringLiteral("Horváth Ida"));
    // A folder outside the class list: the name comes from the work's header.
    const QString guest = classFolder + QStringLiteral("vendeg/duna.txt");
    write(guest, cp1250::fromUtf8(std::string("Vendég Vera, 10. b\r\n\r\n") + kEtalon));
    // Reports of an earlier run are never taken for works.
    write(kiss + QStringLiteral(".javitas.txt"), cp1250::fromUtf8(kEtalon));

    state.correction.resultsRecording = true;
    state.files.resultsExportFile =
        state.folders.dataFolder + QStringLiteral("EXPORT/2026.12.17_E.TXT");
    write(state.files.resultsExportFile, "Korabbi\t-\t-\t100\t0\t100\r\n");

    bool shown = false;
    dialogAnswer = [&](QDialog &dialog) {
        auto *exam = qobject_cast<ClassExamForm *>(&dialog);
        if (exam == nullptr) {
            return int(QDialog::Rejected);
        }
        shown = true;
        // A label with a key letter has a field to go to, so its "&" is not shown.
        for (const QLabel *label : exam->findChildren<QLabel *>()) {
            if (label->text().contains(QLatin1Char('&'))) {
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            }
        }
        exam->etalonEdit()->setText(etalon);
        exam->classBox()->setCurrentText(QStringLiteral("10. b"));
        exam->search();
        const QTableWidget *works = exam->worksTable();
        EXPECT_EQ(works->rowCount(), 7);
        EXPECT_EQ(works->item(0, 1)->text(), QStringLiteral("Horváth Ida"));
        // Kiss Anna's older work of another text is listed but not proposed.
        const auto *kissWorks = qobject_cast<QComboBox *>(works->cellWidget(1, 3));
        EXPECT_EQ(kissWorks->count(), 3);
        EXPECT_EQ(kissWorks->currentText(), QStringLiteral("duna.txt"));
        EXPECT_TRUE(exam->correct());
        EXPECT_EQ(exam->progress()->value(), exam->progress()->maximum());
        return int(QDialog::Accepted);
    };
    form->findChild<QAction *>(QStringLiteral("actClassExam"))->trigger();
    ASSERT_TRUE(shown);
    ClassExamForm *exam = form->records().classExam().form();
    ASSERT_NE(exam, nullptr);

    std::map<std::string, ExamRow> rows;
    for (const ExamResult &result : exam->results()) {
        rows[result.row.studentName] = result.row;
    }
    ASSERT_EQ(rows.size(), 7u);

    struct Graded
    {
        const char *name;
        QString work;
    };

    std::vector<Graded> graded = {
        {"Kiss Anna", kiss}, {"Nagy Péter", nagy}, {"Vendég Vera", guest}};
    if (office) {
        graded.push_back({"Szabó Éva", szaboFolder + QStringLiteral("duna.docx")});
    }
    for (const Graded &g : graded) {
        SCOPED_TRACE(g.name);
        const ExamRow &row = rows[g.name];
        const QJsonObject tool = correctedByTool(g.work, etalon);
        ASSERT_FALSE(tool.isEmpty());
        EXPECT_EQ(row.state, ExamRowState::Graded) << row.reason;
        EXPECT_EQ(row.workFile, QFileInfo(g.work).fileName().toStdString());
        EXPECT_EQ(row.className, "10. b");
        EXPECT_EQ(row.keystrokes, tool[QStringLiteral("keystrokes")].toInt());
        EXPECT_EQ(row.errors, tool[QStringLiteral("errors")].toInt());
        EXPECT_EQ(row.net, tool[QStringLiteral("net")].toInt());
        EXPECT_EQ(QString::fromStdString(row.perMille),
                  tool[QStringLiteral("per_mille")].toString());
        // The report's "Osztályzat:  -" is a row without a grade.
        const QString grade = tool[QStringLiteral("grade")].toString().trimmed();
        EXPECT_EQ(QString::fromStdString(row.grade),
                  grade.startsWith(QStringLiteral(u"Osztályzat:")) ? QString() : grade);
        EXPECT_EQ(row.perMinute, std::lround(row.keystrokes / 10.0));
        // The report is filed beside the work, under a name of its own.
        EXPECT_TRUE(QFileInfo::exists(g.work + QStringLiteral(".javitas.txt")));
    }
    EXPECT_EQ(rows["Kiss Anna"].errors, 0);
    EXPECT_GT(rows["Nagy Péter"].errors, 0);
    EXPECT_EQ(rows["Tóth Gábor"].state, ExamRowState::NotGraded);
    EXPECT_NE(rows["Tóth Gábor"].reason.find("nem olvasható"), std::string::npos);
    // The reason is the reader's, without the file's path (the row names the file).
    EXPECT_EQ(rows["Tóth Gábor"].reason.find("/"), std::string::npos) << rows["Tóth Gábor"].reason;
    EXPECT_EQ(rows["Varga Ede"].state, ExamRowState::NoWork);
    EXPECT_EQ(rows["Varga Ede"].reason, "Nincs dolgozat");
    EXPECT_EQ(rows["Horváth Ida"].reason, "Nincs dolgozat");
    if (!office) {
        EXPECT_EQ(rows["Szabó Éva"].state, ExamRowState::NoWork);
    }
    // The work itself is untouched.
    EXPECT_EQ(QFile(kiss).size(), static_cast<qint64>(cp1250::fromUtf8(kEtalon).size()));

    // The results list got the graded rows with the class-list names.
    QFile list(state.files.resultsExportFile);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString listed = QString::fromLatin1(list.readAll());
    EXPECT_TRUE(listed.startsWith(QStringLiteral("Korabbi\t")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Kiss Anna\t\t\t")));

    // The sheet saved as CSV and XLSX.
    const QString csv = state.folders.dataFolder + QStringLiteral("EXPORT/lap.csv");
    const QString xlsx = state.folders.dataFolder + QStringLiteral("EXPORT/lap.xlsx");
    dialogs.fileNames = {csv, xlsx};
    ASSERT_TRUE(exam->saveSheet(false));
    ASSERT_TRUE(exam->saveSheet(true));
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    const QByteArray csvBytes = csvFile.readAll();
    ASSERT_TRUE(csvBytes.startsWith("\xEF\xBB\xBF"));
    const QStringList csvLines =
        QString::fromUtf8(csvBytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(csvLines.size(), 8);
    EXPECT_TRUE(csvLines[0].startsWith(QStringLiteral(u"Név;Osztály;Dolgozat;Leütésszám")));
    const ExamRow &kissRow = rows["Kiss Anna"];
    EXPECT_TRUE(
        csvLines.contains(QStringLiteral(u"Kiss Anna;10. b;duna.txt;%1;0;%2;%3;%4;5;10,0;%5;;")
                              .arg(kissRow.keystrokes)
                              .arg(QString::fromStdString(kissRow.perMille))
                              .arg(kissRow.net)
                              .arg(QString::fromStdString(kissRow.grade))
                              .arg(kissRow.perMinute)))
        << csvLines.join(QLatin1Char('\n')).toStdString();

    if (!office) {
        GTEST_SKIP() << "LibreOffice (soffice with python3-uno) is not installed: the .docx work "
                        "and the XLSX read back were not checked";
    }
    // LibreOffice reads the XLSX back: the same rows as the CSV, numbers as numbers.
    QTemporaryDir out;
    convertWithOffice(
        xlsx, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1"), out.path());
    QFile back(out.path() + QStringLiteral("/lap.csv"));
    if (!back.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "LibreOffice could not open the XLSX (its spreadsheet part, "
                        "libreoffice-calc-nogui, is not installed): the XLSX read back was not "
                        "checked";
    }
    const QStringList backLines =
        QString::fromUtf8(back.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(backLines.size(), 8);
    // The read-back CSV quotes texts and leaves numbers bare.
    EXPECT_TRUE(backLines[0].startsWith(QStringLiteral(u"\"Név\";\"Osztály\";\"Dolgozat\";")))
        << backLines[0].toStdString();
    bool found = false;
    for (const QString &line : backLines) {
        if (line.startsWith(QStringLiteral("\"Kiss Anna\";\"10. b\";\"duna.txt\";%1;0;0.00;%2;")
                                .arg(kissRow.keystrokes)
                                .arg(kissRow.net))) {
            found = true;
        }
    }
    EXPECT_TRUE(found) << backLines.join(QLatin1Char('\n')).toStdString();
}

// A free-flow work with a skipped and a repeated line, which the line-preserving cutting loses,
// is graded without line following as kopirex-correct --fallback grades it, and its row says
// so; a work of another text gets its row with that reason.
TEST_F(ClassExam, WorkTheCuttingLosesIsGradedWithoutLineFollowing)
{
    const QString sampleEtalon = QStringLiteral(KOPIREX_SOURCE_DIR "/samples/etalon.txt");
    const QString fixtures = QStringLiteral(KOPIREX_SOURCE_DIR "/tests/data/cli/");
    const QString horvath =
        studentFolder(QStringLiteral("Horváth Ida")) + QStringLiteral("munka.txt");
    ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("free_skipped_repeated.txt"), horvath));
    const QString toth = studentFolder(QStringLiteral("Tóth Gábor")) + QStringLiteral("masik.txt");
    ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("free_unrelated.txt"), toth));

    dialogAnswer = [&](QDialog &dialog) {
        auto *exam = qobject_cast<ClassExamForm *>(&dialog);
        if (exam == nullptr) {
            return int(QDialog::Rejected);
        }
        exam->etalonEdit()->setText(sampleEtalon);
        exam->classBox()->setCurrentText(QStringLiteral("10. b"));
        exam->search();
        EXPECT_TRUE(exam->correct());
        return int(QDialog::Accepted);
    };
    form->findChild<QAction *>(QStringLiteral("actClassExam"))->trigger();
    ClassExamForm *exam = form->records().classExam().form();
    ASSERT_NE(exam, nullptr);
    std::map<std::string, ExamRow> rows;
    for (const ExamResult &result : exam->results()) {
        rows[result.row.studentName] = result.row;
    }

    const ExamRow &graded = rows["Horváth Ida"];
    int status = -1;
    const QJsonObject tool = fallbackByTool(
        horvath, sampleEtalon, printedLineCharacters(state.page.pageMargins), &status);
    ASSERT_EQ(status, 0);
    if (!tool[QStringLiteral("fallback")].toBool()) {
        GTEST_SKIP() << "at this line width the cutting follows the work's lines";
    }
    EXPECT_EQ(graded.state, ExamRowState::Graded) << graded.reason;
    EXPECT_TRUE(graded.withoutLineFollowing);
    EXPECT_EQ(graded.reason, kWithoutLineFollowingRemark);
    EXPECT_EQ(graded.keystrokes, tool[QStringLiteral("keystrokes")].toInt());
    EXPECT_EQ(graded.errors, tool[QStringLiteral("errors")].toInt());
    EXPECT_NE(QString::fromUtf8(readBack(horvath + QStringLiteral(".javitas.txt")))
                  .indexOf(QStringLiteral(u"Sorkövetés nélküli javítás")),
              -1);

    const ExamRow &other = rows["Tóth Gábor"];
    EXPECT_EQ(other.state, ExamRowState::NotGraded);
    EXPECT_EQ(other.workFile, "masik.txt");
    EXPECT_EQ(other.reason, kNotACopyReason);
}

} // namespace
} // namespace kx::test
