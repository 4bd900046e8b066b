// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;

namespace kx {

// "Névjegy": the program, its version and what start-up found on this machine.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void setSummary(const QStringList &lines);

    QStringList summary() const { return m_summary; }

private:
    QLabel *m_summaryLabel;
    QStringList m_summary;
};

} // namespace kx
