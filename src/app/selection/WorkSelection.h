// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>

namespace kx {

class DocumentConverter;
struct ConvertedDocument;
class TMainForm;
struct ProgramState;

// The Dolgozat menu: loading a stored work for correction and viewing it again.
class WorkSelection : public QObject
{
    Q_OBJECT

public:
    WorkSelection(TMainForm &form, ProgramState &state);

    // "&Kijelöl" (Ctrl+K), the pop-up "Dolgozat", and the text tools' file choice (file mode).
    void DolgBetoltClick();
    // "&Megnéz".
    void DolgMegnezClick();

    // Asked to export the results list instead of choosing a work (results-list hand-over).
    std::function<void()> resultsExport;
    // Turns documents other than RTF and plain text into RTF; none: they cannot be loaded.
    DocumentConverter *converter = nullptr;
    // The converter set above, or else the program's own (none without LibreOffice).
    DocumentConverter *activeConverter();

private:
    // A work made in an editor (RTF or plain text).
    void loadEditorWork(const QString &path, bool rtf);
    // Any other document, through the converter.
    void loadOtherDocument(const QString &path);
    // Line table, Enter count, line-mode guess, paragraph marks and the view copy of the work
    // now in the editor; `baseIndent` is the right indent before the guess adjusts it, and
    // `direct` asks for the guess of a word-processor work in typewriter layout.
    void prepareWork(int baseIndent, bool direct = false);
    // A word-processor work already in typewriter lines: its header-opened form, the page
    // header above the text.
    void directLayout(const ConvertedDocument &document);
    // Any other word-processor work: its lines rebuilt from the word processor's layout.
    void rebuiltLayout();
    // Fills the work line table from the editor's display lines; returns how many there are.
    int takeDisplayLines(const std::string &text, bool direct);

    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx
