// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/rtf/RtfDocument.h"

class QTextDocument;

namespace kx {

// Code page 1250 text to Unicode and back, the way documents hold it: '\v' is Qt's line
// separator, the codes of a symbol font sit at U+F000 + code.
QString toQString(std::string_view cp1250, bool symbol = false);
std::string fromQString(QStringView text, bool symbol = false);

// The model into a document (replacing what it held) and a document into the model.
void setDocument(QTextDocument &document, const rtf::Document &model);
rtf::Document toModel(const QTextDocument &document);

// One display line of a document after soft wrapping.
struct LaidOutLine
{
    std::string text; // code page 1250, without the line break
    bool wrapped = false; // a part of a paragraph that goes on in the next line
    int start = 0; // its position in the text (paragraph breaks counting two)
};

// The parts of a character format to change; empty members stay as they are.
struct CharFormatChange
{
    std::optional<std::string> font;
    std::optional<int> halfPoints;
    std::optional<std::int32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> symbol;
};

// What reading a file noticed that its user should be told about.
struct ReadNotes
{
    // An RTF document whose bytes end before its outermost group closes: what was read up
    // to there is loaded.
    bool cutOff = false;
    // A text file read as UTF-8; characters code page 1250 cannot hold stand as "?".
    bool utf8 = false;
    int unheldCount = 0;
    char32_t firstUnheld = 0;
    int firstUnheldLine = 0;
};

// The document operations of the editors over a QTextDocument. Positions and lengths count
// a paragraph break as two characters (CR LF), as in the text the rest of the program
// reads; a position inside a break counts as the break's start or end.
class RichDocument
{
public:
    explicit RichDocument(QTextDocument &document);

    QTextDocument &document() { return m_document; }

    const QTextDocument &document() const { return m_document; }

    // Loading replaces the content; false and `error` when the bytes are not RTF.
    bool loadRtf(const QByteArray &rtf, QString *error = nullptr, ReadNotes *notes = nullptr);
    // A text file's bytes: UTF-8 where they are UTF-8, code page 1250 otherwise.
    void loadPlainText(const QByteArray &bytes, ReadNotes *notes = nullptr);
    QByteArray saveRtf() const;

    // Whole text in code page 1250 with CR LF between paragraphs, and its length.
    std::string text() const;
    int length() const;
    std::string text(int start, int length) const;

    // Replaces a range with code page 1250 text (CR LF or LF for paragraph breaks) in the
    // character format found at the range's start.
    void replace(int start, int length, std::string_view text);

    // Format of the character at `position` (of the paragraph end when it is one).
    rtf::CharFormat charFormat(int position) const;
    void changeCharFormat(int start, int length, const CharFormatChange &change);
    rtf::ParagraphFormat paragraphFormat(int position) const;
    // Every paragraph touched by the range gets `format`.
    void setParagraphFormat(int start, int length, const rtf::ParagraphFormat &format);

    // A formatted copy of a range, and its insertion: the paragraph breaks it holds arrive
    // with the paragraph formats they closed, the text with its character formats.
    rtf::Document range(int start, int length) const;
    void insert(int position, const rtf::Document &content);
    void append(const rtf::Document &content);

    // The display lines of the whole document at `columns` characters of the editor's font,
    // by the layout the editor and the command-line tools share.
    std::vector<LaidOutLine> displayLines(int columns) const;

    std::string pageHeader() const;
    rtf::PageSetup pageSetup() const;

    // Between the CR LF counting and Qt's positions (one character per paragraph break).
    int toDocumentPosition(int textPosition) const;
    int toTextPosition(int documentPosition) const;

private:
    QTextDocument &m_document;
};

} // namespace kx
