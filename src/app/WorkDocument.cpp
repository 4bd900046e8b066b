// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorkDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/RichEditor.h"
#include "platform/Dialogs.h"

namespace kx {

bool hasWorkFileMark(const QByteArray &bytes)
{
    return bytes.size() >= 10 && bytes.at(5) == kWorkFileMark;
}

bool hasWorkFileMark(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return hasWorkFileMark(file.read(10));
}

void putWorkFileMark(QByteArray &bytes)
{
    if (bytes.size() >= 6) {
        bytes[5] = kWorkFileMark;
    }
}

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    return true;
}

bool saveWorkFile(const RichEditor &editor, const QString &path, QString *error)
{
    QByteArray bytes = editor.saveRtf();
    putWorkFileMark(bytes);
    return writeFileSafely(path, bytes, error);
}

bool waitForFile(const QString &path, Dialogs &dialogs)
{
    for (;;) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            return true;
        }
        const QString question = QDir::toNativeSeparators(path)
            + QStringLiteral(u"\r\nnem elérhető. Újabb próbálkozás?");
        if (dialogs.message(MessageKind::Confirmation, MessageButtons::YesNo, question)
            != Answer::Yes) {
            return false;
        }
    }
}

bool loadDocument(const QString &path, RichEditor &editor, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("{\\rtf")) {
        return editor.loadRtf(bytes, error);
    }
    editor.loadPlainText(bytes);
    return true;
}

} // namespace kx
