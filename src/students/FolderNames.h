// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kx {

// Folder names of classes and students. Names typed by users become folder names only
// through these two rules, and the result is always one plain folder name inside its parent:
// the nine unsafe characters (space " * / < > ? \ |), control characters and characters
// that code page 1250 cannot hold become "_", and a result that is empty or made only of
// full stops ("", ".", "..") becomes "_".

// At most 16 characters. "9. a" gives "9._a".
QString ClassFolderName(const QString &className);

// At most 16 characters with long file names, else at most 8 built from the first four
// letters of the family name and the start of the given names ("Szabó Gergely" gives
// "SzabGerg").
QString StudentFolderName(const QString &studentName, bool longFileNames);

} // namespace kx
