// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/DocumentLoading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "assignments/WorkFileNames.h"
#include "core/Cp1250.h"
#include "core/EtalonPreparation.h"
#include "core/Keystrokes.h"
#include "core/Text.h"
#include "core/TextFile.h"
#include "core/TextLines.h"
#include "platform/Dialogs.h"
#include "platform/OfficeSession.h"
#include "platform/RichDocument.h"
#include "platform/rtf/RtfReader.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

// Brings a document into the editor and judges texts on the way. LoadDocument drives the sequence
// through its host: convert if needed, clear, load, then set the caption, caret and keystroke
// panel. The figure for that panel comes from bodyKeystrokes, which skips the header and counts
// the rest. etalonFileProblem stands apart from loading and checks beforehand whether a file can
// serve as an etalon, and loadFileInto does the plain reading into a RichDocument. Texts handled
// as std::string are in Windows-1250, so they are converted before they reach a panel.
constexpr int kHeaderSearchLines = 12;
constexpr int kMaxHeaderBreaks = 20;

// Compares spelling only: relative parts, "." and ".." are resolved, so /tmp/a/../b.rtf equals
// /tmp/b.rtf, but links are not followed and the files need not exist.
bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
        == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

// Gives one view for each line in the same order, which bodyKeystrokes needs because it takes the
// position as the display line number.
std::vector<LineView> displayLineViews(const std::vector<LaidOutLine> &lines)
{
    std::vector<LineView> views;
    views.reserve(lines.size());
    for (const LaidOutLine &line : lines) {
        views.push_back(LineView {line.text, line.wrapped});
    }
    return views;
}

QString wordProcessorMissing()
{
    return QStringLiteral(u"A dokumentum megnyitásához LibreOffice szükséges,\r\n"
                          u"de nincs telepítve.");
}

QString conversionFailedMessage(const QString &reason)
{
    const QString message = QStringLiteral("LibreOffice RTF ");
    return reason.isEmpty() ? message : message + QStringLiteral("\r\n\r\n") + reason;
}

QString folderAccessError()
{
    return QStringLiteral("Hiba történt! Nincs hozzáférése a Kopirex mappákhoz!");
}

// Returns the message to show, or an empty string when there is no objection. A missing file is no
// objection here, so the caller has to deal with that case itself.
QString etalonFileProblem(const QString &path)
{
    const FileRead read = readDataFile(path, FileKind::Document);
    if (read.status == OpenResult::Missing) {
        return {};
    }
    if (!read.ok()) {
        return QStringLiteral("\r\n") + read.error;
    }
    const QByteArray &bytes = read.bytes;
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const QString name = QDir::toNativeSeparators(path);
    // The word-processor signature is looked for in the bytes already read.
    const DocumentKind kind = documentKindOf(path);
    const bool wordProcessor = isWordProcessorName(path) || hasWordProcessorSignature(view);
    std::string text;
    if (kind == DocumentKind::Rtf) {
        // RTF is judged by its text without the markup, so a file with nothing but formatting
        // counts as having no body.
        text = rtf::readRtf(view).document.plainText();
    } else if (kind == DocumentKind::PlainText || !wordProcessor) {
        if (looksBinary(view)) {
            return QStringLiteral(
                       u"\r\nA kijelölt fájl nem szöveg,\r\netalonként nem használható:\r\n\r\n")
                + name;
        }
        text = decodeTextFile(view).text;
    } else {
        // A word-processor document cannot be read without conversion, so it is accepted here with
        // its content unchecked.
        return {};
    }
    if (!etalonHasBody(text)) {
        return QStringLiteral(u"\r\nA kijelölt fájlban nincs másolandó szöveg,\r\netalonként nem "
                              u"használható:\r\n\r\n")
            + name;
    }
    return {};
}

// Counts the keystrokes of the text below the header. Display lines serve to find the header's
// end, and the count itself runs over the text. Nothing is returned for a text that has lines
// after the evaluation line; if that line is the last one, the count goes on.
std::optional<int> bodyKeystrokes(const std::vector<LineView> &lines, std::string_view text)
{
    // Spelled with byte escapes because the lines are in Windows-1250, not in the encoding of the
    // source.
    static constexpr std::string_view kEvaluated = "Le\xFCt\xE9ssz\xE1m:";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find(kEvaluated) != std::string::npos) {
            if (i + 1 < lines.size()) {
                return std::nullopt;
            }
            break;
        }
    }

    // The header block ends at an empty line near the top.
    int lastEmpty = 0;
    int wrapped = 0;
    const int walk = std::min<int>(kHeaderSearchLines, static_cast<int>(lines.size()));
    for (int number = 1; number <= walk; ++number) {
        const LineView &line = lines[static_cast<std::size_t>(number - 1)];
        if (isBlankLine(line.text)) {
            // Of two adjacent empty lines the first ends the header: with 3 and 4 empty, lastEmpty
            // stays 3. The condition number >= 3 lets an empty pair at the very top pass, so with
            // 1 and 2 empty the search goes on from 2.
            if (lastEmpty > 0 && lastEmpty == number - 1 && number >= 3) {
                break; // two empty lines in a row
            }
            lastEmpty = number;
            // An empty line at 5 or later settles the search at once; one at 4 or above may still
            // be replaced by a later one.
            if (lastEmpty > 4) {
                break;
            }
        }
        if (line.wrapped) {
            ++wrapped;
        }
    }

    std::size_t start = 0;
    // Without an empty line, or with at least as many wrapped lines as its number, no header is
    // assumed and counting starts at the beginning.
    if (lastEmpty > 0 && wrapped < lastEmpty) {
        // Find that line in the text: each CR passed ends one more line. A "*" marks the
        // start of the body wherever it comes first.
        int count = wrapped;
        std::size_t place = 0;
        for (; place < text.size(); ++place) {
            if (text[place] == '*') {
                break;
            }
            if (text[place] == '\r' && (++count >= lastEmpty || count >= kMaxHeaderBreaks)) {
                break;
            }
        }
        // Neither the line nor a "*" was found, so the body is empty and the result is 0.
        if (place >= text.size()) {
            start = text.size();
        } else if (text[place] == '*') {
            start = place + 1;
        } else {
            start = place + 1;
            // Looks past the CR LF: a "*" that opens the next line is a mark and is skipped with
            // the break, hence the three characters.
            if (place + 2 < text.size() && text[place + 2] == '*') {
                start = place + 3;
            }
        }
    }

    const std::string_view body = text.substr(start);
    int keystrokes = 0;
    bool printableSeen = false;
    for (char c : body) {
        if (cp1250::code(c) >= 32) {
            keystrokes += keystrokeValue(c);
            // Line ends count only after the first printable character, so empty lines above the
            // body cost nothing. LF is passed over, which makes a CR LF one keystroke.
            printableSeen = true;
        } else if (c == '\r' && printableSeen) {
            ++keystrokes;
        }
    }
    // The break that closes the text needs no typing, so the one keystroke counted for it is taken
    // back.
    if (!body.empty() && (body.back() == '\r' || body.back() == '\n')) {
        --keystrokes;
    }
    return keystrokes;
}

// The result is in Windows-1250; LoadDocument converts it to UTF-8 for the panel.
std::string keystrokePanelText(int count)
{
    return "Le\xFCt\xE9s: " + text::rightAligned(count, 3) + " ";
}

// A file that can be read as bytes always succeeds as plain text; any other kind is taken as RTF
// and can still fail in the parser. The error pointer may be null when the read fails.
bool loadFileInto(RichDocument &document, const QString &path, DocumentKind kind, QString *error)
{
    const FileRead read = readDataFile(path, FileKind::Document);
    if (!read.ok()) {
        if (error != nullptr) {
            *error = read.error;
        }
        return false;
    }
    const QByteArray &bytes = read.bytes;
    if (kind == DocumentKind::PlainText) {
        // UTF-8 from a Linux editor is converted by the document itself.
        document.loadPlainText(bytes);
        return true;
    }
    return document.loadRtf(bytes, error);
}

// Whatever comes in, kind is Rtf on return, even after a failure, so the caller must not use it
// afterwards to tell what the file was. The result says whether the content was loaded.
bool LoadDocument(DocumentHost &host,
                  const QString &path,
                  DocumentKind &kind,
                  const LoadEnvironment &environment)
{
    const QString scratch = scratchRtfPath(environment.tempFolder);
    // The scratch file is RTF whatever kind the caller gave, and it gets no keystroke count below.
    const bool isScratch = !path.isEmpty() && samePath(path, scratch);
    if (isScratch) {
        kind = DocumentKind::Rtf;
    }

    // A document the word processor cannot convert leaves the editor as it was.
    const QString converted = convertedRtfPath(environment.tempFolder);
    if (kind == DocumentKind::OtherDocument) {
        host.loadStep(DocumentHost::LoadStep::Converting);
        host.setPanel(2, QString());
        // A result left by an earlier conversion must go first: the wait below takes the file's
        // mere existence as success and would load the old document.
        QFile::remove(converted);
        if (environment.converter == nullptr
            || !environment.converter->convertFor(path, converted, environment.purpose)) {
            host.loadStep(DocumentHost::LoadStep::ConversionFailed);
            if (environment.dialogs != nullptr) {
                environment.dialogs->message(
                    MessageKind::Error,
                    MessageButtons::Ok,
                    conversionFailedMessage(environment.converter != nullptr
                                                ? environment.converter->lastError()
                                                : wordProcessorMissing()));
            }
            kind = DocumentKind::Rtf;
            return false;
        }
    }

    host.clearDocument();
    host.loadStep(DocumentHost::LoadStep::Cleared);
    // A folder access message in panel 4 outlasts the clearing of the document; other text there
    // belongs to the previous document and goes.
    if (host.panel(4) != folderAccessError()) {
        host.setPanel(4, QString());
    }

    bool loaded = false;
    switch (kind) {
    case DocumentKind::PlainText:
    case DocumentKind::Rtf:
        loaded = host.loadFile(path, kind);
        break;
    case DocumentKind::OtherDocument: {
        const auto wait = environment.wait ? environment.wait : waitProcessingEvents;
        // The converted file may show up a little late, so its presence is tested up to ten times
        // with a wait in between. The load is tried even if it never appears and then reports the
        // failure through its result.
        for (int check = 0; check < 10 && !QFile::exists(converted); ++check) {
            wait(100);
        }
        loaded = host.loadFile(converted, DocumentKind::Rtf);
        host.loadStep(DocumentHost::LoadStep::WordDocument);
        break;
    }
    case DocumentKind::None:
        break;
    }

    // From here on a failed load takes the same steps as a good one, because the old document has
    // already been cleared.
    kind = DocumentKind::Rtf;
    host.setCaptionPath(path);
    host.caretToEnd();
    host.resetLiveKeystrokeCount();

    if (!isScratch) {
        const std::vector<LaidOutLine> lines = host.displayLines();
        const std::optional<int> count =
            bodyKeystrokes(displayLineViews(lines), host.documentText());
        if (count) {
            host.setPanel(4, QString::fromUtf8(cp1250::toUtf8(keystrokePanelText(*count))));
        }
    }

    host.clearViewingState();
    host.focusEditor();
    host.caretToEnd();
    // Comes last, so that nothing done to the document while loading counts as an edit.
    host.setUnmodified();
    return loaded;
}

} // namespace kx
