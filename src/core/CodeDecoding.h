// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading back the identification code that a student's correction report carries.
namespace kx {

struct DecodedCode
{
    std::string computer; // "Számítógép: " + computer name
    std::string user; // "Felhasználó: " + user name
};

// The selection must hold "Kód: " within its first 40 characters; the code after it (within
// those 40) is unscrambled and its labels written out. Nothing when there is no "Kód: ".
std::optional<DecodedCode> decodeIdentificationCode(std::string_view selection);

} // namespace kx
