// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/WorkDocument.h"

#include <QFile>

#include "app/common/ProgramConverter.h"
#include "app/common/ProgramState.h"
#include "app/editor/RichEditor.h"
#include "assignments/DocumentLoading.h"
#include "assignments/WorkFileNames.h"
#include "platform/Dialogs.h"
#include "platform/OfficeSession.h"
#include "platform/RichDocument.h"
#include "platform/RichTextIo.h"
#include "platform/SafeFile.h"

namespace kx {

// Joins files on disk to the editor: saving passes the editor's RTF to the work-file writer, and
// loading picks the RTF or the plain text path by the first bytes. Word-processor files take a
// detour through a temporary RTF, which is then loaded like any other document. Problems come back
// through the error text, remarks on a readable file through the notes, which warnAboutRead turns
// into a message.
bool saveWorkFile(const RichEditor &editor, const QString &path, QString *error)
{
    return saveWorkFile(path, editor.saveRtf(), error);
}

bool loadDocument(const QString &path, RichEditor &editor, QString *error, ReadNotes *notes)
{
    const FileRead read = readDataFile(path, FileKind::Document);
    if (!read.ok()) {
        if (error != nullptr) {
            *error = read.error;
        }
        return false;
    }
    const QByteArray &bytes = read.bytes;
    if (bytes.startsWith("{\\rtf")) {
        return editor.loadRtf(bytes, error, notes);
    }
    editor.loadPlainText(bytes, notes);
    return true;
}

bool loadAnyDocument(ProgramState &state,
                     const QString &path,
                     RichEditor &editor,
                     QString *error,
                     ReadNotes *notes,
                     bool *converted)
{
    *converted = false;
    // RTF is tested first and never goes to the converter. Unlike in loadDocument, error and
    // converted must not be null.
    if (IsRtfFile(path) || !isWordProcessorDocument(path)) {
        return loadDocument(path, editor, error, notes);
    }
    DocumentConverter *converter = programConverter(state);
    const QString rtf = convertedRtfPath(state.folders.tempFolder);
    // The temporary file has a fixed place, so a leftover of an earlier conversion is removed
    // first and cannot be taken for the new result.
    QFile::remove(rtf);
    if (converter == nullptr || !converter->convert(path, rtf)) {
        *error = conversionFailedMessage(converter != nullptr ? converter->lastError()
                                                              : wordProcessorMissing());
        return false;
    }
    *converted = true;
    // A failure from here on still leaves converted true: the conversion worked, only its result
    // could not be loaded.
    return loadDocument(rtf, editor, error, notes);
}

void warnAboutRead(const ReadNotes &notes, Dialogs &dialogs)
{
    const QString warning = readNotesWarning(notes);
    if (!warning.isEmpty()) {
        dialogs.message(MessageKind::Warning, MessageButtons::Ok, warning);
    }
}

void refuseForeignFile(ProgramState &state)
{
    Beep(state);
    state.dialogs->message(MessageKind::Information,
                           MessageButtons::Ok,
                           QStringLiteral(u"\r\nNem a Kopirexban készült!"));
}

} // namespace kx
