// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/RecordsCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/editor/RichEditor.h"
#include "app/editor/SelectionEditorHost.h"
#include "app/editor/WorkDocument.h"
#include "app/records/ClassDayForm.h"
#include "app/records/ClassExamCommands.h"
#include "app/records/ResultsListCommands.h"
#include "app/records/SeriesFiles.h"
#include "app/records/TableExport.h"
#include "app/records/TSelFileForm.h"
#include "app/records/TSelFileForm2.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkFileNames.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/SafeFile.h"
#include "records/ClassOverview.h"
#include "records/DailyWorkFile.h"
#include "records/ExerciseSeries.h"
#include "records/SummaryTables.h"
#include "students/ClassList.h"
#include "students/FolderNames.h"

namespace kx {
namespace {

// The switch has no default branch: Black leaves it by break and shares the final return, which
// also gives black for a value outside the enumeration.
QColor colourOf(SummaryColour colour)
{
    switch (colour) {
    case SummaryColour::Red:
        return Qt::red;
    case SummaryColour::Green:
        return QColor(0, 128, 0);
    case SummaryColour::Blue:
        return Qt::blue;
    case SummaryColour::Black:
        break;
    }
    return Qt::black;
}

// A student's file for the class overview: nothing when it is not there, the reason when it
// cannot be used.
StudentFileRead studentFile(const QString &path,
                            FileKind kind,
                            std::optional<std::vector<std::string>> (*linesOf)(std::string_view))
{
    const std::string name = toCp1250(QFileInfo(path).fileName());
    // exists() follows a link, so a link with a missing target counts as not existing. The
    // isSymLink() test keeps such a link out of the "not there" result and passes it on to the
    // read below, where a failure is reported with its reason.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        return {};
    }
    // A FIFO, a link or a huge file in a student's folder is skipped with its reason.
    const FileRead read = readDataFile(path, kind);
    if (!read.ok()) {
        return unreadableStudentFile(name, toCp1250(QStringLiteral(u"nem olvasható, kihagyva")));
    }
    const QByteArray &bytes = read.bytes;
    // The string is built from pointer and length, so a zero byte inside the file does not cut the
    // text short.
    return readStudentFile(
        name, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), linesOf);
}

// Gives the editor's text as Cp1250 lines, the form the summary functions take. copyAttempt() uses
// the span worked out from these lines as positions in the same editor, so a conversion or a split
// that shifts characters would make it copy the wrong stretch.
std::vector<std::string> paragraphsOf(const RichEditor &editor)
{
    return splitLines(toCp1250(editor.text()));
}

} // namespace

// Adds one paragraph per line at the end of the document, whatever the editor's caret position is.
// The edit block makes the whole batch a single undo step. Text already in the document is left as
// it is, so callers can build a page from several calls.
void appendSummaryLines(RichEditor &editor,
                        const std::vector<SummaryLine> &lines,
                        const QString &fontName)
{
    QTextDocument &document = *editor.document();
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    QTextBlockFormat block;
    block.setTextIndent(0);
    block.setAlignment(Qt::AlignLeft);
    // A summary's rows are table rows: one line each, a horizontal scroll bar when wider.
    block.setNonBreakableLines(true);
    // An empty document still holds one empty paragraph. The first line goes into it instead of
    // opening a new one, so two lines give two paragraphs and no blank row on top. With text
    // already present, each line opens its own paragraph, and an empty line gives a blank row.
    bool fillFirst = document.isEmpty();
    for (const SummaryLine &line : lines) {
        QTextCharFormat format;
        format.setFontFamilies({fontName});
        format.setForeground(colourOf(line.colour));
        format.setFontWeight(line.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(false);
        format.setFontUnderline(false);
        if (fillFirst) {
            cursor.setBlockFormat(block);
            cursor.setCharFormat(format);
            fillFirst = false;
        } else {
            cursor.insertBlock(block, format);
        }
        cursor.insertText(fromCp1250(std::string_view(line.text)), format);
    }
    cursor.endEditBlock();
}

namespace {

// Tab stops for the tab-separated rows of the editor: each column starts past the widest cell
// before it.
void alignTableColumns(RichEditor &editor)
{
    // Works in two passes: the first measures the cells of all rows, the second gives every row
    // that has a tab the same stops. It has to run after the rows are in the document, and again
    // if they change.
    QTextDocument &document = *editor.document();
    // The widest cell of each column, in the font the rows are shown in.
    std::vector<qreal> widths;
    qreal gap = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QStringList cells = block.text().split(QLatin1Char('\t'));
        // Rows without a tab, such as headings, have no columns; measuring them would push the
        // first stop out to the length of a heading.
        if (cells.size() < 2) {
            continue;
        }
        QTextCursor at(block);
        // charFormat() reports the character before the cursor, so the cursor steps past the first
        // one to get the row's own font. The row holds at least one tab, so this step stays inside
        // it.
        at.movePosition(QTextCursor::NextCharacter);
        // appendSummaryLines() sets family, weight, italic and underline but no size; resolve()
        // takes what is missing from the document's default font. Without it the widths could be
        // measured at another size than the one drawn.
        const QFontMetricsF metrics(at.charFormat().font().resolve(document.defaultFont()));
        // The gap is two digits wide in the widest row font met, so bold rows keep their distance
        // too.
        gap = std::max(gap, 2 * metrics.horizontalAdvance(QLatin1Char('0')));
        // The last cell of a row has no tab after it and so sets no stop: a row of three cells
        // measures cells 0 and 1. As c rises by one from 0, adding a single entry is enough to
        // make room for it.
        for (qsizetype c = 0; c + 1 < cells.size(); ++c) {
            if (static_cast<std::size_t>(c) >= widths.size()) {
                widths.push_back(0);
            }
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], metrics.horizontalAdvance(cells[c]));
        }
    }
    QList<QTextOption::Tab> tabs;
    qreal position = 0;
    for (const qreal width : widths) {
        // Stops are distances from the start of the row, so they add up: widths of 100 and 60 with
        // a gap of 16 give stops at 116 and 192.
        position += width + gap;
        tabs.append(QTextOption::Tab(position, QTextOption::LeftTab));
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(QLatin1Char('\t'))) {
            // The row's existing format is the starting point because setBlockFormat() replaces
            // the whole format; a fresh one would lose the non-breakable setting and the
            // alignment. Only formats change here, so walking the blocks while editing is sound.
            QTextBlockFormat format = block.blockFormat();
            format.setTabPositions(tabs);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
}

} // namespace

// The form is the QObject parent and deletes this object, so the reference to it stays usable for
// as long as the commands exist. m_classExam is built from *m_resultsList; members are initialised
// in the order of their declaration, so m_resultsList has to be declared first.
RecordsCommands::RecordsCommands(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
    , m_resultsList(new ResultsListCommands(form, state))
    , m_classExam(new ClassExamCommands(form, state, *m_resultsList))
{
    connect(
        m_form.action(Act::Today), &QAction::triggered, this, &RecordsCommands::ShowTodaysSummary);
    QAction *earlier = m_form.action(Act::Earlier);
    earlier->setEnabled(true);
    connect(earlier, &QAction::triggered, this, &RecordsCommands::ShowEarlierDaySummary);
    QAction *series = m_form.action(Act::Series);
    series->setEnabled(true);
    connect(series, &QAction::triggered, this, &RecordsCommands::ShowSeriesResults);

    connect(
        m_form.action(Act::SummarySave), &QAction::triggered, this, [this] { saveSummaryTable(); });
    // The flag picks the target: false prints, true makes a PDF. The bool result is dropped here,
    // as the outcome is told on the status panel.
    connect(m_form.action(Act::SummaryPrint), &QAction::triggered, this, [this] {
        printSummaryTable(false);
    });
    connect(m_form.action(Act::SummaryPdf), &QAction::triggered, this, [this] {
        printSummaryTable(true);
    });

    connect(m_form.action(Act::ClassDay),
            &QAction::triggered,
            this,
            &RecordsCommands::ShowClassOverview);
}

// Keeps the table behind the summary on screen for later saving or printing, together with what
// the form shows at this moment. Call it after finish(), which sets that value; otherwise
// summaryShown() would find a difference and throw the table away.
void RecordsCommands::keepTable(SpreadsheetTable table,
                                const QString &title,
                                const QString &fileName)
{
    m_shown = ShownTable {std::move(table), title, fileName, m_form.shown()};
}

// Tells whether the kept table still belongs to the text on screen. Nothing clears the table when
// the text changes; it is dropped here, at the next save or print. finish() makes the editor
// read-only, so an editable one means that other text has taken the summary's place.
bool RecordsCommands::summaryShown()
{
    // Another text in the window (a new document, a work, a report) ends the summary.
    if (m_shown && (m_form.shown() != m_shown->shown || !m_form.editor().isReadOnly())) {
        m_shown.reset();
    }
    if (!m_shown) {
        m_form.setPanelText(4,
                            QStringLiteral(u"Táblázatként a Mai munka, a Feladatsorok.. és az "
                                           u"Osztály napi munkája menthető: előbb jelenítse meg "
                                           u"valamelyiket."));
        return false;
    }
    return true;
}

// Returns true only when a path came back. An empty path from saveTable() leaves the status panel
// as it was, while a missing summary has already been explained there by summaryShown().
bool RecordsCommands::saveSummaryTable()
{
    if (!summaryShown()) {
        return false;
    }
    const QString path =
        saveTable({*m_state.dialogs,
                   nullptr,
                   m_shown->table,
                   m_shown->title,
                   m_state.folders.dataFolder + QStringLiteral("EXPORT/") + m_shown->fileName},
                  true);
    if (path.isEmpty()) {
        return false;
    }
    m_form.setPanelText(4, QStringLiteral(u"Mentve: ") + QDir::toNativeSeparators(path));
    return true;
}

bool RecordsCommands::printSummaryTable(bool pdf)
{
    if (!summaryShown()) {
        return false;
    }
    // A printing object set in the member goes before the module's own, so a caller can direct the
    // output elsewhere.
    const QString done =
        printTable({*m_state.dialogs,
                    printing != nullptr ? printing : modulePrinting(),
                    m_shown->table,
                    m_shown->title,
                    m_state.folders.dataFolder + QStringLiteral("EXPORT/") + m_shown->fileName},
                   pdf);
    if (done.isEmpty()) {
        return false;
    }
    m_form.setPanelText(4,
                        (pdf ? QStringLiteral(u"Mentve: ") : QStringLiteral(u"Nyomtatva: "))
                            + QDir::toNativeSeparators(done));
    return true;
}

// Reads the stored result lines of one series. The name arrives in Cp1250 without its extension,
// and the folder must end with a slash because the parts are simply joined. A missing file and a
// wait that did not succeed both give nullopt, so the summary cannot tell them apart.
std::optional<std::vector<std::string>> RecordsCommands::readSeries(const QString &folder,
                                                                    const std::string &name)
{
    const QString path = folder + fromCp1250(std::string_view(name)) + QStringLiteral(".FSR");
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    FileWaitHooks hooks;
    hooks.beep = [this] {
        Beep(m_state);
    };
    if (!WaitForFile(path, *m_state.dialogs, hooks)) {
        return std::nullopt;
    }
    return readResultLines(path);
}

// Turns the filled editor into a viewing page. It comes after the text is in place: inserting text
// marks the document as modified, and a mark left behind would bring up the question about saving
// for a page nobody typed. It also resets the window title, so a title of one's own must be set
// afterwards.
void RecordsCommands::finish(Shown shown)
{
    RichEditor &editor = m_form.editor();
    // A summary's rows never wrap: wider than the window, they scroll. A new document sets
    // the editor's own wrapping again.
    editor.setLineWrapMode(QTextEdit::NoWrap);
    editor.setReadOnly(true);
    m_state.window.viewing = true;
    editor.setModified(false);
    m_form.setWindowTitle(m_state.session.programTitle);
    m_form.setShown(shown);
    clearStatusPanel4(m_form);
}

void RecordsCommands::ShowTodaysSummary()
{
    // The question comes before newDocument(), which replaces the text; a refusal leaves the
    // window untouched.
    if (!m_form.askToSaveChanges()) {
        return;
    }
    m_form.newDocument();
    RichEditor &editor = m_form.editor();
    copyEditorContent(m_form.editorP(), editor);

    DaySummaryInput input;
    // The lines are taken before the summary is appended, so the summary is worked out from the
    // day's text alone.
    input.documentLines = paragraphsOf(editor);
    input.studentName = toCp1250(m_state.session.studentName);
    const QString daily = m_state.files.dailyWorkFile.isEmpty() ? m_state.files.privateDailyWorkCopy
                                                                : m_state.files.dailyWorkFile;
    input.dailyFileName = toCp1250(QFileInfo(daily).fileName());
    const QString folder = m_state.session.teacherMode ? m_state.folders.studentFolder
                                                       : m_state.folders.privateWorkFolder;
    // The folder is captured by reference, which holds because the callback is used while this
    // function runs. Keeping the input beyond it would need a copy, as in ShowClassOverview().
    input.readSeries = [this, &folder](const std::string &name) {
        return readSeries(folder, name);
    };
    const DaySummary summary = summariseDay(input);

    appendSummaryLines(editor, summary.lines, m_state.preferences.editorFontName);
    editor.setCaret(editor.textLength());
    // finish() comes before keepTable(), which records the shown state that finish() sets.
    finish(Shown::TodaysWork);
    const QDate today = m_state.clock->now().date();
    // The title carries the date with dots, the file name with hyphens, for example 2026.03.09.
    // and 2026-03-09. The student's name goes through StudentFolderName() for the file name only.
    keepTable(daySummaryTable(summary, m_state.session.studentName.toStdString()),
              m_state.session.studentName + QStringLiteral(u" mai munkája – ")
                  + today.toString(QStringLiteral("yyyy.MM.dd.")),
              QStringLiteral(u"Mai_munka_") + StudentFolderName(m_state.session.studentName, true)
                  + QLatin1Char('_') + today.toString(QStringLiteral("yyyy-MM-dd")));
    if (m_state.session.teacherMode) {
        m_state.window.etalonChosen = false;
    }
}

void RecordsCommands::openEarlierDaySummary(const QString &)
{
    ShowEarlierDaySummary();
}

// Shows a stored daily work and, when it belongs to the current student, adds its summary below.
// The checks on the file come before the question about saving, so a cancelled choice or a foreign
// file costs the user nothing.
void RecordsCommands::ShowEarlierDaySummary()
{
    const QString path = chooseDailyWork(m_form, m_state, QStringLiteral("*.RTF"));
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return;
    }
    if (!HasWorkFileMark(path)) {
        refuseForeignFile(m_state);
        return;
    }
    if (!m_form.askToSaveChanges()) {
        return;
    }
    m_form.newDocument();
    RichEditor &editor = m_form.editor();
    if (!loadDocument(path, editor)) {
        return;
    }
    editor.setCaret(editor.textLength());
    // The work becomes a read-only page already here, because the owner check below may return
    // early and leave it on screen without a summary.
    finish(Shown::DailyWork);

    const QString name = QFileInfo(path).fileName();
    const QString owner = m_state.session.monogram + QStringLiteral(".RTF");
    // A daily work is named by four characters of date, the monogram and the extension. With the
    // monogram AB the owner part is AB.RTF, so 0312AB.RTF matches, in either letter case, while
    // 0312ABC.RTF does not.
    if (name.size() != 4 + owner.size() || name.mid(4).compare(owner, Qt::CaseInsensitive) != 0) {
        m_state.dialogs->message(MessageKind::Warning,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA megnyitott fájl nem ")
                                     + m_state.session.studentName
                                     + QStringLiteral(u" napi munkáját tartalmazza"));
        return;
    }

    DaySummaryInput input;
    input.documentLines = paragraphsOf(editor);
    input.studentName = toCp1250(m_state.session.studentName);
    input.dailyFileName = toCp1250(name);
    input.earlierDay = true;
    // The date is cut from the name: 0312AB.RTF gives 03.12. The length test above ensures that
    // these four characters are there.
    input.date = toCp1250(name.mid(0, 2) + QLatin1Char('.') + name.mid(2, 2) + QLatin1Char('.'));
    input.readSeries = [this](const std::string &series) {
        return readSeries(m_state.folders.studentFolder, series);
    };
    appendSummaryLines(editor, summariseDay(input).lines, m_state.preferences.editorFontName);
    editor.setCaret(editor.textLength());
    // Needed a second time, since appending the summary has marked the document as modified again.
    // Read-only mode stops typing, not changes made through a cursor.
    finish(Shown::DailyWork);
}

// Builds the page from top to bottom: for each kept attempt a heading, the copied work and a blank
// row, then the summary of the series. The attempts come from the same evaluation as the summary,
// so both list the same works.
void RecordsCommands::ShowSeriesResults()
{
    TSelFileForm2 picker(m_state.session.studentName,
                         m_state.folders.studentFolder,
                         m_state.folders.dataFolder,
                         *m_state.dialogs,
                         &m_form);
    if (m_form.execDialog(picker) != QDialog::Accepted) {
        return;
    }
    const QString path = picker.chosenPath();
    // The tests run from left to right, so the question about saving appears only once there is a
    // file to open.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !m_form.askToSaveChanges()) {
        return;
    }
    m_form.newDocument();
    const QFileInfo file(path);
    std::optional<std::vector<std::string>> stored;
    FileWaitHooks hooks;
    hooks.beep = [this] {
        Beep(m_state);
    };
    // If the wait fails, stored stays empty and is still handed to summariseSeries(), so the page
    // is finished in that case too.
    if (WaitForFile(path, *m_state.dialogs, hooks)) {
        stored = readResultLines(path);
    }
    const SeriesSummary summary = summariseSeries(toCp1250(file.fileName()), stored);

    RichEditor &editor = m_form.editor();
    for (const ExerciseResult &record : summary.evaluation.kept) {
        appendSummaryLines(
            editor, {{std::string(26, ' ') + record.label}}, m_state.preferences.editorFontName);
        copyAttempt(record);
        // The copy ends with its line break; either way one empty line follows.
        if (!editor.document()->lastBlock().text().isEmpty()) {
            appendSummaryLines(editor, {{}}, m_state.preferences.editorFontName);
        }
    }
    // Runs before the summary is appended, so it can only remove rows from the headings and copied
    // works.
    tidyCopiedWorks();
    appendSummaryLines(editor, summary.lines, m_state.preferences.editorFontName);
    editor.setCaret(editor.textLength());
    finish(Shown::Series);
    // completeBaseName() cuts off the last extension only: A.B.FSR gives A.B.
    const QString seriesName = file.completeBaseName();
    keepTable(seriesSummaryTable(summary, seriesName.toStdString()),
              m_state.session.studentName + QStringLiteral(u" – ") + seriesName
                  + QStringLiteral(u" feladatsor eredményei"),
              QStringLiteral(u"Feladatsor_") + StudentFolderName(seriesName, true)
                  + QLatin1Char('_') + StudentFolderName(m_state.session.studentName, true));
}

// Copies one attempt out of the student's daily work to the end of the page. Whatever is missing,
// be it the file, its turn to be read or the span, it returns without a message, and the heading
// written by the caller stands alone.
void RecordsCommands::copyAttempt(const ExerciseResult &record)
{
    // A stored name that leads out of the folder names no work of the student's.
    if (!isOwnFileName(record.dailyFileName)) {
        return;
    }
    const QString path =
        m_state.folders.studentFolder + fromCp1250(std::string_view(record.dailyFileName));
    if (!QFileInfo(path).isFile()) {
        return;
    }
    FileWaitHooks hooks;
    hooks.beep = [this] {
        Beep(m_state);
    };
    // The daily work is loaded into an editor of its own that is not shown, so the page being
    // built is not disturbed and the formatting can be copied along.
    RichEditor daily;
    if (!WaitForFile(path, *m_state.dialogs, hooks) || !loadDocument(path, daily)) {
        return;
    }
    const std::optional<TextSpan> span =
        attemptSpan(paragraphsOf(daily), record.startOffset, toCp1250(m_state.session.studentName));
    if (span) {
        // The blank row under the heading is added once the span is known, so a failed lookup
        // leaves no extra row.
        appendSummaryLines(m_form.editor(), {{}}, m_state.preferences.editorFontName);
        // The second argument is a length, not an end: a span from 120 to 480 copies 360
        // characters.
        daily.copyRangeTo(span->start, span->end - span->start, m_form.editor(), true);
    }
}

void RecordsCommands::tidyCopiedWorks()
{
    // Each copied work keeps its title row; the blank row of two spaces under it goes.
    QTextDocument &document = *m_form.editor().document();
    const QString name = QStringLiteral("  ") + m_state.session.studentName;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // The loop has no step of its own. After a removal the same title row is looked at again, so
    // two blank rows under it both go; otherwise it moves on to the next row.
    for (QTextBlock block = document.begin(); block.isValid() && block.next().isValid();) {
        const QTextBlock next = block.next();
        if (block.text().startsWith(name) && next.text() == QStringLiteral("  ")
            && next.next().isValid()) {
            cursor.setPosition(next.position());
            // The selection runs to the start of the row after the blank one, so the line break
            // goes with the two spaces. This needs a third row, hence the last test in the
            // condition; a blank row at the very end stays.
            cursor.setPosition(next.next().position(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            continue;
        }
        block = next;
    }
    cursor.endEditBlock();
}

} // namespace kx

namespace kx {

void RecordsCommands::ShowClassOverview()
{
    if (!m_state.session.teacherMode) {
        return;
    }
    const ClassListView view =
        classListView(readClassList(classListPath(m_state.folders.dataFolder)).lines);
    ClassDayForm ask(view.classes, m_state.clock->now().date(), &m_form);
    if (m_form.execDialog(ask) != QDialog::Accepted || ask.className().isEmpty()
        || !m_form.askToSaveChanges()) {
        return;
    }
    const QString className = ask.className();
    const QDate day = ask.day();
    // All files are read before newDocument(), so the old text stays in the window until the rows
    // are ready. Each student of the class gets a row, even when the daily file is not there.
    std::vector<ClassOverviewRow> rows;
    for (const StudentEntry &entry : studentsOfClass(view, className)) {
        const QString folder = m_state.folders.dataFolder + QStringLiteral("DOLGOZAT/")
            + ClassFolderName(className) + QLatin1Char('/')
            + StudentFolderName(entry.name, m_state.preferences.longFileNames) + QLatin1Char('/');
        const QString daily = dailyWorkPath(folder, day, entry.monogram);
        ClassStudent student;
        student.name = toCp1250(entry.name);
        student.dailyFileName = toCp1250(QFileInfo(daily).fileName());
        student.daily = studentFile(daily, FileKind::DailyWork, dailyWorkLines);
        // The callback keeps its own copy of the folder, as it is stored in the student record. It
        // reads through studentFile() and not readSeries(), so one file in use does not stop the
        // whole class with a wait.
        student.readSeries = [folder](const std::string &name) {
            return studentFile(folder + fromCp1250(std::string_view(name)) + QStringLiteral(".FSR"),
                               FileKind::SeriesResults,
                               seriesFileLines);
        };
        rows.push_back(overviewRow(student));
    }
    m_form.newDocument();
    std::vector<SummaryLine> lines;
    for (std::string &line : overviewLines(rows)) {
        lines.push_back({std::move(line)});
    }
    RichEditor &editor = m_form.editor();
    appendSummaryLines(editor, lines, m_state.preferences.editorFontName);
    // The columns line up at every window size: each starts past the widest cell before it.
    alignTableColumns(editor);
    // The caret goes to the top, unlike in the other summaries, which end with their result: a
    // class table is read from its first row.
    editor.setCaret(0);
    finish(Shown::ClassWork);
    // Set after finish(), which would put the program's title back.
    m_form.setWindowTitle(className + QStringLiteral(" - ")
                          + day.toString(QStringLiteral("yyyy.MM.dd.")));
    // The table is made from the rows and not from the text on screen, so tab stops and fonts have
    // no effect on what is saved or printed.
    keepTable(classOverviewTable(rows,
                                 QString(className + QLatin1Char(' ')
                                         + day.toString(QStringLiteral("yyyy.MM.dd.")))
                                     .toStdString()),
              QStringLiteral(u"Osztály napi munkája – ") + className + QStringLiteral(u" – ")
                  + day.toString(QStringLiteral("yyyy.MM.dd.")),
              QStringLiteral(u"Osztaly_") + ClassFolderName(className) + QLatin1Char('_')
                  + day.toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace kx
