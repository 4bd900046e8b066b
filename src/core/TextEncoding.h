// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Plain texts come from Windows editors in code page 1250 and from Linux editors in UTF-8.
namespace kx {

// True for bytes with a UTF-8 byte-order mark, or with at least one multi-byte sequence and
// nothing that is not well-formed UTF-8. Hungarian code page 1250 text is never that: its
// accented letters stand alone, not followed by the continuation bytes UTF-8 needs.
bool looksLikeUtf8(std::string_view bytes);

// The text as code page 1250: UTF-8 is converted (byte-order mark dropped, characters code
// page 1250 lacks become "?"), anything else is taken as it is.
std::string textFileToCp1250(std::string_view bytes);

} // namespace kx
