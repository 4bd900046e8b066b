// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>

#include "assignments/WorkDocument.h"
#include "core/KeystrokeReport.h"
#include "platform/RichDocument.h"

namespace kx {

class Dialogs;
class RichDocument;

// Views of laid-out lines, for the counting functions.
std::vector<LineView> displayLineViews(const std::vector<LaidOutLine> &lines);

// What document loading needs of the main window: its editor and status panels
// (numbered 1 to 4 from the left; panel 3, which says what the editor holds, follows the
// steps of the loading).
class DocumentHost
{
public:
    enum class LoadStep {
        Converting, // the word processor converts the document
        ConversionFailed, // it could not: the editor keeps what it held
        Cleared, // the editor was emptied for the new document
        WordDocument, // a converted word-processor document was loaded
    };

    virtual ~DocumentHost() = default;

    virtual void clearDocument() = 0;
    virtual QString panel(int number) const = 0;
    virtual void setPanel(int number, const QString &text) = 0; // panels 2 and 4
    virtual void loadStep(LoadStep step) = 0;
    // Loads a plain-text or RTF file into the editor; false when it cannot be read.
    virtual bool loadFile(const QString &path, DocumentKind kind) = 0;
    // The editor's text, paragraphs separated by CR LF, and its display lines.
    virtual std::string documentText() const = 0;
    virtual std::vector<LaidOutLine> displayLines() const = 0;
    virtual void setCaptionPath(const QString &path) = 0;
    virtual void caretToEnd() = 0;
    virtual void resetLiveKeystrokeCount() = 0;
    virtual void clearViewingState() = 0;
    // Gives the editor the focus when it is visible.
    virtual void focusEditor() = 0;
    virtual void setUnmodified() = 0;
};

enum class ConversionPurpose {
    Etalon, // the plain-text form holds one line per paragraph
    Work, // the plain-text form follows the document's own line layout
};

// What a conversion learned of the document besides its RTF form.
struct ConvertedDocument
{
    QString version; // the word processor's version name
    bool notWord97 = true;
    int marginsPoints = 0; // left plus right page margin
    // The text ends in the typewriter face (Courier New, or its stand-in) at 12 points.
    bool typewriterLayout = false;
    QStringList headerLines; // the first page header, line by line
    bool plainTextWritten = false; // "tmp.txt" beside the RTF form
};

// Turns a document of another format into an RTF file (the word-processor stand-in).
class DocumentConverter
{
public:
    virtual ~DocumentConverter() = default;
    virtual bool convert(const QString &source, const QString &targetRtf) = 0;

    // As `convert`, and writes the plain-text form ("tmp.txt" beside the target) and the
    // header-opened RTF ("tmp2.rtf") for a work or an etalon.
    virtual bool
    convertFor(const QString &source, const QString &targetRtf, ConversionPurpose /*purpose*/)
    {
        return convert(source, targetRtf);
    }

    // What the last successful conversion learned.
    virtual ConvertedDocument lastDocument() const { return {}; }

    // Why the last conversion failed, for the user; empty when there is nothing to add.
    virtual QString lastError() const { return {}; }

    // A conversion may follow soon: start what takes long to start.
    virtual void prepare() { }
};

struct LoadEnvironment
{
    Dialogs *dialogs = nullptr;
    DocumentConverter *converter = nullptr; // none: conversions fail
    ConversionPurpose purpose = ConversionPurpose::Etalon;
    QString tempFolder; // ends with a separator
    std::function<void(int milliseconds)> wait; // empty: waitProcessingEvents
};

// Status panel 3 while the word processor converts a document.
// Why a word-processor document cannot be loaded where LibreOffice is missing.
QString wordProcessorMissing();
// The message of a failed conversion, with the reason when one is known.
QString conversionFailedMessage(const QString &reason);

// The folder access error that clearing status panel 4 leaves in place.
QString folderAccessError();

// Loads `path` into the host's editor as `kind` says, then resets `kind` to RTF. A document
// of another kind goes through the converter first; when that fails the editor keeps what it
// held and the message says why. Shows the
// body's keystroke count in panel 4 unless the document is an evaluated work or the
// scratch RTF. False when nothing could be loaded.
bool LoadDocument(DocumentHost &host,
                  const QString &path,
                  DocumentKind &kind,
                  const LoadEnvironment &environment);

// Reads a plain-text or RTF file into a document; false and `error` when it cannot.
bool loadFileInto(RichDocument &document,
                  const QString &path,
                  DocumentKind kind,
                  QString *error = nullptr);

// Why the file at `path` cannot be an etalon: a binary file, or one without text to copy
// (empty, or nothing after its body "*"); an empty text when it can be one. A word-processor
// document is judged after its conversion; a file that cannot be read is left to the
// availability check.
QString etalonFileProblem(const QString &path);

// The keystrokes of a loaded document without its header block, from its display lines
// and its text (CR LF between paragraphs); nothing for an evaluated work (a line holding
// "Leütésszám:" before the last line).
std::optional<int> bodyKeystrokes(const std::vector<LineView> &lines, std::string_view text);

// "Leütés: %3d " in code page 1250.
std::string keystrokePanelText(int count);

} // namespace kx
