// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace kx {

class TMainForm;
struct ProgramState;

// The Etalon menu: choosing the text to copy (and the copying set-up after it), and viewing
// it again.
class EtalonSelection : public QObject
{
    Q_OBJECT

public:
    EtalonSelection(TMainForm &form, ProgramState &state);

    // "&Kijelöl" (Ctrl+E); also the first keystroke of an armed timed copy without etalon.
    void EtlKijelolClick();
    // "&Megnéz".
    void EtlMegnezClick();

private:
    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx
