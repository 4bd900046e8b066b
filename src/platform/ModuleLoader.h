// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

namespace kx {

// Parts of the program that pull in big libraries (the sound device, the print system) live
// in modules of their own, loaded at their first use, so that the start of the program maps
// none of those libraries.
//
// The folders searched for "kopirex-<name>.so", in order: $KOPIREX_MODULE_DIR when set, the
// program's own folder, and the installed module folder.
QStringList moduleFolders();

// The function `symbol` of module `name`, loading the module once; null when the module or
// the function is missing (the caller then does without). The module stays loaded.
QFunctionPointer moduleFunction(const QString &name, const char *symbol);

} // namespace kx
