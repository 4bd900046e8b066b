// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RichDocument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QVariantList>

#include "core/Cp1250.h"
#include "core/TextFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

// Moves rich text between a QTextDocument and the RTF model, in which text is held as code page
// 1250 bytes. Loading parses the input into a model and writes it into the document paragraph by
// paragraph; saving and copying walk the blocks and fragments back into a model. Callers address
// text by positions that count a paragraph break as two characters, CR and LF, while Qt counts
// one, so the editing methods translate positions first. What Qt has no place for, such as the
// page header, page setup and the symbol flag, is kept in properties of the document or its
// character formats.
constexpr int kSymbolProperty = QTextFormat::UserProperty + 1;
constexpr const char *kHeaderProperty = "kopirexPageHeader";
constexpr const char *kPageProperty = "kopirexPageSetup";
// A byte of symbol text is shown at this base plus its value, so 0x61 becomes U+F061, and
// `fromQString` subtracts the base again.
constexpr char16_t kSymbolBase = 0xF000;
// The radical sign that marks a left-out character in a report. Code page 1250 has no
// such character: files carry it as character 214 of the Symbol face, and the editor shows
// it as the Unicode sign in the face of the text around it, which keeps the columns.
constexpr char16_t kRadicalSign = 0x221A;
constexpr char kSymbolRadical = '\xD6';
constexpr const char *kSymbolFace = "Symbol";

struct UnicodeTable
{
    std::array<char16_t, 256> units {};

    UnicodeTable()
    {
        // Looking up a table replaces a conversion call per character when whole documents are
        // decoded.
        for (unsigned b = 0; b < 256; ++b) {
            units[b] = static_cast<char16_t>(cp1250::toUnicode(static_cast<char>(b)));
        }
        // A vertical tab is a line break inside a paragraph; Qt's character for that is the line
        // separator. `fromQString` maps it back.
        units['\v'] = QChar::LineSeparator;
    }
};

const UnicodeTable &unicodeTable()
{
    // Built on the first call and shared afterwards; C++ guarantees that the initialization of a
    // local static runs once even with several threads.
    static const UnicodeTable table;
    return table;
}

// Code page 1250 bytes of the Latin-1 range, for the quick path of the way back.
struct Latin1Table
{
    std::array<char, 256> bytes {};

    Latin1Table()
    {
        for (unsigned u = 0; u < 256; ++u) {
            bytes[u] = cp1250::fromUnicode(u);
        }
        bytes['\v'] = '\v';
    }
};

const Latin1Table &latin1Table()
{
    static const Latin1Table table;
    return table;
}

// A point has 20 twips, so 1440 twips are 72 points.
double twipsToPoints(int twips)
{
    return twips / 20.0;
}

// Rounds rather than truncates, so that a value which came from twips returns to the same number
// even if the floating-point product falls just below it.
int pointsToTwips(double points)
{
    return static_cast<int>(std::lround(points * 20.0));
}

QTextCharFormat qtCharFormat(const rtf::CharFormat &f)
{
    QTextCharFormat q;
    const QString family = QString::fromStdString(f.font);
    q.setFontFamilies(QStringList {family});
    q.setFontPointSize(f.halfPoints / 2.0);
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italic);
    q.setFontUnderline(f.underline);
    // An automatic colour leaves the foreground unset, which `modelCharFormat` reads back as
    // automatic.
    if (f.color != rtf::kAutoColor) {
        q.setForeground(QColor(QRgb(static_cast<unsigned>(f.color))));
    }
    if (f.symbol) {
        q.setProperty(kSymbolProperty, true);
    }
    return q;
}

// The reverse of `qtCharFormat`. A property the Qt format lacks leaves the model's default in
// place, which is why size and colour are tested before they are read.
rtf::CharFormat modelCharFormat(const QTextCharFormat &q)
{
    rtf::CharFormat f;
    const QStringList families = q.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) {
        f.font = families.front().toStdString();
    }
    if (q.hasProperty(QTextFormat::FontPointSize) && q.fontPointSize() > 0) {
        f.halfPoints = static_cast<int>(std::lround(q.fontPointSize() * 2));
    }
    if (q.hasProperty(QTextFormat::ForegroundBrush) && q.foreground().style() != Qt::NoBrush) {
        // The mask drops the alpha byte that `rgb()` puts on top, leaving the 24-bit colour the
        // model holds.
        f.color = static_cast<std::int32_t>(q.foreground().color().rgb() & 0xFFFFFFu);
    }
    f.bold = q.fontWeight() > QFont::Normal;
    f.italic = q.fontItalic();
    f.underline = q.fontUnderline();
    f.symbol = q.boolProperty(kSymbolProperty);
    return f;
}

// Starts from `q`, so a caller can pass a block's present format and keep what is not set here,
// such as its list membership.
QTextBlockFormat qtBlockFormat(const rtf::ParagraphFormat &p, QTextBlockFormat q = {})
{
    // Indexed by the numeric value of `p.alignment`, so the entries must stand in the order of
    // that enum.
    static constexpr Qt::Alignment kAlign[] = {
        Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    q.setAlignment(kAlign[static_cast<int>(p.alignment)]);
    q.setTextIndent(twipsToPoints(p.firstIndent));
    q.setLeftMargin(twipsToPoints(p.leftIndent));
    q.setRightMargin(twipsToPoints(p.rightIndent));
    return q;
}

// Without a match for centre, right or justify the alignment stays at the model's default. The
// bullet is not part of the block's format fields but is derived from membership in a list.
rtf::ParagraphFormat modelParagraphFormat(const QTextBlock &block)
{
    const QTextBlockFormat q = block.blockFormat();
    rtf::ParagraphFormat p;
    const Qt::Alignment a = q.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) {
        p.alignment = rtf::Alignment::Center;
    } else if (a & Qt::AlignRight) {
        p.alignment = rtf::Alignment::Right;
    } else if (a & Qt::AlignJustify) {
        p.alignment = rtf::Alignment::Justify;
    }
    p.firstIndent = pointsToTwips(q.textIndent());
    p.leftIndent = pointsToTwips(q.leftMargin());
    p.rightIndent = pointsToTwips(q.rightMargin());
    p.bullet = block.textList() != nullptr;
    return p;
}

// Puts a block into the bullet list of the block before it, or a new one, or out of lists.
void setBullet(const QTextBlock &block, bool bullet)
{
    QTextList *list = block.textList();
    if (!bullet) {
        if (list != nullptr) {
            list->remove(block);
            QTextCursor cursor(block);
            // Read after the removal, because Qt adds the list's indent to a block it takes out;
            // setting it to 0 stops the paragraph from staying shifted.
            QTextBlockFormat f = block.blockFormat();
            f.setIndent(0);
            cursor.setBlockFormat(f);
        }
        return;
    }
    if (list != nullptr) {
        return;
    }
    QTextList *previous = block.previous().isValid() ? block.previous().textList() : nullptr;
    // Joining the neighbour's list keeps consecutive bullet paragraphs in one list instead of one
    // list per paragraph.
    if (previous != nullptr && previous->format().style() == QTextListFormat::ListDisc) {
        previous->add(block);
    } else {
        QTextCursor(block).createList(QTextListFormat::ListDisc);
    }
}

void applyParagraph(const QTextBlock &block, const rtf::ParagraphFormat &p)
{
    QTextCursor cursor(block);
    // Passing the present format keeps the block in its list for the moment; `setBullet` then
    // decides on membership.
    cursor.setBlockFormat(qtBlockFormat(p, block.blockFormat()));
    setBullet(cursor.block(), p.bullet);
}

// Char formats of a document are few; each is built once.
class FormatCache
{
public:
    // Tries the entry used last, then searches them in turn, then builds a new one. The reference
    // points into a vector, so it holds until a later call adds an entry; use it before calling
    // `get` again.
    const QTextCharFormat &get(const rtf::CharFormat &f)
    {
        if (m_last < m_entries.size() && m_entries[m_last].first == f) {
            return m_entries[m_last].second;
        }
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == f) {
                m_last = i;
                return m_entries[i].second;
            }
        }
        m_entries.emplace_back(f, qtCharFormat(f));
        m_last = m_entries.size() - 1;
        return m_entries.back().second;
    }

private:
    std::vector<std::pair<rtf::CharFormat, QTextCharFormat>> m_entries;
    std::size_t m_last = 0;
};

// True when the whole run consists of radical signs. A symbol run that mixes them with other
// characters is left to the ordinary symbol path. The emptiness test is needed because `all_of` is
// true for an empty range.
bool isRadicalRun(const rtf::Run &run)
{
    return run.format.symbol && run.format.font == kSymbolFace && !run.text.empty()
        && std::all_of(
               run.text.begin(), run.text.end(), [](char c) { return c == kSymbolRadical; });
}

// The face of the text next to run `i`: the one before it, else the one after it.
std::string faceAround(const rtf::Paragraph &p, std::size_t i)
{
    // Testing before decrementing lets the unsigned index run from i - 1 down to 0, and ends the
    // loop at once when i is 0.
    for (std::size_t k = i; k-- > 0;) {
        if (!p.runs[k].format.symbol) {
            return p.runs[k].format.font;
        }
    }
    for (std::size_t k = i + 1; k < p.runs.size(); ++k) {
        if (!p.runs[k].format.symbol) {
            return p.runs[k].format.font;
        }
    }
    return rtf::kDefaultFont;
}

void insertRuns(QTextCursor &cursor, const rtf::Paragraph &p, FormatCache &formats)
{
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
        const rtf::Run &run = p.runs[i];
        if (run.text.empty()) {
            continue;
        }
        if (isRadicalRun(run)) {
            // One sign is inserted per byte, so the length stays the same. The symbol flag is
            // cleared because the text is now ordinary Unicode; `appendText` recognises the sign
            // by its character on the way back.
            rtf::CharFormat shown = run.format;
            shown.symbol = false;
            shown.font = faceAround(p, i);
            cursor.insertText(QString(static_cast<qsizetype>(run.text.size()), QChar(kRadicalSign)),
                              formats.get(shown));
            continue;
        }
        cursor.insertText(toQString(run.text, run.format.symbol), formats.get(run.format));
    }
}

// Extends the last run when the format is equal, so neighbouring fragments, or two radical signs
// in a row, end up in one run.
void appendRun(rtf::Paragraph &paragraph, const rtf::CharFormat &format, const std::string &bytes)
{
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
        paragraph.runs.back().text += bytes;
    } else {
        paragraph.runs.push_back(rtf::Run {format, bytes});
    }
}

// Appends text in `format`; radical signs go into runs of the Symbol face of their own.
void appendText(rtf::Paragraph &paragraph, const rtf::CharFormat &format, QStringView text)
{
    if (format.symbol) {
        appendRun(paragraph, format, fromQString(text, true));
        return;
    }
    qsizetype from = 0;
    // Goes one step past the end so that the last stretch is flushed too. For "ab√c" it emits "ab"
    // at i = 2, then the sign as a Symbol run, and "c" at i = 4.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i].unicode() != kRadicalSign) {
            continue;
        }
        if (i > from) {
            appendRun(paragraph, format, fromQString(text.mid(from, i - from), false));
        }
        if (i < text.size()) {
            rtf::CharFormat symbol = format;
            symbol.font = kSymbolFace;
            symbol.symbol = true;
            appendRun(paragraph, symbol, std::string(1, kSymbolRadical));
        }
        from = i + 1;
    }
}

// The six numbers are stored in the order in which `loadPage` reads them; change both together.
void storePage(QTextDocument &document, const rtf::Document &model)
{
    document.setProperty(kHeaderProperty, QByteArray::fromStdString(model.pageHeader));
    const rtf::PageSetup &p = model.page;
    document.setProperty(
        kPageProperty,
        QVariantList {
            p.paperWidth, p.paperHeight, p.marginLeft, p.marginRight, p.marginTop, p.marginBottom});
}

rtf::PageSetup loadPage(const QTextDocument &document)
{
    rtf::PageSetup p;
    const QVariantList v = document.property(kPageProperty).toList();
    // A document that has no stored page setup yields an empty list, and the model's defaults are
    // returned.
    if (v.size() == 6) {
        p = rtf::PageSetup {
            v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toInt()};
    }
    return p;
}

// Appends the blocks from `from` to `to` (Qt positions) to the model.
void collect(const QTextDocument &document, int from, int to, rtf::Document &model)
{
    QTextBlock block = document.findBlock(from);
    bool first = true;
    while (block.isValid() && (first || block.position() <= to)) {
        if (!first && block.position() > to) {
            break;
        }
        rtf::Paragraph paragraph;
        paragraph.format = modelParagraphFormat(block);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment to the range, since the first and last ones may lie only partly
            // inside it.
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end) {
                continue;
            }
            const QString text = fragment.text();
            appendText(paragraph,
                       modelCharFormat(fragment.charFormat()),
                       QStringView(text).mid(start - fragment.position(), end - start));
        }
        model.paragraphs.push_back(std::move(paragraph));
        // The range goes on past this block only when it holds the block's break.
        if (block.position() + block.length() - 1 >= to) {
            break;
        }
        block = block.next();
        first = false;
    }
}

} // namespace

// Yields exactly one UTF-16 unit per byte, so offsets are the same in both forms. The buffer
// starts uninitialized, and the loops fill it to the end.
QString toQString(std::string_view cp1250, bool symbol)
{
    QString out(static_cast<qsizetype>(cp1250.size()), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    if (symbol) {
        for (char c : cp1250) {
            *d++ = static_cast<char16_t>(kSymbolBase + static_cast<unsigned char>(c));
        }
    } else {
        const auto &units = unicodeTable().units;
        for (char c : cp1250) {
            *d++ = units[static_cast<unsigned char>(c)];
        }
    }
    return out;
}

// Yields one byte per UTF-16 unit, which the position arithmetic of this class depends on; a
// surrogate pair therefore takes two bytes. With `symbol`, U+F0D6 gives back byte 0xD6.
std::string fromQString(QStringView text, bool symbol)
{
    std::string out(static_cast<std::size_t>(text.size()), '\0');
    const auto &latin1 = latin1Table().bytes;
    std::size_t i = 0;
    for (const QChar qc : text) {
        const char16_t u = qc.unicode();
        char c;
        if (u < 256) {
            c = latin1[u];
        } else if (symbol && u >= kSymbolBase && u <= kSymbolBase + 0xFF) {
            c = static_cast<char>(u - kSymbolBase);
        } else if (u == QChar::LineSeparator) {
            c = '\v';
        } else {
            c = cp1250::fromUnicode(u);
        }
        out[i++] = c;
    }
    return out;
}

// Replaces the whole content, page data included. A model without paragraphs leaves the single
// empty block that a cleared document has.
void setDocument(QTextDocument &document, const rtf::Document &model)
{
    document.clear();
    storePage(document, model);
    QTextCursor cursor(&document);
    // Groups the insertions, so that they count as one step and the layout is not updated after
    // each of them.
    cursor.beginEditBlock();
    FormatCache formats;
    const rtf::CharFormat plain;
    for (std::size_t i = 0; i < model.paragraphs.size(); ++i) {
        const rtf::Paragraph &p = model.paragraphs[i];
        // The format of the paragraph's break, which is also what an empty paragraph has. The
        // reference must be used before `insertRuns`, whose cache lookups may move the entries.
        const QTextCharFormat &mark = formats.get(p.runs.empty() ? plain : p.runs.front().format);
        // The cleared document already has one block; inserting another for the first paragraph
        // would leave an empty line on top.
        if (i == 0) {
            cursor.setBlockFormat(qtBlockFormat(p.format));
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(qtBlockFormat(p.format), mark);
        }
        // Also runs for a plain paragraph whose new block is in a list, to take it out.
        if (p.format.bullet || cursor.block().textList() != nullptr) {
            setBullet(cursor.block(), p.format.bullet);
        }
        insertRuns(cursor, p, formats);
    }
    cursor.endEditBlock();
}

rtf::Document toModel(const QTextDocument &document)
{
    rtf::Document model;
    // The last valid cursor position is one less than Qt's character count, which includes the
    // final block's end.
    collect(document, 0, document.characterCount() - 1, model);
    model.pageHeader = document.property(kHeaderProperty).toByteArray().toStdString();
    model.page = loadPage(document);
    return model;
}

RichDocument::RichDocument(QTextDocument &document)
    : m_document(document)
{
}

// Parses fully before touching the document, so on failure the old content stays and `error` gets
// the reason, if given. Of the notes, `cutOff` is set here and the other fields keep their values.
bool RichDocument::loadRtf(const QByteArray &rtf, QString *error, ReadNotes *notes)
{
    rtf::ReadResult result =
        rtf::readRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
    if (!result.ok) {
        if (error != nullptr) {
            *error = QString::fromStdString(result.error);
        }
        return false;
    }
    if (notes != nullptr) {
        notes->cutOff = result.cutOff;
    }
    setDocument(m_document, result.document);
    return true;
}

void RichDocument::loadPlainText(const QByteArray &bytes, ReadNotes *notes)
{
    const TextFileText decoded =
        decodeTextFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (notes != nullptr) {
        notes->utf8 = decoded.utf8;
        notes->unheldCount = decoded.unheldCount;
        notes->firstUnheld = decoded.firstUnheld;
        notes->firstUnheldLine = decoded.firstUnheldLine;
    }
    rtf::Document model;
    std::string_view rest(decoded.text);
    const rtf::CharFormat plain;
    // Splits at LF and drops a CR just before it. Text that ends with a line feed gives an empty
    // last paragraph: "a\r\nb\n" becomes "a", "b" and "". The fresh model also resets the page
    // header and setup to their defaults.
    while (true) {
        const std::size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        rtf::Paragraph p;
        if (!line.empty()) {
            p.runs.push_back(rtf::Run {plain, std::string(line)});
        }
        model.paragraphs.push_back(std::move(p));
        if (lf == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(lf + 1);
    }
    setDocument(m_document, model);
}

QByteArray RichDocument::saveRtf() const
{
    return QByteArray::fromStdString(rtf::writeRtf(toModel(m_document)));
}

// Joins the paragraphs with CR LF, so the size of the result equals `length()`.
std::string RichDocument::text() const
{
    std::string out;
    out.reserve(static_cast<std::size_t>(m_document.characterCount()) * 2);
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        if (block != m_document.begin()) {
            out += "\r\n";
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            out +=
                fromQString(fragment.text(), fragment.charFormat().boolProperty(kSymbolProperty));
        }
    }
    return out;
}

// Adds the second character of each CR LF. For "ab" and "c" Qt counts 5, and 5 - 1 + 2 - 1 = 5
// matches "ab\r\nc".
int RichDocument::length() const
{
    // Qt counts one character per break and one past the end.
    return m_document.characterCount() - 1 + m_document.blockCount() - 1;
}

std::string RichDocument::text(int start, int length) const
{
    const rtf::Document part = range(start, length);
    return part.plainText();
}

// Turns an offset into the CR LF text into a Qt position. In "ab\r\nc", 4 falls in block 1, which
// starts at 3 + 1, and gives 3. Offset 3, between CR and LF, also gives 3. Input outside the text
// is clamped.
int RichDocument::toDocumentPosition(int textPosition) const
{
    textPosition = std::clamp(textPosition, 0, length());
    // The block whose text starts last at or before the position: block n starts at its
    // Qt position plus n (one more character for every break before it).
    int lo = 0;
    int hi = m_document.blockCount() - 1;
    while (lo < hi) {
        // Rounds up; with hi = lo + 1, rounding down would make mid equal lo and the loop would
        // not end.
        const int mid = (lo + hi + 1) / 2;
        const QTextBlock b = m_document.findBlockByNumber(mid);
        if (b.position() + mid <= textPosition) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    const QTextBlock block = m_document.findBlockByNumber(lo);
    const int offset = textPosition - (block.position() + lo);
    // Offset length - 1 is the CR (the break), length the LF (the next block's start).
    return block.position() + std::min(offset, block.length());
}

// One more character for each break before the position, which is the block's number. An offset
// between CR and LF does not survive the round trip, as it comes back as the start of the next
// paragraph.
int RichDocument::toTextPosition(int documentPosition) const
{
    documentPosition = std::clamp(documentPosition, 0, m_document.characterCount() - 1);
    return documentPosition + m_document.findBlock(documentPosition).blockNumber();
}

void RichDocument::replace(int start, int length, std::string_view text)
{
    // CR LF shrinks to one LF, since otherwise the CR would stay in the text as a character of its
    // own.
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue; // the LF that follows makes the break
        }
        lines.push_back(text[i]);
    }
    QTextCursor cursor(&m_document);
    cursor.setPosition(toDocumentPosition(start));
    // A negative length counts as zero and makes this a plain insertion; with a selection, the
    // inserted text takes its place.
    cursor.setPosition(toDocumentPosition(start + std::max(length, 0)), QTextCursor::KeepAnchor);
    // Qt turns every LF into a paragraph break.
    QString unicode = toQString(lines);
    cursor.insertText(unicode);
}

rtf::CharFormat RichDocument::charFormat(int position) const
{
    const int at = toDocumentPosition(position);
    const QTextBlock block = m_document.findBlock(at);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.contains(at)) {
            return modelCharFormat(f.charFormat());
        }
    }
    // No fragment holds a paragraph's end or an empty paragraph, so the format of the block itself
    // answers there.
    return modelCharFormat(block.charFormat());
}

// Collects the fields that are present in `change` and merges them, so the others keep whatever
// each stretch of the selection had.
void RichDocument::changeCharFormat(int start, int length, const CharFormatChange &change)
{
    QTextCharFormat q;
    if (change.font) {
        q.setFontFamilies(QStringList {QString::fromStdString(*change.font)});
    }
    if (change.halfPoints) {
        q.setFontPointSize(*change.halfPoints / 2.0);
    }
    if (change.color) {
        if (*change.color == rtf::kAutoColor) {
            // A merge can set a property but not remove one, so automatic is written as an empty
            // brush, which `modelCharFormat` reads as no colour.
            q.setForeground(QBrush());
        } else {
            q.setForeground(QColor(QRgb(static_cast<unsigned>(*change.color))));
        }
    }
    if (change.bold) {
        q.setFontWeight(*change.bold ? QFont::Bold : QFont::Normal);
    }
    if (change.italic) {
        q.setFontItalic(*change.italic);
    }
    if (change.underline) {
        q.setFontUnderline(*change.underline);
    }
    if (change.symbol) {
        q.setProperty(kSymbolProperty, *change.symbol);
    }
    QTextCursor cursor(&m_document);
    cursor.setPosition(toDocumentPosition(start));
    cursor.setPosition(toDocumentPosition(start + length), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(q);
}

rtf::ParagraphFormat RichDocument::paragraphFormat(int position) const
{
    return modelParagraphFormat(m_document.findBlock(toDocumentPosition(position)));
}

void RichDocument::setParagraphFormat(int start, int length, const rtf::ParagraphFormat &format)
{
    // Both ends are worked out once; changing paragraph formats moves no characters, so they stay
    // right during the loop. A zero length still changes the paragraph that holds the position.
    const int from = toDocumentPosition(start);
    const int to = toDocumentPosition(start + length);
    // This cursor just holds the edit group open; the changes of `applyParagraph` go through other
    // cursors on the same document and become one undo step.
    QTextCursor edit(&m_document);
    edit.beginEditBlock();
    for (QTextBlock block = m_document.findBlock(from); block.isValid(); block = block.next()) {
        if (block.position() > to) {
            break;
        }
        applyParagraph(block, format);
    }
    edit.endEditBlock();
}

rtf::Document RichDocument::range(int start, int length) const
{
    rtf::Document model;
    const int from = toDocumentPosition(start);
    const int to = toDocumentPosition(start + std::max(length, 0));
    // An empty range returns a model without paragraphs, which `insert` ignores; `collect` would
    // produce one empty paragraph for it. The page header and setup are not copied.
    if (to > from) {
        collect(m_document, from, to, model);
    }
    return model;
}

// Inserts one break fewer than there are paragraphs, so the last one flows into the text after the
// position and its paragraph format is not used. Inserting "A", "B" between "x" and "y" gives "xA"
// in A's format and "By" in the old one.
void RichDocument::insert(int position, const rtf::Document &content)
{
    if (content.paragraphs.empty()) {
        return;
    }
    QTextCursor cursor(&m_document);
    cursor.setPosition(toDocumentPosition(position));
    cursor.beginEditBlock();
    FormatCache formats;
    for (std::size_t i = 0; i < content.paragraphs.size(); ++i) {
        const rtf::Paragraph &p = content.paragraphs[i];
        insertRuns(cursor, p, formats);
        if (i + 1 < content.paragraphs.size()) {
            // The break closes the copied paragraph: the paragraph before it takes that
            // paragraph's format, the rest keeps the format of the paragraph it came from.
            const QTextBlockFormat kept = cursor.blockFormat();
            // Must be read before the break is inserted, while the cursor is still in the original
            // paragraph.
            const bool keptBullet = cursor.block().textList() != nullptr;
            cursor.insertBlock();
            cursor.setBlockFormat(kept);
            setBullet(cursor.block(), keptBullet);
            applyParagraph(cursor.block().previous(), p.format);
        }
    }
    cursor.endEditBlock();
}

void RichDocument::append(const rtf::Document &content)
{
    insert(length(), content);
}

// Splits the paragraphs into lines of the given width, with the text position where each starts.
// The flag is true while the same paragraph goes on in the next line. If "abcd" is split into "ab"
// and "cd", they start at 0 and 2, and the next paragraph at 4 + 2 = 6, the 2 being its CR LF.
std::vector<LaidOutLine> RichDocument::displayLines(int columns) const
{
    std::vector<LaidOutLine> lines;
    int paragraphStart = 0;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QStringList parts = layoutParagraph(text, columns);
        int offset = 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            lines.push_back(
                LaidOutLine {fromQString(parts[i]), i + 1 < parts.size(), paragraphStart + offset});
            offset += static_cast<int>(parts[i].size());
        }
        paragraphStart += static_cast<int>(text.size()) + 2;
    }
    return lines;
}

std::string RichDocument::pageHeader() const
{
    return m_document.property(kHeaderProperty).toByteArray().toStdString();
}

rtf::PageSetup RichDocument::pageSetup() const
{
    return loadPage(m_document);
}

} // namespace kx
