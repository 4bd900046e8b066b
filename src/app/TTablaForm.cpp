// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TTablaForm.h"

#include "app/ProgramState.h"
#include "app/TMainForm.h"

namespace kx {

// Makes a stay-on-top tool window that the main form owns as its Qt parent and deletes; form and
// state are held by reference, so both must outlive it.
TTablaForm::TTablaForm(TMainForm &form, ProgramState &state)
    : QWidget(&form, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_form(form)
    , m_state(state)
{
    setObjectName(QStringLiteral("TablaForm"));
}

void TTablaForm::showEtalon() { }

void TTablaForm::hideWindow()
{
    hide();
}

bool TTablaForm::isShown() const
{
    // Stays true while other windows cover this one.
    return isVisible();
}

void TTablaForm::followTyping(bool) { }

void TTablaForm::markLine(int) { }

void TTablaForm::reportSelection(int) { }

void TTablaForm::resetLinePointer() { }

} // namespace kx
