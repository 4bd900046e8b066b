// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kx {

// "Tanári eszközök bekapcsolása": one masked field. The typed text stays in the dialog only
// until takePassword() hands it over and clears the field.
class TPasswordForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswordForm(QWidget *parent = nullptr);
    // The same dialog asking for a new password ("Új tanári jelszó:").
    TPasswordForm(const QString &title, const QString &prompt, QWidget *parent = nullptr);

    QString takePassword();

    QLineEdit *passwordField() const { return m_password; }

    QPushButton *okButton() const { return m_ok; }

    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLineEdit *m_password;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace kx
