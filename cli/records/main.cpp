// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kopirex-records: summaries of a day's work and of an exercise series, as the program
// shows them.

#include <iostream>
#include <string>
#include <vector>

#include "core/Version.h"
#include "RecordsTool.h"

int main(int argc, char **argv)
{
    if (kx::answeredVersion(argc, argv, "kopirex-records", std::cout)) {
        return 0;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kx::cli::runRecords(args, std::cout, std::cerr);
}
