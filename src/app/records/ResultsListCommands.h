// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "records/ResultsList.h"

class QAction;

namespace kx {

class TEredmForm;
class TMainForm;
struct ProgramState;

// The results list of an examination: "&Eredményjegyzék" switches recording on and off,
// "Eredmény export" (and the work selection right after a recorded correction) stores the
// corrected work's line.
class ResultsListCommands : public QObject
{
    Q_OBJECT

public:
    ResultsListCommands(TMainForm &form, ProgramState &state);

    void ToggleResultsRecording();
    // `beforeWorkPicker`: asked for by the work selection (Ctrl+K), whose picker comes after;
    // the dialog then says so.
    void ExportResult(bool beforeWorkPicker = false);

    TEredmForm &resultsDialog() const;

    // Appends the lines of `records` to the list (while recording is on), as the exam of a
    // class delivers them; false when the list could not be written (the message is shown).
    bool appendRecords(const std::vector<ResultRecord> &records);

private:
    void startRecording();
    void stopRecording();
    void setRecording(bool on);
    // Shows the file numbered in the editor; false when it cannot be read.
    bool showList();
    void cannotWrite();
    // Copies the list to a file of its own before it is emptied; its path, or "" on failure.
    QString keepDeletedList();
    // The list written and its timed backup copied; false with the message shown.
    bool store(const std::string &bytes);

    TMainForm &m_form;
    ProgramState &m_state;
    mutable TEredmForm *m_dialog = nullptr;
    QAction *m_toggle;
    QAction *m_export;
    std::optional<ResultRecord> m_last;
};

} // namespace kx
