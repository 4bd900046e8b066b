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
    // True when the file asked for more paragraphs and runs than its size can justify (only
    // hostile or broken input does): past that point further paragraph breaks became line
    // breaks ('\v') in the last paragraph and format changes no longer started runs, so all
    // the text and its lines are there but some formatting is not.
    bool formattingLimited = false;
    // True when the bytes ended before the document's outermost group closed (a file cut
    // off while it was written or copied): the document holds what was read up to there.
    bool cutOff = false;
    std::string error;
};

// Reads RTF in one pass. Any bytes are accepted: a damaged file gives what could be read,
// never a crash or a hang, in memory bounded by a small multiple of its size (the model's
// paragraphs and runs stay within about twice the file size plus 64 KiB, its text within
// what the file holds).
ReadResult readRtf(std::string_view rtf);

// The version digit "{\rtf" may be followed by: any digit, so that marked files still read.
bool looksLikeRtf(std::string_view bytes);

} // namespace kx::rtf
