// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ProgressRecord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <type_traits>
#include <utility>

#include "core/Cp1250.h"
#include "platform/files/SharedFiles.h"

namespace kx {

namespace {

// First field of the header line. header() writes it and foreignFile() compares it exactly, so
// changing it makes existing progress files foreign.
constexpr std::string_view kMagic = "KXFEJLODES";
// No count comes near this, not even the totals of a folded day; a larger one marks a
// damaged line. Sums of many lines are made in 64 bits.
constexpr long long kDayLimit = 1'000'000'000;
// Both limits must stay below 2147483647, because readInt() narrows a checked value to int without
// a further test.
constexpr long long kRecordLimit = kDayLimit;
// mergeDay() cuts both word lists of a day to this length, twice the record constant, so a day
// line stays bounded however many works are folded into it.
constexpr std::size_t kDayWords = 2 * kRecordTextWords;

// The literals in this source are UTF-8, while the messages handed out are code page 1250 like the
// other texts, so message literals with accents go through here.
std::string hungarian(std::string_view utf8)
{
    return cp1250::fromUtf8(utf8);
}

// --- Writing --------------------------------------------------------------------------

void putEscaped(std::string &out, std::string_view text)
{
    // Tab separates fields and line feed separates lines, so neither may appear raw inside a text.
    // The backslash is doubled so that unescape() can tell an escape from a real backslash: a tab
    // becomes the two characters \t, and a typed \t becomes \\t.
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            // Other control characters have no place in a name; the reader refuses them.
            out += cp1250::code(c) < 32 ? ' ' : c;
        }
    }
}

// Two upper-case hex digits per character keep the separators ',' and ':' unambiguous even when
// the tallied character is one of them: a comma is written as 2C. The unsigned code is needed
// because a char above 127 may be negative and would give a wrong index.
void putHex(std::string &out, char c)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const unsigned char u = cp1250::code(c);
    out += kDigits[u >> 4];
    out += kDigits[u & 15];
}

// Clamps to 0 … kDayLimit, the range the reader accepts for counts, so an out-of-range figure does
// not make the whole line unreadable.
long long bounded(long long value)
{
    return std::clamp(value, 0LL, kDayLimit);
}

// Counts are written within what the reader takes: never below 0, never above its limit.
void putField(std::string &out, long long value)
{
    out += '\t';
    out += std::to_string(bounded(value));
}

// Written in ascending order, each character once, as the reader wants them; characters
// below 32 and tallies never due are left out.
void putCharacters(std::string &out, const std::vector<CharacterTally> &characters)
{
    // Indexing by character code merges repeated tallies and yields ascending order without a
    // sort. Two tallies of "a", 10 due with 2 wrong and 5 due with 1 wrong, come out as 61:15:3.
    std::array<long long, 256> due {};
    std::array<long long, 256> wrong {};
    for (const CharacterTally &tally : characters) {
        due[cp1250::code(tally.character)] += std::max(0, tally.due);
        wrong[cp1250::code(tally.character)] += std::max(0, tally.wrong);
    }
    out += '\t';
    bool first = true;
    for (unsigned c = 32; c < 256; ++c) {
        const long long d = bounded(due[c]);
        if (d == 0) {
            continue;
        }
        if (!first) {
            out += ',';
        }
        first = false;
        putHex(out, static_cast<char>(c));
        // wrong is held to the due count already bounded, since readCharacters() refuses an item
        // with more errors than times due.
        out += ':' + std::to_string(d) + ':' + std::to_string(std::min(wrong[c], d));
    }
}

void putConfusions(std::string &out, const std::vector<ConfusionTally> &confusions)
{
    // Keyed by unsigned codes, so repeated pairs are summed and the output order does not depend
    // on the order of the input.
    std::map<std::pair<unsigned char, unsigned char>, long long> counts;
    for (const ConfusionTally &confusion : confusions) {
        const unsigned char due = cp1250::code(confusion.due);
        const unsigned char typed = cp1250::code(confusion.typed);
        // These conditions mirror the checks in readConfusions(). A typed code of 0 is allowed and
        // means the character was left out, so "t" left out 3 times is written as 7400:3, and "r"
        // typed for "t" 14 times as 7472:14.
        if (due >= 32 && typed != due && (typed == 0 || typed >= 32) && confusion.count > 0) {
            counts[{due, typed}] += confusion.count;
        }
    }
    out += '\t';
    bool first = true;
    for (const auto &[key, count] : counts) {
        if (!first) {
            out += ',';
        }
        first = false;
        putHex(out, static_cast<char>(key.first));
        putHex(out, static_cast<char>(key.second));
        out += ':' + std::to_string(bounded(count));
    }
}

// Words are separated by a space, so a word holding one would be read back as two. Without counts,
// repeated words are written again each time and their order is kept; with counts, an entry of
// zero or less is dropped because the reader refuses it.
void putWords(std::string &out, const std::vector<WordTally> &words, bool withCounts)
{
    out += '\t';
    bool first = true;
    for (const WordTally &word : words) {
        // A word is a run of printable non-spaces; anything else cannot be kept.
        if (word.word.empty() || (withCounts && word.count <= 0)
            || std::any_of(
                word.word.begin(), word.word.end(), [](char c) { return cp1250::code(c) <= 32; })) {
            continue;
        }
        if (!first) {
            out += ' ';
        }
        first = false;
        if (withCounts) {
            out += std::to_string(word.count) + ':';
        }
        putEscaped(out, word.word);
    }
}

long long milliseconds(double seconds)
{
    // Written as a negated comparison so that a NaN also gives 0, which a plain "seconds <= 0.0"
    // would let through.
    if (!(seconds > 0.0)) {
        return 0;
    }
    // The cap is applied before the multiplication, so the result cannot exceed kDayLimit and
    // llround() stays in range. 90.25 seconds become 90250, which the reader divides by 1000
    // again.
    return std::llround(std::min(seconds, static_cast<double>(kDayLimit) / 1000.0) * 1000.0);
}

// --- Reading --------------------------------------------------------------------------

std::vector<std::string_view> split(std::string_view text, char separator)
{
    // The parts are views into `text` and are valid only as long as its bytes are. Empty pieces
    // are kept, so field positions do not shift, and even an empty text gives one empty part;
    // callers may therefore use element 0 without a test.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The whole text must be a number: "12x" fails because from_chars stops before the end, and an
// overflowing number fails through its error code. `value` may have been overwritten even when
// false is returned.
bool readNumber(std::string_view text, long long limit, long long &value)
{
    if (text.empty()) {
        return false;
    }
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0 && value <= limit;
}

// `value` is left untouched on failure. The cast loses nothing as long as `limit` fits an int,
// which holds for the limits used here.
bool readInt(std::string_view text, long long limit, int &value)
{
    long long v = 0;
    if (!readNumber(text, limit, v)) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

bool readFlag(std::string_view text, bool &value)
{
    if (text != "0" && text != "1") {
        return false;
    }
    value = text == "1";
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Exactly two digits, in either case, although putHex() writes upper case. The code is not
// range-checked here; the callers refuse control codes themselves.
bool readHex(std::string_view text, char &c)
{
    if (text.size() != 2 || hexDigit(text[0]) < 0 || hexDigit(text[1]) < 0) {
        return false;
    }
    c = static_cast<char>(hexDigit(text[0]) * 16 + hexDigit(text[1]));
    return true;
}

// Calls `part` with each piece of `text` between separators, until it returns false.
template <typename Part>
bool eachPart(std::string_view text, char separator, Part part)
{
    // Cuts the text as split() does but builds no vector, which matters for the long character and
    // word fields. An empty text still calls `part` once with an empty piece, so callers handle an
    // empty field beforehand.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            return part(text.substr(start));
        }
        if (!part(text.substr(start, end - start))) {
            return false;
        }
        start = end + 1;
    }
}

// The reverse of putEscaped(). It runs after the line has been split at tabs, so an escaped tab
// cannot be taken for a field border. A raw control character, an unknown escape or a backslash at
// the end makes it return false, and `out` may then hold a partial text.
bool unescape(std::string_view text, std::string &out)
{
    // Most texts hold nothing escaped: taken whole.
    if (std::none_of(
            text.begin(), text.end(), [](char c) { return c == '\\' || cp1250::code(c) < 32; })) {
        out.assign(text);
        return true;
    }
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (cp1250::code(c) < 32) {
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size()) {
            return false;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "YYYY-MM-DD" with a month 01 … 12 and a day 01 … 31.
bool isDate(std::string_view text)
{
    // The length is tested first, which keeps the fixed positions used below inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// "YYYY-MM-DD hh:mm:ss".
bool isDateTime(std::string_view text)
{
    if (text.size() != 19 || !isDate(text.substr(0, 10)) || text[10] != ' ' || text[13] != ':'
        || text[16] != ':') {
        return false;
    }
    for (const std::size_t i : {11u, 12u, 14u, 15u, 17u, 18u}) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// Reads items such as 61:120:3, character "a" due 120 times and wrong 3 times. An empty field is a
// valid empty list. On failure `out` keeps the items read so far, so the caller has to drop the
// record.
bool readCharacters(std::string_view field, long long limit, std::vector<CharacterTally> &out)
{
    out.clear();
    if (field.empty()) {
        return true;
    }
    return eachPart(field, ',', [&](std::string_view item) {
        const std::size_t first = item.find(':');
        // When the first colon is missing, npos is carried over, so the single test of `second`
        // below covers both colons. A third colon ends up in the last number and makes readInt()
        // fail.
        const std::size_t second =
            first == std::string_view::npos ? first : item.find(':', first + 1);
        CharacterTally tally;
        if (second == std::string_view::npos || !readHex(item.substr(0, first), tally.character)
            || cp1250::code(tally.character) < 32
            || !readInt(item.substr(first + 1, second - first - 1), limit, tally.due)
            || !readInt(item.substr(second + 1), limit, tally.wrong) || tally.wrong > tally.due
            || tally.due == 0) {
            return false;
        }
        // Compared as unsigned codes: as plain chars, accented letters above 127 could sort before
        // "a" and a good line would be refused.
        if (!out.empty() && cp1250::code(out.back().character) >= cp1250::code(tally.character)) {
            return false; // ascending and distinct, as written
        }
        out.push_back(tally);
        return true;
    });
}

// Each item is four hex digits, the due and the typed character, then a colon and a count above 0.
// The order of items is not checked here, unlike in readCharacters().
bool readConfusions(std::string_view field, long long limit, std::vector<ConfusionTally> &out)
{
    out.clear();
    if (field.empty()) {
        return true;
    }
    for (const std::string_view item : split(field, ',')) {
        const std::vector<std::string_view> parts = split(item, ':');
        ConfusionTally confusion;
        if (parts.size() != 2 || parts[0].size() != 4
            || !readHex(parts[0].substr(0, 2), confusion.due)
            || !readHex(parts[0].substr(2), confusion.typed) || cp1250::code(confusion.due) < 32
            || (confusion.typed != 0 && cp1250::code(confusion.typed) < 32)
            || confusion.typed == confusion.due || !readInt(parts[1], limit, confusion.count)
            || confusion.count == 0) {
            return false;
        }
        out.push_back(confusion);
    }
    return true;
}

// Reads both word forms: "2:alma 1:fa" with counts, or "alma fa alma" where each occurrence counts
// 1. With `keep` false the words are checked just as strictly but `out` stays empty, so whether a
// line is accepted does not depend on the option.
bool readWords(std::string_view field,
               bool withCounts,
               long long limit,
               std::vector<WordTally> &out,
               bool keep = true)
{
    out.clear();
    if (field.empty()) {
        return true;
    }
    std::string scratch;
    return eachPart(field, ' ', [&](std::string_view item) {
        WordTally word;
        std::string_view text = item;
        word.count = 1;
        if (withCounts) {
            // The first colon ends the count and later ones belong to the word: "2:a:b" is the
            // word "a:b" counted twice.
            const std::size_t colon = item.find(':');
            if (colon == std::string_view::npos
                || !readInt(item.substr(0, colon), limit, word.count) || word.count == 0) {
                return false;
            }
            text = item.substr(colon + 1);
        }
        if (!keep) {
            return !text.empty() && unescape(text, scratch); // checked, not kept
        }
        if (text.empty() || !unescape(text, word.word)) {
            return false;
        }
        out.push_back(std::move(word));
        return true;
    });
}

// Fields per line including the kind letter at index 0. They must match what formatRecordLine()
// and formatDayLine() write. The readers ask for at least this many, so fields added at the end of
// a line are ignored.
constexpr std::size_t kRecordFields = 19;
constexpr std::size_t kDayFields = 13;

// Fills `r` while checking, so after false it may be half filled and must be thrown away, as
// parseProgress() does. The indexes follow the order in which formatRecordLine() writes the
// fields.
bool readRecord(const std::vector<std::string_view> &f, bool textWords, CorrectionRecord &r)
{
    if (f.size() < kRecordFields) {
        return false;
    }
    int source = 0;
    long long ms = 0;
    long long perMilleHundredths = 0;
    // The upper limit 2 for the source guards the cast to RecordSource below, and a grade above 5
    // makes the line invalid. Field 8 is left for later because it may hold "-" in place of a
    // number.
    if (!unescape(f[1], r.dateTime) || !isDateTime(r.dateTime) || !unescape(f[2], r.etalonName)
        || !readFlag(f[3], r.lineMode) || !readInt(f[4], 2, source)
        || !readNumber(f[5], kDayLimit, ms) || !readInt(f[6], kRecordLimit, r.keystrokes)
        || !readInt(f[7], kRecordLimit, r.errors) || !readInt(f[9], kRecordLimit, r.net)
        || !readInt(f[10], kRecordLimit, r.perMinute) || !readInt(f[11], 5, r.grade)
        || !readFlag(f[12], r.correctionKeys) || !readFlag(f[13], r.withoutLineFollowing)
        || !readCharacters(f[14], kRecordLimit, r.characters)
        || !readConfusions(f[15], kRecordLimit, r.confusions)
        || !readWords(f[16], true, kRecordLimit, r.mistypedWords)
        || !readWords(f[17], false, kRecordLimit, r.textWords, textWords)
        || !unescape(f[18], r.work)) {
        return false;
    }
    r.source = static_cast<RecordSource>(source);
    r.typingSeconds = static_cast<double>(ms) / 1000.0;
    // "-" means that the work has no per mille value, which is different from a value of 0.
    // Otherwise the field holds hundredths: 1250 is read as 12.5.
    r.hasPerMille = f[8] != "-";
    if (r.hasPerMille) {
        if (!readNumber(f[8], kRecordLimit, perMilleHundredths)) {
            return false;
        }
        r.perMille = static_cast<double>(perMilleHundredths) / 100.0;
    }
    return true;
}

// Same order as formatDayLine(). A day without works or with more timed works than works is
// refused. Unlike in a record, the copied words carry counts here, because a day sums several
// texts.
bool readDay(const std::vector<std::string_view> &f, bool textWords, ProgressDay &d)
{
    if (f.size() < kDayFields) {
        return false;
    }
    long long ms = 0;
    if (!isDate(f[1]) || !readInt(f[2], kDayLimit, d.works) || d.works == 0
        || !readInt(f[3], kDayLimit, d.timedWorks) || d.timedWorks > d.works
        || !readNumber(f[4], kDayLimit, ms) || !readInt(f[5], kDayLimit, d.timedKeystrokes)
        || !readInt(f[6], kDayLimit, d.keystrokes) || !readInt(f[7], kDayLimit, d.errors)
        || !readInt(f[8], kDayLimit, d.net) || !readCharacters(f[9], kDayLimit, d.characters)
        || !readConfusions(f[10], kDayLimit, d.confusions)
        || !readWords(f[11], true, kDayLimit, d.mistypedWords)
        || !readWords(f[12], true, kDayLimit, d.textWords, textWords)) {
        return false;
    }
    d.date = std::string(f[1]);
    d.typingSeconds = static_cast<double>(ms) / 1000.0;
    return true;
}

// Why `bytes` (not empty) is no progress file this version reads; empty when it is one.
std::string foreignFile(std::string_view bytes)
{
    // Looks at the first line alone, so it works on the whole file as well as on the short start
    // that appendProgressRecord() reads.
    std::string_view first = bytes.substr(0, bytes.find('\n'));
    if (!first.empty() && first.back() == '\r') {
        first.remove_suffix(1);
    }
    const std::vector<std::string_view> head = split(first, '\t');
    if (head.size() < 2 || head[0] != kMagic) {
        return hungarian("Nem fejlődési napló, kimaradt.");
    }
    long long version = 0;
    // The version must be equal, not just at least as high: both older and newer formats are
    // turned down here, so raising kProgressFormatVersion shuts out files already written.
    if (!readNumber(head[1], 1000000, version) || version != kProgressFormatVersion) {
        return hungarian("A fejlődési napló a program más változatáé, kimaradt.");
    }
    return {};
}

std::string header()
{
    return std::string(kMagic) + '\t' + std::to_string(kProgressFormatVersion) + '\n';
}

// Tallies merged by their key, the sums kept below `limit`.
template <typename T, typename Key>
void mergeInto(std::vector<T> &into, const std::vector<T> &from, Key key)
{
    // The index holds positions, not pointers, because push_back() may move the elements of
    // `into`. Items new to `into` are indexed too, so repeats within `from` are summed: the text
    // words "a fa a" become "a" 2 and "fa" 1.
    std::map<decltype(key(std::declval<const T &>())), std::size_t> index;
    for (std::size_t i = 0; i < into.size(); ++i) {
        index.emplace(key(into[i]), i);
    }
    for (const T &item : from) {
        const auto found = index.find(key(item));
        if (found == index.end()) {
            index.emplace(key(item), into.size());
            into.push_back(item);
            continue;
        }
        T &have = into[found->second];
        if constexpr (std::is_same_v<T, CharacterTally>) {
            // The 0LL makes the addition 64-bit, so the sum cannot overflow int before it is cut
            // to the limit. Errors are then capped by the new due count, which keeps wrong at or
            // below due.
            have.due = static_cast<int>(std::min<long long>(kDayLimit, 0LL + have.due + item.due));
            have.wrong =
                static_cast<int>(std::min<long long>(have.due, 0LL + have.wrong + item.wrong));
        } else {
            have.count =
                static_cast<int>(std::min<long long>(kDayLimit, 0LL + have.count + item.count));
        }
    }
}

// The most frequent words first, at most `cap`, then by word for a stable file.
void keepMostFrequent(std::vector<WordTally> &words, std::size_t cap)
{
    // Equal counts are ordered by word, which also decides who stays at the cap: with room for
    // one, "alma" 3 is kept and "fa" 3 is dropped together with its count.
    std::sort(words.begin(), words.end(), [](const WordTally &a, const WordTally &b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    });
    if (words.size() > cap) {
        words.resize(cap);
    }
}

int capped(long long value)
{
    return static_cast<int>(std::min(value, kDayLimit));
}

// Adds the figures and tallies of `from` to `into` and leaves the date alone, so the caller
// decides which day the sum belongs to.
void mergeDay(ProgressDay &into, const ProgressDay &from)
{
    into.works = capped(0LL + into.works + from.works);
    // Held to the number of works, because readDay() refuses a day with more timed works than
    // works.
    into.timedWorks = std::min(into.works, capped(0LL + into.timedWorks + from.timedWorks));
    into.typingSeconds += from.typingSeconds;
    into.timedKeystrokes = capped(0LL + into.timedKeystrokes + from.timedKeystrokes);
    into.keystrokes = capped(0LL + into.keystrokes + from.keystrokes);
    into.errors = capped(0LL + into.errors + from.errors);
    into.net = capped(0LL + into.net + from.net);
    mergeInto(into.characters, from.characters, [](const CharacterTally &t) {
        return cp1250::code(t.character);
    });
    // mergeInto() appends new characters at the end, so the ascending order has to be restored by
    // hand.
    std::sort(into.characters.begin(),
              into.characters.end(),
              [](const CharacterTally &a, const CharacterTally &b) {
                  return cp1250::code(a.character) < cp1250::code(b.character);
              });
    mergeInto(into.confusions, from.confusions, [](const ConfusionTally &t) {
        return std::make_pair(cp1250::code(t.due), cp1250::code(t.typed));
    });
    mergeInto(into.mistypedWords, from.mistypedWords, [](const WordTally &t) { return t.word; });
    keepMostFrequent(into.mistypedWords, kDayWords);
    mergeInto(into.textWords, from.textWords, [](const WordTally &t) { return t.word; });
    keepMostFrequent(into.textWords, kDayWords);
}

} // namespace

// Turns the record into a day of one work and merges that, so adding a record and joining two days
// follow the same rules. The caller must pass records of the same day: the date is taken over when
// the day has none yet and is not compared otherwise.
void ProgressDay::add(const CorrectionRecord &record)
{
    ProgressDay one;
    one.date = record.date();
    one.works = 1;
    // Timed keystrokes are kept apart so that a speed can be worked out from timed works alone. A
    // work of 300 keystrokes in 60 seconds and an untimed one of 200 give 500 keystrokes, of which
    // 300 are timed.
    if (record.typingSeconds > 0.0) {
        one.timedWorks = 1;
        one.typingSeconds = record.typingSeconds;
        one.timedKeystrokes = record.keystrokes;
    }
    one.keystrokes = record.keystrokes;
    one.errors = record.errors;
    one.net = record.net;
    one.characters = record.characters;
    one.confusions = record.confusions;
    one.mistypedWords = record.mistypedWords;
    one.textWords = record.textWords;
    if (date.empty()) {
        date = one.date;
    }
    mergeDay(*this, one);
}

// Gives local time in the form isDateTime() accepts, so the day a work falls on follows the time
// zone of the machine.
std::string recordDateTime(std::int64_t secondsSinceEpoch)
{
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local {};
    localtime_r(&time, &local);
    // Large enough for six ints of up to 11 characters, five separators and the closing zero, 72
    // bytes in all, so even an absurd year is not cut off.
    char text[80];
    std::snprintf(text,
                  sizeof text,
                  "%04d-%02d-%02d %02d:%02d:%02d",
                  local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec);
    return text;
}

// An empty id matches nothing; otherwise records stored without an id would all count as the same
// work. Single records are searched, not folded days, whose lines have no field for it.
bool hasWorkRecord(const ProgressData &data, std::string_view work)
{
    return !work.empty()
        && std::any_of(data.records.begin(), data.records.end(), [&](const CorrectionRecord &r) {
               return r.work == work;
           });
}

std::string progressFilePath(std::string_view studentFolder)
{
    std::string path(studentFolder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + kProgressFileName;
}

// Returns the line without its line feed, which the callers add or leave to files::appendLine().
// The order of fields is the file format: a change here needs the same change in readRecord().
std::string formatRecordLine(const CorrectionRecord &r)
{
    std::string out = "R\t";
    putEscaped(out, r.dateTime);
    out += '\t';
    putEscaped(out, r.etalonName);
    putField(out, r.lineMode ? 1 : 0);
    putField(out, static_cast<int>(r.source));
    putField(out, milliseconds(r.typingSeconds));
    putField(out, r.keystrokes);
    putField(out, r.errors);
    if (r.hasPerMille) {
        // Stored in hundredths, so 12.5 becomes 1250. The clamp to 10 million keeps the product
        // within kDayLimit, the highest value the reader takes.
        putField(out, std::llround(std::clamp(r.perMille, 0.0, 1.0e7) * 100.0));
    } else {
        out += "\t-";
    }
    putField(out, r.net);
    putField(out, r.perMinute);
    putField(out, r.grade);
    putField(out, r.correctionKeys ? 1 : 0);
    putField(out, r.withoutLineFollowing ? 1 : 0);
    putCharacters(out, r.characters);
    putConfusions(out, r.confusions);
    putWords(out, r.mistypedWords, true);
    putWords(out, r.textWords, false);
    out += '\t';
    putEscaped(out, r.work);
    return out;
}

std::string formatDayLine(const ProgressDay &d)
{
    std::string out = "D\t" + d.date;
    putField(out, d.works);
    putField(out, d.timedWorks);
    putField(out, milliseconds(d.typingSeconds));
    putField(out, d.timedKeystrokes);
    putField(out, d.keystrokes);
    putField(out, d.errors);
    putField(out, d.net);
    putCharacters(out, d.characters);
    putConfusions(out, d.confusions);
    putWords(out, d.mistypedWords, true);
    putWords(out, d.textWords, true);
    return out;
}

// Folded days come before single records, but the reader tells them apart by the letter and does
// not depend on this order. foldProgress() counts sizes for exactly this layout, one byte per line
// feed included.
std::string formatProgressFile(const ProgressData &data)
{
    std::string out = header();
    for (const ProgressDay &day : data.foldedDays) {
        out += formatDayLine(day);
        out += '\n';
    }
    for (const CorrectionRecord &record : data.records) {
        out += formatRecordLine(record);
        out += '\n';
    }
    return out;
}

ProgressData parseProgress(std::string_view bytes)
{
    return parseProgress(bytes, ProgressReadOptions {});
}

ProgressData readProgress(const std::string &path)
{
    return readProgress(path, ProgressReadOptions {});
}

ProgressData parseProgress(std::string_view bytes, const ProgressReadOptions &options)
{
    ProgressData data;
    if (bytes.empty()) {
        return data;
    }
    if (std::string why = foreignFile(bytes); !why.empty()) {
        data.foreign = true;
        data.message = std::move(why);
        return data;
    }
    // Starts at the end of the header line, already checked above. A last line without a line feed
    // is still read, since the loop ends only after a search finds no further one.
    std::size_t lineEnd = bytes.find('\n');
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 1;
        lineEnd = bytes.find('\n', start);
        std::string_view line = bytes.substr(
            start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = split(line, '\t');
        if (fields[0] == "R") {
            // A fresh object for each line, so whatever a refused line left half filled does not
            // leak into the next one.
            CorrectionRecord record;
            if (readRecord(fields, options.textWords, record)) {
                data.records.push_back(std::move(record));
            } else {
                ++data.skippedLines;
            }
        } else if (fields[0] == "D") {
            ProgressDay day;
            if (readDay(fields, options.textWords, day)) {
                data.foldedDays.push_back(std::move(day));
            } else {
                ++data.skippedLines;
            }
        } else if (fields[0].size() != 1) {
            ++data.skippedLines; // kinds are one letter: anything else is damage
        }
    }
    // foldProgress() searches this list with upper_bound and so depends on it being sorted. Dates
    // written as YYYY-MM-DD sort correctly as text.
    std::stable_sort(data.foldedDays.begin(),
                     data.foldedDays.end(),
                     [](const ProgressDay &a, const ProgressDay &b) { return a.date < b.date; });
    if (data.skippedLines > 0) {
        data.message = hungarian("A fejlődési napló ") + std::to_string(data.skippedLines)
            + hungarian(" sérült sora kimaradt.");
    }
    return data;
}

ProgressData readProgress(const std::string &path, const ProgressReadOptions &options)
{
    const files::ReadResult read = files::readFile(path, files::Kind::Progress);
    switch (read.status) {
    case files::Status::Ok:
        return parseProgress(read.bytes, options);
    // No file yet is the normal state of a new student: empty data, neither foreign nor with a
    // message.
    case files::Status::Missing:
        return {};
    case files::Status::TooLarge: {
        ProgressData data;
        data.foreign = true;
        data.message = hungarian("A fejlődési napló túl nagy, kimaradt.");
        return data;
    }
    default: {
        ProgressData data;
        data.foreign = true;
        data.message = hungarian("A fejlődési napló nem olvasható, kimaradt.");
        return data;
    }
    }
}

// Brings the data down towards `targetBytes` in two steps: first single records are summed into
// days, then old days give up their tallies. The size is kept up to date by formatting just the
// lines that change. The target is a goal, not a guarantee. data.foldedDays must be sorted by date
// on entry.
void foldProgress(ProgressData &data, std::size_t targetBytes)
{
    std::size_t size = header().size();
    for (const ProgressDay &day : data.foldedDays) {
        size += formatDayLine(day).size() + 1;
    }
    std::vector<std::size_t> recordSizes;
    recordSizes.reserve(data.records.size());
    for (const CorrectionRecord &record : data.records) {
        recordSizes.push_back(formatRecordLine(record).size() + 1);
        size += recordSizes.back();
    }
    // A map keyed by date gives the oldest day first. It holds indexes into data.records, so the
    // records must stay in place until the loop has finished.
    std::map<std::string, std::vector<std::size_t>> byDate;
    for (std::size_t i = 0; i < data.records.size(); ++i) {
        byDate[data.records[i].date()].push_back(i);
    }
    std::vector<bool> folded(data.records.size(), false);
    // The oldest days first; the newest day only when nothing else is left to fold.
    for (auto it = byDate.begin(); it != byDate.end() && size > targetBytes; ++it) {
        // The newest day is spared while the file fits in half of kProgressMaxBytes, even if the
        // target is missed, so the latest works remain as single records.
        if (std::next(it) == byDate.end() && size <= kProgressMaxBytes / 2) {
            break;
        }
        auto day = std::find_if(data.foldedDays.begin(),
                                data.foldedDays.end(),
                                [&](const ProgressDay &d) { return d.date == it->first; });
        if (day == data.foldedDays.end()) {
            ProgressDay fresh;
            fresh.date = it->first;
            // insert() may move the elements, so `day` takes the iterator it returns. A fresh day
            // has not been counted in `size`, so nothing is subtracted for it.
            day = data.foldedDays.insert(
                std::upper_bound(
                    data.foldedDays.begin(),
                    data.foldedDays.end(),
                    fresh,
                    [](const ProgressDay &a, const ProgressDay &b) { return a.date < b.date; }),
                fresh);
        } else {
            // The old line leaves the sum before the day grows, and the new one is added after the
            // loop. With 1000 bytes in all, a day line of 200, records of 250 together and a new
            // line of 260, the size becomes 810.
            size -= formatDayLine(*day).size() + 1;
        }
        for (const std::size_t i : it->second) {
            day->add(data.records[i]);
            folded[i] = true;
            size -= recordSizes[i];
        }
        size += formatDayLine(*day).size() + 1;
    }
    // Years of folded days still grow: the oldest days then hand their characters, confusions
    // and words on to the next day, keeping their own day figures. The sums over all days
    // stay the same.
    for (std::size_t i = 0; i + 1 < data.foldedDays.size() && size > targetBytes; ++i) {
        // The condition i + 1 < size() leaves the last day out, as it has no next one, and also
        // holds for an empty list. Tallies handed on in one round can move on again in the next,
        // until the size fits.
        ProgressDay &oldest = data.foldedDays[i];
        ProgressDay &next = data.foldedDays[i + 1];
        if (oldest.characters.empty() && oldest.confusions.empty() && oldest.mistypedWords.empty()
            && oldest.textWords.empty()) {
            continue;
        }
        size -= formatDayLine(oldest).size() + formatDayLine(next).size() + 2;
        ProgressDay details;
        details.characters = std::move(oldest.characters);
        details.confusions = std::move(oldest.confusions);
        details.mistypedWords = std::move(oldest.mistypedWords);
        details.textWords = std::move(oldest.textWords);
        // A moved-from vector is valid but its content is not promised, so it is emptied
        // explicitly; the day line measured below then has empty tally fields.
        oldest.characters.clear();
        oldest.confusions.clear();
        oldest.mistypedWords.clear();
        oldest.textWords.clear();
        mergeDay(next, details);
        size += formatDayLine(oldest).size() + formatDayLine(next).size() + 2;
    }
    // The remaining records keep their order. They are moved only now, since the indexes in
    // `byDate` and `folded` refer to the old positions.
    std::vector<CorrectionRecord> kept;
    kept.reserve(data.records.size());
    for (std::size_t i = 0; i < data.records.size(); ++i) {
        if (!folded[i]) {
            kept.push_back(std::move(data.records[i]));
        }
    }
    data.records = std::move(kept);
}

AppendResult appendProgressRecord(const std::string &path, const CorrectionRecord &record)
{
    AppendResult result;
    // readRecord() refuses a line with such a time, so the record would be lost on the next read;
    // it is turned down here, before any file is touched.
    if (!isDateTime(record.dateTime)) {
        result.message = hungarian("A munka időpontja hibás, nem jegyezhető fel.");
        return result;
    }
    const auto failed = [&result](files::Status status) {
        result.message = status == files::Status::TooLarge
            ? hungarian("A fejlődési napló túl nagy, nem bővíthető.")
            : hungarian("A fejlődési napló nem olvasható, nem bővíthető.");
        return result;
    };
    const std::string line = formatRecordLine(record);
    // The usual case: the line is added in place, after a look at the file's first line.
    const files::ReadResult head = files::readStart(path, 64);
    // The first record of a student creates the file, with header and line written in one go.
    if (head.status == files::Status::Missing) {
        if (!files::writeFile(path, header() + line + '\n').ok()) {
            result.message = hungarian("A fejlődési napló nem írható.");
            return result;
        }
        result.ok = true;
        return result;
    }
    if (head.status != files::Status::Ok) {
        return failed(head.status);
    }
    if (std::string why = foreignFile(head.bytes); !why.empty()) {
        // Not ours (or a later version's): it is left as it is.
        result.message = std::move(why);
        return result;
    }
    // kProgressFoldBytes is passed as the size limit. The status TooLarge is not an error here but
    // the signal to fold; other failures end the call.
    const files::WriteResult appended =
        files::appendLine(path, line, files::Kind::Progress, kProgressFoldBytes);
    if (appended.ok()) {
        result.ok = true;
        return result;
    }
    if (appended.status != files::Status::TooLarge) {
        result.message = hungarian("A fejlődési napló nem írható.");
        return result;
    }
    // Too large: the whole file is read, folded and written anew.
    files::ReadResult read = files::readFile(path, files::Kind::Progress);
    if (read.status != files::Status::Ok) {
        return failed(read.status);
    }
    ProgressData data = parseProgress(read.bytes);
    // Checked again on the full content, because what follows replaces the whole file.
    if (data.foreign) {
        result.message = data.message;
        return result;
    }
    // The new record joins before folding, so its size is counted and it may itself be summed into
    // its day. Folding to half the limit leaves room for many plain appends before the file has to
    // be rewritten again.
    data.records.push_back(record);
    foldProgress(data, kProgressFoldBytes / 2);
    if (!files::writeFile(path, formatProgressFile(data)).ok()) {
        result.message = hungarian("A fejlődési napló nem írható.");
        return result;
    }
    result.ok = true;
    // Tells the caller that the file was rewritten and not just extended, so single records read
    // earlier may now be part of a day.
    result.folded = true;
    return result;
}

} // namespace kx
