// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/correction/THibaForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace kx {

// Shows a report row's error count read-only beside a spin box for the corrected one and closes
// through OK or Cancel. The caller runs prepare() before showing the dialog and reads newCount()
// after it was accepted. The default button follows what the user does: prepare() gives it to
// Cancel, and a change of the spin box moves it to OK, so Enter right after prepare() cancels.
THibaForm::THibaForm(QWidget *parent)
    : QDialog(parent)
    , m_in(new QLineEdit(this))
    , m_out(new QSpinBox(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral(u"Mégse"), this))
{
    setObjectName(QStringLiteral("THibaForm"));
    setWindowTitle(QStringLiteral(u"Hiba korrekció"));
    m_in->setObjectName(QStringLiteral("EHin"));
    m_in->setReadOnly(true);
    m_in->setMaxLength(1);
    m_out->setObjectName(QStringLiteral("EHout"));
    // The spin box clamps what it is given, so setNewCount(12) ends up as 9 and the count stays
    // one digit.
    m_out->setRange(0, 9);
    m_out->setSingleStep(1);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));

    auto *in = new QLabel(QStringLiteral("Hiba"), this);
    in->setStyleSheet(QStringLiteral("color: red"));
    in->setBuddy(m_in);
    auto *out = new QLabel(QStringLiteral(u"Helyesbítve"), this);
    out->setStyleSheet(QStringLiteral("color: green"));
    out->setBuddy(m_out);

    auto *grid = new QGridLayout(this);
    grid->addWidget(in, 0, 0);
    grid->addWidget(out, 0, 1);
    grid->addWidget(m_in, 1, 0);
    grid->addWidget(m_out, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_out, &QSpinBox::valueChanged, this, [this] {
        m_ok->setDefault(true);
        m_ok->setFocus();
    });
}

void THibaForm::prepare(int row, int oldCount)
{
    setWindowTitle(QStringLiteral(u"Hiba korrekció - %1. sor").arg(row));
    m_in->setText(QString::number(oldCount));
    {
        // Without the blocker a new value would fire valueChanged, whose handler hands the default
        // and the focus to OK.
        const QSignalBlocker quiet(m_out);
        m_out->setValue(oldCount);
    }
    m_ok->setDefault(false);
    m_cancel->setDefault(true);
    m_cancel->setFocus();
}

int THibaForm::newCount() const
{
    return m_out->value();
}

// Signals are not blocked here as in prepare(): a count that differs from the shown one also makes
// OK the default button.
void THibaForm::setNewCount(int count)
{
    m_out->setValue(count);
}

} // namespace kx
