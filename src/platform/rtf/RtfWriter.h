// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/rtf/RtfDocument.h"

namespace kx::rtf {

// The document as RTF beginning with "{\rtf1\ansi\ansicpg1250". Text goes out as code page
// 1250 bytes (\'xx above 127), fonts are declared with the Central European character set,
// so word processors and simple readers show the same characters.
std::string writeRtf(const Document &document);

} // namespace kx::rtf
