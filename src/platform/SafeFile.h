// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace kx {

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`, so a
// crash or a full disk leaves the old file or the new one. `ownerOnly` gives mode 0600.
// Returns false with `error` set when anything fails; the old file then stays as it was.
bool writeFileAtomically(const QString &path,
                         const QByteArray &bytes,
                         QString *error = nullptr,
                         bool ownerOnly = false);

// Copies `from` over `to` the same safe way; false (with `error`) when `from` cannot be read
// or `to` cannot be written, and the old `to` then stays whole.
bool copyFileAtomically(const QString &from, const QString &to, QString *error = nullptr);

} // namespace kx
