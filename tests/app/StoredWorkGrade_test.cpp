// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/selection/EtalonSelection.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/LibreOfficeConverter.h"
#include "BatchReport.h"
#include "core/WorkLines.h"
#include "MainWindowTesting.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/OfficeSession.h"
#include "SharedFixtures.h"

// A stored work gets one grade: the same file corrected in either mode, after anything the
// window showed before, gives the report the batch correction gives.
namespace kx {
namespace {

// The student's copy, line by line, with two wrong letters in two words.
const QStringList kTyped = {
    QStringLiteral(u"A Duna Európa második leghosszabb folyója. A Fekete-erdőben ered,"),
    QStringLiteral(u"és tíz orszagon át jut el a Fekete-tengerig. Magyarországon"),
    QStringLiteral(u"Szobnál fordul dél felé, ahol a hegyek között szűk völgyben"),
    QStringLiteral(u"kanyarog, majd Budapesten kettészeli a fővárost. A hidak közül a"),
    QStringLiteral(u"legrégebbi a Széchenyi lánchíd, amelyet a tizenkilencedik szazad"),
    QStringLiteral(u"közepén építettek. A folyó partján sétálva jól látszik a Parlament"),
    QStringLiteral(u"épülete és a budai Vár."),
};

// The program's title line above a corrected copy.
const QString kTitle =
    QStringLiteral(u"Kiss Eva 9A                           2026. 12. 17. 15:01:32");

// Laid out at the copying width, which the batch correction is told with --wrap.
const QString kCopyingWidth = QString::number(kCopyingLineChars);

struct StoredWork
{
    const char *name;
    bool lineMode; // an Enter at every line end; else typed without Enters
    int pointSize;
};

const StoredWork kWorks[] = {
    {"line mode at 12 points", true, 12},
    {"line mode at 15 points", true, 15},
    {"free-flow at 12 points", false, 12},
    {"free-flow at 15 points", false, 15},
};

class StoredWorkGrade : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        etalonFile = m_dir.filePath(QStringLiteral("DUNA.TXT"));
        writeFile(etalonFile, toCp1250Bytes(test::kDanubeEtalon));
        // Another student's work, wide and in a large face, to be shown before.
        otherWork = m_dir.filePath(QStringLiteral("masik.rtf"));
        writeWork(
            otherWork, kTitle + QStringLiteral("\r\n\r\n") + kTyped.join(QLatin1Char(' ')), 20);
    }

    void TearDown() override { form.reset(); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A work as the program saves it: its text in the copying face at `pointSize`.
    static void writeWork(const QString &path, const QString &text, int pointSize)
    {
        RichEditor editor;
        editor.resetToPlainBlack(QStringLiteral("Courier New"), pointSize);
        editor.setText(text);
        editor.selectAllText();
        editor.applyPointSize(pointSize);
        ASSERT_TRUE(saveWorkFile(editor, path));
    }

    static QString workText(bool lineMode)
    {
        return kTitle + QStringLiteral("\r\n\r\n")
            + kTyped.join(lineMode ? QStringLiteral("\r\n") : QStringLiteral(" "));
    }

    // A freshly started window in the mode asked, with its etalon chosen as the defaults of
    // every question choose it (an untimed copy for a student).
    void start(bool teacher)
    {
        form.reset();
        state = ProgramState();
        dialogs.shown.clear();
        dialogs.rules.clear();
        test::prepareTestState(
            state, clock, dialogs, beeps, m_dir.path() + QStringLiteral("/data"));
        state.buffers = WorkBuffers::allocate();
        test::placeStudent(
            state, QStringLiteral("9A"), QStringLiteral("KE"), QStringLiteral("1217"));
        state.session.monogram = QStringLiteral("KE");
        state.session.programTitle = QStringLiteral("Kiss Eva 9A");
        form = test::quietMainWindow(state);
        form->resize(1000, 700);
        form->show();
        form->runDeferredStartup();
        state.session.teacherMode = teacher;
        form->applyMode();
        form->workSelection().converter = converter;
        chooseEtalon();
    }

    void chooseEtalon()
    {
        dialogs.files << etalonFile;
        dialogs.rules = {{QStringLiteral(u"Másolás írása időre"), Answer::No},
                         {QStringLiteral(u"A javítandó dolgozat: "), Answer::Yes}};
        form->etalonSelection().EtlKijelolClick();
        ASSERT_TRUE(state.window.etalonChosen);
    }

    // "&Kijelöl" on `path`.
    void load(const QString &path)
    {
        dialogs.files << path;
        form->action(Act::WorkChoose)->trigger();
        ASSERT_TRUE(state.work.storedWork);
    }

    // "&Javítás", choosing the etalon again where the window forgot it; the report shown.
    QStringList correct()
    {
        if (state.window.etalonChosen) {
            form->action(Act::Correct)->trigger();
        } else {
            chooseEtalon();
        }
        EXPECT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
        return form->editor().text().split(QStringLiteral("\r\n"));
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    test::AnsweringDialogs dialogs;
    ProgramState state;
    int beeps = 0;
    QString etalonFile;
    QString otherWork;
    // Reads word-processor works; none: the program's own.
    DocumentConverter *converter = nullptr;
    std::unique_ptr<TMainForm> form;
};

TEST_F(StoredWorkGrade, TheSameFileGetsTheSameReportWhateverTheWindowShowedBefore)
{
    struct Before
    {
        const char *name;
        std::function<void(StoredWorkGrade &)> act;
    };

    const Before states[] = {
        {"just started",
         [](StoredWorkGrade &) {
         }},
        {"after a report",
         [](StoredWorkGrade &t) {
             t.load(t.otherWork);
             t.correct();
         }},
        {"after the day's work",
         [](StoredWorkGrade &t) {
             t.load(t.otherWork);
             t.correct();
             // A classmate's day: the report in the day's document, then "Mai munka".
             t.form->editorP().clear();
             t.form->editor().copyRangeTo(
                 0, t.form->editor().textLength(), t.form->editorP(), true);
             t.form->action(Act::Today)->setEnabled(true);
             t.form->action(Act::Today)->trigger();
             ASSERT_EQ(t.form->panelText(3), QStringLiteral("Mai munka"));
         }},
        {"after another student's work",
         [](StoredWorkGrade &t) {
             t.load(t.otherWork);
         }},
        {"after a font change",
         [](StoredWorkGrade &t) {
             t.form->editor().selectAllText();
             t.form->findChild<QSpinBox *>(QStringLiteral("FontSize"))->setValue(20);
         }},
        {"in the smallest window",
         [](StoredWorkGrade &t) {
             t.form->showNormal();
             t.form->resize(1, 1);
         }},
        {"in the largest window",
         [](StoredWorkGrade &t) {
             t.form->showNormal();
             t.form->resize(4000, 3000);
         }},
    };

    for (const StoredWork &work : kWorks) {
        SCOPED_TRACE(work.name);
        const QString path = m_dir.filePath(QStringLiteral("work.rtf"));
        writeWork(path, workText(work.lineMode), work.pointSize);
        // Typed with Enters, every typed line is a line of its own; typed without them, the
        // paragraphs are laid out at the copying width.
        QStringList options = {QStringLiteral("--stored")};
        if (!work.lineMode) {
            options << QStringLiteral("--wrap") << kCopyingWidth;
        }
        const QStringList batch =
            test::comparableReport(test::batchReport(path, etalonFile, options));
        ASSERT_TRUE(batch.contains(QStringLiteral(u"  Hibaszám:        2")))
            << batch.join(QLatin1Char('\n')).toStdString();

        for (const bool teacher : {false, true}) {
            SCOPED_TRACE(teacher ? "teacher mode" : "student mode");
            for (const Before &before : states) {
                SCOPED_TRACE(before.name);
                start(teacher);
                before.act(*this);
                load(path);
                EXPECT_EQ(test::comparableReport(correct()), batch);
            }
        }
    }
}

// Works that LibreOffice saved as word-processor documents, read through a real one.
class ConvertedWorkGrade : public StoredWorkGrade
{
protected:
    static void SetUpTestSuite() { test::SuiteOffice::start(); }

    static void TearDownTestSuite() { test::SuiteOffice::stop(); }

    void SetUp() override
    {
        if (!test::SuiteOffice::converter()
            || QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
            GTEST_SKIP() << "LibreOffice (soffice) or its Python UNO bridge (python3-uno) is "
                            "not installed: no document to make or read";
        }
        StoredWorkGrade::SetUp();
        converter = test::SuiteOffice::converter();
    }

    // `rtf` saved by LibreOffice as a document of the kind `extension` names.
    QString convert(const QString &rtf, const QString &extension)
    {
        const QString folder = m_dir.filePath(QStringLiteral("documents"));
        QProcess office;
        office.start(
            QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=")
                 + QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--headless"),
             QStringLiteral("--convert-to"),
             extension,
             QStringLiteral("--outdir"),
             folder,
             rtf});
        EXPECT_TRUE(office.waitForFinished(180000));
        const QString made = folder + QLatin1Char('/') + QFileInfo(rtf).completeBaseName()
            + QLatin1Char('.') + extension;
        EXPECT_TRUE(QFileInfo::exists(made)) << office.readAllStandardError().toStdString();
        return made;
    }
};

TEST_F(ConvertedWorkGrade, AWorkSavedAsAWordProcessorDocumentGradesAsTheWork)
{
    struct Case
    {
        const char *extension;
        StoredWork work;
    };

    const Case cases[] = {
        {"docx", kWorks[1]},
        {"odt", kWorks[1]},
        {"doc", kWorks[0]},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extension);
        SCOPED_TRACE(c.work.name);
        const QString rtf = m_dir.filePath(QStringLiteral("munka.rtf"));
        writeWork(rtf, workText(c.work.lineMode), c.work.pointSize);
        start(true);
        load(rtf);
        const QStringList asWork = test::comparableReport(correct());
        ASSERT_TRUE(asWork.contains(QStringLiteral(u"  Hibaszám:        2")))
            << asWork.join(QLatin1Char('\n')).toStdString();

        const QString document = convert(rtf, QString::fromLatin1(c.extension));
        for (const bool teacher : {true, false}) {
            SCOPED_TRACE(teacher ? "teacher mode" : "student mode");
            start(teacher);
            load(document);
            const QStringList report = correct();
            // Every typed line whole: the last one too.
            EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const QString &row) {
                return row.startsWith(QStringLiteral(u"  épülete és a budai Vár.  "));
            })) << report.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(test::comparableReport(report), asWork);
        }
        EXPECT_EQ(test::comparableReport(
                      test::batchReport(document, etalonFile, {QStringLiteral("--stored")})),
                  asWork);
    }
}

} // namespace
} // namespace kx
