// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <cstdlib>
#include <vector>

namespace kx::cli {

const char *const kUsage =
    "usage: kopirex-correct [--mode line|free|auto] [--wrap N] [--stored] [--no-correction-keys]\n"
    "                       [--duration-seconds S] [--json] [--pdf FILE] [--fallback]\n"
    "                       [--align cutting|global] WORK ETALON\n"
    "WORK and ETALON: text files in code page 1250 or UTF-8, RTF documents, or word-processor\n"
    "documents (.doc, .docx, .odt, ...; read through LibreOffice).\n"
    "--pdf FILE: also writes the report as the program prints it (A4) to the PDF file FILE.\n"
    "--fallback: a free-flow work whose lines the line-preserving cutting cannot follow is\n"
    "corrected without following them (its words aligned with the etalon's; \"fallback\": true).\n"
    "--align global: every free-flow work is corrected so; --align cutting is the default.\n"
    "Exit status: 0 graded; 2 bad arguments or input, or the PDF could not be written\n"
    "(nothing graded); 3 not graded: the line-preserving correction was stopped because the\n"
    "work could not be placed in the etalon (without --fallback), or the work does not seem to\n"
    "be a copy of the etalon (fewer than a third of its words pair with the etalon's).\n";

namespace {

bool parseInt(const std::string &text, int low, int high, int &value)
{
    if (text.empty() || text.size() > 9
        || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(text);
    return value >= low && value <= high;
}

bool parseSeconds(const std::string &text, double &value)
{
    if (text.empty() || text.size() > 12
        || text.find_first_not_of("0123456789.") != std::string::npos
        || text.find('.') != text.rfind('.') || text == ".") {
        return false;
    }
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

} // namespace

// Parses the arguments; returns an error message, or "" with `options` filled.
std::string parseArguments(int argc, char **argv, Options &options, bool &help)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--wrap=50" is taken as "--wrap 50".
        std::string attached;
        bool hasAttached = false;
        if (!optionsEnded && arg.rfind("--", 0) == 0) {
            if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
                attached = arg.substr(equals + 1);
                arg.resize(equals);
                hasAttached = true;
            }
        }
        const auto value = [&](std::string &out) {
            if (hasAttached) {
                out = attached;
                hasAttached = false;
                return true;
            }
            if (i + 1 >= argc) {
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
            return {};
        } else if (arg == "--mode") {
            if (!value(v)) {
                return "--mode needs a value: line, free or auto";
            }
            if (v == "line") {
                options.mode = CorrectionMode::Line;
            } else if (v == "free") {
                options.mode = CorrectionMode::Free;
            } else if (v == "auto") {
                options.mode = CorrectionMode::Auto;
            } else {
                return "--mode must be line, free or auto, not '" + v + "'";
            }
        } else if (arg == "--wrap") {
            if (!value(v) || !parseInt(v, 0, 105, options.wrap)) {
                return "--wrap needs a number of characters from 0 (no wrapping) to 105";
            }
        } else if (arg == "--duration-seconds") {
            if (!value(v) || !parseSeconds(v, options.durationSeconds)) {
                return "--duration-seconds needs a number of seconds (0 or more)";
            }
        } else if (arg == "--stored") {
            options.stored = true;
        } else if (arg == "--no-correction-keys") {
            options.correctionKeys = false;
        } else if (arg == "--fallback") {
            options.fallback = true;
        } else if (arg == "--align") {
            if (!value(v)) {
                return "--align needs a value: cutting or global";
            }
            if (v == "cutting") {
                options.pairing = LinePairing::Cutting;
            } else if (v == "global") {
                options.pairing = LinePairing::Global;
            } else {
                return "--align must be cutting or global, not '" + v + "'";
            }
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--pdf") {
            if (!value(v) || v.empty()) {
                return "--pdf needs the name of the PDF file to write";
            }
            options.pdf = v;
        } else {
            return "unknown option '" + arg + "'";
        }
        if (hasAttached) {
            return "the option " + arg + " takes no value";
        }
    }
    if (files.size() != 2) {
        return "expected two files, WORK and ETALON";
    }
    options.work = files[0];
    options.etalon = files[1];
    return {};
}

} // namespace kx::cli
