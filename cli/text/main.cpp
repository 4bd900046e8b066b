// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kopirex-text: the program's text tools from the command line.

#include <array>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QGuiApplication>

#include "core/CodeDecoding.h"
#include "core/Cp1250.h"
#include "core/TextStatistics.h"
#include "core/TextSupplements.h"
#include "core/Version.h"
#include "exam/InputFile.h"
#include "HeadlessApp.h"
#include "Json.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/SafeFile.h"
#include "tools/TextTools.h"

namespace {

// Runs one command over a text file, or over an identification code for decode, and prints the
// result or saves it as RTF. main answers the version and help requests, has parseArguments fill
// one Options, runs decode at once, and for the other three commands reads the file and creates
// the application object before handing over the text. Text stays in code page 1250 between the
// core calls and is turned into UTF-8 where it is printed. Both supplement commands end in
// writeDocuments. Failures put a message on stderr and give exit status 2, leaving stdout to
// results.
constexpr int kExitBadInput = 2;

// Goes to stdout for --help and to stderr after an argument error. The options named here have to
// stay in step with the branches of parseArguments.
const char *const kUsage =
    "használat: kopirex-text stats FÁJL [--json] [--wrap N]\n"
    "           kopirex-text syllables FÁJL [--per-line N | --no-wrap] [--per-line-counts]"
    " [--out FÁJL.rtf] [--wrap N]\n"
    "           kopirex-text keystrokes FÁJL [--out FÁJL.rtf] [--wrap N]\n"
    "           kopirex-text decode KÓD\n"
    "A FÁJL 1250-es kódlapú vagy UTF-8 szöveg, vagy RTF dokumentum. A --wrap N a bekezdéseit\n"
    "N karakteres sorokba tördeli, ahogy a szerkesztő (alapból bekezdésenként egy sor).\n";

// Gives back the exit status, so a command can report and leave in one statement: return
// fail(...).
int fail(const std::string &message)
{
    std::cerr << "kopirex-text: " << message << '\n';
    return kExitBadInput;
}

struct Options
{
    std::string command;
    // For decode this holds the code itself, not a path.
    std::string file;
    bool json = false;
    // Characters per line, 0 to 105; 0 leaves each paragraph as one line.
    int wrap = 0;
    kx::SyllableSettings syllables;
    // Empty means the supplement is printed to stdout instead of being written as RTF.
    std::string out;
};

// Accepts the text only when all of it is a number within low and high. from_chars stops at the
// first character it can't use, so "12x" is caught by the end check, while "", "+5" and a number
// too big for int give an error code. value changes only on success.
bool parseInt(const std::string &text, int low, int high, int &value)
{
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

// Returns the error message, or an empty string when the arguments are good. After an error
// options may be partly filled, so the caller must not go on with it.
std::string parseArguments(const std::vector<std::string> &args, Options &options)
{
    if (args.empty()) {
        return "nincs megadva parancs";
    }
    options.command = args[0];
    if (options.command != "stats" && options.command != "syllables"
        && options.command != "keystrokes" && options.command != "decode") {
        return "ismeretlen parancs: '" + options.command + "'";
    }
    bool perLineGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Takes the argument after the option and moves i onto it, so the loop's own step then
        // passes over it. Whatever stands there is taken, even if it begins with '-'; false means
        // the option was the last argument.
        auto value = [&](std::string &v) {
            if (i + 1 >= args.size()) {
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        // Each option is matched together with the commands that know it. Given to another
        // command, as in "keystrokes --json", it falls through to the unknown option message
        // below.
        if (options.command == "stats" && arg == "--json") {
            options.json = true;
        } else if (options.command != "decode" && arg == "--wrap") {
            if (!value(v) || !parseInt(v, 0, 105, options.wrap)) {
                return "a --wrap után karakterszám kell 0-tól (nincs tördelés) 105-ig";
            }
        } else if (options.command == "syllables" && arg == "--per-line") {
            if (!value(v) || !parseInt(v, 1, 1000, options.syllables.perLine)) {
                return "a --per-line után a szótagok száma kell, 1-től";
            }
            perLineGiven = true;
        } else if (options.command == "syllables" && arg == "--no-wrap") {
            options.syllables.rewrap = false;
        } else if (options.command == "syllables" && arg == "--per-line-counts") {
            options.syllables.cumulative = false;
        } else if ((options.command == "syllables" || options.command == "keystrokes")
                   && arg == "--out") {
            if (!value(options.out) || options.out.empty()) {
                return "a --out után fájlnév kell";
            }
        } else if (!arg.empty() && arg[0] == '-' && arg.size() > 1) {
            // A lone "-" doesn't come here; it counts as the file name or code.
            return "ismeretlen kapcsoló a(z) " + options.command + " parancshoz: '" + arg + "'";
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            return "egynél több " + std::string(options.command == "decode" ? "KÓD" : "FÁJL")
                + " van megadva";
        }
    }
    // Checked after the loop, so the clash is found in whichever order the two options came.
    if (perLineGiven && !options.syllables.rewrap) {
        return "a --per-line és a --no-wrap nem adható meg együtt";
    }
    if (options.file.empty()) {
        return options.command == "decode" ? "nincs megadva KÓD" : "nincs megadva FÁJL";
    }
    return {};
}

void printLine(const std::string &cp1250Line)
{
    std::cout << kx::cp1250::toUtf8(cp1250Line) << '\n';
}

int statsCommand(const Options &options, const std::string &text)
{
    const kx::StatisticsInput input = kx::statisticsInputForText(text, options.wrap);
    const kx::TextStatistics s =
        kx::computeTextStatistics(input.text, input.displayLines, input.tableLines);
    if (!options.json) {
        // The report is built in code page 1250, so the bare file name, without its folders, is
        // converted to that before it goes in.
        const std::string name = kx::cp1250::fromUtf8(
            QFileInfo(QString::fromLocal8Bit(options.file)).fileName().toStdString());
        std::string report = kx::statisticsReportFor(s, name);
        std::string out;
        // Carriage returns are dropped, so the output has plain '\n' line ends.
        for (const char c : report) {
            if (c != '\r') {
                out.push_back(c);
            }
        }
        std::cout << kx::cp1250::toUtf8(out) << '\n';
        return 0;
    }
    std::string json = "{\n";
    json += "  \"keystrokes\": " + std::to_string(s.keystrokes) + ",\n";
    json += "  \"enters\": " + std::to_string(s.enters) + ",\n";
    json += "  \"lines\": " + std::to_string(s.lines) + ",\n";
    json += "  \"syllables\": " + std::to_string(s.syllables) + ",\n";
    json += "  \"frequencies\": {";
    bool first = true;
    // Keeps a character that reportedCharacters() gives twice from becoming a duplicate key. The
    // loop variable is unsigned because codes above 127 would otherwise be negative indexes here
    // and in s.frequency.
    std::array<bool, 256> listed {};
    for (const unsigned char c : kx::reportedCharacters()) {
        if (s.frequency[c] == 0 || listed[c]) {
            continue;
        }
        listed[c] = true;
        // The separator goes before an entry, so no comma is left after the last one.
        json += first ? "\n    " : ",\n    ";
        json += kx::cli::jsonString(kx::cp1250::toUtf8(std::string(1, static_cast<char>(c)))) + ": "
            + std::to_string(s.frequency[c]);
        first = false;
    }
    // With no entry written, first is still true and the object closes on the same line as "{},".
    json += first ? "},\n" : "\n  },\n";
    json += "  \"words\": " + std::to_string(s.words) + ",\n";
    json += "  \"distinct_words\": " + std::to_string(s.distinctWords.size()) + ",\n";
    json += "  \"word_counts\": [";
    first = true;
    for (const kx::WordCount &word : s.distinctWords) {
        json += first ? "\n    " : ",\n    ";
        json += "{\"word\": " + kx::cli::jsonString(kx::cp1250::toUtf8(word.word))
            + ", \"count\": " + std::to_string(word.count) + "}";
        first = false;
    }
    json += first ? "]\n}\n" : "\n  ]\n}\n";
    std::cout << json;
    return 0;
}

// Prints the documents' lines, or writes the last document (the supplement) to --out.
int writeDocuments(const Options &options, const std::vector<kx::SupplementDocument> &documents)
{
    // Printed documents are parted by a form feed line, with none before the first. The RTF branch
    // below takes documents.back(), so the list must not be empty; both callers pass exactly one.
    if (options.out.empty()) {
        for (std::size_t d = 0; d < documents.size(); ++d) {
            if (d > 0) {
                std::cout << '\f' << '\n';
            }
            for (const std::string &line : documents[d].paragraphs) {
                printLine(line);
            }
        }
        return 0;
    }
    // Top and bottom margins as the program's page settings start.
    const kx::rtf::Document model = kx::supplementRtf(documents.back(), 2.0, 2.0);
    const std::string rtf = kx::rtf::writeRtf(model);
    QString error;
    // The byte array is given its length explicitly, so the RTF is not cut at a zero byte.
    if (!kx::writeFileAtomically(QString::fromLocal8Bit(options.out),
                                 QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())),
                                 &error)) {
        return fail("nem írható: '" + options.out + "': " + error.toStdString());
    }
    return 0;
}

int syllablesCommand(const Options &options, const std::string &text)
{
    const kx::StatisticsInput input = kx::statisticsInputForText(text, options.wrap);
    // The limit is on the lines after --wrap is applied, so a narrower wrap can push the same text
    // over it. The supplement itself is made from tableLines.
    if (static_cast<int>(input.displayLines.size()) > kx::kSyllableSupplementMaxLines) {
        return fail("a szöveg 400 sornál hosszabb; elutasítva");
    }
    const kx::SyllableSupplement s = kx::syllableSupplement(input.tableLines, options.syllables);
    if (s.refusal == kx::SupplementRefusal::EmptyBody) {
        return fail("a szövegnek nincs megszámolható törzse");
    }
    // Only a warning: the supplement is still made, and stderr keeps the message out of the
    // printed document.
    if (s.longest > kx::kSyllableLongLineWarning) {
        std::cerr << "kopirex-text: figyelem: a leghosszabb sor " << s.longest << " karakter\n";
    }
    std::vector<kx::SupplementDocument> documents;
    documents.push_back(s.document);
    return writeDocuments(options, documents);
}

int keystrokesCommand(const Options &options, const std::string &text)
{
    const kx::StatisticsInput input = kx::statisticsInputForText(text, options.wrap);
    if (static_cast<int>(input.displayLines.size()) > kx::kKeystrokeSupplementMaxLines) {
        return fail("a szöveg 540 sornál hosszabb; elutasítva");
    }
    const kx::KeystrokeSupplement s = kx::keystrokeSupplement(input.tableLines);
    // The line count was tested above on displayLines; here the supplement's own verdict on
    // tableLines decides. Only None goes on to the output.
    switch (s.refusal) {
    case kx::SupplementRefusal::LineTooLong:
        return fail("a törzs leghosszabb sora " + std::to_string(s.longest)
                    + " karakter; legfeljebb 70 fogadható el");
    case kx::SupplementRefusal::EmptyBody:
        return fail("a szövegnek nincs megszámolható törzse");
    case kx::SupplementRefusal::TooManyLines:
        return fail("a szöveg 540 sornál hosszabb; elutasítva");
    case kx::SupplementRefusal::None:
        break;
    }
    return writeDocuments(options, {s.document});
}

// Needs neither a file nor the application object, so main calls it before creating either.
int decodeCommand(const Options &options)
{
    // The code as it stands in a report, with or without its "Kód: " label.
    std::string code = kx::cp1250::fromUtf8(options.file);
    const std::string label = kx::cp1250::fromUtf8("Kód: ");
    // The label is compared in code page 1250, like the code, since its accented letter has other
    // bytes in UTF-8. "ABC" becomes "Kód: ABC", while text that already holds the label is left as
    // it is.
    if (code.find(label) == std::string::npos) {
        code = label + code;
    }
    // In the test below, rfind with position 0 can match only at the very start, so it works as a
    // prefix check on the computer line.
    const auto decoded = kx::decodeIdentificationCode(code);
    // Only a code the program wrote names both the computer and the user.
    if (!decoded || decoded->user.empty()
        || decoded->computer.rfind(kx::cp1250::fromUtf8("Számítógép:"), 0) != 0) {
        return fail("'" + options.file + "' nem jegyzőkönyv azonosító kódja");
    }
    printLine(decoded->computer);
    printLine(decoded->user);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (kx::answeredVersion(argc, argv, "kopirex-text", std::cout)) {
        return 0;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognised only as the first argument; after a command, --help is reported as an
    // unknown option.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    Options options;
    if (const std::string error = parseArguments(args, options); !error.empty()) {
        std::cerr << "kopirex-text: " << error << '\n' << kUsage;
        return kExitBadInput;
    }
    if (options.command == "decode") {
        return decodeCommand(options);
    }
    const kx::InputFile file = kx::readInputFile(options.file, "bemeneti");
    if (!file.error.empty()) {
        return fail(file.error);
    }
    // Text layout and collation need an application object; no window is shown.
    const auto app = kx::cli::headlessApplication(argv, "kopirex-text");
    if (options.command == "stats") {
        return statsCommand(options, file.text);
    }
    if (options.command == "syllables") {
        return syllablesCommand(options, file.text);
    }
    // parseArguments lets through only four commands, so keystrokes is the one left here.
    return keystrokesCommand(options, file.text);
}
