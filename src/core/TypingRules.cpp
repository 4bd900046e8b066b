// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TypingRules.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/Keystrokes.h"

namespace kx {
namespace {

// Decides what a typed character counts, whether the next one opens a sentence, whether the
// editor's text still agrees with the accepted copy, and which words to look up. Only
// RecentCharacters remembers anything between calls; the free functions work from their arguments
// alone. finishedWord and recheckWords return words as positions, while wordFound cleans a word
// with lookupForm before it asks the WordList. Characters below 32 count no keystrokes and are
// dropped from words or split them.
constexpr std::string_view kVowels =
    "AEIOUaeiou\xC1\xC4\xC9\xCD\xD3\xD5\xD6\xDA\xDB\xDC\xE1\xE4\xE9\xED\xF3\xF5\xF6\xFA\xFB\xFC";
// á ä é í ó ő ö ú ű ü and their capitals, in the same order.
constexpr std::string_view kAccentedSmall = "\xE1\xE4\xE9\xED\xF3\xF5\xF6\xFA\xFB\xFC";
constexpr std::string_view kAccentedCapital = "\xC1\xC4\xC9\xCD\xD3\xD5\xD6\xDA\xDB\xDC";
// Dropped from the ends of a word before it is looked up.
constexpr std::string_view kWordEdge = " !,.:;?";
constexpr std::string_view kPunctuation = "!,.:;?";

bool isControl(char16_t c)
{
    return c < 32;
}

// The first `count` characters of `text`; nothing for a count below 1.
std::u16string_view firstOf(std::u16string_view text, long count)
{
    // The tail comparison can pass zero or negative counts; cast to size_t, a negative one would
    // become huge and return the whole text.
    if (count <= 0) {
        return {};
    }
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(count)));
}

// Index (from 1) moved back from `start` over printable characters, at most `steps` times,
// stopping at a control character.
long movedBack(std::u16string_view text, long start, long steps)
{
    // The index returned may be that of the control character that stopped the walk, or 0 when the
    // walk passed the start of the text.
    long i = start;
    for (long step = 0; step < steps && i >= 1 && static_cast<std::size_t>(i) <= text.size()
         && !isControl(text[static_cast<std::size_t>(i - 1)]);
         ++step) {
        --i;
    }
    return i;
}

} // namespace

int liveKeystrokeValue(char c)
{
    if (cp1250::code(c) < 32) {
        return 0;
    }
    // A character found in both sets still adds only one, so the value is at most 2.
    return 1 + (inShiftSet(c) || inAltGrSet(c) ? 1 : 0);
}

bool isVowel(char c)
{
    return c != '\0' && kVowels.find(c) != std::string_view::npos;
}

char capitalLetter(char c)
{
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    const std::size_t at = kAccentedSmall.find(c);
    // The two accented strings are paired by index: a letter added to one needs its partner at the
    // same place in the other.
    return at == std::string_view::npos || c == '\0' ? c : kAccentedCapital[at];
}

void RecentCharacters::push(char c)
{
    m_chars[0] = m_chars[1];
    m_chars[1] = m_chars[2];
    m_chars[2] = c;
}

bool RecentCharacters::sentenceStarts() const
{
    // After "a. " the three characters are "a", "." and a space, which gives true; after "12. "
    // they are "2", "." and a space, and the digit prevents it.
    const bool endMark = m_chars[1] == '.' || m_chars[1] == '!' || m_chars[1] == '?';
    const bool digit = m_chars[0] >= '0' && m_chars[0] <= '9';
    return endMark && m_chars[2] == ' ' && !digit;
}

bool acceptedTextHolds(std::u16string_view current, std::u16string_view accepted)
{
    // Unchanged (the usual case): the tail comparison below holds for equal texts.
    if (current.size() == accepted.size()
        && (current.data() == accepted.data() || current == accepted)) {
        return true;
    }
    const long n = static_cast<long>(current.size());
    const long m = static_cast<long>(accepted.size());
    // One character more (a key press overtook its release).
    if (n >= 1 && current.substr(0, current.size() - 1) == accepted) {
        return true;
    }
    // An Enter more: its CR LF.
    if (n >= 2 && current[current.size() - 2] == u'\r'
        && current.substr(0, current.size() - 2) == accepted) {
        return true;
    }
    // Only the last accepted character differs or is gone.
    if (m >= 1 && firstOf(current, m - 1) == firstOf(accepted, m - 1)
        && firstOf(current, m) != accepted) {
        return true;
    }
    // The texts agree up to a short printable tail, allowing a few characters of growth.
    const long i = movedBack(current, n - 1, 4);
    // The step count makes both walks end at the same index. With 10 accepted and 13 current
    // characters, all printable at the end, i goes from 12 to 8 and j takes one step from 9 to 8,
    // so the first 7 characters are compared. With 15 current characters i ends at 10 and j at 9,
    // and the differing lengths give false.
    const long j = movedBack(accepted, m - 1, std::max(0L, m + 4 - n));
    return firstOf(current, i - 1) == firstOf(accepted, j - 1);
}

bool silentCheckHolds(std::u16string_view current, std::u16string_view accepted)
{
    if (current == accepted) {
        return true;
    }
    // An added Enter is two characters, CR and LF, so unlike acceptedTextHolds this check does not
    // pass it.
    return !current.empty() && current.substr(0, current.size() - 1) == accepted;
}

std::u16string rebuiltText(std::u16string_view accepted)
{
    std::u16string text;
    text.reserve(accepted.size());
    for (const char16_t c : accepted) {
        // The LF of a CR LF pair is dropped below as a control character, so the pair is not
        // doubled; an LF without a CR disappears.
        if (c == u'\r') {
            text += u"\r\n";
        } else if (!isControl(c)) {
            text += c;
        }
    }
    return text;
}

std::string lookupForm(std::string_view word)
{
    std::string form;
    form.reserve(word.size());
    // Control characters go first; one left at an end would stop the trimming and keep the
    // punctuation behind it. Marks inside the word stay.
    for (const char c : word) {
        if (cp1250::code(c) >= 32) {
            form += c;
        }
    }
    const std::size_t first = form.find_first_not_of(kWordEdge);
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = form.find_last_not_of(kWordEdge);
    return form.substr(first, last - first + 1);
}

bool wordFound(const WordList &list, std::string_view word)
{
    const std::string form = lookupForm(word);
    return form.empty() || list.contains(form);
}

std::size_t markedLength(std::string_view word)
{
    // "abc!?." gives 4: two marks are dropped and the "!" stays.
    std::size_t length = word.size();
    for (int dropped = 0;
         dropped < 2 && length > 0 && kPunctuation.find(word[length - 1]) != std::string_view::npos;
         ++dropped) {
        --length;
    }
    return length;
}

FinishedWord finishedWord(std::string_view text)
{
    FinishedWord result;
    const std::string_view tail = text.substr(text.size() > 31 ? text.size() - 31 : 0);
    result.recheckNeeded =
        tail.find("  ") != std::string_view::npos || tail.find('\r') != std::string_view::npos;

    // With three or more spaces at the end one remains before `end`, and the word found is empty.
    std::size_t end = text.size();
    for (int dropped = 0; dropped < 2 && end > 0 && text[end - 1] == ' '; ++dropped) {
        --end;
    }
    // The test for 0 keeps end - 1 from wrapping round when nothing is left.
    const std::size_t space = end == 0 ? std::string_view::npos : text.rfind(' ', end - 1);
    const std::size_t start = space == std::string_view::npos ? 0 : space + 1;
    const std::string_view word = text.substr(start, end - start);

    const auto control = [](char c) {
        return cp1250::code(c) < 32;
    };
    const auto firstBreak = std::find_if(word.begin(), word.end(), control);
    if (firstBreak == word.end()) {
        result.word = {start, word.size()};
        return result;
    }
    // base() of the reverse iterator points just past the last control character. For "a b\r\nc"
    // the word part starts at 2 and is "b\r\nc", so beforeBreak is {2, 1} and word is {5, 1}. Text
    // ending in a break leaves word with length 0.
    const auto lastBreak = std::find_if(word.rbegin(), word.rend(), control).base();
    const auto before = static_cast<std::size_t>(firstBreak - word.begin());
    const auto after = static_cast<std::size_t>(lastBreak - word.begin());
    result.beforeBreak = {start, before};
    result.word = {start + after, word.size() - after};
    return result;
}

std::vector<TextSpan> recheckWords(std::string_view line)
{
    std::string clean;
    clean.reserve(line.size());
    for (const char c : line) {
        if (cp1250::code(c) >= 32) {
            clean += c;
        }
    }
    std::vector<TextSpan> words;
    // The empty case must leave here, because front() below needs a character.
    if (clean.empty() || clean == " " || clean == "  ") {
        return words;
    }
    std::size_t begin = clean.front() == ' ' ? 1 : 0;
    std::size_t end = clean.size();
    if (end > begin && clean[end - 1] == ' ') {
        --end;
    }
    std::size_t at = begin;
    while (at < end) {
        if (clean[at] == ' ') {
            ++at;
            continue;
        }
        // find gives npos for the last word, and min turns that into `end`. Starts are not reduced
        // by `begin`: "  ab  cd " gives {2, 2} and {6, 2}.
        const std::size_t wordEnd = std::min(end, clean.find(' ', at));
        words.push_back({at, wordEnd - at});
        at = wordEnd;
    }
    return words;
}

} // namespace kx
