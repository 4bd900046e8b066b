// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EtalonSelection.h"

#include "app/ProgramState.h"
#include "app/TMainForm.h"

namespace kx {

// Keeps references to the main form and the program state, which must outlive it; the form is also
// its QObject parent.
EtalonSelection::EtalonSelection(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
}

void EtalonSelection::EtlKijelolClick() { }

void EtalonSelection::EtlMegnezClick() { }

} // namespace kx
