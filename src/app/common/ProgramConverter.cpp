// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/common/ProgramConverter.h"

#include "app/common/ProgramState.h"
#include "assignments/LibreOfficeConverter.h"

namespace kx {

DocumentConverter *programConverter(ProgramState &state)
{
    if (!state.converter && state.wordAvailable) {
        state.converter = std::make_shared<LibreOfficeConverter>(state.tempFolder);
    }
    return state.converter.get();
}

} // namespace kx
