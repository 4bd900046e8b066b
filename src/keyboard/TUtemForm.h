// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

namespace kx {

class Dialogs;

// The metronome pace dialog ("Ütem"): "Ütem (30-200):" with a field of beats per minute,
// "OK" and "Mégse". Only digits and Backspace can be typed; other characters are refused
// with the system's sound. OK with a pace outside 30-200 warns "Hibás érték" through
// `dialogs` and keeps the dialog open.
class TUtemForm : public QDialog
{
    Q_OBJECT

public:
    explicit TUtemForm(Dialogs &dialogs, QWidget *parent = nullptr);

    // Fills the field with the pace of `beatIntervalMs`; call before showing.
    void prepare(int beatIntervalMs);

    QLineEdit *paceField() const { return m_pace; }

    // After an accepted dialog: the chosen pace and its beat interval (60000 / pace).
    int pace() const { return m_chosenPace; }

    int beatIntervalMs() const;

public Q_SLOTS:
    // OK: closes only with a valid pace.
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Dialogs &m_dialogs;
    QLineEdit *m_pace;
    int m_chosenPace = 60;
};

} // namespace kx
