// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// kopirex-pack: turns a folder of etalons into the files a web server publishes for the
// program's internet copying texts, and checks such a folder.
namespace kx::pack {

inline constexpr const char *kListName = "lista.txt";
inline constexpr const char *kDefaultTextName = "szoveg.kzt";

// One etalon's lines in code page 1250, or why the program could not use it.
struct Etalon
{
    std::vector<std::string> lines;
    std::string error;
};

// The lines of an etalon file (.txt in code page 1250 or UTF-8, or .rtf): line ends CR LF,
// LF or CR, empty lines at the end dropped. Refused: an unreadable, empty or binary file, a
// UTF-8 character code page 1250 lacks, an empty first line (it is the title), more than 540
// lines, or a line longer than 115 characters (the program cuts its lines there).
Etalon readEtalon(const std::string &path);

struct Outcome
{
    int exitCode = 0; // 0 done, 1 a packed text failed its check, 2 refused
    std::vector<std::string> messages; // for standard output
    std::vector<std::string> errors; // for standard error
};

// A text name is a plain file name with a three-letter extension ("szoveg.kzt").
bool isTextName(const std::string &name);

// Packs every .txt and .rtf of `source`, sorted by name, into `out`.
Outcome packFolder(const std::string &source, const std::string &out, const std::string &textName);

// Unpacks every text the list of `out` names and reports those that fail their check.
Outcome verifyFolder(const std::string &out, const std::string &textName);

} // namespace kx::pack
