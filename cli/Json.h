// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kx::cli {

// `utf8` as a JSON string literal, quotes included: the quote, the backslash and every
// control character are escaped; other characters pass through as UTF-8.
std::string jsonString(std::string_view utf8);

} // namespace kx::cli
