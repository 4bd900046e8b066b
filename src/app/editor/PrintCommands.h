// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "app/common/Shown.h"
#include "display/Margins.h"

class QTextDocument;

namespace kx {

class OfficeLauncher;
class Printing;
class TMainForm;
struct ProgramState;

// What a page is set up for.
enum class PageUse {
    Print,
    WriterExport
};

// The page margins of a document built from the editor's content: the page margins for
// ordinary texts, narrower sides for the reports and summaries.
PageMargins pageMarginsFor(PageUse use,
                           Shown shown,
                           const PageMargins &pageMargins,
                           const PageMargins &exportMargins);

// The file a print or an export works on, by what the editor shows: the work, the etalon,
// or (for an export only) the work loaded for correction; empty for the editor's content.
QString sourceFileFor(const ProgramState &state, Shown shown, bool forExport);

// The commands that take the editor's text out of the program: "&Nyomtatás" (Ctrl+P and the
// toolbar), "Szerkesztés &Wordben" and "Mentés másként, TXT...".
class PrintCommands : public QObject
{
    Q_OBJECT

public:
    PrintCommands(TMainForm &form, ProgramState &state);
    ~PrintCommands() override;

    void print();
    void editInWriter();
    void saveAsText();

    // The print system; none: the print module, loaded at the first print.
    Printing *printing = nullptr;
    // Where documents are opened for editing; none: LibreOffice from PATH.
    OfficeLauncher *office = nullptr;
    // Opens a file with the desktop's program for its type.
    std::function<bool(const QString &path)> openWithDesktop;

private:
    // The document of a file source: RTF and text read here, other documents converted to
    // RTF first; null and `error` when it cannot be read.
    std::unique_ptr<QTextDocument> loadSource(const QString &path, QString *error);
    // The print's or export's document and its margins; null when there is nothing to print.
    std::unique_ptr<QTextDocument> sourceDocument(PageUse use, PageMargins &margins);
    // Asks for a file to write (with the overwrite question), proposing `proposedName` in the
    // work's folder; empty when cancelled.
    QString askTargetFile(const QString &caption,
                          const QString &filter,
                          const QString &suffix,
                          const QString &proposedName = {});
    // Who a stored work's report on screen belongs to: the name line of the work's header
    // ("Kiss Anna, 10. b"), else the work's file name; empty for anything else.
    QString reportOwner() const;
    void showProgress(const QString &text);
    OfficeLauncher &officeLauncher();

    TMainForm &m_form;
    ProgramState &m_state;
    std::unique_ptr<OfficeLauncher> m_ownOffice;
};

} // namespace kx
