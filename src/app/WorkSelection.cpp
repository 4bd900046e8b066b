// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorkSelection.h"

#include "app/ProgramState.h"
#include "app/TMainForm.h"

namespace kx {

WorkSelection::WorkSelection(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
}

void WorkSelection::DolgBetoltClick() { }

void WorkSelection::DolgMegnezClick() { }

} // namespace kx
