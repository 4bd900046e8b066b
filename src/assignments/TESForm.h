// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace kx {

// "Feladat kiválasztása": the titles of the copying texts on offer.
class TESForm : public QDialog
{
    Q_OBJECT

public:
    explicit TESForm(QWidget *parent = nullptr);

    // Fills the list with `titles`, the first selected.
    void setTitles(const QStringList &titles);

    // The chosen task (1-based) after OK, else 0.
    int chosenTask() const;

    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
};

} // namespace kx
