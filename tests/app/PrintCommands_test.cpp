// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/PrintCommands.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/correction/ReportView.h"
#include "app/editor/RichEditor.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/DocumentLoading.h"
#include "core/Cp1250.h"
#include "correction/CorrectionPipeline.h"
#include "FakeOffice.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

// Expected bytes in the code page of the text copies, so that a whole file can be compared at
// once.
QByteArray cp(const char *utf8)
{
    const std::string text = cp1250::fromUtf8(utf8);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A file that cannot be opened reads as an empty array, so a missing file fails the caller's
// comparison without a check of its own.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a poppler tool; its standard output, or a null array when it is not installed.
QByteArray poppler(const char *tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(tool), arguments);
    // The exit code is not looked at: a null result stands for a tool that did not start or did
    // not finish within a minute.
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        return {};
    }
    QByteArray out = process.readAllStandardOutput();
    // A tool that ran but printed nothing gives an empty array that is not null; the tests that
    // probe with "-v" tell "not installed" by isNull() alone.
    return out.isNull() ? QByteArray("") : out;
}

// Runs of white space as one space: the PDF's text comes back with its own spacing.
QString collapsed(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// The smallest left edge of a word on the PDF's pages, and the pages' size, in points.
struct PdfGeometry
{
    // Starts far beyond any page, so the first word found replaces it; a PDF without words keeps
    // it and fails the margin checks.
    double leftmostWord = 1e9;
    double pageWidth = 0;
    double pageHeight = 0;
    int pages = 0;
};

// Reads the geometry out of the markup that "-bbox" makes pdftotext write, one page element per
// page and one word element per word. The size kept is that of the last page. Without the tool the
// defaults come back, with no pages.
PdfGeometry geometryOf(const QString &pdf)
{
    PdfGeometry geometry;
    const QString html = QString::fromUtf8(
        poppler("pdftotext", {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    for (auto it = page.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        geometry.pageWidth = m.captured(1).toDouble();
        geometry.pageHeight = m.captured(2).toDouble();
        ++geometry.pages;
    }
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        // xMin is measured from the left edge of the word's own page, so the minimum over all
        // pages is the left margin the print really has.
        geometry.leftmostWord = std::min(geometry.leftmostWord, it.next().captured(1).toDouble());
    }
    return geometry;
}

// A converter that stands for the word processor: writes a fixed RTF.
class FakeConverter : public DocumentConverter
{
public:
    // Every source asked for, in order, so that a test can see which file was handed over.
    QStringList sources;

    // Ignores what the source holds, so a test needs no real document. The \'f6 is "ö" in code
    // page 1250, which makes the text "Dokumentum szövege". True only when the target opened and
    // bytes were written.
    bool convert(const QString &source, const QString &targetRtf) override
    {
        sources << source;
        QFile out(targetRtf);
        return out.open(QIODevice::WriteOnly)
            && out.write("{\\rtf1\\ansi\\ansicpg1250 {\\fonttbl{\\f0 Arial;}}\\f0 "
                         "Dokumentum sz\\'f6vege}")
            > 0;
    }
};

class PrintAndExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The print module from the build folder, as the program finds it beside itself.
        qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
        ASSERT_TRUE(m_dir.isValid());
        test::prepareTestState(state, clock, dialogs, beeps, m_dir.path());
        state.buffers = WorkBuffers::allocate();
        form = test::quietMainWindow(state);
        form->resize(1000, 700);
        form->show();
        // The second stage of start-up runs behind the first painting; it is over before
        // anything is printed.
        for (int wait = 0; wait < 200 && !form->deferredStartupDone(); ++wait) {
            // qWait runs the event loop, without which neither the painting nor the work behind it
            // would happen. The loop gives up after 200 waits of 10 ms, about two seconds, and the
            // assertion below then ends the test.
            QTest::qWait(10);
        }
        ASSERT_TRUE(form->deferredStartupDone());
        // Messages from start-up are dropped, so the tests can count theirs from zero.
        dialogs.shown.clear();
        // A remembered name that the print question must not use; the report test compares the
        // question with the printers really offered.
        state.office.printerName = QStringLiteral("Iroda");
        // Saving as text and editing in Writer do nothing for a student, so the tests begin as a
        // teacher and switch the mode off where they need to.
        state.session.teacherMode = true;
        form->printCommands().office = &office;
        // Stands for the desktop's own program for a file: records the path and reports success
        // without starting anything.
        form->printCommands().openWithDesktop = [this](const QString &path) {
            desktopOpened << path;
            return true;
        };
    }

    void TearDown() override { form->hide(); }

    // The data folder already ends in a slash, so the name is simply appended.
    QString path(const char *name) const { return state.folders.dataFolder + QLatin1String(name); }

    // The QFile closes as the function returns, so the bytes are on disk before the caller uses
    // the path. The open is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }

    // A correction report with errors in the editor, as the correction run leaves it.
    void showReport()
    {
        CorrectionRequest request;
        // The work leaves letters out ("alat" for "alatt", "szme" for "szeme") and misses accents.
        // The left-out letters matter: the report print test requires a left-out mark in the
        // editor.
        for (const char *line : {"Alma a fa alat, nyitva van a szme.",
                                 "Kerek a kis alma, piros a szine.",
                                 "Ez a harmadik sor hibatlan."}) {
            request.work.push_back({cp1250::fromUtf8(line), true});
        }
        // The last line has no enter after it, just as the etalon text below ends without CR LF.
        request.work.back().endsParagraph = false;
        request.etalonText = cp1250::fromUtf8(
            "Alma a fa alatt, nyitva van a szeme.\r\nKerek a kis alma, piros a színe.\r\n"
            "Ez a harmadik sor hibátlan.");
        request.workName = "proba.rtf";
        request.etalonPath = "etalon.txt";
        const auto tables = std::make_unique<CorrectionTables>();
        const CorrectionOutcome outcome = correctTexts(*tables, request);
        std::vector<std::string> lines;
        for (const ReportRow &row : outcome.rows) {
            lines.push_back(row.text);
        }
        // The evaluation block follows the rows in one list, and the same list goes to
        // outcomeReportFormat and to the editor, so that formats and lines stay in step.
        lines.insert(lines.end(), outcome.evaluationBlock.begin(), outcome.evaluationBlock.end());
        showReportIn(form->editor(),
                     lines,
                     outcomeReportFormat(outcome, lines, 12),
                     QStringLiteral("Courier New"));
        // What is shown decides the margins and whether a file or the editor is the source, so a
        // report put into the editor without this would print as something else.
        form->setShown(Shown::Report);
    }

    // "&Nyomtatás" answered with the PDF entry and `pdf` as the file.
    void printToPdf(const QString &pdf)
    {
        // The three scripts are replaced, not extended, so answers left over from an earlier
        // command cannot slip into this one. An empty `pdf` plays a cancelled file dialog.
        dialogs.answers = {Answer::Yes};
        dialogs.choices = {QStringLiteral("PDF")};
        dialogs.fileNames = {pdf};
        form->action(Act::Print)->trigger();
    }

    // Declared first and so destroyed last: the folder outlives the window that works in it. The
    // clock, dialogs, state and office also stand before `form`, because the window and the state
    // hold pointers to them.
    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    test::FakeOffice office;
    QStringList desktopOpened;
    std::unique_ptr<TMainForm> form;
    int beeps = 0;
};

TEST_F(PrintAndExport, AReportPrintsToAPdfFileAsTheWindowShowsIt)
{
    // Asked before printing, since nearly all of this test reads the PDF back.
    if (poppler("pdftotext", {QStringLiteral("-v")}).isNull()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    showReport();
    // The lines as wrapped in the window, not the paragraphs: each of them has to turn up in the
    // PDF.
    const QStringList shownLines = form->editor().displayLines();
    ASSERT_TRUE(shownLines.join(QString()).contains(kRadicalSign))
        << "a report with a left-out mark";
    const QString pdf = path("jelentes.pdf");
    printToPdf(pdf);

    ASSERT_EQ(dialogs.shown.size(), 1u)
        << test::shownTexts(dialogs).join(QStringLiteral("|")).toStdString();
    // The question names the printer it offers, not the name remembered at start-up.
    Printing *printing = modulePrinting();
    ASSERT_NE(printing, nullptr);
    const QStringList printers = printing->printerNames();
    // The expected offer: the default printer if it is in the list, otherwise the first one, and
    // none for an empty list. With printers A and B and a default of C, the offer is A.
    const QString offered = printers.isEmpty()              ? QString()
        : printers.contains(printing->defaultPrinterName()) ? printing->defaultPrinterName()
                                                            : printers.first();
    EXPECT_EQ(dialogs.shown[0].text,
              offered.isEmpty()
                  ? QStringLiteral(u"\r\nNincs beállított nyomtató: a nyomtatás PDF-fájlba "
                                   u"készülhet.")
                  : QStringLiteral(u"\r\nNyomtatás ezzel a nyomtatóval: \r\n\r\n            ")
                      + offered);
    // The PDF entry comes after the printers, and is there even when no printer is.
    EXPECT_EQ(dialogs.lastChoices.last(), QStringLiteral("PDF"));
    ASSERT_TRUE(readAll(pdf).startsWith("%PDF")) << "no PDF written";

    const QString text = collapsed(QString::fromUtf8(
        poppler("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")})));
    // Both sides are collapsed, because "-layout" pads with spaces of its own. An empty line
    // collapses to nothing and matches any text.
    for (const QString &line : shownLines) {
        EXPECT_TRUE(text.contains(collapsed(line))) << line.toStdString();
    }
    // A4, and a report's narrow left margin of 1.5 cm (42.5 points).
    const PdfGeometry geometry = geometryOf(pdf);
    // A4 is 21.0 by 29.7 cm, and at 72 points to 2.54 cm that gives 595.3 by 841.9 points.
    EXPECT_NEAR(geometry.pageWidth, 595.3, 0.5);
    EXPECT_NEAR(geometry.pageHeight, 841.9, 0.5);
    EXPECT_NEAR(geometry.leftmostWord, 42.5, 1.0);

    // The plain-text copy: code page 1250, CR LF, the left-out marks as the "*" they stand for.
    const QByteArray copy = readAll(state.folders.tempFolder + QStringLiteral("tmp.txt"));
    EXPECT_TRUE(copy.contains(cp("Leütésszám:"))) << copy.toStdString();
    EXPECT_TRUE(copy.contains("\r\n"));
    EXPECT_FALSE(copy.contains('?'));
    // One asterisk for each mark: the copy must hold as many as the PDF has signs, so none is lost
    // or doubled.
    EXPECT_EQ(copy.count('*'), text.count(kRadicalSign));
    // Printing is no edit and must leave the modified flag alone.
    EXPECT_FALSE(form->editor().isModified());
}

TEST_F(PrintAndExport, AWorkShownAsDolgozatPrintsItsFileWithThePageMargins)
{
    // The file and the editor hold different sentences, so the printed text tells which of the two
    // was the source.
    state.files.workPath = writeFile("munka.txt", cp("A fájlban álló szöveg."));
    form->editor().setText(QStringLiteral(u"A szerkesztőben álló szöveg."));
    form->setShown(Shown::Work);
    const QString pdf = path("munka.pdf");
    printToPdf(pdf);

    const QString text = QString::fromUtf8(poppler("pdftotext", {pdf, QStringLiteral("-")}));
    if (text.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    EXPECT_TRUE(text.contains(QStringLiteral(u"A fájlban álló szöveg."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(u"szerkesztőben")));
    // An ordinary text: the page margins, 2.5 cm on the left.
    EXPECT_NEAR(geometryOf(pdf).leftmostWord, 2.5 * 28.35, 1.0);
    // The file has no line end, yet the copy closes its last line with CR LF.
    EXPECT_EQ(readAll(state.folders.tempFolder + QStringLiteral("tmp.txt")),
              cp("A fájlban álló szöveg.\r\n"));
}

TEST_F(PrintAndExport, ALongTextRunsOverPagesWithoutLosingALine)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i) {
        lines << QStringLiteral("Sor %1 vége").arg(i);
    }
    form->editor().setText(lines.join(QStringLiteral("\r\n")));
    // A known text for the panel, to be compared after printing has used it for progress.
    form->setPanelText(4, QStringLiteral("Leütés: 1650"));
    const QString pdf = path("hosszu.pdf");
    printToPdf(pdf);

    const QString text = QString::fromUtf8(poppler("pdftotext", {pdf, QStringLiteral("-")}));
    if (text.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    EXPECT_GE(geometryOf(pdf).pages, 3);
    for (const QString &line : lines) {
        // The pattern is anchored to a whole line and must match exactly once, so a line lost at a
        // page break fails, and so does one printed on both pages.
        EXPECT_EQ(text.count(QRegularExpression(QLatin1Char('^') + line + QLatin1Char('$'),
                                                QRegularExpression::MultilineOption)),
                  1)
            << line.toStdString();
    }
    // The progress shown while printing gives the panel back.
    EXPECT_EQ(form->panelText(4), QStringLiteral("Leütés: 1650"));
}

TEST_F(PrintAndExport, AWordProcessorDocumentGoesThroughTheConverter)
{
    // Begins with the ZIP signature that a .docx file has; the rest is never parsed, as the fake
    // converter writes its own text.
    state.files.workPath = writeFile("munka.docx", QByteArray("PK\x03\x04 not really a document"));
    form->editor().setText(QStringLiteral("Szerkesztett"));
    form->setShown(Shown::Work);
    const QString pdf = path("docx.pdf");

    // No converter: nothing printed, and the message says what is missing.
    printToPdf(pdf);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // The print question comes first, the message about the converter second.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown[1].text.contains(QStringLiteral("LibreOffice kell")))
        << dialogs.shown[1].text.toStdString();

    FakeConverter converter;
    form->workSelection().converter = &converter;
    printToPdf(pdf);
    // The converter got the work file itself, and the copy below holds its output, not the
    // editor's "Szerkesztett".
    EXPECT_EQ(converter.sources, QStringList {state.files.workPath});
    EXPECT_EQ(readAll(state.folders.tempFolder + QStringLiteral("tmp.txt")),
              cp("Dokumentum szövege\r\n"));
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
}

TEST_F(PrintAndExport, CancelledQuestionsPrintNothing)
{
    form->editor().setText(QStringLiteral("Nyomtatandó"));
    const QString pdf = path("nem.pdf");

    // The question cancelled: no file is even asked for.
    dialogs.answers = {Answer::Cancel};
    // The PDF entry and the file name are scripted although they must not be reached: a command
    // that went on after Cancel would leave a trace.
    dialogs.choices = {QStringLiteral("PDF")};
    dialogs.fileNames = {pdf};
    form->action(Act::Print)->trigger();
    EXPECT_TRUE(dialogs.fileCaptions.isEmpty());

    // The file dialog cancelled.
    dialogs.fileNames.clear();
    printToPdf(QString());
    // An existing file kept when the overwrite question is answered No.
    writeFile("nem.pdf", "régi");
    // Yes to the print question, No to overwriting.
    dialogs.answers = {Answer::Yes, Answer::No};
    dialogs.choices = {QStringLiteral("PDF")};
    dialogs.fileNames = {pdf};
    form->action(Act::Print)->trigger();
    EXPECT_EQ(readAll(pdf), QByteArray("régi"));
    // Holds for all three attempts above: the text copy, too, is written only once every question
    // has been answered.
    EXPECT_FALSE(QFileInfo::exists(state.folders.tempFolder + QStringLiteral("tmp.txt")));

    // An empty editor asks nothing.
    dialogs.shown.clear();
    form->editor().setText(QString());
    form->action(Act::Print)->trigger();
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PrintAndExport, StatisticsPrintWithoutPilcrowsAndTheViewKeepsThem)
{
    form->editor().setText(QStringLiteral(u"első sor¶\r\nmásodik¶"));
    form->setShown(Shown::Statistics);
    printToPdf(path("stat.pdf"));
    // The pilcrows go while the line ends stay, and the last line gets one of its own.
    EXPECT_EQ(readAll(state.folders.tempFolder + QStringLiteral("tmp.txt")),
              cp("első sor\r\nmásodik\r\n"));
    // The marks are taken out of the printed text only, not out of the editor.
    EXPECT_EQ(form->editor().text(), QStringLiteral(u"első sor¶\r\nmásodik¶"));

    // A text of nothing but pilcrows leaves nothing to print.
    form->editor().setText(QStringLiteral(u"¶¶"));
    const QString empty = path("ures.pdf");
    printToPdf(empty);
    EXPECT_FALSE(QFileInfo::exists(empty));
}

// Needs no window: pageMarginsFor works from its arguments alone. The values stand in the order
// left, right, top, bottom.
TEST(PageMargins, ForPrintAndWriterExport)
{
    const PageMargins page {2.2, 1.8, 1.5, 1.2};
    const PageMargins exported {2.5, 2, 2.5, 2.5};

    struct Case
    {
        Shown shown;
        PageUse use;
        PageMargins expected;
    };

    // For printing, the report-like kinds narrow the sides to 1.5 and 1 and keep the page's top
    // and bottom, so {2.2, 1.8, 1.5, 1.2} becomes {1.5, 1, 1.5, 1.2}. For the export just the
    // report and the statistics are narrowed; the day's work prints narrow but exports with the
    // full margins.
    const Case cases[] = {
        {Shown::Nothing, PageUse::Print, page},
        {Shown::Work, PageUse::Print, page},
        {Shown::Results, PageUse::Print, page},
        {Shown::Report, PageUse::Print, {1.5, 1, 1.5, 1.2}},
        {Shown::Statistics, PageUse::Print, {1.5, 1, 1.5, 1.2}},
        {Shown::TodaysWork, PageUse::Print, {1.5, 1, 1.5, 1.2}},
        {Shown::DailyWork, PageUse::Print, {1.5, 1, 1.5, 1.2}},
        {Shown::Series, PageUse::Print, {1.5, 1, 1.5, 1.2}},
        {Shown::Nothing, PageUse::WriterExport, exported},
        {Shown::TodaysWork, PageUse::WriterExport, exported},
        {Shown::Report, PageUse::WriterExport, {1.5, 1, 2.5, 2.5}},
        {Shown::Statistics, PageUse::WriterExport, {1.5, 1, 2.5, 2.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(shownWord(c.shown).toStdString());
        EXPECT_EQ(pageMarginsFor(c.use, c.shown, page, exported), c.expected);
    }
}

class SaveAsText : public PrintAndExport
{
protected:
    // A paragraph wrapped at 20 characters, an empty line and a short one.
    void SetUp() override
    {
        // The base has to run first, as it makes the window whose editor is filled here.
        PrintAndExport::SetUp();
        RichEditor &editor = form->editor();
        editor.setText(QStringLiteral(u"Alma a fa alatt, nyitva van a szeme.¶\r\n\r\nKerek alma."));
        editor.setWrapColumns(20, editorFont());
        // Makes sure of the wrapping the expected files rest on. "Alma a fa alatt, " is 17
        // characters and "nyitva" would take it to 23, so it breaks there; the next line, pilcrow
        // included, fills the 20 exactly.
        ASSERT_EQ(editor.displayLines(),
                  QStringList({QStringLiteral("Alma a fa alatt, "),
                               QStringLiteral(u"nyitva van a szeme.¶"),
                               QString(),
                               QStringLiteral("Kerek alma.")}));
    }
};

TEST_F(SaveAsText, WithAndWithoutLineEnds)
{
    // With line ends, each displayed line ends in CR LF, the last one too, and the space at the
    // wrap is dropped. Without them the wrapped lines join again with that space kept, the
    // paragraph ends remain and nothing follows the last line. The pilcrow is left out both ways.
    const struct
    {
        const char *name;
        Answer answer;
        const char16_t *caption;
        const char *expected;
    } cases[] = {
        {"with line ends",
         Answer::Yes,
         u" Mentés szövegfájlba (TXT), sortöréssel",
         "Alma a fa alatt,\r\nnyitva van a szeme.\r\n\r\nKerek alma.\r\n"},
        {"without line ends",
         Answer::No,
         u" Mentés szövegfájlba (TXT), enterek nélkül",
         "Alma a fa alatt, nyitva van a szeme.\r\n\r\nKerek alma."},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one window, so the records of the row before are cleared to keep the
        // counts true.
        dialogs.shown.clear();
        dialogs.fileCaptions.clear();
        const QString target = path(c.name);
        dialogs.answers = {c.answer};
        dialogs.fileNames = {target};
        form->action(Act::SaveAsText)->trigger();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral(u"\r\nMentés sorvégi enterekkel?\r\n"));
        EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(dialogs.fileCaptions, QStringList {QString::fromUtf16(c.caption)});
        // A name without an extension gets ".TXT".
        EXPECT_EQ(readAll(target + QStringLiteral(".TXT")), QByteArray(c.expected));
    }
}

TEST_F(SaveAsText, OverwriteQuestionCancelAndStudentMode)
{
    // This name has its extension already, so the file is found under the same path afterwards.
    const QString target = writeFile("regi.txt", "régi");
    dialogs.answers = {Answer::Yes, Answer::No};
    dialogs.fileNames = {target};
    form->action(Act::SaveAsText)->trigger();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text,
              QStringLiteral("\"") + QDir::toNativeSeparators(target)
                  + QStringLiteral(u"\"\r\n\r\n nevű állomány már létezik. Felülírható?"));
    // After No, the old bytes are still there.
    EXPECT_EQ(readAll(target), QByteArray("régi"));

    dialogs.answers = {Answer::Yes, Answer::Yes};
    dialogs.fileNames = {target};
    form->action(Act::SaveAsText)->trigger();
    // After a second Yes the file is replaced, here with the line-end form, since the first answer
    // was Yes.
    EXPECT_TRUE(readAll(target).startsWith("Alma a fa alatt,\r\n"));

    // Cancel asks for no file.
    dialogs.fileCaptions.clear();
    dialogs.answers = {Answer::Cancel};
    form->action(Act::SaveAsText)->trigger();
    EXPECT_TRUE(dialogs.fileCaptions.isEmpty());

    // An empty editor beeps; a student is not offered the command.
    form->editor().setText(QString());
    dialogs.shown.clear();
    form->action(Act::SaveAsText)->trigger();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dialogs.shown.empty());
    state.session.teacherMode = false;
    form->applyMode();
    EXPECT_FALSE(form->action(Act::SaveAsText)->isVisible());
    // Calls the command directly, past the hidden menu entry. The editor is still empty, yet the
    // count stays at 1: the mode is checked before the text.
    form->printCommands().saveAsText();
    EXPECT_EQ(beeps, 1);
}

TEST_F(PrintAndExport, EditInWriterOpensTheFileOrTheEditorsContentWithTheExportMargins)
{
    // The editor's content (a report): an RTF on A4 with the report's export margins.
    showReport();
    // Set by hand so that the check below proves the command clears it.
    form->editor().setModified(true);
    form->printCommands().editInWriter();
    ASSERT_EQ(office.opened.size(), 1);
    const QByteArray rtf = readAll(office.opened.front());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // RTF measures in twips, about 567 to a centimetre: 21.0 cm is 11906 and 29.7 cm is 16838.
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838"));
    // The report's export margins in twips: 1.5 cm left is 851, 1 cm right is 567, and 2.5 cm at
    // top and bottom is 1418.
    EXPECT_TRUE(rtf.contains("\\margl851\\margr567\\margt1418\\margb1418")) << rtf.toStdString();
    // "Leütésszám" with its accented letters as code page 1250 escapes: fc is "ü", e9 is "é" and
    // e1 is "á".
    EXPECT_TRUE(rtf.contains("Le\\'fct\\'e9ssz\\'e1m")) << rtf.toStdString();
    EXPECT_FALSE(form->editor().isModified());

    // The etalon shown: its file; a ".doc" goes to the desktop's program for it.
    office.opened.clear();
    state.files.etalonPath = writeFile("etalon.rtf", "{\\rtf1 Etalon\\par}");
    form->setShown(Shown::Etalon);
    form->printCommands().editInWriter();
    // The file's own path is opened, not a copy of the editor's content.
    EXPECT_EQ(office.opened, QStringList {state.files.etalonPath});
    state.files.etalonPath = writeFile("regi.doc", "\xD0\xCF\x11\xE0");
    form->printCommands().editInWriter();
    EXPECT_EQ(desktopOpened, QStringList {state.files.etalonPath});

    // Nothing at all: an empty Writer.
    office.opened.clear();
    form->setShown(Shown::Nothing);
    form->editor().setText(QString());
    form->printCommands().editInWriter();
    // An empty path asks for Writer without a document.
    EXPECT_EQ(office.opened, QStringList {QString()});

    // Writer that does not start is reported; a student gets nothing.
    office.starts = false;
    form->printCommands().editInWriter();
    // One message in the whole test so far, so the openings above were all silent.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("nem indul")));
    state.session.teacherMode = false;
    form->printCommands().editInWriter();
    // The office would still fail to start, so an unchanged count shows that the student is turned
    // away before any attempt.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The file pickers' proposals, kept.
class ProposalsKept : public ScriptedDialogs
{
public:
    QString
    saveFileName(const QString &caption, const QString &folder, const QString &filter) override
    {
        // The `folder` argument carries the full proposal, file name included. The call is passed
        // on, so the scripted file names still answer it.
        proposals << folder;
        return ScriptedDialogs::saveFileName(caption, folder, filter);
    }

    QStringList proposals;
};

// A stored work's report: its PDF starts with whose work it is, the PDF's name is proposed
// from it and the day, and its widest row (the "Dolgozat:" line) stays one line on the page.
TEST_F(PrintAndExport, AStoredWorksReportStartsWithWhoseItIs)
{
    if (poppler("pdftotext", {QStringLiteral("-v")}).isNull()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    state.work.storedWork = true;
    state.files.workPath = writeFile("Kiss Anna duna.txt", cp("Alma a fa alatt."));
    showReport();
    ProposalsKept proposals;
    proposals.answers = {Answer::Yes};
    proposals.choices = {QStringLiteral("PDF")};
    const QString pdf = path("kiss.pdf");
    proposals.fileNames = {pdf};
    // `proposals` is local to this test, so the state gets the fixture's dialogs back right after
    // the command and is not left pointing at an object that is gone.
    state.dialogs = &proposals;
    form->action(Act::Print)->trigger();
    state.dialogs = &dialogs;

    ASSERT_EQ(proposals.proposals.size(), 1);
    // The work's file name keeps its extension and has its spaces turned into underscores; the day
    // comes from the test's clock, not from the system's.
    EXPECT_EQ(QFileInfo(proposals.proposals[0]).fileName(),
              QStringLiteral("Kiss_Anna_duna.txt_")
                  + clock.now().date().toString(QStringLiteral("yyyy-MM-dd"))
                  + QStringLiteral(".pdf"));
    const QStringList lines =
        QString::fromUtf8(
            poppler("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Must stop the test here, because the next line reads the first element.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral(u"Kiss Anna duna.txt"));
    // Every row of the report is one line of the page.
    int keystrokeLines = 0;
    for (const QString &line : lines) {
        // "-layout" puts text of equal height on one line. Had the widest row wrapped, "Dolgozat:"
        // would stand on a line without "Leütésszám:"; the count of 1 also rules out that no such
        // row was found.
        keystrokeLines += line.contains(QStringLiteral(u"Leütésszám:")) ? 1 : 0;
        if (line.contains(QStringLiteral(u"Leütésszám:"))) {
            EXPECT_TRUE(line.contains(QStringLiteral("Dolgozat:"))) << line.toStdString();
        }
    }
    EXPECT_EQ(keystrokeLines, 1);
}

} // namespace
} // namespace kx
