// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/DocumentCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "app/common/ProgramState.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/shell/TMainForm.h"
#include "platform/Dialogs.h"
#include "platform/RichDocument.h"
#include "platform/SafeFile.h"

namespace kx {

// Runs the document commands on the main form's one editor, with the shared ProgramState telling
// which file the text belongs to. Commands that replace the text first pass askToSaveChanges(),
// which may run save(), and that falls back on saveAs() when the current name is no file to write
// over. Writing goes through writeTo() and reading through loadNamed(); both tell the user about a
// failure and return false, so their callers just stop. save() and saveAs() clear the modified
// flag only after the write succeeded, so a failed save leaves the text counted as unsaved.
DocumentCommands::DocumentCommands(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    connect(form.action(Act::New), &QAction::triggered, this, [this] { newDocument(); });
    connect(form.action(Act::Open), &QAction::triggered, this, [this] { openDocument(); });
    connect(form.action(Act::Save), &QAction::triggered, this, [this] { save(); });
    connect(form.action(Act::SaveAs), &QAction::triggered, this, [this] { saveAs(); });
}

// Changes count only on an editable page outside viewing and teacher mode, and not when the text
// is the scratch file; otherwise the command goes on without a question. Every true result also
// resets the file name to the etalon or to unnamed, so a caller that loads a file has to set its
// name afterwards.
bool DocumentCommands::askToSaveChanges()
{
    RichEditor &editor = m_form.editor();
    const bool counts = editor.isModified() && !m_state.window.viewing && !editor.isReadOnly()
        && !m_state.session.teacherMode
        && m_state.files.currentFileName != m_state.files.scratchRtf;
    if (counts) {
        const QString &current = m_state.files.currentFileName;
        // The program title and the etalon path do not name the user's own text, so the question
        // calls it unnamed; save() likewise does not write to them directly.
        const QString name =
            current == m_state.session.programTitle || current == m_state.files.etalonPath
            ? names::kUnnamed
            : QDir::toNativeSeparators(current);
        const Answer answer =
            m_state.dialogs->message(MessageKind::Confirmation,
                                     MessageButtons::YesNoCancel,
                                     QStringLiteral("\r\n\"") + name
                                         + QStringLiteral(u"\" dokumentum megváltozott, menti?"));
        if (answer == Answer::Cancel) {
            return false;
        }
        if (answer == Answer::Yes) {
            // A save that was cancelled or failed keeps the text and abandons the command, so
            // that nothing typed is thrown away.
            if (!save()) {
                return false;
            }
        } else {
            // openDocument() asks and then calls newDocument(), which asks again; with the flag
            // cleared the second call stays silent.
            editor.setModified(false);
        }
    }
    m_form.setFileName(m_state.window.etalonChosen ? m_state.files.etalonPath : names::kUnnamed);
    return true;
}

void DocumentCommands::newDocument()
{
    RichEditor &editor = m_form.editor();
    if (!askToSaveChanges()) {
        return;
    }
    if (m_form.resetTypingState) {
        m_form.resetTypingState();
    }
    m_form.stopwatch().resetToIdle();
    m_form.textWindow().resetLinePointer();
    m_form.setShown(Shown::Nothing);
    m_form.setPanelText(4, {});
    if (!m_state.window.etalonChosen) {
        m_form.setFileName(names::kUnnamed);
    }
    m_form.action(Act::Correct)->setEnabled(false);

    editor.clear();
    editor.setLineWrapMode(QTextEdit::WidgetWidth);
    QTextBlockFormat block;
    block.setTextIndent(0);
    block.setAlignment(Qt::AlignLeft);
    editor.textCursor().setBlockFormat(block);
    // Outside copying mode the current page indent applies. In copying mode the copying indent
    // narrows the lines, except when copying with enters, which uses no right indent.
    editor.setRightIndent(!m_state.typing.copyingMode         ? m_state.page.currentIndent
                              : m_state.typing.copyWithEnters ? 0
                                                              : m_state.page.copyingIndent);
    const int size = m_state.typing.copyingMode ? m_state.preferences.editorFontHeight : 12;
    editor.resetToPlainBlack(QStringLiteral("Courier New"), size);
    m_form.showFontSize(size);
    // askToSaveChanges() tests both of these: a page left in viewing or read-only state would not
    // be offered for saving.
    m_state.window.viewing = false;
    editor.setReadOnly(false);
    editor.setModified(false);
    m_form.refreshModifiedState();
}

// The page is emptied before the file dialog opens, so a cancelled choice, a file that does not
// become available or a refused one leaves a new, empty document.
void DocumentCommands::openDocument()
{
    RichEditor &editor = m_form.editor();
    if (!askToSaveChanges()) {
        return;
    }
    newDocument();
    const QString folder = QFileInfo(m_state.files.workPath).absolutePath();
    const QString path = m_state.dialogs->openFileName(
        QStringLiteral("Megnyitás"),
        folder,
        QStringLiteral(u"Rich Text formátum (*.rtf *.RTF);;Minden fájl (*)"));
    FileWaitHooks hooks;
    hooks.beep = [this] {
        Beep(m_state);
    };
    if (path.isEmpty() || !WaitForFile(path, *m_state.dialogs, hooks)) {
        return;
    }
    if (!HasWorkFileMark(path)) {
        refuseForeignFile(m_state);
        return;
    }
    if (!loadNamed(path)) {
        return;
    }
    // The whole text turns black whatever colours the file had. The modified flag is cleared after
    // that, because recolouring counts as a change.
    editor.selectAllText();
    editor.applyColour(Qt::black);
    editor.setCaret(editor.textLength());
    editor.setModified(false);
    m_state.typing.acceptedText = editor.text();
    m_state.typing.acceptedTextValid = true;
}

bool DocumentCommands::writeTo(const QString &path)
{
    RichEditor &editor = m_form.editor();
    QString error;
    if (!saveWorkFile(editor, path, &error)) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA mentés nem sikerült:\r\n\r\n")
                                     + QDir::toNativeSeparators(path) + QStringLiteral("\r\n")
                                     + error);
        return false;
    }
    return true;
}

bool DocumentCommands::save()
{
    RichEditor &editor = m_form.editor();
    if (m_form.shown() == Shown::Report) {
        Beep(m_state);
        Beep(m_state);
        QString name = m_correctionSaveName;
        // A name without an RTF ending loses its last four characters, meant for a dot and three
        // letters: "lap.txt" is proposed as "lap", and saveAs() adds .rtf if the chosen name has
        // no ending.
        if (!name.endsWith(QStringLiteral(".RTF")) && !name.endsWith(QStringLiteral(".rtf"))) {
            name.chop(4);
        }
        m_form.setFileName(name);
        return saveAs(name);
    }
    m_form.silentAcceptedTextCheck();
    const QString &current = m_state.files.currentFileName;
    // A plain save must not write over the scratch file, the etalon or the stored work, and the
    // program title is no target either, so each of these goes to saveAs() instead.
    const bool named = current != names::kUnnamed && current != m_state.files.scratchRtf
        && current != m_state.session.programTitle && current != m_state.files.etalonPath
        && current != m_state.files.workPath;
    if (!named) {
        return saveAs();
    }
    if (!writeTo(current)) {
        return false;
    }
    editor.setCaret(editor.textLength());
    editor.setModified(false);
    return true;
}

bool DocumentCommands::saveAs(const QString &proposed)
{
    RichEditor &editor = m_form.editor();
    const QString folder =
        proposed.isEmpty() ? QFileInfo(m_state.files.workPath).absolutePath() : proposed;
    QString path =
        m_state.dialogs->saveFileName(QStringLiteral(u"Mentés másként"),
                                      folder,
                                      QStringLiteral(u"Rich Text formátum (*.RTF *.rtf)"));
    if (path.isEmpty()) {
        return false;
    }
    // The ending is added before the check for an existing file, so that the question is about the
    // file really written: "lap" is looked up as "lap.rtf".
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".rtf");
    }
    if (QFileInfo::exists(path)) {
        const Answer answer = m_state.dialogs->message(
            MessageKind::Confirmation,
            MessageButtons::YesNoCancel,
            QStringLiteral("\"") + QDir::toNativeSeparators(path)
                + QStringLiteral(u"\"\r\n\r\n nevű állomány már létezik. Felülírható?"));
        // No and Cancel both count as not saved, which also stops a command waiting in
        // askToSaveChanges().
        if (answer != Answer::Yes) {
            return false;
        }
    }
    m_form.silentAcceptedTextCheck();
    if (!writeTo(path)) {
        return false;
    }
    m_form.setFileName(path);
    // A stored work takes its scratch copy along: saving as "lap.rtf" puts tmp.rtf beside it as
    // "_lap.rtf".
    if (m_state.work.storedWork) {
        const QString target = QFileInfo(path).absolutePath() + QLatin1Char('/');
        const QString scratch = m_state.folders.tempFolder + QStringLiteral("tmp.rtf");
        // Existing copies are replaced whole, never removed before the new one is written.
        if (QFile::exists(scratch)) {
            copyFileAtomically(scratch, target + QLatin1Char('_') + QFileInfo(path).fileName());
        }
        if (!m_loadedWorkPath.isEmpty() && QFile::exists(m_loadedWorkPath)
            && QFileInfo(m_loadedWorkPath).absolutePath() != QFileInfo(path).absolutePath()) {
            copyFileAtomically(m_loadedWorkPath, target + QFileInfo(m_loadedWorkPath).fileName());
        }
    }
    editor.setCaret(editor.textLength());
    editor.setModified(false);
    return true;
}

// Only the first path is loaded. An empty list is turned away before the question, so a drop
// without files asks nothing.
void DocumentCommands::openDroppedFiles(const QStringList &paths)
{
    RichEditor &editor = m_form.editor();
    if (paths.isEmpty() || !askToSaveChanges()) {
        return;
    }
    if (loadNamed(paths.constFirst())) {
        editor.setModified(false);
    }
}

// On failure the window keeps its name. A document left unnamed makes the next save() ask for a
// target through saveAs().
bool DocumentCommands::loadNamed(const QString &path)
{
    QString error;
    ReadNotes notes;
    bool converted = false;
    if (!loadAnyDocument(m_state, path, m_form.editor(), &error, &notes, &converted)) {
        m_state.dialogs->message(MessageKind::Error, MessageButtons::Ok, error);
        return false;
    }
    warnAboutRead(notes, *m_state.dialogs);
    // A damaged document is never saved over what is left of it, nor a word-processor
    // document over with RTF.
    m_form.setFileName(notes.cutOff || converted ? names::kUnnamed : path);
    return true;
}

} // namespace kx
