// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kopirex-pack: publishes etalons as internet copying texts.

#include <iostream>
#include <string>
#include <vector>

#include "core/Version.h"
#include "Packer.h"

namespace {

// Goes to standard output with exit code 0 when help is asked for, and to standard error with code
// 2 when the arguments are wrong.
constexpr const char *kUsage =
    "használat: kopirex-pack FORRÁSMAPPA CÉLMAPPA [--text-name szoveg.kzt]\n"
    "           kopirex-pack --verify CÉLMAPPA [--text-name szoveg.kzt]\n"
    "A FORRÁSMAPPA minden .txt (1250-es kódlapú vagy UTF-8) és .rtf etalonját név szerint\n"
    "rendezve a CÉLMAPPÁBA csomagolja: a lista.txt listába és a szoveg01.kzt, szoveg02.kzt, ...\n"
    "szövegekbe. A CÉLMAPPÁT bármely webkiszolgálóra másolhatja. A --verify egy becsomagolt\n"
    "mappa minden szövegét kibontja, és megnevezi azokat, amelyek ellenőrzése hibás.\n";

// Results and errors go to separate streams, so either can be redirected alone. Both are printed
// even on failure, since a check can find good and bad texts in one run.
int report(const kx::pack::Outcome &outcome)
{
    for (const std::string &line : outcome.messages) {
        std::cout << line << '\n';
    }
    for (const std::string &line : outcome.errors) {
        std::cerr << "kopirex-pack: " << line << '\n';
    }
    return outcome.exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    if (kx::answeredVersion(argc, argv, "kopirex-pack", std::cout)) {
        return 0;
    }
    std::vector<std::string> folders;
    std::string textName = kx::pack::kDefaultTextName;
    bool verify = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (argument == "--verify") {
            verify = true;
        } else if (argument == "--text-name" && i + 1 < argc) {
            textName = argv[++i];
        } else if (argument.rfind("--", 0) == 0) {
            std::cerr << "kopirex-pack: ismeretlen kapcsoló: " << argument << '\n' << kUsage;
            return 2;
        } else {
            folders.push_back(argument);
        }
    }
    // Switches and folders may come in any order, so the count is checked only after the loop: one
    // folder with --verify, two without.
    if (verify && folders.size() == 1) {
        return report(kx::pack::verifyFolder(folders[0], textName));
    }
    if (!verify && folders.size() == 2) {
        return report(kx::pack::packFolder(folders[0], folders[1], textName));
    }
    std::cerr << kUsage;
    return 2;
}
