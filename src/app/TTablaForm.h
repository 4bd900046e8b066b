// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace kx {

class TMainForm;
struct ProgramState;

// The text window: a small stay-on-top window that shows the etalon while the student copies
// it and highlights the line (or the next word) being typed.
class TTablaForm : public QWidget
{
    Q_OBJECT

public:
    TTablaForm(TMainForm &form, ProgramState &state);

    // Builds and shows the window from the etalon display lines; nothing without an etalon.
    void showEtalon();
    void hideWindow();
    // The window was created and is visible.
    bool isShown() const;
    // Follows the typing after a printable character or an Enter (`enter`).
    void followTyping(bool enter);
    // Highlights shown line `index` (from 0).
    void markLine(int index);
    // In a correction report: shows the etalon line that belongs to the caret's row.
    void reportSelection(int etalonLine);
    // Back to the first line (a new etalon was chosen).
    void resetLinePointer();

private:
    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx
