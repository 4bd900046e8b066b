// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorkSelection.h"

#include <algorithm>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "app/CorrectionRunner.h"
#include "app/ProgramState.h"
#include "app/RichEditor.h"
#include "app/SelectionEditorHost.h"
#include "app/TMainForm.h"
#include "app/WorkBuffers.h"
#include "assignments/DocumentLoading.h"
#include "assignments/WorkDocument.h"
#include "core/WorkLines.h"
#include "platform/Dialogs.h"

namespace kx {
namespace {

constexpr qint64 kSmallestDocument = 40;
constexpr int kLineModeIndentOffset = 10;
constexpr int kLongerLinesIndentOffset = 20;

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
    for (const QString &name : {QStringLiteral("actWorkChoose"), QStringLiteral("popWork")}) {
        QAction *choose = m_form.action(name);
        choose->setEnabled(true);
        connect(choose, &QAction::triggered, this, &WorkSelection::DolgBetoltClick);
    }
    connect(m_form.action(QStringLiteral("actWorkView")),
            &QAction::triggered,
            this,
            &WorkSelection::DolgMegnezClick);
}

void WorkSelection::DolgBetoltClick()
{
    // Right after a correction that belongs in the results list, the list comes first.
    if (m_state.resultsHandOver) {
        if (resultsExport) {
            resultsExport();
            return;
        }
        m_state.resultsHandOver = false;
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

    const QString path =
        m_state.dialogs->openFileName(m_state.fileMode ? QStringLiteral(u"Fájl kijelölése")
                                                       : QStringLiteral(u"Dolgozat kijelölése"),
                                      QFileInfo(m_state.workPath).absolutePath(),
                                      QStringLiteral(u"Minden fájl (*)"));
    if (path.isEmpty()) {
        m_state.selectionCancelled = true;
        return;
    }
    m_state.selectionCancelled = false;
    FileWaitHooks hooks;
    hooks.beep = [this] {
        Beep(m_state);
    };
    if (!WaitForFile(path, *m_state.dialogs, hooks)) {
        return;
    }

    m_state.workPath = path;
    m_state.gradedWithCorrectionKeys = true;
    m_form.setFileName(path);
    m_state.buffers->tables().work.clear();
    m_state.buffers->storedWorkLines.clear();

    // The text tools (file mode) take any RTF through the program's own reader; only a work
    // is expected to carry the mark.
    const bool rtf = IsRtfFile(path);
    if (rtf && !m_state.fileMode && !HasWorkFileMark(path)) {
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

void WorkSelection::loadEditorWork(const QString &path, bool rtf)
{
    SelectionEditorHost host(m_form, m_state);
    LoadEnvironment environment;
    environment.dialogs = m_state.dialogs;
    environment.converter = converter;
    environment.tempFolder = m_state.tempFolder;
    DocumentKind kind = rtf ? DocumentKind::Rtf : DocumentKind::PlainText;
    const bool loaded = LoadDocument(host, path, kind, environment);
    m_form.setPanelText(3, QStringLiteral("RTF"));
    if (!loaded) {
        // An unreadable file leaves nothing to correct.
        Beep(m_state);
        m_state.storedWork = false;
        return;
    }
    m_state.workViewCopyPresent = true;
    prepareWork();
}

void WorkSelection::loadOtherDocument(const QString &path)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() < kSmallestDocument) {
            return;
        }
    }
    SelectionEditorHost host(m_form, m_state);
    LoadEnvironment environment;
    environment.dialogs = m_state.dialogs;
    environment.converter = converter;
    environment.tempFolder = m_state.tempFolder;
    DocumentKind kind = DocumentKind::OtherDocument;
    m_state.workViewCopyPresent = true;
    const bool converted = LoadDocument(host, path, kind, environment);
    m_form.action(QStringLiteral("actWorkView"))->setEnabled(true);
    if (!converted) {
        // Nothing came over: there is no work to correct, only an empty view copy.
        m_state.storedWork = false;
        m_state.enterCount = 0;
        m_state.lineModeGuess = false;
        m_state.longestWorkLine = 0;
        copyEditorContent(m_form.editor(), m_form.editorD());
        m_form.action(QStringLiteral("actCorrect"))->setEnabled(false);
        return;
    }
    // The converted document is taken with the lines the editor gives it.
    prepareWork();
}

int WorkSelection::takeDisplayLines(const std::string &text)
{
    RichEditor &editor = m_form.editor();
    const int lineBreaks = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    // The display lines as laid out now: the line table and, for its correction, the
    // stored work.
    m_state.buffers->storedWorkLines = displayLinesOf(editor);
    m_state.buffers->storedWorkColumns = wrapColumnsOf(editor);
    std::vector<std::string> lines;
    lines.reserve(m_state.buffers->storedWorkLines.size());
    for (const DisplayLine &line : m_state.buffers->storedWorkLines) {
        lines.push_back(line.text);
    }
    const WorkTableFill fill = fillWorkLineTable(m_state.buffers->tables().work, lines, lineBreaks);
    m_state.enterCount = fill.enterCount;
    m_state.longestWorkLine = fill.longestLine;
    return static_cast<int>(lines.size());
}

void WorkSelection::prepareWork()
{
    RichEditor &editor = m_form.editor();
    const std::string text = editorText(editor);
    const int displayLines = takeDisplayLines(text);
    m_form.action(QStringLiteral("actWorkView"))->setEnabled(true);

    m_state.lineModeGuess = guessLineMode(displayLines, m_state.enterCount);
    editor.selectAllText();
    editor.setRightIndent(m_state.currentIndent
                          - (m_state.lineModeGuess ? kLineModeIndentOffset : 0));
    // A work typed with an Enter at each line end, on lines wider than the copying width
    // (another editor, a wider screen), is laid out wide enough to keep every typed line
    // whole: split, a correct copy would be graded as two wrong lines.
    int widenedColumns = 0;
    if (m_state.lineModeGuess) {
        const int widest = widestTypedLine(text);
        if (widest > wrapColumnsOf(editor)) {
            widenedColumns = widest;
            editor.setWrapColumns(widenedColumns, textFont(editor));
            takeDisplayLines(text);
        }
    }
    const int linesBefore = editor.displayLineCount();
    const int marks = insertParagraphMarks(editor);
    // The marks must not push a line-mode work's line ends into a new line.
    if (editor.displayLineCount() > linesBefore && m_state.lineModeGuess) {
        if (widenedColumns > 0) {
            editor.setWrapColumns(widenedColumns + 1, textFont(editor));
        } else {
            editor.setRightIndent(m_state.currentIndent - kLongerLinesIndentOffset);
        }
    }
    copyEditorContent(editor, m_form.editorD());

    editor.setCaret(0);
    editor.setModified(false);
    m_form.setPanelText(3, panel3::kWork);
    if (m_form.panelText(4) != folderAccessError()) {
        m_form.setPanelText(4, QStringLiteral(u"Enterek száma: ") + QString::number(marks));
    }
    m_state.storedWork = true;
    if (m_state.etalonChosen) {
        m_form.action(QStringLiteral("actCorrect"))->setEnabled(true);
    }
}

void WorkSelection::DolgMegnezClick()
{
    if (!m_state.workViewCopyPresent) {
        Beep(m_state);
        return;
    }
    if (!showViewCopy(m_form, m_state, m_form.editorD(), m_state.workPath, panel3::kWork)) {
        return;
    }
    m_form.action(QStringLiteral("actWorkView"))->setEnabled(true);
    if (m_state.storedWork && m_state.etalonChosen && m_state.teacherMode) {
        m_form.action(QStringLiteral("actCorrect"))->setEnabled(true);
    }
}

} // namespace kx
