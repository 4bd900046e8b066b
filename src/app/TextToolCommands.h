// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "core/TextSupplements.h"

namespace kx {

class OfficeLauncher;
class TBtnForm;
class TMainForm;
class TSzotagForm;
class TWebForm;
struct ProgramState;

// The text tools and help pages of the Eszközök and Súgó menus: statistics, the syllable
// and keystroke supplements, code decoding, the posture page, the guide and the on-screen
// keyboard.
class TextToolCommands : public QObject
{
    Q_OBJECT

public:
    TextToolCommands(TMainForm &form, ProgramState &state);
    ~TextToolCommands() override;

    // "Statisztika".
    void statistics();
    // "Kiegészités &szótagszámmal".
    void syllableSupplement();
    // "Kiegészítés &leütésszámmal".
    void keystrokeSupplement();
    // "&Dekódolás" (Ctrl+D).
    void decode();
    // "Helyes testtartás".
    void postureHelp();
    // "&Ismertető".
    void guide();
    // "&Billentyűzet".
    void keyboard();

    // Where supplement documents are opened; none: LibreOffice from PATH.
    OfficeLauncher *office = nullptr;

    // The syllable dialog's settings, kept for the run.
    SyllableSettings syllableSettings;

    TSzotagForm &syllableForm();

private:
    // Loads a file the way the work loader does for the text tools; false when nothing
    // was loaded or the editor is empty.
    bool loadFile();
    // The same, refusing a text of more than `maxLines` display lines with a warning.
    bool loadFileOfAtMost(int maxLines);
    std::vector<std::string> workTableLines() const;
    // Opens each document in the word processor, or without one shows it in the editor
    // and offers to save it.
    void exportDocuments(const std::vector<std::pair<SupplementDocument, QString>> &documents);
    OfficeLauncher &officeLauncher();

    TMainForm &m_form;
    ProgramState &m_state;
    TSzotagForm *m_syllableForm = nullptr;
    std::unique_ptr<OfficeLauncher> m_ownOffice;
};

} // namespace kx
