// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/THangTesztForm.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "keyboard/SoundPlayer.h"

namespace kx {

namespace {

// Each list entry carries its kind, so that a wave file cannot be taken for a fixed entry.
constexpr int KindRole = Qt::UserRole;

// Passing the list to the constructor appends the item and makes the list its owner, so the order
// of calls is the order shown.
QListWidgetItem *addEntry(QListWidget *list, const QString &text, SoundChoice::Kind kind)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(KindRole, static_cast<int>(kind));
    return item;
}

// Relies on addEntry() having stored the kind: an item without it would read as 0, not as an
// error.
SoundChoice::Kind entryKind(const QListWidgetItem *item)
{
    return static_cast<SoundChoice::Kind>(item->data(KindRole).toInt());
}

} // namespace

// The player itself holds the choice while the dialog is open. prepare() remembers the choice in
// force, choose() overwrites it with each entry tried, accepting simply leaves the last one in
// place, and reject() writes the remembered one back.
THangTesztForm::THangTesztForm(SoundPlayer &player, QWidget *parent)
    : QDialog(parent)
    , m_player(player)
    , m_list(new QListWidget)
    , m_silent(new QLabel(SoundPlayer::noOutputMessage()))
{
    setObjectName(QStringLiteral("THangTesztForm"));
    setWindowTitle(QStringLiteral("Hangteszt"));
    m_list->setAccessibleName(QStringLiteral("Hangteszt"));
    m_list->setMinimumSize(260, 180);
    // A click is what triggers the sound, not a change of the current item, so the selection made
    // in prepare() and moves with the arrow keys stay silent.
    connect(
        m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(item); });

    // "&Teszt" stands apart from the two buttons that end the dialog.
    auto *test = new QPushButton(QStringLiteral("&Teszt"));
    auto *buttons = new QDialogButtonBox;
    auto *apply = buttons->addButton(QStringLiteral("&Alkalmaz"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Mégse"), QDialogButtonBox::RejectRole);
    apply->setDefault(true);
    connect(test, &QPushButton::clicked, this, &THangTesztForm::testSelected);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &THangTesztForm::reject);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(test);
    buttonRow->addStretch();
    buttonRow->addWidget(buttons);

    m_silent->setObjectName(QStringLiteral("NoSoundOutput"));
    m_silent->setWordWrap(true);
    m_silent->setStyleSheet(QStringLiteral("color: #a00000"));
    m_silent->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_silent);
    layout->addWidget(m_list);
    layout->addLayout(buttonRow);
}

void THangTesztForm::prepare(const QString &dataFolder)
{
    m_dataFolder = dataFolder;
    // Has to be read before the user can try an entry, since choose() replaces the player's choice
    // and reject() needs the old one.
    m_initialChoice = m_player.choice();
    setResult(QDialog::Rejected);

    m_list->clear();
    QListWidgetItem *selected = addEntry(m_list, embeddedSoundName(), SoundChoice::Kind::Embedded);
    // Only the file name is compared, not the folder: a choice of "/old/ding.wav" selects
    // "ding.wav" of the present data folder. If no listed file matches, the embedded sound stays
    // selected, yet the player keeps its choice until an entry is tried.
    const QString chosenName = m_initialChoice.kind == SoundChoice::Kind::WaveFile
        ? QFileInfo(m_initialChoice.wavePath).fileName()
        : QString();
    const QStringList names = waveFileNames(dataFolder);
    for (const QString &name : names) {
        QListWidgetItem *item = addEntry(m_list, name, SoundChoice::Kind::WaveFile);
        if (!chosenName.isEmpty() && name == chosenName) {
            selected = item;
        }
    }
    QListWidgetItem *beep = addEntry(m_list, systemBeepName(), SoundChoice::Kind::SystemBeep);
    if (m_initialChoice.kind == SoundChoice::Kind::SystemBeep) {
        selected = beep;
    }
    m_list->setCurrentItem(selected);
    m_list->setFocus();
    m_silent->setVisible(!m_player.hasOutput());
}

void THangTesztForm::testSelected()
{
    // With no current item this passes null, which choose() ignores.
    choose(m_list->currentItem());
}

SoundChoice THangTesztForm::choice() const
{
    return m_player.choice();
}

void THangTesztForm::choose(const QListWidgetItem *item)
{
    if (item == nullptr) {
        return;
    }
    SoundChoice chosen;
    switch (entryKind(item)) {
    case SoundChoice::Kind::SystemBeep:
        chosen = SoundChoice::systemBeep();
        break;
    case SoundChoice::Kind::Embedded:
        chosen = SoundChoice::embedded();
        break;
    case SoundChoice::Kind::WaveFile:
        // The entry's text doubles as the file name, so it must stay unadorned: "ding.wav" with
        // the data folder "/data" gives "/data/ding.wav".
        chosen = SoundChoice::waveFile(QDir(m_dataFolder).filePath(item->text()));
        break;
    }
    m_player.setChoice(chosen);
    m_player.play(chosen);
}

// Needs an earlier prepare(); without it a default-constructed choice would be written to the
// player.
void THangTesztForm::reject()
{
    m_player.setChoice(m_initialChoice);
    QDialog::reject();
}

// QDialog's own handler would turn the close into a reject(); ignoring the event leaves the dialog
// open and the choice last tried in the player.
void THangTesztForm::closeEvent(QCloseEvent *event)
{
    // Only "&Alkalmaz" and "Mégse" end the sound test.
    event->ignore();
}

} // namespace kx
