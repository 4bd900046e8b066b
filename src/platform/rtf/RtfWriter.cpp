// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf/RtfWriter.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace kx::rtf {
namespace {

// How each byte of text is written: 0 as it is, 1 escaped with a backslash, 2 as \'xx,
// 3 as a control word, 4 left out.
constexpr std::array<std::uint8_t, 256> makeClasses()
{
    std::array<std::uint8_t, 256> classes {};
    for (unsigned b = 0; b < 256; ++b) {
        if (b < 0x20) {
            classes[b] = 4;
        } else if (b >= 0x80) {
            classes[b] = 2;
        }
    }
    // These entries follow the loop because it has already marked tab and vertical tab, both below
    // 0x20, as left out.
    classes['\\'] = 1;
    classes['{'] = 1;
    classes['}'] = 1;
    classes['\t'] = 3;
    classes['\v'] = 3;
    return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();
constexpr char kHex[] = "0123456789abcdef";

// Builds the whole file in m_out in two passes over the document. collectTables first fills the
// font and colour lists, because RTF declares both tables ahead of the text that refers to them by
// number; run then writes the tables, page setup, header and paragraphs. In the second pass the
// lookups must find entries that are already there: one appended then would get a number missing
// from the tables.
class Writer
{
public:
    explicit Writer(const Document &doc)
        : m_doc(doc)
    {
    }

    std::string run()
    {
        collectTables();
        std::size_t textSize = 0;
        for (const Paragraph &p : m_doc.paragraphs) {
            for (const Run &r : p.runs) {
                textSize += r.text.size() + 24;
            }
            textSize += 32;
        }
        // The size is only an estimate, with a quarter added for escapes; a longer result still
        // grows the string.
        m_out.reserve(textSize + textSize / 4 + 1024);
        m_out += "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038\r\n{\\fonttbl";
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            m_out += "{\\f";
            number(static_cast<long long>(i));
            m_out += m_fonts[i].second ? "\\fnil\\fcharset2 " : "\\fnil\\fcharset238 ";
            for (char c : m_fonts[i].first) {
                // A semicolon ends a font entry, so one inside a name is dropped.
                if (c != ';') {
                    text(std::string_view(&c, 1));
                }
            }
            m_out += ";}";
        }
        // The lone semicolon declares entry 0, the automatic colour, so listed colours start at 1.
        m_out += "}\r\n{\\colortbl ;";
        for (std::int32_t color : m_colors) {
            m_out += "\\red";
            // Red is in the high byte: 0xFF8000 gives \red255\green128\blue0.
            number((color >> 16) & 0xFF);
            m_out += "\\green";
            number((color >> 8) & 0xFF);
            m_out += "\\blue";
            number(color & 0xFF);
            m_out += ';';
        }
        m_out += "}\r\n";
        const PageSetup &page = m_doc.page;
        control("paperw", page.paperWidth);
        control("paperh", page.paperHeight);
        control("margl", page.marginLeft);
        control("margr", page.marginRight);
        control("margt", page.marginTop);
        control("margb", page.marginBottom);
        m_out += "\r\n";
        if (!m_doc.pageHeader.empty()) {
            header();
        }
        for (const Paragraph &p : m_doc.paragraphs) {
            paragraph(p);
        }
        m_out += "}\r\n";
        // The move empties the member, so a Writer serves for one run only.
        return std::move(m_out);
    }

private:
    int fontIndex(const CharFormat &f)
    {
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            if (m_fonts[i].first == f.font && m_fonts[i].second == f.symbol) {
                return static_cast<int>(i);
            }
        }
        m_fonts.emplace_back(f.font, f.symbol);
        return static_cast<int>(m_fonts.size() - 1);
    }

    // Returns 0 for the automatic colour, otherwise the position in m_colors plus one, to match
    // the empty first entry of the table.
    int colorIndex(std::int32_t color)
    {
        if (color == kAutoColor) {
            return 0;
        }
        for (std::size_t i = 0; i < m_colors.size(); ++i) {
            if (m_colors[i] == color) {
                return static_cast<int>(i + 1);
            }
        }
        m_colors.push_back(color);
        return static_cast<int>(m_colors.size());
    }

    // Fonts and colours in order of first use; runs of one format share the last lookup.
    void collectTables()
    {
        // The default format goes in first so that font 0 always exists: \deff0 and the page
        // header both refer to it.
        fontIndex(CharFormat {});
        const CharFormat *last = nullptr;
        for (const Paragraph &p : m_doc.paragraphs) {
            if (p.format.bullet && m_bulletFont < 0) {
                CharFormat symbol;
                symbol.font = "Symbol";
                symbol.symbol = true;
                m_bulletFont = fontIndex(symbol);
            }
            // Empty runs are registered too, although paragraph skips them.
            for (const Run &r : p.runs) {
                if (last != nullptr && *last == r.format) {
                    continue;
                }
                last = &r.format;
                fontIndex(r.format);
                colorIndex(r.format.color);
            }
        }
    }

    void number(long long v)
    {
        // The longest value takes 20 characters with its sign. to_chars adds no terminator, hence
        // the append by range.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        m_out.append(buffer, result.ptr);
    }

    // Writes no delimiter after the number, so the caller must follow it with something other than
    // a digit: a backslash, a space or a line break.
    void control(const char *word, long long v)
    {
        m_out += '\\';
        m_out += word;
        number(v);
    }

    // Copies each stretch of plain bytes in one append, then handles the single special byte that
    // stopped it. For example, the bytes a, { and 0xE9 come out as a\{\'e9.
    void text(std::string_view s)
    {
        const char *p = s.data();
        const char *end = p + s.size();
        while (p < end) {
            const char *start = p;
            // The cast turns bytes from 0x80 up into indexes 128 to 255 even where char is signed.
            while (p < end && kClasses[static_cast<unsigned char>(*p)] == 0) {
                ++p;
            }
            m_out.append(start, p);
            if (p == end) {
                break;
            }
            const unsigned char c = static_cast<unsigned char>(*p++);
            switch (kClasses[c]) {
            case 1:
                m_out += '\\';
                m_out += static_cast<char>(c);
                break;
            case 2: {
                const char escaped[4] = {'\\', '\'', kHex[c >> 4], kHex[c & 0xF]};
                m_out.append(escaped, 4);
                break;
            }
            case 3:
                // The space ends the control word and is swallowed by the reader. Without it, a
                // tab before "le" would read as \table.
                m_out += c == '\t' ? "\\tab " : "\\line ";
                break;
            default:
                break;
            }
        }
    }

    // Lines of the page header are separated by '\r', each becoming \par. The last line gets none
    // unless the text itself ends in '\r'.
    void header()
    {
        m_out += "{\\header\\pard\\plain\\f0\\fs24 ";
        std::string_view rest = m_doc.pageHeader;
        while (!rest.empty()) {
            const std::size_t cr = rest.find('\r');
            text(rest.substr(0, cr));
            if (cr == std::string_view::npos) {
                break;
            }
            m_out += "\\par ";
            rest.remove_prefix(cr + 1);
        }
        m_out += "}\r\n";
    }

    void paragraph(const Paragraph &p)
    {
        // Indexed by the alignment's numeric value, so the enum's values must keep this order:
        // left, centred, right, justified.
        static constexpr const char *kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        // Resets what the previous paragraph set, which is why zero indents can be left out below.
        m_out += "\\pard\\plain";
        m_out += kAlign[static_cast<int>(p.format.alignment)];
        if (p.format.firstIndent != 0) {
            control("fi", p.format.firstIndent);
        }
        if (p.format.leftIndent != 0) {
            control("li", p.format.leftIndent);
        }
        if (p.format.rightIndent != 0) {
            control("ri", p.format.rightIndent);
        }
        // The bullet is written twice: \pntext holds a literal bullet and tab for readers without
        // list support, and the \pn group describes the list for the others. The \* lets a reader
        // skip that group if it does not know it.
        if (p.format.bullet) {
            m_out += "{\\pntext\\f";
            number(m_bulletFont);
            m_out += "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf";
            number(m_bulletFont);
            m_out += "\\pnindent0{\\pntxtb\\'b7}}";
        }
        const CharFormat *last = nullptr;
        int font = 0;
        int color = 0;
        for (const Run &r : p.runs) {
            if (r.text.empty()) {
                continue;
            }
            if (last == nullptr || !(*last == r.format)) {
                font = fontIndex(r.format);
                color = colorIndex(r.format.color);
                last = &r.format;
            }
            // Each run is a group of its own, so its formatting ends at the closing brace and
            // nothing has to be switched off for the next run.
            m_out += '{';
            control("f", font);
            control("fs", r.format.halfPoints);
            if (color != 0) {
                control("cf", color);
            }
            if (r.format.bold) {
                m_out += "\\b";
            }
            if (r.format.italic) {
                m_out += "\\i";
            }
            if (r.format.underline) {
                m_out += "\\ul";
            }
            // This space closes the last control word. Without it, text beginning with 5 after
            // \fs24 would read as \fs245.
            m_out += ' ';
            text(r.text);
            m_out += '}';
        }
        // Written even when no run had text, so an empty paragraph stays as a blank line.
        m_out += "\\par\r\n";
    }

    // Held by reference, and the format pointers point into it, so the document must outlive the
    // writer and stay unchanged during run.
    const Document &m_doc;
    std::string m_out;
    // Font name and symbol flag; the position is the \f number, so the same name with a different
    // flag is a separate entry.
    std::vector<std::pair<std::string, bool>> m_fonts;
    std::vector<std::int32_t> m_colors;
    int m_bulletFont = -1;
};

} // namespace

std::string writeRtf(const Document &document)
{
    return Writer(document).run();
}

} // namespace kx::rtf
