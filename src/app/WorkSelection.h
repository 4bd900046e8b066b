// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>

namespace kx {

class TMainForm;
struct ProgramState;

// The Dolgozat menu: loading a stored work for correction and viewing it again.
class WorkSelection : public QObject
{
    Q_OBJECT

public:
    WorkSelection(TMainForm &form, ProgramState &state);

    // "&Kijelöl" (Ctrl+K), the pop-up "Dolgozat", and the text tools' file choice (file mode).
    void DolgBetoltClick();
    // "&Megnéz".
    void DolgMegnezClick();

    // Asked to export the results list instead of choosing a work (results-list hand-over).
    std::function<void()> resultsExport;

private:
    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx
