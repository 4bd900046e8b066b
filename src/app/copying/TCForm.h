// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

namespace kx {

// The countdown before the time of an internet text starts: "Az időmérés indul: " and a large
// red digit from 5; it closes itself about six seconds after it opened.
class TCForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCForm(QWidget *parent = nullptr);

    // Back to 5, before every showing.
    void restart();

    int counter() const { return m_counter; }

    QString digit() const;

public Q_SLOTS:
    // One second: shows the counter; closes the window at 0, else counts down.
    void step();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_digit;
    QTimer m_timer;
    int m_counter = 0;
};

} // namespace kx
