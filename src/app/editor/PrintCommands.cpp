// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/PrintCommands.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/RichEditor.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/DocumentLoading.h"
#include "assignments/WorkDocument.h"
#include "assignments/WorkFileNames.h"
#include "core/TextExport.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/OfficeLauncher.h"
#include "platform/Printing.h"
#include "platform/ReportDocument.h"
#include "platform/RichDocument.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

// Prints what the main window shows, hands it to LibreOffice Writer or saves it as plain text.
// print() and editInWriter() get their document from sourceDocument(), which loads the file behind
// the view through loadSource() or clones the editor's document, and settles the margins on the
// way. Headings and smaller fonts made for paper therefore touch that copy and not the editor.
// saveAsText() reads the editor's display lines instead. Target paths come from askTargetFile(),
// and an empty path or a null document means that the command stops.
const QString kPdfChoice = QStringLiteral("PDF");

// Twentieths of a point, the unit of an RTF page set-up.
int twipsOf(double centimetres)
{
    // Adding 0.5 makes the cast round to the nearest unit instead of cutting: 2 cm is 56.69 points
    // or 1133.86 twentieths, which gives 1134.
    return static_cast<int>(centimetresToPoints(centimetres) * 20.0 + 0.5);
}

QMarginsF pointsOf(const PageMargins &m)
{
    // QMarginsF takes left, top, right, bottom, while PageMargins is filled as left, right, top,
    // bottom, so the fields are named one by one.
    return {centimetresToPoints(m.left),
            centimetresToPoints(m.top),
            centimetresToPoints(m.right),
            centimetresToPoints(m.bottom)};
}

// Text for a plain-text file: the radical sign of a report goes back to the "*" it shows.
std::string plainCp1250(QString text)
{
    text.replace(kRadicalSign, QLatin1Char('*'));
    return toCp1250(text);
}

void removePilcrows(QTextDocument &document)
{
    const QString pilcrow(QChar(0x00B6));
    // After a removal the cursor stands where the mark was and the next search starts there, so
    // two marks in a row are both found. A null cursor ends the loop.
    for (QTextCursor found = document.find(pilcrow); !found.isNull();
         found = document.find(pilcrow, found)) {
        found.removeSelectedText();
    }
}

// A file name for the PDF of `who`'s document on `day`: letters, digits and full stops kept,
// everything else an underscore.
QString proposedPdfName(const QString &who, const QDate &day)
{
    QString name;
    for (const QChar c : who.simplified()) {
        name += c.isLetterOrNumber() || c == QLatin1Char('.') ? c : QLatin1Char('_');
    }
    // One pass only halves a longer run, so the replacing repeats: four underscores become two,
    // then one. "Class 5, b" first turns into "Class_5__b" and ends as "Class_5_b".
    while (name.contains(QStringLiteral("__"))) {
        name.replace(QStringLiteral("__"), QStringLiteral("_"));
    }
    // Only the owner's part is cut to 60 characters, so the day and the ending survive a long
    // name.
    return name.left(60) + QLatin1Char('_') + day.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(".pdf");
}

// The width a page leaves for text, in points: A4 less the margins.
qreal pageTextWidthPt(const QMarginsF &margins)
{
    return 595.3 - margins.left() - margins.right();
}

// Makes every font of the document smaller by one factor, so that its widest line fits
// `widthPt`: a report row, or the "Dolgozat:" line, printed on one line as on screen.
void fitWidestLine(QTextDocument &document, qreal widthPt)
{
    // Font metrics are in screen pixels; 72 / dpi turns them into the points the page width is
    // given in. At 96 dpi a line of 800 pixels is 600 points wide. Without a screen 96 is assumed.
    const qreal dpi = QGuiApplication::primaryScreen() != nullptr
        ? QGuiApplication::primaryScreen()->logicalDotsPerInchX()
        : 96.0;
    qreal widest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        qreal width = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            width += QFontMetricsF(fragment.charFormat().font()).horizontalAdvance(fragment.text())
                * 72.0 / dpi;
        }
        widest = std::max(widest, width);
    }
    if (widest <= widthPt || widest <= 0) {
        return;
    }
    // Text that already fits was left alone above, so this only shrinks. The 0.98 keeps two
    // percent spare: a widest line of 600 points on 480 gives 0.8 * 0.98 = 0.784, and 12 points
    // become about 9.4.
    const qreal factor = widthPt / widest * 0.98;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            // A font sized in pixels reports no positive point size and is taken as 12 points.
            const qreal size = format.font().pointSizeF() > 0 ? format.font().pointSizeF() : 12.0;
            // No text goes below 4 points, so an extremely wide line may still be wider than the
            // page.
            format.setFontPointSize(std::max<qreal>(4.0, size * factor));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

} // namespace

PageMargins pageMarginsFor(PageUse use,
                           Shown shown,
                           const PageMargins &pageMargins,
                           const PageMargins &exportMargins)
{
    const bool report = shown == Shown::Report || shown == Shown::Statistics;
    const bool summary =
        shown == Shown::TodaysWork || shown == Shown::DailyWork || shown == Shown::Series;
    // Reports and statistics get the narrow side margins in print and export alike, the summaries
    // only in print. Top and bottom keep the values of the chosen use.
    const bool narrow = report || (use == PageUse::Print && summary);
    PageMargins margins = use == PageUse::Print ? pageMargins : exportMargins;
    if (narrow) {
        margins.left = kReportLeftMarginCm;
        margins.right = kReportRightMarginCm;
    }
    return margins;
}

QString sourceFileFor(const ProgramState &state, Shown shown, bool forExport)
{
    QString file;
    // In an export a report on a stored work stands for the work itself, so Writer gets the work's
    // file. Printing the same view yields no file here, and the report is taken from the editor.
    if (shown == Shown::Work || (forExport && shown == Shown::Report && state.work.storedWork)) {
        file = state.files.workPath;
    } else if (shown == Shown::Etalon) {
        file = state.files.etalonPath;
    }
    // A name without a file behind it (a work typed and never stored): the editor's content.
    return QFileInfo(file).isFile() ? file : QString();
}

PrintCommands::PrintCommands(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    openWithDesktop = [](const QString &path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    QAction *printItem = m_form.action(Act::Print);
    printItem->setEnabled(true);
    connect(printItem, &QAction::triggered, this, &PrintCommands::print);
    connect(
        m_form.action(Act::EditInOffice), &QAction::triggered, this, &PrintCommands::editInWriter);
    QAction *text = m_form.action(Act::SaveAsText);
    text->setEnabled(true);
    connect(text, &QAction::triggered, this, &PrintCommands::saveAsText);
}

// Defined here, where the launcher's header is included, because destroying m_ownOffice needs the
// complete type.
PrintCommands::~PrintCommands() = default;

OfficeLauncher &PrintCommands::officeLauncher()
{
    // A launcher set from outside wins and stays its owner's. Otherwise one is made at the first
    // use and kept for later calls.
    if (office != nullptr) {
        return *office;
    }
    if (!m_ownOffice) {
        m_ownOffice = std::make_unique<SofficeLauncher>(m_state.folders.tempFolder);
    }
    return *m_ownOffice;
}

// Timers and other events that are not user input still run inside this call, so callers must have
// their state in order before it.
void PrintCommands::showProgress(const QString &text)
{
    m_form.setPanelText(4, text);
    // The window repaints (and shows the busy cursor) while the command works; what the user
    // types waits until it is over.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Returns null after writing the reason to `error`, which must not be null. Documents that are
// neither read directly nor RTF are first converted to RTF in the temp folder.
std::unique_ptr<QTextDocument> PrintCommands::loadSource(const QString &path, QString *error)
{
    DocumentKind kind = documentKindOf(path);
    QString readFrom = path;
    if (kind == DocumentKind::OtherDocument) {
        DocumentConverter *converter = m_form.workSelection().activeConverter();
        if (converter == nullptr) {
            *error = QStringLiteral(u"Ennek a dokumentumnak a nyomtatásához LibreOffice kell.");
            return {};
        }
        showProgress(QStringLiteral(u"Átalakítás LibreOffice-szal..."));
        readFrom = convertedRtfPath(m_state.folders.tempFolder);
        // The converted file has a fixed place for a given temp folder, so a leftover is removed
        // first and cannot be taken for the result of this conversion.
        QFile::remove(readFrom);
        if (!converter->convert(path, readFrom)) {
            *error = QStringLiteral(u"A LibreOffice nem tudta átalakítani a dokumentumot.");
            if (const QString reason = converter->lastError(); !reason.isEmpty()) {
                *error += QStringLiteral(" (") + reason + QLatin1Char(')');
            }
            return {};
        }
        kind = DocumentKind::Rtf;
    }
    auto document = std::make_unique<QTextDocument>();
    RichDocument rich(*document);
    if (!loadFileInto(rich, readFrom, kind, error)) {
        return {};
    }
    return document;
}

// Returns null in two cases: the file could not be loaded, which the user has been told here, or
// there is nothing in the document, which passes silently. `margins` is an output and is
// overwritten before anything is loaded.
std::unique_ptr<QTextDocument> PrintCommands::sourceDocument(PageUse use, PageMargins &margins)
{
    const Shown shown = m_form.shown();
    const QString file = sourceFileFor(m_state, shown, use == PageUse::WriterExport);
    margins = pageMarginsFor(use, shown, m_state.page.pageMargins, m_state.page.wordExportMargins);
    std::unique_ptr<QTextDocument> document;
    if (file.isEmpty()) {
        // A clone, because print() inserts a heading and changes font sizes in the result.
        document.reset(m_form.editor().document()->clone());
    } else {
        QString error;
        document = loadSource(file, &error);
        if (!document) {
            m_state.dialogs->message(MessageKind::Error,
                                     MessageButtons::Ok,
                                     QStringLiteral("\r\n") + QDir::toNativeSeparators(file)
                                         + QStringLiteral("\r\n\r\n") + error);
            return {};
        }
        // A file that sets its own margins keeps them, as a word processor prints it.
        const rtf::PageSetup own = RichDocument(*document).pageSetup();
        // A page set-up that differs from the default one replaces all four margins, even the
        // narrow ones from pageMarginsFor(). It is in twentieths of a point, about 567 to a
        // centimetre, so 1134 becomes 2 cm.
        if (own != rtf::PageSetup {}) {
            margins = {own.marginLeft / 567.0,
                       own.marginRight / 567.0,
                       own.marginTop / 567.0,
                       own.marginBottom / 567.0};
        }
    }
    // The marks go before the test for emptiness, so that a lone paragraph holding nothing else
    // counts as empty.
    if (shown == Shown::Statistics || shown == Shown::Results) {
        removePilcrows(*document);
    }
    if (document->isEmpty()) {
        return {};
    }
    return document;
}

// An empty result means that the dialog was cancelled or overwriting was not confirmed. The suffix
// is added before the check for an existing file, so that the question is about the real target:
// "lap" with ".pdf" is looked up as "lap.pdf".
QString PrintCommands::askTargetFile(const QString &caption,
                                     const QString &filter,
                                     const QString &suffix,
                                     const QString &proposedName)
{
    Dialogs &dialogs = *m_state.dialogs;
    const QString folder = QFileInfo(m_state.files.workPath).absolutePath();
    QString path = dialogs.saveFileName(
        caption, proposedName.isEmpty() ? folder : QDir(folder).filePath(proposedName), filter);
    if (path.isEmpty()) {
        return {};
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += suffix;
    }
    if (QFileInfo::exists(path)
        && dialogs.message(MessageKind::Confirmation,
                           MessageButtons::YesNo,
                           QStringLiteral("\"") + QDir::toNativeSeparators(path)
                               + QStringLiteral(u"\"\r\n\r\n nevű állomány már létezik. "
                                                u"Felülírható?"))
            != Answer::Yes) {
        return {};
    }
    return path;
}

QString PrintCommands::reportOwner() const
{
    if (m_form.shown() != Shown::Report || !m_state.work.storedWork
        || m_state.files.workPath.isEmpty()) {
        return {};
    }
    // The header above the work's body: its first line names the student and the class.
    if (m_state.buffers) {
        const LineTable &work = m_state.buffers->tables().work;
        const int bodyStart = m_form.correctionRunner().lastWorkBodyStart();
        // Lines are counted from 1, and the first one that is not blank before the body is the
        // owner. The second condition keeps the index inside the table if the body start lies
        // beyond it. With a body start of 1 there is no header, and the file name below is used.
        for (int i = 1; i < bodyStart && i <= work.count(); ++i) {
            const QString line = fromCp1250(work.line(i)).trimmed();
            if (!line.isEmpty()) {
                return line.left(60);
            }
        }
    }
    return QFileInfo(m_state.files.workPath).fileName();
}

void PrintCommands::print()
{
    RichEditor &editor = m_form.editor();
    if (editor.textLength() == 0) {
        return;
    }
    Dialogs &dialogs = *m_state.dialogs;
    // A printing object set from outside comes before the module's; null means that neither is
    // there.
    Printing *printer = printing != nullptr ? printing : modulePrinting();
    if (printer == nullptr) {
        dialogs.message(MessageKind::Error,
                        MessageButtons::Ok,
                        QStringLiteral(u"\r\nA nyomtatás nem érhető el: hiányzik a program "
                                       u"nyomtatómodulja (kopirex-print.so)."));
        return;
    }
    // The printers, the default one shown first, and a PDF file beside them.
    QStringList choices = printer->printerNames();
    // indexOf() gives -1 when the default printer is not in the list, and the first entry is
    // offered then.
    int chosen = std::max<int>(0, static_cast<int>(choices.indexOf(printer->defaultPrinterName())));
    if (choices.isEmpty()) {
        chosen = 0;
    }
    choices << kPdfChoice;
    // The question names the printer it offers: the default one, or the first there is.
    const QString offered = choices.size() > 1
        ? QStringLiteral(u"Nyomtatás ezzel a nyomtatóval: \r\n\r\n            ") + choices[chosen]
        : QStringLiteral(u"Nincs beállított nyomtató: a nyomtatás PDF-fájlba készülhet.");
    const Answer answer = dialogs.choose(MessageKind::Confirmation,
                                         MessageButtons::YesCancel,
                                         QStringLiteral("\r\n") + offered,
                                         choices,
                                         chosen);
    if (answer != Answer::Yes || chosen < 0 || chosen >= choices.size()) {
        return;
    }
    // PDF was appended last, so it is recognised by position and a printer that happens to be
    // called "PDF" is not mistaken for it. With two printers the choices are 0, 1 and 2, and 2 is
    // the file; with none, 0 is.
    const bool toPdf = chosen == choices.size() - 1;
    QString pdfPath;
    if (toPdf) {
        pdfPath =
            askTargetFile(QStringLiteral(u" Nyomtatás PDF fájlba"),
                          QStringLiteral("PDF (*.pdf *.PDF)"),
                          QStringLiteral(".pdf"),
                          proposedPdfName(reportOwner().isEmpty()
                                              ? QFileInfo(m_state.files.workPath).completeBaseName()
                                              : reportOwner(),
                                          m_state.clock->now().date()));
        if (pdfPath.isEmpty()) {
            return;
        }
    }

    BusyCursor busy;
    // Panel 4 is borrowed for the progress text, so every way out from here on has to put its old
    // text back.
    const QString panel4 = m_form.panelText(4);
    const bool modified = editor.isModified();
    showProgress(QStringLiteral(u"Nyomtatás..."));
    PageMargins margins;
    const std::unique_ptr<QTextDocument> document = sourceDocument(PageUse::Print, margins);
    if (!document) {
        m_form.setPanelText(4, panel4);
        return;
    }
    if (const QString owner = reportOwner(); !owner.isEmpty()) {
        // A printed report is sorted by whose it is: the student's name and class come first.
        QTextCursor top(document.get());
        QTextCharFormat bold;
        bold.setFontFamilies({QStringLiteral("Arial")});
        bold.setFontPointSize(12);
        bold.setFontWeight(QFont::Bold);
        // The new paragraph pushes the report down, so the heading gets a paragraph of its own at
        // the start. The second insertBlock() below leaves an empty line between the heading and
        // the report.
        top.insertBlock();
        top.movePosition(QTextCursor::Start);
        const QString file = QFileInfo(m_state.files.workPath).fileName();
        // Without a header line the owner is already the file name, which is then not written
        // twice.
        top.insertText(owner == file ? owner : owner + QStringLiteral(u" – ") + file, bold);
        top.insertBlock();
    }
    // Done after the heading went in, so that the heading is measured along with the rows.
    if (m_form.shown() == Shown::Report) {
        fitWidestLine(*document, pageTextWidthPt(pointsOf(margins)));
    }
    PrintJob job;
    job.printerName = toPdf ? QString() : choices[chosen];
    job.marginsPt = pointsOf(margins);
    job.title = m_form.windowTitle();
    job.pageDone = [this](int page, int pages) {
        showProgress(QStringLiteral(u"Nyomtatás... %1/%2. oldal").arg(page).arg(pages));
    };
    QString error;
    bool printed = false;
    if (toPdf) {
        const QByteArray pdf = printer->pdf(*document, job);
        // An empty result from the module counts as a failed job, and no file is written for it.
        printed = !pdf.isEmpty() && writeFileAtomically(pdfPath, pdf, &error);
    } else {
        printed = printer->print(*document, job, &error);
    }
    m_form.setPanelText(4, panel4);
    if (!printed) {
        dialogs.message(MessageKind::Error,
                        MessageButtons::Ok,
                        QStringLiteral(u"\r\nA nyomtatás nem sikerült:\r\n") + error);
        return;
    }
    // The plain-text copy of what was printed.
    std::string text = plainCp1250(document->toPlainText());
    // The search goes on two characters later, behind the pair just written. Starting any earlier
    // would find the same line feed again and never end: in "a\nb" the pair takes positions 1 and
    // 2, and the search resumes at 3.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
        text.replace(at, 1, "\r\n");
    }
    text += "\r\n";
    writeFileAtomically(m_state.folders.tempFolder + QStringLiteral("tmp.txt"),
                        QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    editor.setModified(modified);
    editor.setCaret(0);
}

// Works in teacher mode only and takes one of three ways. An empty page without a file opens
// Writer with no document; a view with a file behind it opens that very file, not a copy; anything
// else is exported to a new RTF file in the temp folder and opened from there.
void PrintCommands::editInWriter()
{
    if (!m_state.session.teacherMode) {
        return;
    }
    RichEditor &editor = m_form.editor();
    OfficeLauncher &launcher = officeLauncher();
    const QString file = sourceFileFor(m_state, m_form.shown(), true);
    const auto open = [&](const QString &path) {
        QString error;
        if (!launcher.openInWriter(path, &error)) {
            m_state.dialogs->message(MessageKind::Error,
                                     MessageButtons::Ok,
                                     QStringLiteral(u"\r\nA LibreOffice nem nyitotta meg a "
                                                    u"dokumentumot:\r\n")
                                         + error);
            return false;
        }
        return true;
    };
    if (file.isEmpty() && editor.textLength() == 0) {
        open(QString());
        return;
    }
    if (!file.isEmpty()) {
        // Files ending in DOC, in upper or lower case, go to the program the desktop has for them
        // instead of the launcher.
        if (QFileInfo(file).suffix().toUpper() == QStringLiteral("DOC")) {
            openWithDesktop(file);
        } else {
            open(file);
        }
        return;
    }
    PageMargins margins;
    const std::unique_ptr<QTextDocument> document = sourceDocument(PageUse::WriterExport, margins);
    if (!document) {
        return;
    }
    rtf::Document model = toModel(*document);
    model.page.paperWidth = 11906; // A4
    model.page.paperHeight = 16838;
    model.page.marginLeft = twipsOf(margins.left);
    model.page.marginRight = twipsOf(margins.right);
    model.page.marginTop = twipsOf(margins.top);
    model.page.marginBottom = twipsOf(margins.bottom);
    const std::string rtfText = rtf::writeRtf(model);
    // The time in the name, exact to the second, keeps a later export from replacing a file that
    // may still be open in Writer.
    const QString stamp = m_state.clock != nullptr
        ? m_state.clock->now().toString(QStringLiteral("yyyyMMdd-hhmmss"))
        : QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString path =
        QDir(m_state.folders.tempFolder)
            .absoluteFilePath(QStringLiteral("Szerkesztes-") + stamp + QStringLiteral(".rtf"));
    QString error;
    if (!writeFileAtomically(
            path, QByteArray(rtfText.data(), static_cast<qsizetype>(rtfText.size())), &error)) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA LibreOffice nem nyitotta meg a "
                                                u"dokumentumot:\r\n")
                                     + error);
        return;
    }
    // The text stops counting as modified only when Writer took the file; after a failed start the
    // flag stays as it was.
    if (open(path)) {
        editor.setModified(false);
    }
    editor.setCaret(0);
}

void PrintCommands::saveAsText()
{
    if (!m_state.session.teacherMode) {
        return;
    }
    RichEditor &editor = m_form.editor();
    if (editor.textLength() == 0) {
        Beep(m_state);
        return;
    }
    const Answer answer =
        m_state.dialogs->message(MessageKind::Confirmation,
                                 MessageButtons::YesNoCancel,
                                 QStringLiteral(u"\r\nMentés sorvégi enterekkel?\r\n"));
    if (answer == Answer::Cancel) {
        return;
    }
    // Yes keeps the line ends and No asks for text without them; exportedText() gets the choice
    // and builds the file's content.
    const bool lineEnds = answer == Answer::Yes;
    const QString path =
        askTargetFile(lineEnds ? QStringLiteral(u" Mentés szövegfájlba (TXT), sortöréssel")
                               : QStringLiteral(u" Mentés szövegfájlba (TXT), enterek nélkül"),
                      QStringLiteral(u"Csak szöveg (*.txt *.TXT)"),
                      QStringLiteral(".TXT"));
    if (path.isEmpty()) {
        return;
    }
    std::vector<std::string> lines;
    // These are lines as the editor wraps them, not paragraphs, so the breaks in the file fall
    // where they do on the page, and the right indent in force decides them.
    for (const QString &line : editor.displayLines()) {
        lines.push_back(plainCp1250(line));
    }
    const std::string text = exportedText(lines, lineEnds);
    QString error;
    if (!writeFileAtomically(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error)) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA mentés nem sikerült:\r\n") + error);
    }
}

} // namespace kx
