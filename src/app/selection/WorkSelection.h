// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

namespace kx {

class DocumentConverter;
struct ConvertedDocument;
struct DisplayLine;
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
    // Line table, Enter count, line-mode guess, paragraph marks and the view copy of a work
    // made in an editor, its lines laid out from its paragraphs.
    void layOutEditorWork();
    // The same for a word-processor work in typewriter layout, its lines at the width its
    // margins give (`baseIndent`, before the line-mode guess adjusts it).
    void prepareDirectLayout(int baseIndent);
    // The line table, Enter count, longest line (counted from line `longestFrom`, from 0)
    // and the lines the correction compares, laid out at `columns` characters.
    void storeWorkLines(std::vector<DisplayLine> lines,
                        int columns,
                        int lineBreaks,
                        std::size_t longestFrom = 0);
    // The marked work goes to the view copy; the work is ready for the correction.
    void showPreparedWork(int marks);
    // A word-processor work already in typewriter lines: its header-opened form, the page
    // header above the text.
    void directLayout(const ConvertedDocument &document);
    // Any other word-processor work: its lines rebuilt from the word processor's layout.
    void rebuiltLayout();

    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx
