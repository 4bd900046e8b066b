// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The rules applied to every key while a student copies: the live counts, the sentence
// capitals of internet texts, the accepted-text check and the live word check's word handling.
// Counting and words work on code page 1250 characters; the accepted-text check works on the
// editor's UTF-16 text (it only compares and tests for control characters).
namespace kx {

// The longest text whose accepted copy is kept and checked.
inline constexpr std::size_t kAcceptedTextLimit = 32000;

// Live count of one typed character: 0 below code 32, else 1 and one more in the Shift or AltGr
// set. Unlike the counts of a correction, "…" counts 1 here.
int liveKeystrokeValue(char c);

// A E I O U a e i o u Á Ä É Í Ó Ő Ö Ú Ű Ü á ä é í ó ő ö ú ű ü: one syllable each.
bool isVowel(char c);

// a–z and á ä é í ó ő ö ú ű ü as capitals; anything else unchanged.
char capitalLetter(char c);

// The last three printable characters typed, oldest first; "+++" at the start of a document.
class RecentCharacters
{
public:
    void push(char c);
    // The next character starts a sentence: ".", "!" or "?" two before it, a space just before,
    // and no digit three before it (so "12. " is not a sentence end).
    bool sentenceStarts() const;

    std::string_view text() const { return {m_chars, 3}; }

private:
    char m_chars[3] = {'+', '+', '+'};
};

// The accepted-text check at a key press: `current` is the editor's text before the new
// character, `accepted` the text accepted last. True when the text only grew at its end (the
// usual case, also when a few key presses overtook their key releases). Not called below 6 or
// above 31,999 characters.
bool acceptedTextHolds(std::u16string_view current, std::u16string_view accepted);

// The silent check of saving, counting and mouse clicks: true when the text equals the accepted
// text or has one more character at its end.
bool silentCheckHolds(std::u16string_view current, std::u16string_view accepted);

// The editor text rebuilt from an accepted text: each CR ends a line, other characters below
// 32 are dropped; lines joined with CR LF.
std::u16string rebuiltText(std::u16string_view accepted);

// The words of the text being copied, for the live word check.
class WordList
{
public:
    virtual ~WordList() = default;
    // Exact, case-sensitive match with one of the words.
    virtual bool contains(std::string_view word) const = 0;
};

// A word as it is looked up: control characters dropped, and space ! , . : ; ? dropped where
// they stand first or last.
std::string lookupForm(std::string_view word);

// True when the word is in the list; a word that is nothing but punctuation counts as found.
bool wordFound(const WordList &list, std::string_view word);

// Length of a word shown marked: without up to two trailing punctuation characters.
std::size_t markedLength(std::string_view word);

// A piece of the text: `start` and `length` in the text's characters.
struct TextSpan
{
    std::size_t start = 0;
    std::size_t length = 0;
};

// The word just finished when a space or line feed is typed, found in `text` (the text before
// that character).
struct FinishedWord
{
    // The last 31 characters hold a double space or a CR: marked lines nearby are checked again.
    bool recheckNeeded = false;
    // The part before a line break, when the word spans one (length 0 when it does not).
    TextSpan beforeBreak;
    // The (rest of the) word.
    TextSpan word;
};

FinishedWord finishedWord(std::string_view text);

// The words of one line for the recheck: the line without control characters and without one
// leading and one trailing space, split at spaces. Starts are columns in `line` with its
// control characters removed. Empty for an empty line or a line of one or two spaces.
std::vector<TextSpan> recheckWords(std::string_view line);

} // namespace kx
