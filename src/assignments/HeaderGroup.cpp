// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/HeaderGroup.h"

namespace kx {

HeaderGroupOpening openHeaderGroup(std::string_view rtf)
{
    static constexpr std::string_view kHeader = "\\header ";
    HeaderGroupOpening result {std::string(rtf), false};
    const std::size_t at = rtf.find(kHeader);
    if (at != std::string_view::npos) {
        result.rtf.erase(at, kHeader.size());
        result.opened = true;
    }
    return result;
}

} // namespace kx
