// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "platform/rtf/RtfDocument.h"

namespace kx::rtf {

struct ReadResult
{
    Document document;
    // False when the bytes do not begin like RTF ("{\rtf"); the document is then empty.
    bool ok = false;
    std::string error;
};

// Reads RTF in one pass. Any bytes are accepted: a damaged file gives what could be read,
// never a crash or a hang, in memory bounded by a small multiple of its size.
ReadResult readRtf(std::string_view rtf);

// The version digit "{\rtf" may be followed by: any digit, so that marked files still read.
bool looksLikeRtf(std::string_view bytes);

} // namespace kx::rtf
