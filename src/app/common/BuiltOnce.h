// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

namespace kx {

// A dialog built at its first use rather than at the start, then kept: `dialog` starts null.
template <typename Dialog, typename... Args>
Dialog &builtOnce(Dialog *&dialog, Args &&...args)
{
    if (dialog == nullptr) {
        dialog = new Dialog(std::forward<Args>(args)...);
    }
    return *dialog;
}

} // namespace kx
