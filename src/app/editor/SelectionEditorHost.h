// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/common/Shown.h"
#include "assignments/DocumentLoading.h"

namespace kx {

class RichEditor;
class TMainForm;
struct ProgramState;

// Document loading into the main window's visible editor, for the etalon and work choices.
class SelectionEditorHost : public DocumentHost
{
public:
    SelectionEditorHost(TMainForm &form, ProgramState &state);

    void clearDocument() override;
    QString panel(int number) const override;
    void setPanel(int number, const QString &text) override;
    void loadStep(LoadStep step) override;
    bool loadFile(const QString &path, DocumentKind kind) override;
    std::string documentText() const override;
    std::vector<LaidOutLine> displayLines() const override;
    void setCaptionPath(const QString &path) override;
    void caretToEnd() override;
    void resetLiveKeystrokeCount() override;
    void clearViewingState() override;
    void focusEditor() override;
    void setUnmodified() override;

private:
    TMainForm &m_form;
    ProgramState &m_state;
    Shown m_beforeConversion = Shown::Nothing;
};

// The editor's display lines and text in code page 1250 (CR LF between paragraphs).
std::vector<std::string> editorLines(const RichEditor &editor);
std::string editorText(const RichEditor &editor);

// Replaces the content of `target` by a formatted copy of `source`.
void copyEditorContent(const RichEditor &source, RichEditor &target);

// Clears status panel 4 unless it shows the folder access error.
void clearStatusPanel4(TMainForm &form);

// Shows a hidden view copy (the etalon's or the work's) read-only in the editor: asks to save
// the editor's changes first and starts a new document. The file name goes into the caption
// and status panel 3 says `shown`. False when the user cancelled the save question.
bool showViewCopy(
    TMainForm &form, ProgramState &state, const RichEditor &copy, const QString &path, Shown shown);

} // namespace kx
