// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/common/ProgramConverter.h"

#include "app/common/ProgramState.h"
#include "assignments/LibreOfficeConverter.h"

namespace kx {

// Makes the converter on the first call that finds wordAvailable set and hands out that same
// object afterwards; while there is none, callers get null.
DocumentConverter *programConverter(ProgramState &state)
{
    if (!state.office.converter && state.office.wordAvailable) {
        state.office.converter = std::make_shared<LibreOfficeConverter>(state.folders.tempFolder);
    }
    return state.office.converter.get();
}

} // namespace kx
