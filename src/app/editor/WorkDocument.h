// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The work-file mark, saving a work and waiting for a file live with the work documents;
// what is here only joins them to the editor.
#include "assignments/WorkDocument.h"

namespace kx {

class Dialogs;
class RichEditor;
struct ReadNotes;
struct ProgramState;

// The editor's text as RTF with the work-file mark, written safely.
bool saveWorkFile(const RichEditor &editor, const QString &path, QString *error = nullptr);

// RTF (starting with "{\rtf") or plain text into the editor; false when the file cannot be read.
// `notes` learns what the user should be told about a file that could be read.
bool loadDocument(const QString &path,
                  RichEditor &editor,
                  QString *error = nullptr,
                  ReadNotes *notes = nullptr);

// As loadDocument; a word-processor document (Word, OpenDocument) is converted by the
// program's converter first, and `converted` says so. False and `error` when it cannot be read
// or converted (LibreOffice missing or failing).
bool loadAnyDocument(ProgramState &state,
                     const QString &path,
                     RichEditor &editor,
                     QString *error,
                     ReadNotes *notes,
                     bool *converted);

// Tells the user what reading a file noticed (a damaged document, characters that code
// page 1250 cannot hold), when there is anything to tell.
void warnAboutRead(const ReadNotes &notes, Dialogs &dialogs);

// A file without the work-file mark was opened as a work of the program: the signal and
// "Nem a Kopirexban készült!".
void refuseForeignFile(ProgramState &state);

} // namespace kx
