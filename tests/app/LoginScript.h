// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {

class TMainForm;

// Replaces the login dialog of `form` by a cancelled login (the student "Névtelen"), for tests
// whose files cannot see the login types.
void scriptCancelledLogin(TMainForm &form);

} // namespace kx
