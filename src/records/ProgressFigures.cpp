// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ProgressFigures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "core/Cp1250.h"
#include "core/Keystrokes.h"

namespace kx {

namespace {

// Turns the stored corrections of a student or a class into daily figures, key, confusion and word
// statistics, and a practice text. A Tally sums the folded days together with the single records;
// its day sums become DayFigures, its details the sorted and cut lists. The key statistics rest on
// one table, built at first use, that maps each code page 1250 character to a key and a modifier.
// practiceText feeds the same tally into a seeded generator. Hungarian literals are UTF-8 in the
// source and must pass through fromUtf8 before they leave here.
std::string hungarian(std::string_view utf8)
{
    return cp1250::fromUtf8(utf8);
}

// The keys of the Hungarian keyboard in the order of the on-screen keyboard (UTF-8 here,
// code page 1250 outside).
constexpr const char *kKeyRows[] = {
    "0",      "1",     "2",      "3", "4", "5", "6", "7", "8", "9", "Ö", "Ü", "Ó", //
    "Q",      "W",     "E",      "R", "T", "Z", "U", "I", "O", "P", "Ő", "Ú", //
    "A",      "S",     "D",      "F", "G", "H", "J", "K", "L", "É", "Á", "Ű", //
    "Í",      "Y",     "X",      "C", "V", "B", "N", "M", ",", ".", "-", //
    "Szóköz", "Shift", "Alt Gr",
};

// Shift and AltGr are found by counting back from the end of kKeyRows, so they have to stay its
// last two entries, in that order. A new key goes before them.
constexpr std::size_t kKeyCount = std::size(kKeyRows);
constexpr int kShiftKey = static_cast<int>(kKeyCount) - 2;
constexpr int kAltGrKey = static_cast<int>(kKeyCount) - 1;
constexpr int kNoKey = -1;

// Both fields are indexes into kKeyRows, the modifier too, so one array of counters can serve keys
// and modifiers alike.
struct KeyOf
{
    int key = kNoKey;
    int modifier = kNoKey;
};

// Compares UTF-8 bytes exactly. A name that is not in kKeyRows gives kNoKey, and `put` then leaves
// its characters without a key and reports nothing.
int keyIndex(std::string_view utf8Name)
{
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (utf8Name == kKeyRows[i]) {
            return static_cast<int>(i);
        }
    }
    return kNoKey;
}

// Where each character of code page 1250 is typed: its key, and Shift or AltGr as the
// keystroke rules count it.
struct KeyTable
{
    std::array<KeyOf, 256> of {};

    KeyTable()
    {
        // The characters are converted first, so that each accented letter is a single byte and
        // can index the table. A character put twice keeps the later key.
        auto put = [this](std::string_view utf8Characters, const char *keyName) {
            const int key = keyIndex(keyName);
            for (const char c : cp1250::fromUtf8(utf8Characters)) {
                of[cp1250::code(c)].key = key;
            }
        };
        for (char c = 'a'; c <= 'z'; ++c) {
            const char name[2] = {static_cast<char>(c - 'a' + 'A'), 0};
            put(std::string_view(&c, 1), name);
            const char upper = static_cast<char>(c - 'a' + 'A');
            put(std::string_view(&upper, 1), name);
        }
        for (char c = '0'; c <= '9'; ++c) {
            const char name[2] = {c, 0};
            put(std::string_view(&c, 1), name);
        }
        put("öÖ", "Ö");
        put("üÜ", "Ü");
        put("óÓ", "Ó");
        put("őŐ", "Ő");
        put("úÚ", "Ú");
        put("éÉ", "É");
        put("áÁ", "Á");
        put("űŰ", "Ű");
        put("íÍ", "Í");
        // These letters have no key of their own in kKeyRows and are counted on the key of their
        // base letter.
        put("äÄ", "A");
        put("ëË", "E");
        put(" ", "Szóköz");
        // The signs over the digits and beside the letters, with Shift or AltGr.
        put("§", "0");
        put("'~", "1");
        put("\"", "2");
        put("+^", "3");
        put("!", "4");
        put("%°", "5");
        put("/", "6");
        put("=`", "7");
        put("(", "8");
        put(")", "9");
        put("\\", "Q");
        put("|", "W");
        put("€", "U");
        put("÷", "Ő");
        put("×", "Ú");
        put("[", "F");
        put("]", "G");
        put("$", "É");
        put("ß", "Á");
        put("¤", "Ű");
        put("<", "Í");
        put(">", "Y");
        put("#", "X");
        put("&", "C");
        put("@", "V");
        put("{", "B");
        put("}", "N");
        put(",?;", ",");
        put(".:…", ".");
        put("-_*", "-");
        // Has to run after every `put`, since characters without a key are skipped and would stay
        // without a modifier. The shift set is asked first, so a character in both sets would
        // count as shifted.
        for (unsigned c = 32; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            if (of[c].key == kNoKey) {
                continue;
            }
            if (inShiftSet(ch)) {
                of[c].modifier = kShiftKey;
            } else if (inAltGrSet(ch)) {
                of[c].modifier = kAltGrKey;
            }
        }
    }
};

// The table is filled on the first call and only read afterwards; initialisation of a local static
// is thread-safe in C++.
const KeyTable &keyTable()
{
    static const KeyTable table;
    return table;
}

// The names in code page 1250, in the order of kKeyRows, so that an index from KeyOf fits both
// lists.
const std::vector<std::string> &keyNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char *name : kKeyRows) {
            out.push_back(cp1250::fromUtf8(name));
        }
        return out;
    }();
    return names;
}

// Sums of one day of one student.
struct DaySums
{
    long long works = 0;
    long long timedWorks = 0;
    double typingSeconds = 0.0;
    long long timedKeystrokes = 0;
    long long keystrokes = 0;
    long long errors = 0;
    long long net = 0;

    // Each figure has its own base. Speed uses the timed works alone: 1200 timed keystrokes in 300
    // seconds are 240 a minute, however many untimed ones the day has. The error rate uses all
    // keystrokes, 2 errors in 800 being 2.5 per mille, and net is the mean per work. A figure
    // whose base is zero is not computed, which also avoids a division by zero.
    DayFigures figures(const std::string &date) const
    {
        DayFigures f;
        f.date = date;
        f.works = static_cast<int>(works);
        f.keystrokes = static_cast<int>(keystrokes);
        f.errors = static_cast<int>(errors);
        if (timedWorks > 0 && typingSeconds > 0.0) {
            f.keystrokesPerMinute = static_cast<double>(timedKeystrokes) / (typingSeconds / 60.0);
        }
        if (keystrokes > 0) {
            f.perMille = static_cast<double>(errors) * 1000.0 / static_cast<double>(keystrokes);
        }
        if (works > 0) {
            f.net = static_cast<double>(net) / static_cast<double>(works);
        }
        return f;
    }
};

// Everything the figures are summed from, for one student or for a class.
class Tally
{
public:
    // One counter for every pair of character due and character typed, held in a vector so that
    // the 65536 counters lie on the heap and not inside the object.
    Tally()
        : m_confusions(256 * 256, 0)
    {
    }

    // Replaces the day sums of the previous call, while addDetails adds to what is there.
    // classFigures depends on both: it reuses one tally for the days of each student and lets
    // another grow over the whole class.
    void addDays(const ProgressData &data)
    {
        m_days.clear();
        for (const ProgressDay &day : data.foldedDays) {
            DaySums &sums = m_days[day.date];
            sums.works += day.works;
            sums.timedWorks += day.timedWorks;
            sums.typingSeconds += day.typingSeconds;
            sums.timedKeystrokes += day.timedKeystrokes;
            sums.keystrokes += day.keystrokes;
            sums.errors += day.errors;
            sums.net += day.net;
        }
        for (const CorrectionRecord &record : data.records) {
            // A record dated on a folded day joins that day's sums, so a date appears once even
            // when only part of its works has been folded.
            DaySums &sums = m_days[record.date()];
            ++sums.works;
            // A work without a typing time leaves out its keystrokes here as well; counted without
            // their seconds they would raise the speed.
            if (record.typingSeconds > 0.0) {
                ++sums.timedWorks;
                sums.typingSeconds += record.typingSeconds;
                sums.timedKeystrokes += record.keystrokes;
            }
            sums.keystrokes += record.keystrokes;
            sums.errors += record.errors;
            sums.net += record.net;
        }
    }

    void addDetails(const ProgressData &data)
    {
        for (const ProgressDay &day : data.foldedDays) {
            m_works += day.works;
            add(day.characters, day.confusions, day.mistypedWords);
        }
        for (const CorrectionRecord &record : data.records) {
            ++m_works;
            add(record.characters, record.confusions, record.mistypedWords);
        }
    }

    const std::map<std::string, DaySums> &days() const { return m_days; }

    // Fills the work count and the three lists but not the days, which the caller takes from
    // days(). It changes nothing in the tally.
    void fill(ProgressFigures &figures, const FigureOptions &options) const
    {
        figures.works = static_cast<int>(m_works);
        fillKeys(figures.keys);
        std::vector<ConfusionFigures> confusions;
        for (std::size_t i = 0; i < m_confusions.size(); ++i) {
            if (m_confusions[i] > 0) {
                // Undoes the index made in `add`: 24947 is 97 * 256 + 115, so 'a' was due and 's'
                // was typed.
                confusions.push_back({static_cast<char>(i >> 8),
                                      static_cast<char>(i & 255),
                                      clampInt(m_confusions[i])});
            }
        }
        // The sort is stable and the pairs were gathered in index order, so equal counts stay
        // ordered by the code due, then by the code typed. The cut below therefore gives the same
        // list each time.
        std::stable_sort(
            confusions.begin(),
            confusions.end(),
            [](const ConfusionFigures &a, const ConfusionFigures &b) { return a.count > b.count; });
        if (confusions.size() > options.topConfusions) {
            confusions.resize(options.topConfusions);
        }
        figures.confusions = std::move(confusions);
        std::vector<WordFigures> words;
        words.reserve(m_words.size());
        for (const auto &[word, count] : m_words) {
            words.push_back({word, clampInt(count)});
        }
        // The words come out of a hash map in no fixed order. Comparing the words themselves on
        // equal counts makes the order, and what the cut drops, repeatable.
        std::sort(words.begin(), words.end(), [](const WordFigures &a, const WordFigures &b) {
            return a.count != b.count ? a.count > b.count : a.word < b.word;
        });
        if (words.size() > options.topWords) {
            words.resize(options.topWords);
        }
        figures.words = std::move(words);
    }

private:
    // Bounds large sums before they are narrowed to int, whose limit lies a little above 2 000 000
    // 000.
    static int clampInt(long long value)
    {
        return static_cast<int>(std::min<long long>(value, 2'000'000'000LL));
    }

    void add(const std::vector<CharacterTally> &characters,
             const std::vector<ConfusionTally> &confusions,
             const std::vector<WordTally> &words)
    {
        for (const CharacterTally &tally : characters) {
            m_due[cp1250::code(tally.character)] += tally.due;
            m_wrong[cp1250::code(tally.character)] += tally.wrong;
        }
        for (const ConfusionTally &confusion : confusions) {
            // The unsigned factor and codes keep the index between 0 and 65535 even for characters
            // that are negative as a plain char.
            m_confusions[cp1250::code(confusion.due) * 256u + cp1250::code(confusion.typed)] +=
                confusion.count;
        }
        for (const WordTally &word : words) {
            m_words[word.word] += word.count;
        }
    }

    // Each character due counts toward its key and its modifier. A mistake counts toward the
    // key unless the right key was hit with the wrong modifier; then toward the modifier
    // (when the character needs one) alone.
    void fillKeys(std::vector<KeyFigures> &keys) const
    {
        const KeyTable &table = keyTable();
        std::array<long long, kKeyCount> due {};
        std::array<long long, kKeyCount> wrong {};
        for (unsigned c = 0; c < 256; ++c) {
            // A character that was not due is left out together with its confusions, so no key
            // gets mistakes without a due count from the same character.
            if (m_due[c] == 0) {
                continue;
            }
            const KeyOf &k = table.of[c];
            if (k.key != kNoKey) {
                due[static_cast<std::size_t>(k.key)] += m_due[c];
            }
            if (k.modifier != kNoKey) {
                due[static_cast<std::size_t>(k.modifier)] += m_due[c];
            }
            for (unsigned t = 0; t < 256; ++t) {
                const long long count = m_confusions[c * 256 + t];
                if (count == 0) {
                    continue;
                }
                const KeyOf &typed = table.of[t];
                // Code 0 stands for a character left out, as in confusionText, so it never counts
                // as hitting the right key.
                const bool sameKey = t != 0 && typed.key == k.key && k.key != kNoKey;
                // For 'A' due and 'a' typed only Shift is charged, as the finger found the key.
                // For 'a' due and 'A' typed there is no modifier to charge, so the code goes on
                // and charges the key.
                if (sameKey && k.modifier != kNoKey) {
                    wrong[static_cast<std::size_t>(k.modifier)] += count;
                    continue;
                }
                if (k.key != kNoKey) {
                    wrong[static_cast<std::size_t>(k.key)] += count;
                }
                // A wrong key can come with a wrong modifier. 's' for 'A' charges both the A key
                // and Shift; 'S' for 'A' charges the key alone. For an omission the key alone is
                // charged, as nothing typed shows what the modifier did.
                if (t != 0 && k.modifier != kNoKey && typed.modifier != k.modifier) {
                    wrong[static_cast<std::size_t>(k.modifier)] += count;
                }
            }
        }
        const std::vector<std::string> &names = keyNames();
        keys.clear();
        for (std::size_t i = 0; i < kKeyCount; ++i) {
            // Keys that were never due are left out of the list, which also keeps the division for
            // the rate away from zero.
            if (due[i] == 0) {
                continue;
            }
            KeyFigures f;
            f.key = names[i];
            f.due = clampInt(due[i]);
            // Due counts and confusions come from separate lists and need not agree. The cap keeps
            // the rate from passing 100 percent.
            f.wrong = clampInt(std::min(wrong[i], due[i]));
            f.rate = 100.0 * static_cast<double>(f.wrong) / static_cast<double>(f.due);
            keys.push_back(std::move(f));
        }
    }

    // Ordered by the date text, so the days come out in that order without a sort.
    std::map<std::string, DaySums> m_days;
    long long m_works = 0;
    std::array<long long, 256> m_due {};
    std::array<long long, 256> m_wrong {};
    std::vector<long long> m_confusions; // due × 256 + typed
    std::unordered_map<std::string, long long> m_words;
};

// The value at fraction `q` of sorted `values`, interpolated between neighbours.
double quantile(const std::vector<double> &sorted, double q)
{
    if (sorted.empty()) {
        return 0.0;
    }
    // For 10, 20, 30, 40 and a fraction of 0.25 the position is 0.75, which gives 10 + 10 * 0.75 =
    // 17.5. The upper neighbour is held at the last element so that a fraction of 1 stays inside
    // the list.
    const double position = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

// Takes the values by copy or move because it sorts them, which quantile needs. No values give a
// default Spread.
Spread spreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    spread.median = quantile(values, 0.5);
    spread.lower = quantile(values, 0.25);
    spread.upper = quantile(values, 0.75);
    spread.min = values.front();
    spread.max = values.back();
    return spread;
}

// Works on the unsigned code, since accented letters can be negative as a plain char. In code page
// 1250 the accented capitals from 0xC0 to 0xDE fall below the second range, and 0xF7 is the
// division sign.
bool isLowerLetter(char c)
{
    const unsigned char u = cp1250::code(c);
    return (u >= 'a' && u <= 'z') || (u >= 0xDF && u != 0xF7);
}

// A small generator whose sequence is the same everywhere (the standard distributions are
// not), so a seed gives the same practice text on every machine.
class Sequence
{
public:
    // A state of zero would stay zero through every shift and XOR, so seed 0 is replaced by a
    // fixed other value.
    explicit Sequence(std::uint32_t seed)
        : m_state(seed == 0 ? 0x9E3779B9u : seed)
    {
    }

    // Each call moves the state on, even for n = 0, so adding or dropping a call changes all later
    // draws for the same seed. Seed 1 gives the state 270369 first, and below(40) then returns 9.
    // The state must stay 32 bits wide for the sequence to hold.
    std::size_t below(std::size_t n)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return n == 0 ? 0 : m_state % n;
    }

private:
    std::uint32_t m_state;
};

} // namespace

// The order of the two add calls does not matter, but both must come before fill and days() are
// read.
ProgressFigures progressFigures(const ProgressData &data, const FigureOptions &options)
{
    Tally tally;
    tally.addDays(data);
    tally.addDetails(data);
    ProgressFigures figures;
    tally.fill(figures, options);
    for (const auto &[date, sums] : tally.days()) {
        figures.days.push_back(sums.figures(date));
    }
    return figures;
}

// A character without a key gives an empty text. `modifier` may be null; otherwise it is always
// written, and is empty when neither Shift nor AltGr is needed.
std::string keyOfCharacter(char c, std::string *modifier)
{
    const KeyOf &k = keyTable().of[cp1250::code(c)];
    if (modifier != nullptr) {
        *modifier =
            k.modifier == kNoKey ? std::string() : keyNames()[static_cast<std::size_t>(k.modifier)];
    }
    return k.key == kNoKey ? std::string() : keyNames()[static_cast<std::size_t>(k.key)];
}

const std::vector<std::string> &keyboardKeys()
{
    return keyNames();
}

std::string timesText(int count)
{
    // The suffix follows the last word of the number as it is said: the units, else the
    // tens, else "száz", "ezer", "millió", "milliárd".
    static constexpr const char *kUnits[] = {
        "", "szer", "szer", "szor", "szer", "ször", "szor", "szer", "szor", "szer"};
    static constexpr const char *kTens[] = {
        "", "szer", "szor", "szor", "szer", "szer", "szor", "szer", "szor", "szer"};
    // Widened before the absolute value is taken, because the smallest int has no positive
    // counterpart of its own type.
    const long long n = std::llabs(static_cast<long long>(count));
    const char *suffix = "szor"; // 0 ("nullaszor")
    // The tests go from the last digit upwards and the first part that is not zero decides: 15
    // takes the units entry for 5, "ször"; 20 the tens entry for 2, "szor"; 2100 ends in a
    // hundred, "szor"; 3000 in a thousand, "szer".
    if (n % 10 != 0) {
        suffix = kUnits[n % 10];
    } else if (n % 100 != 0) {
        suffix = kTens[(n / 10) % 10];
    } else if (n % 1000 != 0) {
        suffix = "szor"; // száz
    } else if (n % 1'000'000 != 0) {
        suffix = "szer"; // ezer
    } else if (n % 1'000'000'000 != 0) {
        suffix = "szor"; // millió
    } else if (n != 0) {
        suffix = "szor"; // milliárd
    }
    return std::to_string(count) + "-" + hungarian(suffix);
}

std::string confusionText(const ConfusionFigures &confusion)
{
    // A space would be invisible in the sentence, so it is written out as a word.
    auto name = [](char c) {
        return c == ' ' ? hungarian("szóköz") : std::string(1, c);
    };
    if (confusion.typed == 0) {
        return name(confusion.due) + hungarian(" kimaradt: ") + timesText(confusion.count);
    }
    return name(confusion.due) + hungarian(" helyett ") + name(confusion.typed) + ": "
        + timesText(confusion.count);
}

ClassFigures classFigures(const std::vector<StudentProgress> &students,
                          const FigureOptions &options)
{
    ClassFigures figures;
    Tally total;
    std::map<std::string, ClassDayFigures> days;
    std::map<std::string, std::array<std::vector<double>, 3>> values;
    // Used for its day sums only. It can serve every student because addDays starts afresh each
    // time.
    Tally one;
    for (const StudentProgress &student : students) {
        // Taken before the check for data, so a message is passed on even for a student with
        // nothing to count.
        if (!student.data.message.empty()) {
            figures.messages.push_back(student.name + ": " + student.data.message);
        }
        if (student.data.records.empty() && student.data.foldedDays.empty()) {
            continue;
        }
        ++figures.students;
        // Only the details go into the class total; its day list stays empty, as the class days
        // are built as spreads instead.
        total.addDetails(student.data);
        one.addDays(student.data);
        for (const auto &[date, sums] : one.days()) {
            // A student gives one value a day, however many works were done, so a busy student
            // does not outweigh the others in the spread.
            const DayFigures day = sums.figures(date);
            auto &v = values[date];
            ClassDayFigures &classDay = days[date];
            classDay.date = date;
            ++classDay.students;
            // Students without a timed work are kept out of the speed spread, where their 0 would
            // pull the median down. Their other two values still count.
            if (sums.timedWorks > 0) {
                ++classDay.timedStudents;
                v[0].push_back(day.keystrokesPerMinute);
            }
            v[1].push_back(day.perMille);
            v[2].push_back(day.net);
        }
    }
    // Both maps got their keys in the same loop, so every date has its values here. These are
    // moved out, and the map is not read again.
    for (auto &[date, classDay] : days) {
        auto &v = values[date];
        classDay.keystrokesPerMinute = spreadOf(std::move(v[0]));
        classDay.perMille = spreadOf(std::move(v[1]));
        classDay.net = spreadOf(std::move(v[2]));
        figures.days.push_back(std::move(classDay));
    }
    total.fill(figures.total, options);
    return figures;
}

std::string practiceText(const ProgressData &data, const PracticeOptions &options)
{
    Tally tally;
    tally.addDetails(data);

    // The weakest small letters (a capital counts toward its small letter).
    std::array<long long, 256> due {};
    std::array<long long, 256> wrong {};
    auto addCharacters = [&](const std::vector<CharacterTally> &characters) {
        for (const CharacterTally &t : characters) {
            const char lower = static_cast<char>(cp1250::code(t.character) < 128
                                                     ? std::tolower(cp1250::code(t.character))
                                                     : t.character);
            due[cp1250::code(lower)] += t.due;
            wrong[cp1250::code(lower)] += t.wrong;
        }
    };
    // An ordered set of words in effect; the number is not used. The fixed order matters, because
    // words are later drawn by index and the same data and seed must give the same text.
    std::map<std::string, int> pool;
    for (const ProgressDay &day : data.foldedDays) {
        addCharacters(day.characters);
        for (const WordTally &w : day.textWords) {
            pool.emplace(w.word, 0);
        }
    }
    for (const CorrectionRecord &record : data.records) {
        addCharacters(record.characters);
        for (const WordTally &w : record.textWords) {
            pool.emplace(w.word, 0);
        }
    }
    std::vector<std::pair<char, double>> rates;
    for (unsigned c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        // Letters seen fewer than minimumDue times are passed over, as one slip among a few would
        // look like a great weakness. The test for more than zero guards the division when that
        // option is 0.
        if (isLowerLetter(ch) && due[c] >= options.minimumDue && due[c] > 0 && wrong[c] > 0) {
            rates.emplace_back(ch, static_cast<double>(wrong[c]) / static_cast<double>(due[c]));
        }
    }
    std::stable_sort(rates.begin(), rates.end(), [](const auto &a, const auto &b) {
        return a.second > b.second;
    });
    // A negative option counts as 0; cast directly to an unsigned type it would become a huge
    // limit.
    if (rates.size() > static_cast<std::size_t>(std::max(options.weakLetters, 0))) {
        rates.resize(static_cast<std::size_t>(std::max(options.weakLetters, 0)));
    }

    FigureOptions figureOptions;
    figureOptions.topWords = static_cast<std::size_t>(std::max(options.mistypedWords, 0));
    ProgressFigures figures;
    tally.fill(figures, figureOptions);

    // Words of the copied texts holding a weak letter, the weakest first.
    std::vector<std::pair<std::string, double>> weakWords;
    for (const auto &[word, unused] : pool) {
        (void)unused;
        // Each occurrence adds its rate, so a word repeating a weak letter ranks higher. With 'a'
        // at 0.10 and 'e' at 0.05, "alma" weighs 0.20 and "kefe" 0.10.
        double weight = 0.0;
        for (const char c : word) {
            const char lower = cp1250::code(c) < 128 ? static_cast<char>(std::tolower(c)) : c;
            for (const auto &[letter, rate] : rates) {
                if (letter == lower) {
                    weight += rate;
                }
            }
        }
        if (weight > 0.0) {
            weakWords.emplace_back(word, weight);
        }
    }
    std::stable_sort(weakWords.begin(), weakWords.end(), [](const auto &a, const auto &b) {
        return a.second > b.second;
    });

    const int lineLength = std::max(options.lineLength, 10);
    // At least one line of ten characters, whatever the options say. Four lines of 60 make a
    // target of 240 characters.
    const std::size_t targetChars =
        static_cast<std::size_t>(std::max(options.lines, 1)) * static_cast<std::size_t>(lineLength);
    std::vector<std::string> chosen;
    std::size_t chars = 0;
    auto take = [&](const std::string &word) {
        // A word as long as the line or longer is refused, so the wrapping below can place any
        // chosen word on a fresh line.
        if (word.empty() || word.size() >= static_cast<std::size_t>(lineLength)) {
            return;
        }
        chosen.push_back(word);
        // The extra one stands for the space after the word, so the count approximates the length
        // of the finished text.
        chars += word.size() + 1;
    };
    // Each mistyped word twice, then words with weak letters (the weakest more often) until
    // the text is long enough; without either, any words of the copied texts.
    for (const WordFigures &word : figures.words) {
        take(word.word);
        take(word.word);
    }
    Sequence sequence(options.seed);
    if (!weakWords.empty()) {
        // Draws come from the 40 heaviest words at most, so that lightly weighted ones do not
        // dilute the practice.
        const std::size_t best = std::min<std::size_t>(weakWords.size(), 40);
        // Words too long for a line are drawn in vain: the draws are counted, not the words.
        for (std::size_t draw = 0; chars < targetChars && draw < 4 * targetChars; ++draw) {
            // Two draws, the lower index kept: the weakest words come up more often.
            const std::size_t pick = std::min(sequence.below(best), sequence.below(best));
            take(weakWords[pick].first);
        }
    } else if (chosen.empty() && !pool.empty()) {
        std::vector<std::string> all;
        for (const auto &[word, unused] : pool) {
            (void)unused;
            all.push_back(word);
        }
        for (std::size_t draw = 0; chars < targetChars && draw < 4 * targetChars; ++draw) {
            take(all[sequence.below(all.size())]);
        }
    }
    // Also reached when every candidate was too long for a line. The result is then wholly empty,
    // without even the title.
    if (chosen.empty()) {
        return {};
    }
    // Shuffles from the end, swapping each place with one at or before it. This parts the doubled
    // mistyped words, and by using the same sequence it keeps the text tied to the seed.
    for (std::size_t i = chosen.size(); i > 1; --i) {
        std::swap(chosen[i - 1], chosen[sequence.below(i)]);
    }

    std::string text = options.title + "\r\n\r\n*";
    int column = 0;
    int lines = 1;
    for (const std::string &word : chosen) {
        const int length = static_cast<int>(word.size());
        // The 1 is the space before the word. On a line of 60 with 55 filled, a word of 4 just
        // fits and one of 5 starts a new line. The asterisk before the first word is not counted
        // in the column.
        if (column > 0 && column + 1 + length > lineLength) {
            // The last allowed line is full, so the remaining words are dropped. As they were
            // shuffled, these can be any of the chosen ones.
            if (lines >= std::max(options.lines, 1)) {
                break;
            }
            text += "\r\n";
            column = 0;
            ++lines;
        }
        if (column > 0) {
            text += ' ';
            ++column;
        }
        text += word;
        column += length;
    }
    return text;
}

} // namespace kx
