// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace kx {

// Where the copying texts are published: the list of titles and the text address (the file
// of task n has n, two digits, before its extension). Both empty until a teacher sets them.
struct InternetAddresses
{
    QString list;
    QString text;

    bool isSet() const { return !list.isEmpty() && !text.isEmpty(); }
};

// Kopirex.ini in the data folder, group "internet", keys "list" and "text": every machine
// of a lab that shares the data folder shares them.
QString internetSettingsPath(const QString &dataFolder);
InternetAddresses readInternetAddresses(const QString &dataFolder);
// False (with `error`) when the file cannot be written.
bool writeInternetAddresses(const QString &dataFolder,
                            const InternetAddresses &addresses,
                            QString *error = nullptr);

// An address the program accepts: empty, or an http or https address with a host.
bool isAcceptableAddress(const QString &address);

// The teacher's dialog for the two addresses.
class TInternetForm : public QDialog
{
    Q_OBJECT

public:
    explicit TInternetForm(QWidget *parent = nullptr);

    void setAddresses(const InternetAddresses &addresses);
    InternetAddresses addresses() const;

    QLineEdit *listEdit() const { return m_list; }

    QLineEdit *textEdit() const { return m_text; }

private:
    QLineEdit *m_list;
    QLineEdit *m_text;
};

} // namespace kx
