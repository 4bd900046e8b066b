// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;

namespace kx {

// Asks for a class and a day for the class overview.
class ClassDayForm : public QDialog
{
    Q_OBJECT

public:
    ClassDayForm(const QStringList &classes, const QDate &day, QWidget *parent = nullptr);

    QString className() const;
    QDate day() const;

    QComboBox *classBox() const { return m_classes; }

    QDateEdit *dayEdit() const { return m_day; }

private:
    QComboBox *m_classes;
    QDateEdit *m_day;
};

} // namespace kx
