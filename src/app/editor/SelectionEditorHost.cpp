// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/SelectionEditorHost.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "app/common/ProgramState.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/shell/TMainForm.h"
#include "platform/Cp1250Codec.h"
#include "platform/RichDocument.h"
#include "platform/SafeFile.h"

namespace kx {

// Carries out the steps of a document load on the main form: its visible editor, status panels,
// caption and shown state. The class holds no document itself; all it remembers is the shown state
// from before a conversion, so that a failed one can be undone on screen. Loading reads the file's
// bytes, passes them to the editor as plain text or RTF and then reports what the reading noticed.
// The free functions convert an editor's content to code page 1250 and put another editor's
// content on view.
SelectionEditorHost::SelectionEditorHost(TMainForm &form, ProgramState &state)
    : m_form(form)
    , m_state(state)
{
}

void SelectionEditorHost::clearDocument()
{
    m_form.editor().clear();
}

QString SelectionEditorHost::panel(int number) const
{
    return m_form.panelText(number);
}

void SelectionEditorHost::setPanel(int number, const QString &text)
{
    m_form.setPanelText(number, text);
}

void SelectionEditorHost::loadStep(LoadStep step)
{
    // Converting has to come before ConversionFailed: the first saves what was shown, the second
    // puts it back. Without a saved state the failure would restore Nothing, the initial value.
    switch (step) {
    case LoadStep::Converting:
        m_beforeConversion = m_form.shown();
        m_form.setShown(Shown::Converting);
        break;
    case LoadStep::ConversionFailed:
        m_form.setShown(m_beforeConversion);
        break;
    case LoadStep::Cleared:
        m_form.setShown(Shown::Nothing);
        break;
    case LoadStep::WordDocument:
        m_form.setShown(Shown::WordDocument);
        break;
    }
}

bool SelectionEditorHost::loadFile(const QString &path, DocumentKind kind)
{
    const FileRead read = readDataFile(path, FileKind::Document);
    if (!read.ok()) {
        return false;
    }
    const QByteArray &bytes = read.bytes;
    ReadNotes notes;
    // The caller decides the kind; the bytes are not examined here. Only RTF can be refused, while
    // plain text counts as loaded whatever it holds.
    if (kind == DocumentKind::PlainText) {
        m_form.editor().loadPlainText(bytes, &notes);
    } else if (!m_form.editor().loadRtf(bytes, nullptr, &notes)) {
        return false;
    }
    // Without dialogs the notes are dropped and the load still succeeds.
    if (m_state.dialogs != nullptr) {
        warnAboutRead(notes, *m_state.dialogs);
    }
    return true;
}

std::string SelectionEditorHost::documentText() const
{
    return editorText(m_form.editor());
}

std::vector<LaidOutLine> SelectionEditorHost::displayLines() const
{
    const RichEditor &editor = m_form.editor();
    const QStringList lines = editor.displayLines();
    const std::vector<bool> wrapped = editor.wrappedLines();
    std::vector<LaidOutLine> laidOut;
    laidOut.reserve(static_cast<std::size_t>(lines.size()));
    int start = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // wrapped[k] tells that line k continues line k - 1, so the answer for this line stands
        // one place further on. The last line has no successor and is never continued.
        const auto index = static_cast<std::size_t>(i);
        // A line that the next one continues is part of the same paragraph.
        const bool continued = index + 1 < wrapped.size() && wrapped[index + 1];
        laidOut.push_back(LaidOutLine {toCp1250(lines[i]), continued, start});
        // A paragraph end counts as two characters, CR LF. If "abc" starts at 0 and ends its
        // paragraph, the next line starts at 5; if it is only wrapped, at 3.
        start += static_cast<int>(lines[i].size()) + (continued ? 0 : 2);
    }
    return laidOut;
}

void SelectionEditorHost::setCaptionPath(const QString &path)
{
    m_form.setFileName(path);
}

void SelectionEditorHost::caretToEnd()
{
    m_form.editor().setCaret(m_form.editor().textLength());
}

void SelectionEditorHost::resetLiveKeystrokeCount()
{
    if (m_form.resetTypingState) {
        m_form.resetTypingState();
    }
}

void SelectionEditorHost::clearViewingState()
{
    m_state.window.viewing = false;
}

void SelectionEditorHost::focusEditor()
{
    if (m_form.editor().isVisible()) {
        m_form.editor().setFocus();
    }
}

void SelectionEditorHost::setUnmodified()
{
    m_form.editor().setModified(false);
}

std::vector<std::string> editorLines(const RichEditor &editor)
{
    const QStringList lines = editor.displayLines();
    std::vector<std::string> converted;
    converted.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString &line : lines) {
        converted.push_back(toCp1250(line));
    }
    return converted;
}

std::string editorText(const RichEditor &editor)
{
    return toCp1250(editor.text());
}

void copyEditorContent(const RichEditor &source, RichEditor &target)
{
    target.clear();
    source.copyRangeTo(0, source.textLength(), target, true);
}

void clearStatusPanel4(TMainForm &form)
{
    if (form.panelText(4) != folderAccessError()) {
        form.setPanelText(4, QString());
    }
}

bool showViewCopy(
    TMainForm &form, ProgramState &state, const RichEditor &copy, const QString &path, Shown shown)
{
    // The question comes before anything is touched, so a cancel leaves the editor and its
    // document as they were.
    if (!form.askToSaveChanges()) {
        return false;
    }
    form.newDocument();
    RichEditor &editor = form.editor();
    editor.clear();
    // Italic, first-line indent and font are set to a known start while the editor is empty,
    // before the formatted copy arrives.
    editor.applyItalic(false);
    QTextBlockFormat block;
    block.setTextIndent(0);
    editor.textCursor().setBlockFormat(block);
    editor.resetToPlainBlack(QStringLiteral("Courier New"), 11);

    copyEditorContent(copy, editor);
    editor.setCaret(0);
    if (editor.isVisible()) {
        editor.setFocus();
    }
    form.setFileName(path);
    form.setShown(shown);
    clearStatusPanel4(form);
    editor.setReadOnly(true);
    state.window.viewing = true;
    // Comes after the copying and formatting, which change the document; otherwise merely viewing
    // a copy could later raise the save question.
    editor.setModified(false);
    return true;
}

} // namespace kx
