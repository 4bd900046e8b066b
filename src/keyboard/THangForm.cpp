// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/THangForm.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx {

// Offers three sound modes as radio buttons that exclude one another. The caller preselects a mode
// with prepare(), runs the dialog and then reads chosenMode(). The checked button is the only
// record of the choice and cancelling does not put it back, so the dialog's result has to be
// looked at before the mode is used.
THangForm::THangForm(QWidget *parent)
    : QDialog(parent)
    , m_none(new QRadioButton(QStringLiteral("  Nincs")))
    , m_keyClick(new QRadioButton(QStringLiteral("  Billentyűzet")))
    , m_metronome(new QRadioButton(QStringLiteral("  Ütemezés")))
{
    setObjectName(QStringLiteral("THangForm"));
    setWindowTitle(QStringLiteral("Hangok"));

    auto *group = new QGroupBox;
    auto *choices = new QVBoxLayout(group);
    // The layout already belongs to the group box, so each button gets that box as its parent; Qt
    // unchecks the others only among buttons sharing a parent.
    choices->addWidget(m_none);
    choices->addWidget(m_keyClick);
    choices->addWidget(m_metronome);
    m_none->setChecked(true);

    auto *buttons = new QDialogButtonBox;
    auto *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Mégse"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void THangForm::prepare(SoundMode mode)
{
    setChosenMode(mode);
    // Clears an Accepted left over from an earlier run of the same dialog object.
    setResult(QDialog::Rejected);
}

SoundMode THangForm::chosenMode() const
{
    if (m_keyClick->isChecked()) {
        return SoundMode::KeyClick;
    }
    if (m_metronome->isChecked()) {
        return SoundMode::Metronome;
    }
    return SoundMode::None;
}

void THangForm::setChosenMode(SoundMode mode)
{
    // Checking one button unchecks the other two, so no case has to clear them.
    switch (mode) {
    case SoundMode::None:
        m_none->setChecked(true);
        break;
    case SoundMode::KeyClick:
        m_keyClick->setChecked(true);
        break;
    case SoundMode::Metronome:
        m_metronome->setChecked(true);
        break;
    }
}

} // namespace kx
