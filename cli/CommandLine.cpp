// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <cstdlib>
#include <vector>

namespace kx::cli {

// Holds the Hungarian usage text and turns the command line into an Options value. parseArguments
// walks the arguments once, writing each option into `options` as it meets it and collecting the
// other arguments as files, whose count is checked only at the end. The first mistake ends the
// walk with a message, so after an error `options` may be partly filled and should not be used.
// When a valued option is repeated, the last one wins.
const char *const kUsage =
    "használat: kopirex-correct [--mode line|free|auto] [--wrap N] [--stored]\n"
    "                           [--no-correction-keys] [--duration-seconds S] [--json]\n"
    "                           [--pdf FÁJL] [--fallback] [--align cutting|global]\n"
    "                           [--record TANULÓMAPPA] DOLGOZAT ETALON\n"
    "DOLGOZAT és ETALON: 1250-es kódlapú vagy UTF-8 szövegfájl, RTF dokumentum vagy\n"
    "szövegszerkesztő-dokumentum (.doc, .docx, .odt, ...; LibreOffice-szal olvasva).\n"
    "--pdf FÁJL: a jegyzőkönyvet a program nyomtatási képével (A4) a FÁJL PDF-fájlba is írja.\n"
    "--fallback: a folyamatosan gépelt dolgozatot, amelynek sorait a sortartó javítás nem\n"
    "tudja követni, sorkövetés nélkül javítja (szavait az etalonéihoz illeszti;\n"
    "\"fallback\": true).\n"
    "--align global: minden folyamatosan gépelt dolgozatot így javít; az alapértelmezés\n"
    "--align cutting.\n"
    "--record TANULÓMAPPA: az értékelt javítást a tanuló mappájában a fejlődési naplóhoz\n"
    "(FEJLODES.DAT) is hozzáfűzi.\n"
    "Kilépési kód: 0 értékelve; 2 hibás argumentum vagy bemenet, vagy a PDF nem írható\n"
    "(nincs értékelés); 3 nincs értékelés: a sortartó javítás leállt, mert a dolgozat nem\n"
    "illeszthető az etalonhoz (--fallback nélkül), vagy a dolgozat nem látszik az etalon\n"
    "másolatának (szavainak kevesebb mint harmada párosítható az etalon szavaival);\n"
    "4 értékelve, de a --record fejlődési naplója nem írható.\n";

namespace {

// Accepts plain digits only, so a sign or a space is refused. The limit of 9 digits keeps
// std::stoi from overflowing, since 999999999 still fits a 32-bit int. `value` is written before
// the range is tested: "106" with a limit of 105 returns false but leaves 106 behind, so callers
// may use it only on true.
bool parseInt(const std::string &text, int low, int high, int &value)
{
    if (text.empty() || text.size() > 9
        || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(text);
    return value >= low && value <= high;
}

// Takes digits with at most one point: "90", "1.5", ".5" and "5." pass, while signs, exponents and
// a lone "." do not. The first and the last point must be at the same place, which also holds when
// there is none (both npos); in "1.2.3" they are at 1 and 3, so it is refused. `value` is
// untouched on failure.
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
            // Only the first equals sign splits, so "--pdf=a=b.pdf" keeps "a=b.pdf" as its value.
            if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
                attached = arg.substr(equals + 1);
                arg.resize(equals);
                hasAttached = true;
            }
        }
        // Fetches the value of the current option. An attached value goes first, and clearing
        // `hasAttached` marks it as used for the check at the end of the loop body. Otherwise the
        // next argument is consumed by advancing `i`, so the loop does not see it again, even if
        // it begins with a dash.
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
        // A lone "-" and an empty argument count as file names. After "--" everything does, which
        // lets a file name begin with a dash.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once with no error and without the file names, so the caller has to test
            // `help` before it uses `options`.
            help = true;
            return {};
        } else if (arg == "--mode") {
            if (!value(v)) {
                return "a --mode után érték kell: line, free vagy auto";
            }
            if (v == "line") {
                options.mode = CorrectionMode::Line;
            } else if (v == "free") {
                options.mode = CorrectionMode::Free;
            } else if (v == "auto") {
                options.mode = CorrectionMode::Auto;
            } else {
                return "a --mode értéke line, free vagy auto lehet, nem '" + v + "'";
            }
        } else if (arg == "--wrap") {
            if (!value(v) || !parseInt(v, 0, 105, options.wrap)) {
                return "a --wrap után karakterszám kell 0-tól (nincs tördelés) 105-ig";
            }
        } else if (arg == "--duration-seconds") {
            if (!value(v) || !parseSeconds(v, options.durationSeconds)) {
                return "a --duration-seconds után másodpercek száma kell (0 vagy több)";
            }
        } else if (arg == "--stored") {
            options.stored = true;
        } else if (arg == "--no-correction-keys") {
            options.correctionKeys = false;
        } else if (arg == "--fallback") {
            options.fallback = true;
        } else if (arg == "--align") {
            if (!value(v)) {
                return "az --align után érték kell: cutting vagy global";
            }
            if (v == "cutting") {
                options.pairing = LinePairing::Cutting;
            } else if (v == "global") {
                options.pairing = LinePairing::Global;
            } else {
                return "az --align értéke cutting vagy global lehet, nem '" + v + "'";
            }
        } else if (arg == "--record") {
            if (!value(v) || v.empty()) {
                return "a --record után a tanuló mappája kell";
            }
            options.recordFolder = v;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--pdf") {
            if (!value(v) || v.empty()) {
                return "a --pdf után a megírandó PDF-fájl neve kell";
            }
            options.pdf = v;
        } else {
            return "ismeretlen kapcsoló: '" + arg + "'";
        }
        // Still set when the option never asked for its value: "--json=1" is refused here instead
        // of the "1" being dropped silently.
        if (hasAttached) {
            return "a(z) " + arg + " kapcsoló nem kap értéket";
        }
    }
    if (files.size() != 2) {
        return "két fájl kell: DOLGOZAT és ETALON";
    }
    options.work = files[0];
    options.etalon = files[1];
    return {};
}

} // namespace kx::cli
