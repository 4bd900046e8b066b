// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace kx {

// Locates optional modules and hands out functions from them. The folder list is rebuilt on every
// call and searched in order, so a module in an earlier folder wins over one of the same name
// further on.
QStringList moduleFolders()
{
    QStringList folders;
    const QString named = qEnvironmentVariable("KOPIREX_MODULE_DIR");
    if (!named.isEmpty()) {
        folders << named;
    }
    // The program's folder is known only through the application object; without one, this entry
    // is left out.
    if (QCoreApplication::instance() != nullptr) {
        folders << QCoreApplication::applicationDirPath();
    }
    folders << QStringLiteral(KOPIREX_INSTALLED_MODULE_DIR);
    return folders;
}

QFunctionPointer moduleFunction(const QString &name, const char *symbol)
{
    const QString file = QStringLiteral("kopirex-") + name + QStringLiteral(".so");
    for (const QString &folder : moduleFolders()) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // Never unloaded: objects the module made may live until the program ends.
        QLibrary library(path);
        // Resolving loads the library if needed. A file that cannot be loaded or lacks the symbol
        // does not end the search: the next folder is tried.
        if (QFunctionPointer function = library.resolve(symbol)) {
            return function;
        }
    }
    return nullptr;
}

} // namespace kx
