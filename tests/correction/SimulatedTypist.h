// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "correction/CorrectionPipeline.h"

// Random Hungarian etalons and students who copy them free-flowing with the faults of a
// real class: letters changed, dropped, doubled and swapped, words dropped and added, lines
// of the etalon skipped by the eye or typed twice. Fixed seeds make every run the same.
namespace kx::typist {

inline const std::vector<std::string> &vocabulary()
{
    static const std::vector<std::string> words = [] {
        const char *const utf8[] = {
            "a",          "az",        "és",        "is",        "de",           "hogy",
            "nem",        "már",       "még",       "csak",      "ahol",         "amely",
            "folyó",      "herceg",    "király",    "város",     "erdő",         "hegy",
            "völgy",      "tenger",    "hajó",      "gabona",    "kenyér",       "iskola",
            "tanuló",     "tanár",     "könyv",     "levél",     "ablak",        "ajtó",
            "kert",       "virág",     "fényes",    "sötét",     "hideg",        "meleg",
            "hosszú",     "rövid",     "széles",    "keskeny",   "régi",         "új",
            "szép",       "csendes",   "gyors",     "lassú",     "nagy",         "kicsi",
            "fehér",      "fekete",    "piros",     "zöld",      "kék",          "sárga",
            "ősszel",     "tavasszal", "nyáron",    "télen",     "reggel",       "este",
            "éjjel",      "délben",    "mindig",    "soha",      "gyakran",      "néha",
            "ment",       "jött",      "látott",    "hallott",   "mondta",       "írta",
            "olvasta",    "hozta",     "vitte",     "épített",   "szállított",   "kanyarog",
            "fordul",     "ered",      "folyik",    "áll",       "ül",           "fekszik",
            "Budapest",   "Duna",      "Tisza",     "Balaton",   "Magyarország", "Európa",
            "vár",        "híd",       "torony",    "templom",   "piac",         "utca",
            "tér",        "partján",   "között",    "mellett",   "alatt",        "fölött",
            "után",       "előtt",     "miatt",     "nélkül",    "szerint",      "felé",
            "gépírás",    "gyakorlás", "billentyű", "ujjak",     "betű",         "sor",
            "szöveg",     "dolgozat",  "hibátlan",  "figyelmes", "türelmes",     "ügyes",
            "szorgalmas", "évfolyam",  "félév",     "század",    "ezer",         "száz",
            "húsz",       "három",     "első",      "második",   "utolsó",       "közepén",
            "végén",      "elején",
        };
        std::vector<std::string> out;
        for (const char *word : utf8) {
            out.push_back(cp1250::fromUtf8(word));
        }
        return out;
    }();
    return words;
}

class Random
{
public:
    explicit Random(std::uint32_t seed)
        : m_engine(seed)
    {
    }

    // 0 … n − 1.
    int below(int n)
    {
        return n <= 0 ? 0 : static_cast<int>(m_engine() % static_cast<unsigned>(n));
    }

    // true with probability `percent` / 100 (fractions of a percent allowed).
    bool chance(double percent) { return below(100000) < static_cast<int>(percent * 1000.0); }

private:
    std::mt19937 m_engine;
};

struct Etalon
{
    std::string text; // the editor text (CR LF between lines), code page 1250
    std::vector<std::vector<std::string>> paragraphs; // body: lines of words per paragraph
};

// Greedy word wrap at `width` characters; the space at a break hangs at the line's end, as
// the editor lays a paragraph out.
inline std::vector<std::string> wrapWords(const std::vector<std::string> &words, int width)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string &word : words) {
        if (!line.empty() && static_cast<int>(line.size() + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += word;
        line += ' ';
    }
    if (!line.empty()) {
        line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> splitOnSpaces(const std::string &text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

// An etalon of `paragraphs` paragraphs with lines of about 65 characters, with a title of
// two lines above the body or without one.
inline Etalon makeEtalon(Random &random, int paragraphs, bool titled)
{
    const std::vector<std::string> &vocabulary = typist::vocabulary();
    Etalon etalon;
    std::string text;
    if (titled) {
        text +=
            cp1250::fromUtf8("Gépírás gyakorló szöveg\r\nTizedik évfolyam, második félév\r\n\r\n*");
    }
    for (int p = 0; p < paragraphs; ++p) {
        std::vector<std::string> words;
        const int sentences = 3 + random.below(4);
        for (int s = 0; s < sentences; ++s) {
            const int length = 5 + random.below(8);
            for (int w = 0; w < length; ++w) {
                std::string word = vocabulary[static_cast<std::size_t>(
                    random.below(static_cast<int>(vocabulary.size())))];
                if (w == 0 && word[0] >= 'a' && word[0] <= 'z') {
                    word[0] = static_cast<char>(word[0] - 'a' + 'A');
                }
                if (w + 1 == length) {
                    word += '.';
                } else if (random.chance(8)) {
                    word += ',';
                }
                words.push_back(word);
            }
        }
        std::vector<std::string> lines = wrapWords(words, 65);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            text += lines[l];
            text += "\r\n";
        }
        if (p + 1 < paragraphs) {
            text += "\r\n";
        }
        etalon.paragraphs.push_back(std::move(lines));
    }
    etalon.text = text;
    return etalon;
}

struct Faults
{
    double wordPercent = 5.0; // words with a fault of their own
    double skipLinePercent = 0.0; // etalon lines skipped by the eye
    double repeatLinePercent = 0.0; // etalon lines typed twice
};

struct TypedWork
{
    std::vector<DisplayLine> lines; // title line, empty line, the body as the editor wraps it
    // Faults in the rules' measure: one per word typed wrong, dropped or added, two per
    // line left out or typed twice.
    int mistakes = 0;
    int skippedLines = 0;
    int repeatedLines = 0;
};

inline std::string mistype(Random &random, const std::string &word)
{
    static const std::string letters = cp1250::fromUtf8("aábcdeéfghiíjklmnoóöőprstuúüűvzy");
    std::string out = word;
    const int n = static_cast<int>(out.size());
    const int at = random.below(n);
    switch (random.below(4)) {
    case 0: { // a letter changed
        char c = letters[static_cast<std::size_t>(random.below(static_cast<int>(letters.size())))];
        if (c == out[static_cast<std::size_t>(at)]) {
            c = c == 'x' ? 'y' : 'x';
        }
        out[static_cast<std::size_t>(at)] = c;
        break;
    }
    case 1: // a letter dropped
        if (n > 1) {
            out.erase(static_cast<std::size_t>(at), 1);
        } else {
            out += 'k';
        }
        break;
    case 2: // a letter doubled
        out.insert(static_cast<std::size_t>(at), 1, out[static_cast<std::size_t>(at)]);
        break;
    default: // two neighbours swapped
        if (n > 1 && at + 1 < n
            && out[static_cast<std::size_t>(at)] != out[static_cast<std::size_t>(at + 1)]) {
            std::swap(out[static_cast<std::size_t>(at)], out[static_cast<std::size_t>(at + 1)]);
        } else {
            out += 'e';
        }
    }
    return out;
}

// Copies the body of `etalon` with `faults`, wrapped at `width` characters, the Enter of each
// paragraph end typed, below the title line the correction puts above a typed work.
inline TypedWork typeEtalon(Random &random, const Etalon &etalon, const Faults &faults, int width)
{
    const std::vector<std::string> &vocabulary = typist::vocabulary();
    TypedWork work;
    work.lines.push_back({"Kopirex                               2026.12.17 10:00:00", true});
    work.lines.push_back({"", true});
    for (std::size_t p = 0; p < etalon.paragraphs.size(); ++p) {
        std::vector<std::string> typed;
        const std::vector<std::string> &lines = etalon.paragraphs[p];
        for (std::size_t l = 0; l < lines.size(); ++l) {
            // A skipped or repeated line needs a line before and after it to be noticed.
            const bool inner = l > 0 && l + 1 < lines.size();
            if (inner && random.chance(faults.skipLinePercent)) {
                ++work.skippedLines;
                work.mistakes += 2;
                continue;
            }
            int times = 1;
            if (inner && random.chance(faults.repeatLinePercent)) {
                times = 2;
                ++work.repeatedLines;
                work.mistakes += 2;
            }
            for (int t = 0; t < times; ++t) {
                for (const std::string &word : splitOnSpaces(lines[l])) {
                    if (t == 0 && random.chance(faults.wordPercent)) {
                        ++work.mistakes;
                        const int kind = random.below(10);
                        if (kind < 7) {
                            typed.push_back(mistype(random, word));
                        } else if (kind < 9) {
                            continue; // word dropped
                        } else {
                            typed.push_back(word);
                            typed.push_back(vocabulary[static_cast<std::size_t>(
                                random.below(static_cast<int>(vocabulary.size())))]);
                        }
                    } else {
                        typed.push_back(word);
                    }
                }
            }
        }
        std::vector<std::string> wrapped = wrapWords(typed, width);
        for (std::size_t k = 0; k < wrapped.size(); ++k) {
            work.lines.push_back(
                {wrapped[k], k + 1 == wrapped.size() && p + 1 < etalon.paragraphs.size()});
        }
    }
    return work;
}

} // namespace kx::typist
