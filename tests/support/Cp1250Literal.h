// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/Cp1250.h"

namespace kx::test {

// A UTF-8 literal as the code page 1250 bytes the program works on.
inline std::string cp(const char *utf8)
{
    return cp1250::fromUtf8(utf8);
}

} // namespace kx::test
