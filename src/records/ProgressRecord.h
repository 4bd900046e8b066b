// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The progress record of a student: one line per corrected work in the student's folder,
// kept so that speed, accuracy, weak keys and mistyped words can be followed over days.
// Texts (etalon names, words, characters) are code page 1250, as everywhere in the program.
//
// The file, FEJLODES.DAT in the student's folder, is a text file of lines ending in LF:
//   KXFEJLODES<TAB>1                       the first line: the name and the format version
//   R<TAB>…                                one corrected work (a CorrectionRecord)
//   D<TAB>…                                one folded day (a ProgressDay)
// Fields are separated by tabs; a text field has "\\", "\t" and "\n" escaped as "\\\\", "\\t"
// and "\\n". Characters are written as two hexadecimal digits of their code page 1250 code.
// A reader skips lines it does not know (a later version may add kinds) and lines it cannot
// read, and counts them. When the file grows above kProgressFoldBytes the oldest days' works
// are folded into one "D" line per day, so the file stays below kProgressMaxBytes.
namespace kx {

inline constexpr const char *kProgressFileName = "FEJLODES.DAT";
inline constexpr int kProgressFormatVersion = 1;
// Above this size the next append folds the oldest days until the file is at most half of it.
inline constexpr std::size_t kProgressFoldBytes = 1536 * 1024;
// The reader's cap (and the cap of the file kind in the shared-files writer).
inline constexpr std::size_t kProgressMaxBytes = 4 * 1024 * 1024;
// Words kept per work (the etalon's distinct words and the mistyped ones).
inline constexpr std::size_t kRecordTextWords = 400;
inline constexpr std::size_t kRecordMistypedWords = 100;

// How the work came to be corrected.
enum class RecordSource : std::uint8_t {
    Copy = 0, // typed in the editor and corrected there
    StoredWork = 1, // a work loaded from file and corrected in the window
    Batch = 2, // the class exam's batch correction or kopirex-correct --record
};

// One etalon character and how often it was due, typed right and typed wrong (left out
// included) in one work, or summed over works.
struct CharacterTally
{
    char character = 0;
    int due = 0;
    int wrong = 0; // typed wrong or left out; due − wrong were typed right

    int right() const { return due - wrong; }
};

// One kind of mistake: `due` was due and `typed` was typed instead; `typed` is 0 when the
// character was left out.
struct ConfusionTally
{
    char due = 0;
    char typed = 0;
    int count = 0;
};

// A word of the etalon and how often (the etalon's words) or how often wrongly (the mistyped
// words) it was typed.
struct WordTally
{
    std::string word;
    int count = 0;
};

// One corrected work.
struct CorrectionRecord
{
    std::string dateTime; // "2026-12-18 10:27:46", local time of the correction
    std::string etalonName; // the etalon's file name without its folder
    bool lineMode = true; // false: free-flow
    RecordSource source = RecordSource::Copy;
    double typingSeconds = 0.0; // 0 for a stored work or an unknown duration
    int keystrokes = 0;
    int errors = 0;
    double perMille = 0.0; // meaningful only when hasPerMille
    bool hasPerMille = false;
    int net = 0;
    int perMinute = 0; // keystrokes per minute as the report gives it; 0 when unknown
    int grade = 0; // 5 (best) … 1; 0 when no grade was given
    bool correctionKeys = true; // graded on the scale with correction keys
    // Corrected without following the lines (the word alignment cut the etalon).
    bool withoutLineFollowing = false;
    std::vector<CharacterTally> characters; // by ascending character code, due > 0 each
    std::vector<ConfusionTally> confusions; // by due, then typed
    std::vector<WordTally> mistypedWords; // by word; count = times mistyped in this work
    std::vector<WordTally> textWords; // distinct words of the etalon lines compared (count 1)
    // A stored work: its file name and modification time ("KA_1.rtf@1734500000"), so that a
    // work corrected again is known; empty for a work typed in the editor.
    std::string work;

    std::string date() const { return dateTime.substr(0, 10); }
};

// The works of one day folded into totals: the figures per day and per key stay the same,
// the single works are gone.
struct ProgressDay
{
    std::string date; // "2026-12-18"
    int works = 0;
    int timedWorks = 0; // works with a typing duration
    double typingSeconds = 0.0; // of the timed works
    int timedKeystrokes = 0; // of the timed works
    int keystrokes = 0;
    int errors = 0;
    int net = 0;
    std::vector<CharacterTally> characters;
    std::vector<ConfusionTally> confusions;
    std::vector<WordTally> mistypedWords;
    std::vector<WordTally> textWords; // count: in how many works the word stood

    // Adds one work to the day's totals.
    void add(const CorrectionRecord &record);
};

// What a progress file holds, oldest first.
struct ProgressData
{
    std::vector<ProgressDay> foldedDays;
    std::vector<CorrectionRecord> records;
    // Why some or all of the file was skipped (code page 1250, Hungarian); empty when the
    // whole file was read.
    std::string message;
    int skippedLines = 0;
    bool foreign = false; // not a progress file at all (or a version this program cannot read)
};

// "2026-12-18 10:27:46": the local time of `secondsSinceEpoch` as a record's date and time.
std::string recordDateTime(std::int64_t secondsSinceEpoch);

// True when `data` holds a record of the stored work `work` (CorrectionRecord::work).
bool hasWorkRecord(const ProgressData &data, std::string_view work);

// The path of the progress file in `studentFolder` (with or without a trailing "/").
std::string progressFilePath(std::string_view studentFolder);

// One record as a line of the file, without its line end.
std::string formatRecordLine(const CorrectionRecord &record);
std::string formatDayLine(const ProgressDay &day);

// The whole file for `data` (header, folded days, records).
std::string formatProgressFile(const ProgressData &data);

// Reads a progress file's bytes. Any bytes are accepted: lines that cannot be read are
// skipped and counted, a file that does not start with the header is foreign and yields
// nothing; each case leaves a message. Never throws, never crashes.
ProgressData parseProgress(std::string_view bytes);

// Reads the progress file at `path` through the shared reader (capped at kProgressMaxBytes).
// A missing file is no progress yet: empty data and no message.
ProgressData readProgress(const std::string &path);

struct ProgressReadOptions
{
    // False: the words of the copied texts are checked but not kept (the figures need none,
    // only the practice text does); a class view reads faster so.
    bool textWords = true;
};

ProgressData parseProgress(std::string_view bytes, const ProgressReadOptions &options);
ProgressData readProgress(const std::string &path, const ProgressReadOptions &options);

// Folds the oldest days' records into ProgressDay totals until formatProgressFile(data) is at
// most `targetBytes`; the newest day's records are folded only when the file would otherwise
// stay above half of kProgressMaxBytes. Folded days of the same date merge. When the folded
// days alone are too many, the oldest hand their characters, confusions and words on to the
// next day and keep only their day figures: every sum over the file stays the same.
void foldProgress(ProgressData &data, std::size_t targetBytes);

struct AppendResult
{
    bool ok = false;
    bool folded = false; // old records were folded to keep the file bounded
    std::string message; // why it failed (code page 1250, Hungarian); empty when ok
};

// Appends `record` to the progress file at `path` through the shared files' writer. While the
// file stays below kProgressFoldBytes the line is added in place and synced (a kill can leave
// a cut last line, which the reader skips; the lines before it stay as they were); above it
// the file is read, folded to half that size (damaged lines dropped) and written anew to a
// new file renamed over the old one. A new file is made the same way. A foreign file is not
// overwritten.
AppendResult appendProgressRecord(const std::string &path, const CorrectionRecord &record);

} // namespace kx
