// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kx {

struct HeaderGroupOpening
{
    std::string rtf;
    bool opened = false; // a page-header group was found and opened
};

// Opens the first page-header group of a converted RTF into ordinary text: the first
// "\header" control word (with its space, when one ends it) is removed, so the header's text stands
// in the body where the group was. Without one the bytes come back unchanged.
HeaderGroupOpening openHeaderGroup(std::string_view rtf);

} // namespace kx
