// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace kx {

class TMainForm;
struct ProgramState;

// Keeps the text being typed on disk: at every clock tick after the text changed, the editor
// is written (safely, with the work-file mark) to the recovery file, so that a crash, a
// power cut or a killed program loses at most the last second of a copy.
class CopyRecovery : public QObject
{
    Q_OBJECT

public:
    CopyRecovery(TMainForm &form, ProgramState &state);

    // The private work folder (or the temporary folder) + monogram + "_masolas.rtf".
    QString path() const;
    // Writes the editor when its text changed since the last write; false when a write failed.
    bool saveIfChanged();

private:
    TMainForm &m_form;
    ProgramState &m_state;
    bool m_changed = false;
};

} // namespace kx
