// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CorrectionRunner.h"

#include "app/ProgramState.h"
#include "app/TMainForm.h"

namespace kx {

CorrectionRunner::CorrectionRunner(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
}

void CorrectionRunner::run() { }

} // namespace kx
