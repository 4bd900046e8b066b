// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "keyboard/Sound.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kx {

class SoundPlayer;

// The sound test ("Hang&teszt" of the Beállítások menu, caption "Hangteszt"): a list of
// "Alapértelmezett", the "*.wav" files of the data folder and "PC hangszóró", with "&Teszt",
// "&Alkalmaz" and "Mégse". "&Teszt" or a click on an entry makes that entry the player's
// sound choice at once and plays it; "&Alkalmaz" keeps it; "Mégse" (or Esc) puts back the
// choice in force when the dialog opened. The window's close box does not end the dialog:
// only those two buttons do.
//
// Main window: prepare(dataFolder), then exec(); the player then holds the choice, which
// goes to TANULO.DAT at the close.
class THangTesztForm : public QDialog
{
    Q_OBJECT

public:
    explicit THangTesztForm(SoundPlayer &player, QWidget *parent = nullptr);

    // Lists the entries and selects the player's current choice; call before showing.
    // `dataFolder` is where the "*.wav" files are looked for.
    void prepare(const QString &dataFolder);

    QListWidget *list() const { return m_list; }

    // The line that says there is no sound output (shown only then).
    QLabel *silentNote() const { return m_silent; }

    // "&Teszt": the selected entry becomes the choice and sounds.
    void testSelected();
    // The sound choice the player now holds.
    SoundChoice choice() const;

public Q_SLOTS:
    // "Mégse": the choice goes back to what it was at prepare().
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void choose(const QListWidgetItem *item);

    SoundPlayer &m_player;
    QListWidget *m_list;
    QLabel *m_silent;
    QString m_dataFolder;
    SoundChoice m_initialChoice;
};

} // namespace kx
