// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/ProgressRecord.h"

// The figures shown of a student's or a class's progress records: per day, per key of the
// Hungarian keyboard, the most frequent confusions and the most mistyped words; and a practice
// text made of the student's weak letters and mistyped words. Texts are code page 1250.
namespace kx {

// One day of one student.
struct DayFigures
{
    std::string date; // "2026-12-18"
    int works = 0;
    int keystrokes = 0;
    int errors = 0;
    // Keystrokes per minute over the day's timed works (their keystrokes ÷ their minutes);
    // 0 when no work of the day was timed.
    double keystrokesPerMinute = 0.0;
    double perMille = 0.0; // errors per 1000 keystrokes over the day; 0 without keystrokes
    double net = 0.0; // mean net keystrokes per work
};

// One key of the keyboard. `key` is the key's name on the on-screen keyboard (code page
// 1250): "A" … "Z", "Ö", "Ü", "Ó", "Ő", "Ú", "É", "Á", "Ű", "Í", "0" … "9", ",", ".", "-",
// "Szóköz", "Shift", "Alt Gr". A character counts toward its own key and, when the keystroke
// rules put it in the Shift or the AltGr set, toward "Shift" or "Alt Gr" as well (a character
// in both sets toward "Shift" alone).
struct KeyFigures
{
    std::string key;
    int due = 0;
    int wrong = 0;
    double rate = 0.0; // errors per 100 times due; 0 when never due
};

struct ConfusionFigures
{
    char due = 0;
    char typed = 0; // 0: left out
    int count = 0;
};

struct WordFigures
{
    std::string word;
    int count = 0;
};

struct ProgressFigures
{
    int works = 0; // single works and folded ones
    std::vector<DayFigures> days; // oldest first
    std::vector<KeyFigures> keys; // keys that were due, in keyboard order
    std::vector<ConfusionFigures> confusions; // most frequent first, at most `topConfusions`
    std::vector<WordFigures> words; // most often mistyped first, at most `topWords`
};

struct FigureOptions
{
    std::size_t topConfusions = 10;
    std::size_t topWords = 20;
};

// The figures of one student's progress data.
ProgressFigures progressFigures(const ProgressData &data, const FigureOptions &options = {});

// The key a character is typed with, as a name of KeyFigures::key; empty for a character
// the Hungarian keyboard has no key for. `modifier` gets "Shift", "Alt Gr" or "".
std::string keyOfCharacter(char c, std::string *modifier = nullptr);

// The keys in keyboard order (rows top to bottom, left to right, then "Szóköz", "Shift",
// "Alt Gr").
const std::vector<std::string> &keyboardKeys();

// "t helyett r: 14-szer"; a left-out character: "t kimaradt: 3-szor"; a space is named
// "szóköz".
std::string confusionText(const ConfusionFigures &confusion);

// "14-szer", "3-szor", "5-ször": a count with the suffix Hungarian gives it.
std::string timesText(int count);

// One value of a class per day: the median and the quartiles over the students who worked
// that day.
struct Spread
{
    double median = 0.0;
    double lower = 0.0; // first quartile
    double upper = 0.0; // third quartile
    double min = 0.0;
    double max = 0.0;
};

struct ClassDayFigures
{
    std::string date;
    int students = 0; // students with a work that day
    Spread keystrokesPerMinute; // over the students with a timed work that day
    int timedStudents = 0;
    Spread perMille;
    Spread net;
};

struct StudentProgress
{
    std::string name; // as the class list gives it (code page 1250)
    std::string folder;
    ProgressData data;
};

struct ClassFigures
{
    int students = 0; // students with any record
    std::vector<ClassDayFigures> days;
    // Keys, confusions and words summed over the class.
    ProgressFigures total;
    // One line per student whose file was skipped in part or whole: "Név: message".
    std::vector<std::string> messages;
};

ClassFigures classFigures(const std::vector<StudentProgress> &students,
                          const FigureOptions &options = {});

struct PracticeOptions
{
    int weakLetters = 6; // the letters with the highest error rate used
    int minimumDue = 20; // a letter due fewer times is not ranked
    int mistypedWords = 15;
    int lines = 12; // body lines of the text
    int lineLength = 60; // at most, in characters
    std::uint32_t seed = 1; // the same seed and data give the same text
    std::string title = "Gyakorl\xF3 sz\xF6veg a hib\xE1imb\xF3l"; // the etalon's first line
};

// An etalon text (paragraphs separated by CR LF): the title, an empty line, then the body,
// its first line marked with "*" as an etalon's body start. The body is made of the most
// mistyped words and of words from the texts the student copied that hold the weakest
// letters, mixed and laid out in lines of at most `lineLength` characters, each line one
// paragraph. Empty when the data has no words at all.
std::string practiceText(const ProgressData &data, const PracticeOptions &options = {});

} // namespace kx
