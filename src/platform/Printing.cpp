// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Printing.h"

#include <memory>

#include "platform/ModuleLoader.h"

namespace kx {

// Creates the printing object through the print module's factory function on the first call and
// owns it until the program ends. A null result is kept too, so a missing module is searched for
// only once.
Printing *modulePrinting()
{
    static const std::unique_ptr<Printing> printing = [] {
        using Create = Printing *(*)();
        const auto create = reinterpret_cast<Create>(
            moduleFunction(QStringLiteral("print"), "kopirexCreatePrinting"));
        return std::unique_ptr<Printing>(create != nullptr ? create() : nullptr);
    }();
    return printing.get();
}

} // namespace kx
