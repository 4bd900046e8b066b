// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kopirex-pack: publishes etalons as internet copying texts.

#include <iostream>
#include <string>
#include <vector>

#include "core/Version.h"
#include "Packer.h"

namespace {

constexpr const char *kUsage =
    "usage: kopirex-pack SOURCE_FOLDER OUT_FOLDER [--text-name szoveg.kzt]\n"
    "       kopirex-pack --verify OUT_FOLDER [--text-name szoveg.kzt]\n"
    "Packs every .txt (code page 1250 or UTF-8) and .rtf etalon of SOURCE_FOLDER, sorted by\n"
    "name, into OUT_FOLDER: the list lista.txt and the texts szoveg01.kzt, szoveg02.kzt, ...\n"
    "Copy OUT_FOLDER to any web server. --verify unpacks every text of a packed folder and\n"
    "reports those that fail their check.\n";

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
            std::cerr << "kopirex-pack: unknown option " << argument << '\n' << kUsage;
            return 2;
        } else {
            folders.push_back(argument);
        }
    }
    if (verify && folders.size() == 1) {
        return report(kx::pack::verifyFolder(folders[0], textName));
    }
    if (!verify && folders.size() == 2) {
        return report(kx::pack::packFolder(folders[0], folders[1], textName));
    }
    std::cerr << kUsage;
    return 2;
}
