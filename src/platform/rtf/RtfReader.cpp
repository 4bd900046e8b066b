// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf/RtfReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <vector>

#include "core/Cp1250.h"

namespace kx::rtf {
namespace {

// Deeper groups share the state of the deepest tracked one, so nesting costs no memory.
constexpr std::size_t kMaxDepth = 256;
// Tables stop taking entries at these limits and reading goes on: a font that was not stored
// resolves to the default one, a colour index beyond the table to the automatic colour.
constexpr std::size_t kMaxFonts = 4096;
constexpr std::size_t kMaxColors = 4096;
constexpr std::size_t kMaxFontNameLength = 128;
constexpr std::size_t kMaxHeaderLength = 64 * 1024;
// A longer word is not looked up and counts as unknown; the names in the command table are all
// shorter than this.
constexpr std::size_t kMaxWordLength = 32;
constexpr char kReplacement = '?';
// Paragraphs and runs may take twice the file's size plus this: far above what any word
// processor's RTF needs (its control words spend many bytes per paragraph and run), while
// hostile input such as millions of "\par" or "\b a\b0 a" cannot make the model balloon.
constexpr std::size_t kModelSlack = 64 * 1024;
// A file of 10,000 bytes gets a budget of 2 * 10,000 + 65,536 = 85,536 bytes for paragraphs and
// runs.
constexpr std::size_t kModelBytesPerInputByte = 2;
// A shape's text that is not held back for the end of its anchor paragraph.
constexpr std::uint32_t kShapeTextInPlace = std::numeric_limits<std::uint32_t>::max();

// Zero for a string that fits its inline buffer, otherwise the block with its terminating zero.
// Used to charge a run's font name to the model's budget.
std::size_t heapBytes(const std::string &s)
{
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

// The capacity a full vector grows to on its next insertion (libstdc++ and libc++ double).
std::size_t grownCapacity(std::size_t capacity)
{
    // Gives the steps 0, 1, 2, 4, 8. The price of a growth has to be known before the insertion,
    // while it can still be refused.
    return capacity == 0 ? 1 : 2 * capacity;
}

// Where the text of the current group goes. A nested group inherits the value from its parent and
// may change it through setDest; closing the group brings the parent's value back.
enum class Dest : std::uint8_t {
    Body,
    Header,
    Skip,
    FontTable,
    ColorTable,
    BulletText, // \pntext, \listtext: the bullet as plain text for simple readers
    BulletInfo, // \*\pn: the bullet's description
    Shape, // \shp: a drawing object; only the text it holds (\shptxt) is document text
};

// What a control word does, with synonyms folded together: a table row ends a paragraph like \par,
// a cell gives a tab, and the underline styles all become a plain underline.
enum class Cmd : std::uint8_t {
    Unknown,
    Ansi,
    AnsiCpg,
    Deff,
    Uc,
    U,
    Bin,
    Par,
    Line,
    Tab,
    Sect,
    Plain,
    Pard,
    F,
    Fs,
    Cf,
    B,
    I,
    Ul,
    UlNone,
    Ql,
    Qc,
    Qr,
    Qj,
    Fi,
    Li,
    Ri,
    Ls,
    PnLvlBlt,
    Margl,
    Margr,
    Margt,
    Margb,
    Paperw,
    Paperh,
    Fcharset,
    Red,
    Green,
    Blue,
    FontTbl,
    ColorTbl,
    Header,
    SkipDest,
    BulletText,
    Pn,
    Shape,
    ShapeInstance,
    ShapeText,
    Unprinted, // \deleted, \v: tracked deletions and hidden text, which do not print
    Char, // a control word standing for one character
};

// The default value, Unknown, is also what a failed lookup returns, and apply ignores it, so an
// unknown word leaves the text after it in place unless \* came before.
struct Command
{
    Cmd cmd = Cmd::Unknown;
    char byte = 0; // for Cmd::Char, the code page 1250 character
};

// Control words by name: open addressing with a short hash, since looking words up is
// most of the reading time of word-processor RTF.
class CommandTable
{
public:
    // Takes the next free slot after the hashed one, wrapping at the end. Names are kept as views,
    // so they must outlive the table, as string literals do. A name must be added only once: a
    // second entry would sit behind the first, where find does not reach it.
    void emplace(std::string_view name, Command command)
    {
        std::size_t i = hash(name);
        while (!m_slots[i].name.empty()) {
            i = (i + 1) & kMask;
        }
        m_slots[i] = Slot {name, command};
    }

    // Entries are not removed, so the first empty slot on the probe path proves that the name is
    // absent. The loop has no other end for a missing name, which is why the table must keep free
    // slots. Matching is case-sensitive.
    Command find(std::string_view name) const
    {
        for (std::size_t i = hash(name);; i = (i + 1) & kMask) {
            const Slot &slot = m_slots[i];
            if (slot.name.empty()) {
                return Command {};
            }
            if (slot.name == name) {
                return slot.command;
            }
        }
    }

private:
    static constexpr std::size_t kSize = 1024; // well over the number of words
    // Works as a wrap-around only while kSize is a power of two.
    static constexpr std::size_t kMask = kSize - 1;

    struct Slot
    {
        std::string_view name;
        Command command;
    };

    static std::size_t hash(std::string_view name)
    {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        // Only the low ten bits survive the mask, so higher bits are folded in first to let them
        // influence the slot.
        return (h ^ (h >> 15)) & kMask;
    }

    std::array<Slot, kSize> m_slots {};
};

// Built on the first call and shared by later readers; after that it is only read.
const CommandTable &commands()
{
    static const CommandTable table = [] {
        CommandTable t;
        const std::pair<std::string_view, Cmd> plain[] = {
            {"ansi", Cmd::Ansi},
            {"ansicpg", Cmd::AnsiCpg},
            {"deff", Cmd::Deff},
            {"uc", Cmd::Uc},
            {"u", Cmd::U},
            {"bin", Cmd::Bin},
            {"par", Cmd::Par},
            {"row", Cmd::Par},
            {"line", Cmd::Line},
            {"tab", Cmd::Tab},
            {"cell", Cmd::Tab},
            {"sect", Cmd::Sect},
            {"plain", Cmd::Plain},
            {"pard", Cmd::Pard},
            {"f", Cmd::F},
            {"fs", Cmd::Fs},
            {"cf", Cmd::Cf},
            {"b", Cmd::B},
            {"i", Cmd::I},
            {"ul", Cmd::Ul},
            {"uld", Cmd::Ul},
            {"uldash", Cmd::Ul},
            {"uldashd", Cmd::Ul},
            {"uldashdd", Cmd::Ul},
            {"uldb", Cmd::Ul},
            {"ulth", Cmd::Ul},
            {"ulw", Cmd::Ul},
            {"ulwave", Cmd::Ul},
            {"ulnone", Cmd::UlNone},
            {"ql", Cmd::Ql},
            {"qc", Cmd::Qc},
            {"qr", Cmd::Qr},
            {"qj", Cmd::Qj},
            {"qd", Cmd::Qj},
            {"fi", Cmd::Fi},
            {"li", Cmd::Li},
            {"lin", Cmd::Li},
            {"ri", Cmd::Ri},
            {"rin", Cmd::Ri},
            {"ls", Cmd::Ls},
            {"pnlvlblt", Cmd::PnLvlBlt},
            {"margl", Cmd::Margl},
            {"margr", Cmd::Margr},
            {"margt", Cmd::Margt},
            {"margb", Cmd::Margb},
            {"paperw", Cmd::Paperw},
            {"paperh", Cmd::Paperh},
            {"fcharset", Cmd::Fcharset},
            {"red", Cmd::Red},
            {"green", Cmd::Green},
            {"blue", Cmd::Blue},
            {"fonttbl", Cmd::FontTbl},
            {"colortbl", Cmd::ColorTbl},
            {"header", Cmd::Header},
            {"headerr", Cmd::Header},
            {"pntext", Cmd::BulletText},
            {"listtext", Cmd::BulletText},
            {"pn", Cmd::Pn},
            {"shp", Cmd::Shape},
            {"shpinst", Cmd::ShapeInstance},
            {"shptxt", Cmd::ShapeText},
            {"deleted", Cmd::Unprinted},
            {"v", Cmd::Unprinted},
        };
        for (const auto &[name, cmd] : plain) {
            t.emplace(name, Command {cmd, 0});
        }
        // Groups whose content is not text of the document.
        const std::string_view skipped[] = {
            "stylesheet",
            "info",
            "pict",
            "object",
            "objdata",
            "shprslt",
            "shppict",
            "nonshppict",
            "footer",
            "footerl",
            "footerr",
            "footerf",
            "footnote",
            "headerl",
            "headerf",
            "annotation",
            "atnid",
            "atnauthor",
            "fldinst",
            "xe",
            "tc",
            "txe",
            "rxe",
            "listtable",
            "pgdsctbl",
            "revtbl",
            "rsidtbl",
            "generator",
            "filetbl",
            "template",
            "userprops",
            "docvar",
            "ftnsep",
            "ftnsepc",
            "aftnsep",
            "aftnsepc",
            "ftncn",
            "aftncn",
            "themedata",
            "latentstyles",
            "datastore",
            "xmlnstbl",
            "listoverridetable",
            "colorschememapping",
            "mmathPr",
            "do",
            "private",
            "falt",
            "panose",
            "fontemb",
            "fontfile",
            "bkmkstart",
            "bkmkend",
            "comment",
        };
        // SkipDest makes the whole group silent, nested groups included, whether or not the word
        // was preceded by \*.
        for (std::string_view name : skipped) {
            t.emplace(name, Command {Cmd::SkipDest, 0});
        }
        // The spaces of special width become ordinary spaces, since code page 1250 has no
        // counterpart for them.
        const std::pair<std::string_view, char> chars[] = {
            {"emdash", '\x97'},
            {"endash", '\x96'},
            {"lquote", '\x91'},
            {"rquote", '\x92'},
            {"ldblquote", '\x93'},
            {"rdblquote", '\x94'},
            {"bullet", '\x95'},
            {"emspace", ' '},
            {"enspace", ' '},
            {"qmspace", ' '},
        };
        for (const auto &[name, byte] : chars) {
            t.emplace(name, Command {Cmd::Char, byte});
        }
        return t;
    }();
    return table;
}

// Western European bytes mapped to code page 1250 (or the replacement).
std::array<char, 256> makeCp1252Table()
{
    constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::array<char, 256> table {};
    for (unsigned b = 0; b < 256; ++b) {
        char32_t cp = b;
        // Outside 0x80 to 0x9F a Windows-1252 byte equals its Unicode code point; inside, the list
        // gives it. Byte 0x96 takes high[0x16], which is 0x2013, the en dash.
        if (b >= 0x80 && b < 0xA0) {
            cp = high[b - 0x80];
        }
        table[b] = b < 0x80 ? static_cast<char>(b) : cp1250::fromUnicode(cp, kReplacement);
    }
    return table;
}

// Made on first use, so a document that needs no Windows-1252 text does not pay for it.
const std::array<char, 256> &cp1252Table()
{
    static const std::array<char, 256> table = makeCp1252Table();
    return table;
}

// How the bytes of the current font are read. Cp1252 bytes are translated on the way into the
// model, while Cp1250 and Symbol bytes are stored as they come.
enum class Encoding : std::uint8_t {
    Cp1250,
    Cp1252,
    Symbol,
};

// A charset of -1 means that the font table named none. resolveFormat looks for 2 and 238; with
// other values the document's encoding applies, unless the name is that of a symbol font.
struct FontEntry
{
    std::string name;
    int charset = -1;
};

// Character formatting as the file states it, by font number and colour index. The numbers are
// resolved only when text is written, so they may be set before the tables are complete, and
// copying the state for a new group needs no string copy.
struct CharState
{
    int font = -1; // -1: the default font
    int halfPoints = kDefaultHalfPoints;
    int colorIndex = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool unprinted = false;

    bool operator==(const CharState &) const = default;
};

// All that a group inherits from its parent and that its closing brace undoes. Facts that must
// outlive a group, such as the open paragraph or the pending fallback count, are members of Reader
// instead.
struct State
{
    CharState chars;
    ParagraphFormat para;
    Dest dest = Dest::Body;
    std::uint8_t uc = 1;
    // Index of the group whose paragraph a bullet description belongs to.
    std::uint32_t bulletOwner = 0;
    // In a shape's text: the index of its first paragraph, the count of shape paragraphs
    // already waiting, and whether the paragraph the shape is anchored in had begun.
    std::uint32_t shapeTextFrom = 0;
    // Taken at the start of the shape's text, so that at its end its paragraphs can go before
    // those of shapes nested in it.
    std::uint32_t shapeTextWaiting = 0;
    bool anchorOpen = false;
};

// The narrowing cast loses nothing as long as both limits fit an int, which the caller has to
// ensure.
int clampInt(long long v, long long lo, long long hi)
{
    return static_cast<int>(std::clamp(v, lo, hi));
}

// The prefix test also covers numbered variants such as "Wingdings 2"; the other two names must
// match exactly. It serves fonts whose table entry lacks the symbol charset.
bool isSymbolFontName(std::string_view name)
{
    return name == "Symbol" || name.substr(0, 9) == "Wingdings" || name == "Webdings";
}

// Reads RTF in one pass. run splits the bytes into braces, control words and text; braces push and
// pop State, control words change the top State through apply, and text goes through emitBytes or
// emitCp1250 to the destination of the top State. For body text, resolveFormat turns the state
// into a run format and bodyText finds or opens the run. Paragraphs and runs are charged to a
// budget; once it is spent, text is still kept but new structure is folded into what exists.
class Reader
{
public:
    // Only pointers into the input are kept, so its bytes must outlive the reader. The state
    // pushed here stands for the outside of all groups and is not popped, which keeps top() valid
    // even with stray closing braces.
    explicit Reader(std::string_view input)
        : m_p(reinterpret_cast<const unsigned char *>(input.data()))
        , m_end(m_p + input.size())
        , m_modelBudget(kModelBytesPerInputByte * input.size() + kModelSlack)
    {
        m_stack.reserve(64);
        m_stack.emplace_back();
    }

    // Meaningful after run: true once the budget has refused or been exceeded by a paragraph or
    // run.
    bool formattingLimited() const { return m_formattingLimited; }

    // The bytes ended inside the document's outermost group: the file was cut off.
    bool cutOff() const { return !m_closed; }

    // Usable once, since the document is moved out at the end and the read position is spent.
    Document run()
    {
        while (m_p < m_end) {
            const unsigned char c = *m_p;
            if (c == '{') {
                ++m_p;
                openGroup();
            } else if (c == '}') {
                ++m_p;
                // Whatever follows the outermost closing brace is ignored, even if it looks like
                // more RTF.
                if (closeGroup()) {
                    m_closed = true;
                    break;
                }
            } else if (c == '\\') {
                ++m_p;
                controlWord();
            } else if (c < 0x20) {
                // Raw line ends only wrap the file's own lines and are not text. They leave the
                // fallback count alone too, so a wrapped line does not use up a skipped character.
                ++m_p;
                if (c == '\t') {
                    emitCp1250('\t');
                }
            } else {
                const unsigned char *start = m_p;
                // Plain text is taken in whole stretches, so format and run are looked up once per
                // stretch, not per byte.
                while (m_p < m_end && *m_p >= 0x20 && *m_p != '\\' && *m_p != '{' && *m_p != '}') {
                    ++m_p;
                }
                emitBytes(start, static_cast<std::size_t>(m_p - start));
            }
        }
        // Text without a closing \par still needs its paragraph format. The group that set it may
        // be closed by now, so the copy saved with the last character is used.
        if (m_paraOpen) {
            m_doc.paragraphs.back().format = m_lastPara;
        }
        // Shapes whose anchor paragraph had no \par still wait here and would be lost otherwise.
        placeShapeText();
        return std::move(m_doc);
    }

private:
    State &top() { return m_stack.back(); }

    void openGroup()
    {
        m_skip = 0;
        m_starred = false;
        // With 256 states on the stack a further brace is only counted. closeGroup takes these off
        // the count first, so the stack matches the braces again once the depth falls.
        if (m_stack.size() >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_stack.back());
    }

    // True when the outermost group has closed: the document ends there.
    bool closeGroup()
    {
        m_skip = 0;
        m_starred = false;
        if (m_overflow > 0) {
            --m_overflow;
            return false;
        }
        if (m_stack.size() <= 1) {
            return false; // a stray closing brace
        }
        const State closed = m_stack.back();
        m_stack.pop_back();
        // Stores a last entry that has no semicolon. When there was one, commitFont has already
        // reset the font number to -1 and this call adds nothing.
        if (closed.dest == Dest::FontTable) {
            commitFont();
        }
        // A group nested in the header has a parent with the same destination, so only the close
        // of the header group itself counts.
        if (closed.dest == Dest::Header && top().dest != Dest::Header) {
            m_headerDone = true;
        }
        // Body text directly under a Shape exists only in a \shptxt group, so this is the end of a
        // shape's text.
        if (closed.dest == Dest::Body && top().dest == Dest::Shape) {
            shapeTextEnd(closed);
        }
        if (!(closed.chars == top().chars)) {
            m_formatDirty = true;
        }
        // True when only the state outside all groups is left.
        return m_stack.size() == 1;
    }

    // Changes the destination of the current group only. Skip is final: nested groups inherit it
    // and nothing inside can turn text on again.
    void setDest(Dest dest)
    {
        State &s = top();
        if (s.dest == Dest::Skip) {
            return;
        }
        if (s.dest != Dest::Body) {
            // Only the body holds destinations of its own, and a shape the text it holds;
            // anything nested elsewhere is not document text.
            if (!(dest == Dest::Skip || s.dest == Dest::BulletInfo
                  || (s.dest == Dest::Shape && dest == Dest::Body))) {
                dest = Dest::Skip;
            }
        }
        // Only the first header group is kept; later ones, such as those of further sections, are
        // dropped.
        if (dest == Dest::Header && m_headerDone) {
            dest = Dest::Skip;
        }
        if ((dest == Dest::BulletText || dest == Dest::BulletInfo) && s.dest == Dest::Body) {
            // The owner is the parent group: with five states the current one has index 4 and its
            // parent 3. The bullet must be set there, because the paragraph's text follows after
            // this group has closed and its own state is gone.
            s.bulletOwner =
                static_cast<std::uint32_t>(m_stack.size() >= 2 ? m_stack.size() - 2 : 0);
            if (dest == Dest::BulletText) {
                m_stack[s.bulletOwner].para.bullet = true;
            }
        }
        s.dest = dest;
    }

    // Reads the optional number of a control word and reports through has whether there were
    // digits, so that \b and \b0 can be told apart.
    long long number(bool &has)
    {
        bool negative = false;
        if (m_p < m_end && *m_p == '-') {
            negative = true;
            ++m_p;
        }
        long long v = 0;
        has = false;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
            has = true;
            // Further digits are consumed but no longer added, so v stays below 10^12 and cannot
            // overflow. Callers clamp it to their own range.
            if (v < 100000000000LL) {
                v = v * 10 + (*m_p - '0');
            }
            ++m_p;
        }
        return negative ? -v : v;
    }

    static int hexValue(unsigned char c)
    {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    void controlWord()
    {
        if (m_p >= m_end) {
            return;
        }
        const unsigned char c = *m_p;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) {
            ++m_p;
            controlSymbol(c);
            return;
        }
        const unsigned char *start = m_p;
        while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z'))) {
            ++m_p;
        }
        const std::size_t length = static_cast<std::size_t>(m_p - start);
        bool hasNumber = false;
        const long long value = number(hasNumber);
        // One space after a control word belongs to the word; a second one is text.
        if (m_p < m_end && *m_p == ' ') {
            ++m_p;
        }
        Command command;
        if (length <= kMaxWordLength) {
            command =
                commands().find(std::string_view(reinterpret_cast<const char *>(start), length));
        }
        // Must come before the other checks: unskipped data could contain braces or backslashes
        // and derail the group structure. The length is limited to the bytes left, and a negative
        // one skips nothing.
        if (command.cmd == Cmd::Bin) {
            // Binary data is skipped whatever the destination; it may hold any byte.
            const auto left = static_cast<long long>(m_end - m_p);
            m_p += std::clamp(value, 0LL, left);
            return;
        }
        if (m_skip > 0) {
            --m_skip; // a control word stands for one character of a \u fallback
            return;
        }
        // \* marks a destination that a reader may ignore when it does not know it. The words
        // listed here go on to apply; with any other the whole group is skipped, or its content
        // would appear as text.
        if (m_starred) {
            m_starred = false;
            switch (command.cmd) {
            case Cmd::Pn:
            case Cmd::FontTbl:
            case Cmd::ColorTbl:
            case Cmd::Header:
            case Cmd::BulletText:
            case Cmd::SkipDest:
            case Cmd::Shape:
            case Cmd::ShapeInstance:
            case Cmd::ShapeText:
                break;
            default:
                setDest(Dest::Skip);
                return;
            }
        }
        // A missing number is passed as -1, which selects the default font for \f and is clamped
        // to colour 0 for \cf. Switches such as \b look at hasNumber instead.
        apply(command, hasNumber ? value : -1, hasNumber);
    }

    void controlSymbol(unsigned char c)
    {
        switch (c) {
        case '\'': {
            if (m_end - m_p >= 2) {
                const int hi = hexValue(m_p[0]);
                const int lo = hexValue(m_p[1]);
                // If the two bytes are not hex digits they are not consumed, and the main loop
                // reads them next.
                if (hi >= 0 && lo >= 0) {
                    m_p += 2;
                    const unsigned char byte = static_cast<unsigned char>(hi * 16 + lo);
                    emitBytes(&byte, 1);
                }
            } else {
                m_p = m_end;
            }
            return;
        }
        case '*':
            // Stays set until the next control word, brace or piece of text clears it.
            m_starred = true;
            return;
        case '\\':
        case '{':
        case '}':
            // Goes the way of ordinary text, so an escaped brace also counts as one fallback
            // character.
            emitBytes(&c, 1);
            return;
        case '\r':
        case '\n':
            // A backslash at the end of a line means the same as \par, unless it falls within a
            // fallback.
            if (consumeFallback()) {
                return;
            }
            paragraphEnd();
            return;
        case '~':
            // The no-break space has the code 0xA0 in code page 1250.
            emitCp1250('\xA0');
            return;
        case '_':
            emitCp1250('-');
            return;
        case '\t':
            emitCp1250('\t');
            return;
        default:
            if (consumeFallback()) {
                return;
            }
            return; // \- optional hyphen, \: index, \| formula and the like
        }
    }

    // Lets a symbol that writes no character take its place in the fallback. Symbols that do write
    // one leave the counting to emitBytes or emitCp1250.
    bool consumeFallback()
    {
        if (m_skip > 0) {
            --m_skip;
            return true;
        }
        return false;
    }

    void apply(Command command, long long value, bool hasNumber)
    {
        State &s = top();
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasNumber || value != 0;
        switch (command.cmd) {
        case Cmd::Unknown:
            return;
        case Cmd::Ansi:
            return;
        case Cmd::AnsiCpg:
            // Only 1252 is told apart; any other value is read as code page 1250. The encoding is
            // part of the resolved format, hence the dirty flag.
            m_docEncoding = value == 1252 ? Encoding::Cp1252 : Encoding::Cp1250;
            m_formatDirty = true;
            return;
        case Cmd::Deff:
            m_defaultFont = clampInt(value, -1, std::numeric_limits<int>::max());
            m_formatDirty = true;
            return;
        case Cmd::Uc:
            s.uc = static_cast<std::uint8_t>(std::clamp(value, 0LL, 255LL));
            return;
        case Cmd::U:
            if (hasNumber) {
                unicodeChar(value);
            }
            return;
        case Cmd::Par:
            paragraphEnd();
            return;
        case Cmd::Line:
            emitCp1250('\v');
            return;
        case Cmd::Tab:
            emitCp1250('\t');
            return;
        case Cmd::Sect:
            // Ends only a paragraph that has text, so a section break right after \par adds no
            // empty line.
            if (s.dest == Dest::Body && m_paraOpen) {
                paragraphEnd();
            }
            return;
        case Cmd::Plain:
            s.chars = CharState {};
            m_formatDirty = true;
            return;
        case Cmd::Pard:
            s.para = ParagraphFormat {};
            return;
        case Cmd::F:
            // In the font table \f begins an entry, so the one before it is stored first.
            // Elsewhere it selects a font for the text.
            if (s.dest == Dest::FontTable) {
                commitFont();
                m_fontNumber = clampInt(value, -1, std::numeric_limits<int>::max());
                m_fontCharset = -1;
            } else {
                s.chars.font = clampInt(value, -1, std::numeric_limits<int>::max());
                m_formatDirty = true;
            }
            return;
        case Cmd::Fs:
            // The range is 1 to 1638 points; \fs without a number means the default size.
            s.chars.halfPoints = hasNumber ? clampInt(value, 2, 3276) : kDefaultHalfPoints;
            m_formatDirty = true;
            return;
        case Cmd::Cf:
            s.chars.colorIndex = clampInt(value, 0, std::numeric_limits<int>::max());
            m_formatDirty = true;
            return;
        case Cmd::B:
            s.chars.bold = on;
            m_formatDirty = true;
            return;
        case Cmd::I:
            s.chars.italic = on;
            m_formatDirty = true;
            return;
        case Cmd::Ul:
            s.chars.underline = on;
            m_formatDirty = true;
            return;
        case Cmd::UlNone:
            s.chars.underline = false;
            m_formatDirty = true;
            return;
        case Cmd::Ql:
            s.para.alignment = Alignment::Left;
            return;
        case Cmd::Qc:
            s.para.alignment = Alignment::Center;
            return;
        case Cmd::Qr:
            s.para.alignment = Alignment::Right;
            return;
        case Cmd::Qj:
            s.para.alignment = Alignment::Justify;
            return;
        case Cmd::Fi:
            s.para.firstIndent = clampInt(value, -kMaxTwips, kMaxTwips);
            return;
        case Cmd::Li:
            s.para.leftIndent = clampInt(value, -kMaxTwips, kMaxTwips);
            return;
        case Cmd::Ri:
            s.para.rightIndent = clampInt(value, -kMaxTwips, kMaxTwips);
            return;
        case Cmd::Ls:
            // The list table is skipped, so the kind of list is unknown here and numbered lists
            // are shown with bullets as well.
            if (s.dest == Dest::Body && value >= 1) {
                s.para.bullet = true;
            }
            return;
        case Cmd::PnLvlBlt:
            // Marks the paragraph outside the \pn group, which this group's own state could not do
            // once it is closed.
            if (s.dest == Dest::BulletInfo && s.bulletOwner < m_stack.size()) {
                m_stack[s.bulletOwner].para.bullet = true;
            }
            return;
        case Cmd::Margl:
            m_doc.page.marginLeft = clampInt(value, 0, kMaxTwips);
            return;
        case Cmd::Margr:
            m_doc.page.marginRight = clampInt(value, 0, kMaxTwips);
            return;
        case Cmd::Margt:
            m_doc.page.marginTop = clampInt(value, 0, kMaxTwips);
            return;
        case Cmd::Margb:
            m_doc.page.marginBottom = clampInt(value, 0, kMaxTwips);
            return;
        case Cmd::Paperw:
            m_doc.page.paperWidth = clampInt(value, 0, kMaxTwips);
            return;
        case Cmd::Paperh:
            m_doc.page.paperHeight = clampInt(value, 0, kMaxTwips);
            return;
        case Cmd::Fcharset:
            if (s.dest == Dest::FontTable) {
                m_fontCharset = clampInt(value, -1, 255);
            }
            return;
        case Cmd::Red:
            m_red = clampInt(value, 0, 255);
            // Records that the entry has a component at all, which separates an explicit black
            // from an empty, automatic entry.
            m_colorSet = true;
            return;
        case Cmd::Green:
            m_green = clampInt(value, 0, 255);
            m_colorSet = true;
            return;
        case Cmd::Blue:
            m_blue = clampInt(value, 0, 255);
            m_colorSet = true;
            return;
        case Cmd::FontTbl:
            setDest(Dest::FontTable);
            return;
        case Cmd::ColorTbl:
            setDest(Dest::ColorTable);
            return;
        case Cmd::Header:
            setDest(Dest::Header);
            return;
        case Cmd::SkipDest:
            setDest(Dest::Skip);
            return;
        case Cmd::BulletText:
            setDest(Dest::BulletText);
            return;
        case Cmd::Pn:
            setDest(Dest::BulletInfo);
            return;
        case Cmd::Shape:
            setDest(Dest::Shape);
            return;
        case Cmd::ShapeInstance:
            // The shape's properties and text; anywhere but in a shape, nothing of the text.
            if (s.dest != Dest::Shape) {
                setDest(Dest::Skip);
            }
            return;
        case Cmd::ShapeText:
            // Does not go straight to setDest, because paragraphs already begun must be put aside
            // before the shape's text arrives.
            shapeTextStart();
            return;
        case Cmd::Unprinted:
            s.chars.unprinted = on;
            return;
        case Cmd::Char:
            emitCp1250(command.byte);
            return;
        case Cmd::Bin:
            return;
        }
    }

    static constexpr int kMaxTwips = 1000000;

    // Called only when no fallback is pending, since controlWord has counted such words off
    // already.
    void unicodeChar(long long value)
    {
        const std::uint8_t fallbackLength = top().uc;
        // Must come before m_skip is set, or emitCp1250 would take the character itself for its
        // own fallback and drop it.
        emitUnicode(value);
        // The characters that follow stand in for this one in readers without Unicode.
        m_skip = fallbackLength;
    }

    void emitUnicode(long long value)
    {
        long long cp = value;
        // The number is often written as a signed 16-bit value: -3913 becomes 61623, which is
        // 0xF0B7.
        if (cp < 0 && cp >= -32768) {
            cp += 65536;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF && m_afterHighSurrogate) {
            m_afterHighSurrogate = false;
            return; // the pair's replacement was written at its first half
        }
        m_afterHighSurrogate = cp >= 0xD800 && cp <= 0xDBFF;
        if (cp < 0 || cp > 0x10FFFF) {
            emitCp1250(kReplacement);
            return;
        }
        // Symbol fonts are addressed through the private range from 0xF000, so 0xF0B7 becomes the
        // byte 0xB7 of the font. The run's symbol flag tells how to read it.
        if (currentEncoding() == Encoding::Symbol && cp >= 0xF000 && cp <= 0xF0FF) {
            emitCp1250(static_cast<char>(cp - 0xF000));
            return;
        }
        if (currentEncoding() == Encoding::Symbol && cp < 0x100) {
            emitCp1250(static_cast<char>(cp));
            return;
        }
        emitCp1250(cp1250::fromUnicode(static_cast<char32_t>(cp), kReplacement));
    }

    // The text of a shape (a text box, a frame) follows the paragraph it is anchored in, as
    // paragraphs of its own: where the shape stands in that paragraph, at its start or
    // amid its text, depends on the word processor that wrote it, and the paragraph stays
    // whole.
    void shapeTextStart()
    {
        // Text claimed for a shape outside any shape has no anchor paragraph and is skipped.
        if (top().dest != Dest::Shape) {
            setDest(Dest::Skip);
            return;
        }
        setDest(Dest::Body);
        State &s = top();
        if (m_formattingLimited) {
            // Past the budget the text stays where it stands, so nothing is held back.
            s.shapeTextFrom = kShapeTextInPlace;
            endOpenParagraph();
            return;
        }
        // The shape's paragraphs are built at the end of the document's own list, after the
        // anchor. The start index lets shapeTextEnd cut them off again, and clearing m_paraOpen
        // makes the first character open a paragraph instead of joining the anchor's.
        s.anchorOpen = m_paraOpen;
        s.shapeTextFrom = static_cast<std::uint32_t>(m_doc.paragraphs.size());
        s.shapeTextWaiting = static_cast<std::uint32_t>(m_shapeText.size());
        m_paraOpen = false;
        ++m_shapeTextDepth;
    }

    // The shape's paragraphs wait for the end of the paragraph it is anchored in.
    void shapeTextEnd(const State &closed)
    {
        std::vector<Paragraph> &paragraphs = m_doc.paragraphs;
        // Such text was not set aside: it stays in the document's list, and only its last
        // paragraph has to be closed.
        if (closed.shapeTextFrom == kShapeTextInPlace) {
            endOpenParagraph();
            return;
        }
        // The last paragraph of a shape often lacks a \par, so it gets the format saved with its
        // last character.
        if (m_paraOpen) {
            paragraphs.back().format = m_lastPara;
        }
        const std::size_t capacity = m_shapeText.capacity();
        const std::size_t from = std::min<std::size_t>(closed.shapeTextFrom, paragraphs.size());
        // A shape without a character of text (a frame around a picture, a drawn line) adds
        // no empty lines.
        const bool empty =
            std::all_of(paragraphs.begin() + static_cast<std::ptrdiff_t>(from),
                        paragraphs.end(),
                        [](const Paragraph &paragraph) {
                            return std::all_of(paragraph.runs.begin(),
                                               paragraph.runs.end(),
                                               [](const Run &run) { return run.text.empty(); });
                        });
        if (empty) {
            paragraphs.erase(paragraphs.begin() + static_cast<std::ptrdiff_t>(from),
                             paragraphs.end());
        }
        // Before the text of shapes inside this one, which waits already.
        const std::size_t at = std::min<std::size_t>(closed.shapeTextWaiting, m_shapeText.size());
        // If two paragraphs of an inner shape arrived while this one was read and nothing waited
        // before, at is 0: this shape's paragraphs go first and the inner two follow.
        m_shapeText.insert(
            m_shapeText.begin() + static_cast<std::ptrdiff_t>(at),
            std::make_move_iterator(paragraphs.begin() + static_cast<std::ptrdiff_t>(from)),
            std::make_move_iterator(paragraphs.end()));
        // The moved-from paragraphs are removed, which makes the anchor the last paragraph again.
        paragraphs.erase(paragraphs.begin() + static_cast<std::ptrdiff_t>(from), paragraphs.end());
        countGrowth(capacity, m_shapeText.capacity());
        // Text after the shape continues the anchor if that had begun; otherwise it starts a new
        // paragraph.
        m_paraOpen = closed.anchorOpen && !paragraphs.empty();
        if (m_shapeTextDepth > 0) {
            --m_shapeTextDepth;
        }
    }

    // Called when a paragraph outside any shape ends, and once more at the end of the input. The
    // waiting list is emptied, so no text is placed twice.
    void placeShapeText()
    {
        if (m_shapeText.empty()) {
            return;
        }
        const std::size_t capacity = m_doc.paragraphs.capacity();
        std::move(m_shapeText.begin(), m_shapeText.end(), std::back_inserter(m_doc.paragraphs));
        m_shapeText.clear();
        countGrowth(capacity, m_doc.paragraphs.capacity());
    }

    // For paragraphs ended by something other than \par: the format is the one saved with their
    // last character.
    void endOpenParagraph()
    {
        if (m_paraOpen) {
            m_doc.paragraphs.back().format = m_lastPara;
            m_paraOpen = false;
        }
    }

    // A paragraph list that grew counts towards the model's budget.
    void countGrowth(std::size_t before, std::size_t after)
    {
        if (after > before) {
            // The growth has already happened here, so it is only charged; going over the budget
            // limits what comes after.
            m_modelBytes += (after - before) * sizeof(Paragraph);
            if (m_modelBytes > m_modelBudget) {
                m_formattingLimited = true;
            }
        }
    }

    void paragraphEnd()
    {
        State &s = top();
        if (s.dest == Dest::Body) {
            // A \par with no open paragraph stands for an empty line, which is kept as a paragraph
            // without runs.
            if (!m_paraOpen) {
                newParagraph();
            }
            // The format in force at \par decides for the whole paragraph, even if it changed
            // after the text was written.
            m_doc.paragraphs.back().format = s.para;
            m_paraOpen = false;
            // Shapes inside a shape's text wait for the paragraph the outermost one is
            // anchored in.
            if (m_shapeTextDepth == 0) {
                placeShapeText();
            }
        } else if (s.dest == Dest::Header) {
            appendHeader('\r');
        }
    }

    void appendHeader(char c)
    {
        // Past the limit header text is dropped without notice, and formattingLimited does not
        // report it.
        if (m_doc.pageHeader.size() < kMaxHeaderLength) {
            m_doc.pageHeader.push_back(c);
        }
    }

    // Resolves the group's character state into the format of the runs it writes.
    void resolveFormat()
    {
        const CharState &cs = top().chars;
        // The comparison catches a state changed by a group or control word; the flag catches what
        // it cannot see, such as a new font entry, colour or document encoding behind the same
        // numbers.
        if (!m_formatDirty && cs == m_resolvedState) {
            return;
        }
        m_formatDirty = false;
        m_resolvedState = cs;
        const FontEntry *font = nullptr;
        // An unknown font number falls back to the document's default font, and if that is missing
        // too, to kDefaultFont.
        auto it = m_fonts.find(cs.font < 0 ? m_defaultFont : cs.font);
        if (it == m_fonts.end()) {
            it = m_fonts.find(m_defaultFont);
        }
        if (it != m_fonts.end()) {
            font = &it->second;
        }
        CharFormat f;
        f.font = font != nullptr && !font->name.empty() ? font->name : kDefaultFont;
        f.halfPoints = cs.halfPoints;
        // Index 0 and indices beyond the table keep the automatic colour that CharFormat starts
        // with.
        if (cs.colorIndex > 0 && static_cast<std::size_t>(cs.colorIndex) < m_colors.size()) {
            f.color = m_colors[static_cast<std::size_t>(cs.colorIndex)];
        }
        f.bold = cs.bold;
        f.italic = cs.italic;
        f.underline = cs.underline;
        // The font decides before the document: a symbol font wins first, then charset 238 forces
        // code page 1250 even in a document declared as 1252.
        if (font != nullptr && (font->charset == 2 || isSymbolFontName(font->name))) {
            m_encoding = Encoding::Symbol;
        } else if (font != nullptr && font->charset == 238) {
            m_encoding = Encoding::Cp1250;
        } else {
            m_encoding = m_docEncoding;
        }
        f.symbol = m_encoding == Encoding::Symbol;
        m_format = std::move(f);
    }

    Encoding currentEncoding()
    {
        // Fonts matter only where text is kept; a character within a font name, for example, is
        // read in the document's encoding.
        if (top().dest == Dest::Body || top().dest == Dest::Header) {
            resolveFormat();
            return m_encoding;
        }
        return m_docEncoding;
    }

    // Bytes as they stand in the file, in the code page of the current font.
    void emitBytes(const unsigned char *bytes, std::size_t n)
    {
        if (m_skip > 0) {
            // With one character to skip, "?abc" leaves "abc". A stretch shorter than the count
            // uses up part of it, and the rest carries over.
            const std::size_t dropped = std::min<std::size_t>(m_skip, n);
            m_skip = static_cast<std::uint8_t>(m_skip - dropped);
            bytes += dropped;
            n -= dropped;
            if (n == 0) {
                return;
            }
        }
        m_starred = false;
        // Reached only by bytes that are not fallback, so the "?" between the two halves of a
        // surrogate pair does not separate them.
        m_afterHighSurrogate = false;
        if (n == 1 && bytes[0] < 0x20) {
            // A control code written as \'xx: only the tab means something in text.
            if (bytes[0] == '\t') {
                emitCp1250('\t');
            }
            return;
        }
        const Dest dest = top().dest;
        if (top().chars.unprinted && (dest == Dest::Body || dest == Dest::Header)) {
            return;
        }
        switch (dest) {
        case Dest::Body: {
            resolveFormat();
            std::string &text = bodyText();
            // The run may hold text that is converted already, so only the bytes added from here
            // on are mapped; a second pass would garble the earlier ones.
            const std::size_t at = text.size();
            text.append(reinterpret_cast<const char *>(bytes), n);
            if (m_encoding == Encoding::Cp1252) {
                const auto &table = cp1252Table();
                for (std::size_t i = at; i < text.size(); ++i) {
                    text[i] = table[static_cast<unsigned char>(text[i])];
                }
            }
            return;
        }
        case Dest::Header:
            resolveFormat();
            for (std::size_t i = 0; i < n; ++i) {
                appendHeader(m_encoding == Encoding::Cp1252 ? cp1252Table()[bytes[i]]
                                                            : static_cast<char>(bytes[i]));
            }
            return;
        case Dest::FontTable:
            for (std::size_t i = 0; i < n; ++i) {
                // The semicolon ends an entry. Names are cut at the length limit, yet the scan
                // goes on so that the semicolon is still found.
                if (bytes[i] == ';') {
                    commitFont();
                } else if (bytes[i] >= 0x20 && m_fontName.size() < kMaxFontNameLength) {
                    m_fontName.push_back(static_cast<char>(bytes[i]));
                }
            }
            return;
        case Dest::ColorTable:
            for (std::size_t i = 0; i < n; ++i) {
                // The components came as control words; the text of a colour table contributes
                // only the separators.
                if (bytes[i] == ';') {
                    commitColor();
                }
            }
            return;
        case Dest::Skip:
        case Dest::BulletText:
        case Dest::BulletInfo:
        case Dest::Shape:
            return;
        }
    }

    // A character already in code page 1250 (or a symbol code in a symbol font).
    void emitCp1250(char c)
    {
        // Each call is one character, so it uses up exactly one place of a pending fallback.
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        m_starred = false;
        // Tab and the line break '\v' are the only control codes the model gives a meaning.
        if (cp1250::code(c) < 0x20 && c != '\t' && c != '\v') {
            return;
        }
        if (top().chars.unprinted && (top().dest == Dest::Body || top().dest == Dest::Header)) {
            return;
        }
        switch (top().dest) {
        case Dest::Body:
            resolveFormat();
            bodyText().push_back(c);
            return;
        case Dest::Header:
            appendHeader(c);
            return;
        case Dest::FontTable:
            if (cp1250::code(c) >= 0x20 && m_fontName.size() < kMaxFontNameLength) {
                m_fontName.push_back(c);
            }
            return;
        default:
            return;
        }
    }

    // The text of the run the current format writes to, opening paragraph and run as needed.
    std::string &bodyText()
    {
        // Callers resolve the format first, because the choice of run below compares against
        // m_format.
        if (!m_paraOpen) {
            newParagraph();
            m_paraOpen = true;
        }
        Paragraph &paragraph = m_doc.paragraphs.back();
        // Saved with each piece of text, since the group holding the paragraph format may close
        // before the paragraph does.
        m_lastPara = top().para;
        if (paragraph.runs.empty() || !(paragraph.runs.back().format == m_format)) {
            newRun(paragraph.runs);
        }
        // When the budget refuses a new run this is the previous one, so the text survives and
        // only its formatting is lost.
        return paragraph.runs.back().text;
    }

    // Whether the model may grow by this much more (counting a vector's old and new block,
    // both alive while it grows).
    bool affords(std::size_t bytes)
    {
        // Only asks and, on refusal, sets the flag; the callers add the actual growth to
        // m_modelBytes afterwards.
        if (m_modelBytes + bytes <= m_modelBudget) {
            return true;
        }
        m_formattingLimited = true;
        return false;
    }

    // newParagraph and newRun stay out of line: inlined, they slowed the text path of
    // bodyText for real files, which call them rarely.

    // Starts a paragraph; past the budget a line break in the last one stands for it, so
    // the lines of the text stay as they were.
    [[gnu::noinline]] void newParagraph()
    {
        std::vector<Paragraph> &paragraphs = m_doc.paragraphs;
        const std::size_t capacity = paragraphs.capacity();
        const bool grows = paragraphs.size() == capacity;
        // The first paragraph is granted regardless of the budget, so that there is one to fold
        // later text into.
        if (paragraphs.empty()
            || affords(grows ? grownCapacity(capacity) * sizeof(Paragraph) : 0)) {
            paragraphs.emplace_back();
            m_modelBytes += (paragraphs.capacity() - capacity) * sizeof(Paragraph);
            return;
        }
        std::vector<Run> &runs = paragraphs.back().runs;
        // The line break needs a run to stand in, and an empty paragraph has none yet.
        if (runs.empty()) {
            resolveFormat();
            newRun(runs);
        }
        runs.back().text.push_back('\v');
    }

    // Starts a run in the current format; past the budget the text joins the last run
    // instead, in that run's format.
    [[gnu::noinline]] void newRun(std::vector<Run> &runs)
    {
        const std::size_t capacity = runs.capacity();
        const bool grows = runs.size() == capacity;
        const std::size_t fontBytes =
            m_format.font.size() > std::string().capacity() ? m_format.font.size() + 1 : 0;
        // The first run of a paragraph is granted regardless, because bodyText and newParagraph go
        // on to use the last run. A font name is charged only when it is too long for the inline
        // buffer.
        if (!runs.empty()
            && !affords((grows ? grownCapacity(capacity) * sizeof(Run) : 0) + fontBytes)) {
            return;
        }
        runs.push_back(Run {m_format, {}});
        m_modelBytes +=
            (runs.capacity() - capacity) * sizeof(Run) + heapBytes(runs.back().format.font);
    }

    // Stores the entry collected so far and resets the collecting fields. Without a font number
    // there is nothing to store, so repeated calls do no harm. A number defined twice keeps the
    // later definition.
    void commitFont()
    {
        if (m_fontNumber >= 0 && m_fonts.size() < kMaxFonts) {
            while (!m_fontName.empty() && m_fontName.back() == ' ') {
                m_fontName.pop_back();
            }
            std::size_t first = 0;
            while (first < m_fontName.size() && m_fontName[first] == ' ') {
                ++first;
            }
            FontEntry &entry = m_fonts[m_fontNumber];
            entry.name = m_fontName.substr(first);
            entry.charset = m_fontCharset;
            // Text written earlier may have resolved the same number to a fallback font.
            m_formatDirty = true;
        }
        m_fontNumber = -1;
        m_fontCharset = -1;
        m_fontName.clear();
    }

    // Ends a colour entry at its semicolon: 255, 128 and 0 give 0xFF8000. An entry without
    // components, as the first one usually is, becomes kAutoColor. The components are reset so
    // that the next entry does not inherit them.
    void commitColor()
    {
        if (m_colors.size() < kMaxColors) {
            m_colors.push_back(m_colorSet ? (m_red << 16) | (m_green << 8) | m_blue : kAutoColor);
        }
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
        m_formatDirty = true;
    }

    const unsigned char *m_p;
    const unsigned char *m_end;
    // Bytes of the model's paragraphs and runs (their text aside, which the file bounds).
    std::size_t m_modelBytes = 0;
    // Fixed from the input's size at construction.
    std::size_t m_modelBudget;
    bool m_formattingLimited = false;
    bool m_closed = false;
    std::vector<State> m_stack;
    // Open groups beyond kMaxDepth, which have no state of their own.
    std::size_t m_overflow = 0;
    Document m_doc;
    bool m_paraOpen = false;
    // Paragraphs of shapes waiting for the end of the paragraph they are anchored in.
    std::vector<Paragraph> m_shapeText;
    // How many shape texts are being read inside one another; waiting paragraphs are placed only
    // at zero.
    std::size_t m_shapeTextDepth = 0;
    ParagraphFormat m_lastPara;
    bool m_headerDone = false;
    bool m_starred = false;
    bool m_afterHighSurrogate = false;
    std::uint8_t m_skip = 0;

    Encoding m_docEncoding = Encoding::Cp1250;
    int m_defaultFont = 0;
    std::unordered_map<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    int m_fontCharset = -1;
    std::string m_fontName;
    std::vector<std::int32_t> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorSet = false;

    bool m_formatDirty = true;
    CharState m_resolvedState;
    CharFormat m_format;
    Encoding m_encoding = Encoding::Cp1250;
};

} // namespace

// Checks only the first five bytes, with nothing allowed before the brace; a shorter input simply
// fails to match.
bool looksLikeRtf(std::string_view bytes)
{
    return bytes.substr(0, 5) == "{\\rtf";
}

// Input without the RTF signature is the only failure reported here. A file that was cut off or
// exceeded the budget still gives ok with the text read so far, and the two flags tell the caller
// about it.
ReadResult readRtf(std::string_view rtf)
{
    ReadResult result;
    if (!looksLikeRtf(rtf)) {
        result.error = "not RTF";
        return result;
    }
    Reader reader(rtf);
    result.document = reader.run();
    // Both flags are settled only after run has finished.
    result.formattingLimited = reader.formattingLimited();
    result.cutOff = reader.cutOff();
    result.ok = true;
    return result;
}

} // namespace kx::rtf
