// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorkDocument.h"

#include <QFile>

#include "app/RichEditor.h"
#include "platform/SafeFile.h"

namespace kx {

// Saves the editor's content as RTF and loads files back, choosing the format by leading bytes,
// not file name.
bool saveWorkFile(const RichEditor &editor, const QString &path, QString *error)
{
    return saveWorkFile(path, editor.saveRtf(), error);
}

bool loadDocument(const QString &path, RichEditor &editor, QString *error)
{
    QFile file;
    // Returning here leaves the editor's text untouched.
    if (openRegularFile(file, path, error) != OpenResult::Ok) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Any other start, even an empty file, is taken as plain text.
    if (bytes.startsWith("{\\rtf")) {
        return editor.loadRtf(bytes, error);
    }
    editor.loadPlainText(bytes);
    return true;
}

} // namespace kx
