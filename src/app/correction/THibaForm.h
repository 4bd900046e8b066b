// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kx {

// "Hiba korrekció": the old error count of a report row and the new one. A row's prefix
// holds one digit, so the new count stays within 0 … 9.
class THibaForm : public QDialog
{
    Q_OBJECT

public:
    explicit THibaForm(QWidget *parent = nullptr);

    // Prepares the dialog for report row `row` whose prefix shows `oldCount`.
    void prepare(int row, int oldCount);

    int newCount() const;
    void setNewCount(int count);

private:
    QLineEdit *m_in;
    QSpinBox *m_out;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace kx
