// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QDialogButtonBox;

namespace kx {

// "OK" and "Mégse" for `dialog`, wired to accept and reject it; the caller lays the box out.
QDialogButtonBox *okCancelButtons(QDialog &dialog);

} // namespace kx
