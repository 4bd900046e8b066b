// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/PasswordForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx {

// Asks for one password in a masked field. This constructor only passes fixed texts to the general
// one, which builds the dialog; the caller runs it and then fetches the text with takePassword(),
// which works after a cancel too.
TPasswordForm::TPasswordForm(QWidget *parent)
    : TPasswordForm(
        QStringLiteral("Tanári eszközök bekapcsolása"), QStringLiteral("Kérem a jelszót:"), parent)
{
}

TPasswordForm::TPasswordForm(const QString &title, const QString &prompt, QWidget *parent)
    : QDialog(parent)
    , m_password(new QLineEdit(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Mégse"), this))
{
    setObjectName(QStringLiteral("TPasswordForm"));
    setWindowTitle(title);
    auto *label = new QLabel(prompt, this);
    label->setBuddy(m_password);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    m_password->setAccessibleName(prompt);
    m_password->setMinimumWidth(220);
    // Enter confirms the entry. Cancel gives up auto-default so that it does not become the
    // default button when it gets the focus.
    m_ok->setDefault(true);
    m_cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_password);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TPasswordForm::takePassword()
{
    // The text must be copied out before the field is cleared. A second call therefore returns an
    // empty string.
    QString typed = m_password->text();
    m_password->clear();
    return typed;
}

} // namespace kx
