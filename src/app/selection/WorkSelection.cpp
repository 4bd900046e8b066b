// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection/WorkSelection.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "app/common/ProgramConverter.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/RichEditor.h"
#include "app/editor/SelectionEditorHost.h"
#include "app/shell/TMainForm.h"
#include "assignments/DocumentLoading.h"
#include "assignments/WorkDocument.h"
#include "assignments/WorkFileNames.h"
#include "core/Cp1250.h"
#include "core/EditorText.h"
#include "core/LaidOutWork.h"
#include "core/TextFile.h"
#include "core/WorkLines.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

constexpr qint64 kSmallestDocument = 40;
constexpr int kLineModeIndentOffset = 10;
constexpr int kLongerLinesIndentOffset = 20;
// The word processor's margins (points) and the page indent give the right indent, less this.
constexpr int kDocumentIndentOffset = 128;
constexpr int kTopEmptyLines = 4;
constexpr int kLaidOutSlack = 12;

// Removes empty lines from the top of the editor, at most four.
void removeTopEmptyLines(RichEditor &editor)
{
    for (int removed = 0; removed < kTopEmptyLines && editor.displayLineCount() > 1
         && editor.displayLine(0).isEmpty();
         ++removed) {
        editor.setSelection(0, 2);
        editor.replaceSelection(QString());
    }
}

std::vector<std::string> cp1250Lines(const QStringList &lines)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString &line : lines) {
        out.push_back(toCp1250(line));
    }
    return out;
}

// The lines of the plain-text form the converter wrote; empty when there is none.
std::vector<std::string> readTextLines(const QString &path)
{
    const FileRead read = readDataFile(path, FileKind::Document);
    if (!read.ok()) {
        return {};
    }
    const QByteArray &bytes = read.bytes;
    const std::string text =
        decodeTextFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
            .text;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

// A page header found after the laid-out work goes on top of the editor as the table now
// has it, set left in the typewriter face.
void putHeaderOnTop(RichEditor &editor, const LaidOutLines &table, std::size_t header)
{
    const QString top = fromCp1250(headerText(table, header));
    editor.setCaret(0);
    editor.replaceSelection(top);
    // Only the header's paragraphs: the text below keeps its own alignment.
    editor.setSelection(0, static_cast<int>(top.size()) - 2);
    editor.applyFontName(QStringLiteral("Courier New"));
    editor.applyAlignment(Qt::AlignLeft);
}

// Puts a visible "¶" at the end of every paragraph that a line break closes; returns how many.
int insertParagraphMarks(RichEditor &editor)
{
    QTextDocument *document = editor.document();
    int marks = 0;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->lastBlock().previous(); block.isValid();
         block = block.previous()) {
        cursor.setPosition(block.position() + block.length() - 1);
        cursor.insertText(QStringLiteral(u"¶"));
        ++marks;
    }
    cursor.endEditBlock();
    return marks;
}

// The face and size of the work's longest paragraph, which the line layout measures.
QFont textFont(const RichEditor &editor)
{
    QTextBlock widest;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        if (!widest.isValid() || block.length() > widest.length()) {
            widest = block;
        }
    }
    if (widest.isValid() && widest.begin() != widest.end()) {
        return widest.begin().fragment().charFormat().font();
    }
    return editor.document()->defaultFont();
}

} // namespace

WorkSelection::WorkSelection(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    for (const Act name : {Act::WorkChoose, Act::PopWork}) {
        QAction *choose = m_form.action(name);
        choose->setEnabled(true);
        connect(choose, &QAction::triggered, this, &WorkSelection::DolgBetoltClick);
    }
    connect(
        m_form.action(Act::WorkView), &QAction::triggered, this, &WorkSelection::DolgMegnezClick);
}

void WorkSelection::DolgBetoltClick()
{
    // Right after a correction that belongs in the results list, the list comes first.
    if (m_state.work.resultsHandOver) {
        if (resultsExport) {
            resultsExport();
            return;
        }
        m_state.work.resultsHandOver = false;
    }
    if (!m_state.buffers) {
        m_state.buffers = WorkBuffers::allocate();
        if (!m_state.buffers) {
            return;
        }
    }

    m_form.setWindowState(m_form.windowState() | Qt::WindowMaximized);
    if (!m_form.askToSaveChanges()) {
        return;
    }

    // LibreOffice starts while the teacher looks for the file.
    if (DocumentConverter *active = activeConverter();
        active != nullptr && !m_state.work.fileMode) {
        active->prepare();
    }
    const QString path = m_state.dialogs->openFileName(
        m_state.work.fileMode ? QStringLiteral(u"Fájl kijelölése")
                              : QStringLiteral(u"Dolgozat kijelölése"),
        QFileInfo(m_state.files.workPath).absolutePath(),
        QStringLiteral(u"Minden fájl (*)"));
    if (path.isEmpty()) {
        m_state.work.selectionCancelled = true;
        return;
    }
    m_state.work.selectionCancelled = false;
    FileWaitHooks hooks;
    hooks.beep = [this] {
        Beep(m_state);
    };
    if (!WaitForFile(path, *m_state.dialogs, hooks)) {
        return;
    }

    m_state.files.workPath = path;
    m_state.work.gradedWithCorrectionKeys = true;
    m_form.setFileName(path);
    m_state.buffers->tables().work.clear();
    m_state.buffers->storedWorkLines.clear();

    // The text tools (file mode) take any RTF through the program's own reader; only a work
    // is expected to carry the mark.
    const bool rtf = IsRtfFile(path);
    if (rtf && !m_state.work.fileMode && !HasWorkFileMark(path)) {
        Beep(m_state);
        m_state.dialogs->message(
            MessageKind::Information,
            MessageButtons::Ok,
            QStringLiteral(u"         RTF formátum,\r\nde nem Kopirexban készült!"));
    }
    const QString suffix = QFileInfo(path).suffix();
    if (rtf || suffix == QStringLiteral("TXT") || suffix == QStringLiteral("txt")) {
        loadEditorWork(path, rtf);
    } else {
        loadOtherDocument(path);
    }
}

DocumentConverter *WorkSelection::activeConverter()
{
    return converter != nullptr ? converter : programConverter(m_state);
}

void WorkSelection::loadEditorWork(const QString &path, bool rtf)
{
    SelectionEditorHost host(m_form, m_state);
    LoadEnvironment environment;
    environment.dialogs = m_state.dialogs;
    environment.converter = activeConverter();
    environment.tempFolder = m_state.folders.tempFolder;
    DocumentKind kind = rtf ? DocumentKind::Rtf : DocumentKind::PlainText;
    const bool loaded = LoadDocument(host, path, kind, environment);
    m_form.setShown(Shown::Rtf);
    if (!loaded) {
        // An unreadable file leaves nothing to correct.
        Beep(m_state);
        m_state.work.storedWork = false;
        return;
    }
    m_state.work.workViewCopyPresent = true;
    layOutEditorWork();
}

void WorkSelection::loadOtherDocument(const QString &path)
{
    if (readDataFileStart(path, kSmallestDocument).bytes.size() < kSmallestDocument) {
        return;
    }
    SelectionEditorHost host(m_form, m_state);
    LoadEnvironment environment;
    environment.dialogs = m_state.dialogs;
    environment.converter = activeConverter();
    environment.tempFolder = m_state.folders.tempFolder;
    environment.purpose = ConversionPurpose::Work;
    DocumentKind kind = DocumentKind::OtherDocument;
    if (!LoadDocument(host, path, kind, environment)) {
        // Nothing came over: the editor and the view copy keep what they held, and there is
        // no work to correct.
        m_state.work.storedWork = false;
        m_state.work.enterCount = 0;
        m_state.work.lineModeGuess = false;
        m_state.work.longestWorkLine = 0;
        m_form.action(Act::Correct)->setEnabled(false);
        return;
    }
    m_state.work.workViewCopyPresent = true;
    m_form.action(Act::WorkView)->setEnabled(true);
    removeTopEmptyLines(m_form.editor());
    const ConvertedDocument document = environment.converter->lastDocument();
    m_form.headerMemo() = document.headerLines;
    if (document.notWord97 && document.typewriterLayout) {
        directLayout(document);
    } else {
        rebuiltLayout();
    }
}

void WorkSelection::directLayout(const ConvertedDocument &document)
{
    RichEditor &editor = m_form.editor();
    const QString opened = headerOpenedPath(convertedRtfPath(m_state.folders.tempFolder));
    if (const FileRead read = readDataFile(opened, FileKind::Document); read.ok()) {
        editor.clear();
        editor.loadRtf(read.bytes);
    }
    // The page header stands above the text, followed by an empty line, unless the opened
    // header group already put it there.
    QStringList &header = m_form.headerMemo();
    if (!header.isEmpty() && editor.displayLine(0) != header.first()
        && !(header.size() == 1 && header.first().isEmpty())) {
        QString top;
        for (const QString &line : header) {
            top += line + QStringLiteral("\r\n");
        }
        if (!header.last().isEmpty()) {
            top += QStringLiteral("\r\n");
        }
        editor.setCaret(0);
        editor.replaceSelection(top);
        header.clear();
    }
    removeTopEmptyLines(editor);
    prepareDirectLayout(document.marginsPoints + m_state.page.pageIndent - kDocumentIndentOffset);
}

void WorkSelection::rebuiltLayout()
{
    RichEditor &editor = m_form.editor();
    std::string fragment = workEndFragment(cp1250Lines(editor.displayLines()));
    const int marks = insertParagraphMarks(editor);
    editor.setReadOnly(true);
    m_state.window.viewing = true;

    LaidOutLines table = readLaidOutLines(
        readTextLines(QDir(m_state.folders.tempFolder).filePath(QStringLiteral("tmp.txt"))),
        fragment);
    const bool ownLines = table.reflowImpossible || table.failed;
    if (ownLines) {
        // The editor's own lines stand in for the layout the word processor could not give.
        const std::vector<std::string> shown = cp1250Lines(editor.displayLines());
        table = readLaidOutLines(shown, {});
        table.reflowImpossible = true;
        fragment.clear();
        if (!shown.empty()) {
            const bool lastEmpty = shown.back().empty() && shown.size() > 1;
            fragment = shown[shown.size() - (lastEmpty ? 2 : 1)];
        }
    }
    const std::size_t header = moveHeaderToTop(table, trailingHeaderLines(table, fragment));
    if (header > 0) {
        putHeaderOnTop(editor, table, header);
    }
    if (!ownLines) {
        const std::vector<LayoutBreak> breaks = layoutBreaks(editorText(editor), table);
        for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
            editor.setSelection(static_cast<int>(at->position), 0);
            editor.replaceSelection(at->hyphen ? QStringLiteral("-\r\n") : QStringLiteral("\r\n"));
        }
        // Every laid-out line now ends in a break of its own; the editor only has to be wide
        // enough not to wrap one again. The slack covers its mark and a proportional face
        // whose letters run wider than the average one the columns are measured in.
        std::size_t widest = 0;
        for (const std::string &line : table.lines) {
            widest = std::max(widest, line.size());
        }
        editor.setWrapColumns(static_cast<int>(widest) + kLaidOutSlack, textFont(editor));
    } else if (table.failed) {
        // Not even its own lines could be read: each display line keeps its end.
        const std::vector<LineEnd> ends = unreadWorkLineEnds(cp1250Lines(editor.displayLines()));
        for (auto at = ends.rbegin(); at != ends.rend(); ++at) {
            editor.setCaret(editor.lineStart(static_cast<int>(at->line))
                            + static_cast<int>(at->column));
            editor.replaceSelection(QStringLiteral("\r\n"));
        }
    }
    if (header > 0 && editor.displayLineCount() > 1) {
        const QString first = editor.displayLine(0);
        if (first.isEmpty() || first == QStringLiteral(" ")) {
            editor.setSelection(0, static_cast<int>(first.size()) + 2);
            editor.replaceSelection(QString());
        }
    }
    copyEditorContent(editor, m_form.editorD());

    // The line table and the stored work from the rebuilt lines, without their marks.
    std::vector<DisplayLine> shown = displayLinesOf(editor);
    std::vector<std::string> marked;
    for (DisplayLine &line : shown) {
        marked.push_back(line.text);
        line.endsParagraph = !line.text.empty() && line.text.back() == cp1250::kPilcrow;
        if (line.endsParagraph) {
            line.text.pop_back();
        }
    }
    m_state.work.lineModeGuess = guessRebuiltLineMode(marked);
    if (m_state.work.lineModeGuess) {
        // Typed line by line: each typed line is one line again, as in the work itself.
        const std::vector<WrappedTypedLine> runs = wrappedTypedLines(marked);
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            const auto first = shown.begin() + static_cast<std::ptrdiff_t>(run->first);
            const auto end = first + static_cast<std::ptrdiff_t>(run->count);
            for (auto next = first + 1; next != end; ++next) {
                first->text += next->text;
            }
            first->endsParagraph = (end - 1)->endsParagraph;
            shown.erase(first + 1, end);
        }
    }
    // A header moved to the top does not count for the longest line.
    storeWorkLines(std::move(shown),
                   wrapColumnsOf(editor, textFont(editor)),
                   marks,
                   header > 0 ? header + 1 : 0);

    editor.setCaret(0);
    editor.setModified(false);
    m_form.setShown(Shown::Work);
    if (m_form.panelText(4) != folderAccessError()) {
        m_form.setPanelText(4, QString());
    }
    m_state.work.storedWork = m_state.buffers->tables().work.count() >= 1;
    m_form.action(Act::WorkView)->setEnabled(true);
    if (m_state.work.storedWork && m_state.window.etalonChosen) {
        m_form.action(Act::Correct)->setEnabled(true);
    }
}

void WorkSelection::storeWorkLines(std::vector<DisplayLine> lines,
                                   int columns,
                                   int lineBreaks,
                                   std::size_t longestFrom)
{
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const DisplayLine &line : lines) {
        texts.push_back(line.text);
    }
    const WorkTableFill fill =
        fillWorkLineTable(m_state.buffers->tables().work, texts, lineBreaks, longestFrom);
    m_state.work.enterCount = fill.enterCount;
    m_state.work.longestWorkLine = fill.longestLine;
    m_state.buffers->storedWorkLines = std::move(lines);
    m_state.buffers->storedWorkColumns = columns;
}

void WorkSelection::layOutEditorWork()
{
    RichEditor &editor = m_form.editor();
    const std::string text = editorText(editor);
    // The lines come from the work's paragraphs alone: whatever the editor showed before,
    // at whatever width and font, the same file gives the same lines.
    // A text for the text tools is measured by the lines the file holds.
    const ParagraphLayout paragraphLayout = [](std::string_view paragraph, int columns) {
        return layoutParagraphCp1250(paragraph, columns);
    };
    StoredWorkLayout layout = m_state.work.fileMode
        ? layOutTypedLines(splitParagraphs(text), paragraphLayout)
        : layOutStoredWork(splitParagraphs(text), paragraphLayout);
    std::vector<DisplayLine> lines;
    lines.reserve(layout.lines.size());
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        lines.push_back({std::move(layout.lines[i]), layout.endsParagraph[i]});
    }
    storeWorkLines(std::move(lines),
                   layout.columns,
                   static_cast<int>(std::count(text.begin(), text.end(), '\r')));
    m_state.work.lineModeGuess = layout.lineModeGuess;
    m_form.action(Act::WorkView)->setEnabled(true);

    // The editor shows the lines the work is graded on.
    const QFont font = textFont(editor);
    const int columns = layout.columns > 0 ? layout.columns : std::max(1, widestTypedLine(text));
    editor.selectAllText();
    editor.setWrapColumns(columns, font);
    const int linesBefore = editor.displayLineCount();
    const int marks = insertParagraphMarks(editor);
    // The marks must not push a line-mode work's line ends into a new line.
    if (editor.displayLineCount() > linesBefore && m_state.work.lineModeGuess) {
        editor.setWrapColumns(columns + 1, font);
    }
    showPreparedWork(marks);
}

void WorkSelection::prepareDirectLayout(int baseIndent)
{
    RichEditor &editor = m_form.editor();
    const std::string text = editorText(editor);
    const int lineBreaks = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    // The display lines at the width the word processor's margins give: the line table and,
    // for its correction, the stored work. In typewriter layout the header above the first
    // empty line is no typed line.
    const auto takeDisplayLines = [&] {
        std::vector<DisplayLine> lines = displayLinesOf(editor);
        std::vector<std::string> texts;
        for (const DisplayLine &line : lines) {
            texts.push_back(line.text);
        }
        const auto count = static_cast<int>(lines.size());
        storeWorkLines(std::move(lines),
                       wrapColumnsOf(editor, textFont(editor)),
                       lineBreaks,
                       typewriterBodyStart(texts));
        return count;
    };
    editor.selectAllText();
    editor.setRightIndent(baseIndent);
    const int displayLines = takeDisplayLines();
    m_form.action(Act::WorkView)->setEnabled(true);

    m_state.work.lineModeGuess = guessDirectLineMode(displayLines, m_state.work.enterCount);
    editor.selectAllText();
    editor.setRightIndent(baseIndent - (m_state.work.lineModeGuess ? kLineModeIndentOffset : 0));
    // A work typed with an Enter at each line end, on lines wider than the page, is laid out
    // wide enough to keep every typed line whole: split, a correct copy would be graded as
    // two wrong lines.
    int widenedColumns = 0;
    if (m_state.work.lineModeGuess) {
        const int widest = widestTypedLine(text);
        if (widest > wrapColumnsOf(editor, textFont(editor))) {
            widenedColumns = widest;
            editor.setWrapColumns(widenedColumns, textFont(editor));
            takeDisplayLines();
        }
    }
    const int linesBefore = editor.displayLineCount();
    const int marks = insertParagraphMarks(editor);
    // The marks must not push a line-mode work's line ends into a new line.
    if (editor.displayLineCount() > linesBefore && m_state.work.lineModeGuess) {
        if (widenedColumns > 0) {
            editor.setWrapColumns(widenedColumns + 1, textFont(editor));
        } else {
            editor.setRightIndent(baseIndent - kLongerLinesIndentOffset);
        }
    }
    showPreparedWork(marks);
}

void WorkSelection::showPreparedWork(int marks)
{
    RichEditor &editor = m_form.editor();
    copyEditorContent(editor, m_form.editorD());
    editor.setCaret(0);
    editor.setModified(false);
    m_form.setShown(Shown::Work);
    if (m_form.panelText(4) != folderAccessError()) {
        m_form.setPanelText(4, QStringLiteral(u"Enterek száma: ") + QString::number(marks));
    }
    m_state.work.storedWork = true;
    if (m_state.window.etalonChosen) {
        m_form.action(Act::Correct)->setEnabled(true);
    }
}

void WorkSelection::DolgMegnezClick()
{
    if (!m_state.work.workViewCopyPresent) {
        Beep(m_state);
        return;
    }
    if (!showViewCopy(m_form, m_state, m_form.editorD(), m_state.files.workPath, Shown::Work)) {
        return;
    }
    m_form.action(Act::WorkView)->setEnabled(true);
    if (m_state.work.storedWork && m_state.window.etalonChosen && m_state.session.teacherMode) {
        m_form.action(Act::Correct)->setEnabled(true);
    }
}

} // namespace kx
