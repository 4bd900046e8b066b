// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include "assignments/CopySnapshot.h"

namespace kx {

class TMainForm;
struct ProgramState;

// Shown in status panel 4 while the recovery file cannot be written.
inline const QString kRecoverySaveFailed =
    QStringLiteral(u"A biztonsági másolat mentése nem sikerült!");
// The question after a start that found the text of an interrupted copy.
inline const QString kRecoveryQuestion =
    QStringLiteral(u"A legutóbb megszakadt másolás szövege megmaradt. Visszaállítja?");

// The first free "<monogram>_masolas_<n>.rtf" in `folder` (n from 1), where the text of an
// interrupted copy is kept until a teacher removes it.
QString setAsideRecoveryPath(const QString &folder, const QString &monogram);

// Whether a temporary file left beside the recovery file by a crash holds a whole copy: an
// RTF with the work-file mark that ends with its closing brace.
bool isCompleteRecoveryCopy(const QByteArray &bytes);

// Keeps the text being typed on disk: at every clock tick after the text changed, the editor
// is written (safely, with the work-file mark) to the recovery file, so that a crash, a
// power cut or a killed program loses at most the last second of a copy. At the next start
// the text of an interrupted copy is set aside and offered back.
class CopyRecovery : public QObject
{
    Q_OBJECT

public:
    CopyRecovery(TMainForm &form, ProgramState &state);

    // The private work folder (or the temporary folder) + monogram + "_masolas.rtf".
    QString path() const;
    // Writes the editor when its text changed since the last write, and the copy's snapshot
    // while it is being typed; false when a write failed (status panel 4 then says so until a
    // write succeeds).
    bool saveIfChanged();

    // After login, before anything is typed: a temporary copy left by a crash is removed, or
    // taken when it is the newer whole copy; a recovery file newer than the day's work is
    // moved to a numbered name, so nothing typed now can overwrite it, and the student is
    // asked whether to continue with it. Returns the numbered file, or an empty string.
    QString offerInterruptedCopy();

private:
    void settleLeftoverTemporaryFiles();
    bool newerThanTodaysWork(const QDateTime &modified) const;
    void restoreIntoEditor(const QString &path);
    CopySnapshot snapshot() const;
    void restoreSnapshot(const CopySnapshot &snapshot);
    bool copyInProgress() const;

    TMainForm &m_form;
    ProgramState &m_state;
    bool m_changed = false;
    bool m_saveQueued = false;
    bool m_failing = false;
    // The recovery file could not be set aside: it is not written over this run.
    bool m_holdOff = false;
};

} // namespace kx
