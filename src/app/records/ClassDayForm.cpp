// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/ClassDayForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace kx {

// Builds a dialog with a class list and a calendar date field, starting on the given day. Ok and
// Cancel only set the dialog's result; the getters read the fields directly, so the caller has to
// check that result before using className() and day().
ClassDayForm::ClassDayForm(const QStringList &classes, const QDate &day, QWidget *parent)
    : QDialog(parent)
    , m_classes(new QComboBox(this))
    , m_day(new QDateEdit(day, this))
{
    setObjectName(QStringLiteral("ClassDayForm"));
    setWindowTitle(QStringLiteral(u"Osztály napi munkája"));
    m_classes->addItems(classes);
    m_day->setCalendarPopup(true);
    m_day->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral(u"Mégse"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral(u"&Osztály:"), m_classes);
    layout->addRow(QStringLiteral(u"&Nap:"), m_day);
    layout->addRow(buttons);
}

QString ClassDayForm::className() const
{
    // Empty when the dialog was given no classes, as the box then has no current item.
    return m_classes->currentText();
}

QDate ClassDayForm::day() const
{
    return m_day->date();
}

} // namespace kx
