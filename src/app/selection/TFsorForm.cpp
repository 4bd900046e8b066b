// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection/TFsorForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Cp1250Codec.h"

namespace kx {

TFsorForm::TFsorForm(QWidget *parent)
    : QDialog(parent)
    , m_next(new QLabel(this))
    , m_list(new QListWidget(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_today(new QPushButton(QStringLiteral("&Mai munka"), this))
    , m_quit(new QPushButton(QStringLiteral(u"Kilépés"), this))
{
    setObjectName(QStringLiteral("FsorForm"));
    m_list->setObjectName(QStringLiteral("CheckListBox1"));
    m_list->setAccessibleName(QStringLiteral("Gyakorlatok"));
    m_next->setObjectName(QStringLiteral("NextExercise"));
    m_next->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    auto *label = new QLabel(QStringLiteral(u"Következő gyakorlat:"), this);
    label->setBuddy(m_list);
    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_next);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_today);
    buttons->addWidget(m_quit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TFsorForm::accept);
    connect(m_today, &QPushButton::clicked, this, [this] { done(kTodaysWork); });
    connect(m_quit, &QPushButton::clicked, this, &TFsorForm::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &TFsorForm::selectionChanged);
    connect(m_list, &QListWidget::itemChanged, this, &TFsorForm::selectionChanged);
    resize(260, 380);
}

void TFsorForm::prepare(const std::vector<ExerciseStatus> &statuses,
                        const QString &caption,
                        bool todaysWork)
{
    m_statuses = statuses;
    m_chosen.clear();
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const ExerciseStatus &status : statuses) {
        auto *item = new QListWidgetItem(fromCp1250(std::string_view(status.id)), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(status.done ? Qt::Unchecked : Qt::Checked);
    }
    const int next = firstTicked();
    m_next->setText(nextExercise());
    if (next >= 0) {
        m_list->setCurrentRow(next);
    }
    m_today->setEnabled(todaysWork);
    setWindowTitle(caption);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

int TFsorForm::firstTicked() const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked) {
            return i;
        }
    }
    return -1;
}

QString TFsorForm::nextExercise() const
{
    const int next = firstTicked();
    return next >= 0 ? m_list->item(next)->text() : QString();
}

void TFsorForm::selectionChanged()
{
    m_next->setText(nextExercise());
    const int row = m_list->currentRow();
    if (row >= 0 && static_cast<std::size_t>(row) < m_statuses.size()) {
        setWindowTitle(
            fromCp1250(std::string_view(m_statuses[static_cast<std::size_t>(row)].resultText)));
    }
}

void TFsorForm::accept()
{
    if (firstTicked() < 0 && m_list->currentItem() != nullptr) {
        m_list->currentItem()->setCheckState(Qt::Checked);
    }
    m_chosen = nextExercise();
    QDialog::accept();
}

} // namespace kx
