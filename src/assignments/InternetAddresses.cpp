// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/InternetAddresses.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/DialogButtons.h"
#include "platform/IniFile.h"

namespace kx {

// Keeps two addresses in an ini file in the data folder and lets a dialog edit them. Reading and
// writing both take the file's path from here, so they meet in the same place under the same two
// keys. The dialog touches no file: its caller hands it what was read through setAddresses and
// writes back what addresses() returns. Checking an address is a separate step, which neither the
// writer nor the dialog's getter performs.
QString internetSettingsPath(const QString &dataFolder)
{
    // The name is appended as it is, so `dataFolder` must end with a separator: "/data/" gives
    // "/data/Kopirex.ini", but "/data" would give "/dataKopirex.ini".
    return dataFolder + QStringLiteral("Kopirex.ini");
}

InternetAddresses readInternetAddresses(const QString &dataFolder)
{
    // A FIFO, link or huge file named Kopirex.ini gives no addresses instead of a hang.
    const IniRead read = readIniFile(internetSettingsPath(dataFolder));
    InternetAddresses addresses;
    // A key that is not there reads as an empty text, and so does one of spaces only; isSet() is
    // then false.
    addresses.list = read.values.value(QStringLiteral("internet/list")).toString().trimmed();
    addresses.text = read.values.value(QStringLiteral("internet/text")).toString().trimmed();
    return addresses;
}

bool writeInternetAddresses(const QString &dataFolder,
                            const InternetAddresses &addresses,
                            QString *error)
{
    const QVariantMap values = {{QStringLiteral("internet/list"), addresses.list},
                                {QStringLiteral("internet/text"), addresses.text}};
    if (!writeIniValues(internetSettingsPath(dataFolder), values)) {
        // The error is just the file's path, without a reason; a caller that needs no message
        // passes null.
        if (error != nullptr) {
            *error = internetSettingsPath(dataFolder);
        }
        return false;
    }
    return true;
}

bool isAcceptableAddress(const QString &address)
{
    if (address.isEmpty()) {
        return true;
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

TInternetForm::TInternetForm(QWidget *parent)
    : QDialog(parent)
    , m_list(new QLineEdit(this))
    , m_text(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TInternetForm"));
    setWindowTitle(QStringLiteral(u"Internetes másolószövegek címe"));
    m_list->setObjectName(QStringLiteral("EditList"));
    m_text->setObjectName(QStringLiteral("EditText"));
    m_list->setPlaceholderText(QStringLiteral("http://szerver/mappa/lista.txt"));
    m_text->setPlaceholderText(QStringLiteral("http://szerver/mappa/szoveg.kzt"));
    m_list->setMinimumWidth(420);

    auto *form = new QFormLayout;
    auto *listLabel = new QLabel(QStringLiteral(u"A szövegek &listája"), this);
    listLabel->setBuddy(m_list);
    auto *textLabel = new QLabel(QStringLiteral(u"A &szövegfájl címe"), this);
    textLabel->setBuddy(m_text);
    form->addRow(listLabel, m_list);
    form->addRow(textLabel, m_text);
    auto *note = new QLabel(QStringLiteral(u"A beállítás a Kopirex adatmappájában, a Kopirex.ini "
                                           u"fájlban tárolódik.\nÜresen hagyva nincs letöltés."),
                            this);

    QDialogButtonBox *buttons = okCancelButtons(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void TInternetForm::setAddresses(const InternetAddresses &addresses)
{
    m_list->setText(addresses.list);
    m_text->setText(addresses.text);
}

InternetAddresses TInternetForm::addresses() const
{
    return {m_list->text().trimmed(), m_text->text().trimmed()};
}

} // namespace kx
