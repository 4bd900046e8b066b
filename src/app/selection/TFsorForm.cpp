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

// Shows the exercises of a series as a tickable list and settles which one comes next. The caller
// fills it with prepare, runs it modally and reads the choice after OK; the today button closes it
// with a result code of its own. Row i of the list always stands for m_statuses[i], and the first
// ticked row is the next exercise. Changes of row or tick all pass through selectionChanged, which
// derives the labels and the title afresh from the list.
TFsorForm::TFsorForm(QWidget *parent)
    : QDialog(parent)
    , m_next(new QLabel(this))
    , m_reason(new QLabel(this))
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
    m_reason->setObjectName(QStringLiteral("RepeatReason"));
    m_reason->setWordWrap(true);
    m_today->setToolTip(QStringLiteral(u"A feladatsorhoz az Etalon menü „Vissza a "
                                       u"feladatsorhoz” pontjával lehet visszatérni."));
    m_today->setStatusTip(m_today->toolTip());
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
    layout->addWidget(m_reason);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TFsorForm::accept);
    connect(m_today, &QPushButton::clicked, this, [this] { done(kTodaysWork); });
    connect(m_quit, &QPushButton::clicked, this, &TFsorForm::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &TFsorForm::selectionChanged);
    connect(m_list, &QListWidget::itemChanged, this, &TFsorForm::selectionChanged);
    resize(420, 420);
}

void TFsorForm::prepare(const std::vector<ExerciseStatus> &statuses,
                        const QString &caption,
                        bool todaysWork)
{
    m_statuses = statuses;
    m_chosen.clear();
    // Clearing the list, ticking items and setting the current row would each emit signals and run
    // selectionChanged on a half-filled list. The blocker lasts to the end of the method, hence
    // the direct call further down.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const ExerciseStatus &status : statuses) {
        const QString id = fromCp1250(std::string_view(status.id));
        auto *item = new QListWidgetItem(id + QStringLiteral("   ") + stateText(status), m_list);
        // The bare id is kept apart because the visible text also carries the state; exerciseAt
        // reads it back from here.
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(status.done ? Qt::Unchecked : Qt::Checked);
    }
    const int next = firstTicked();
    if (next >= 0) {
        m_list->setCurrentRow(next);
    }
    // Has to run before the caption is set, since it puts the current row's result text in the
    // window title.
    selectionChanged();
    m_today->setEnabled(todaysWork);
    // The caption names the series until a row is clicked.
    setWindowTitle(caption);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Centres the dialog: with 1920 x 1040 available from the origin and a 420 x 420 dialog,
        // (959, 519) - (209, 209) places its corner at (750, 310).
        move(screen->availableGeometry().center() - rect().center());
    }
}

// Returns the topmost ticked row, or -1 when nothing is ticked; exerciseAt turns that -1 into an
// empty id.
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
    return exerciseAt(firstTicked());
}

QString TFsorForm::exerciseAt(int row) const
{
    const QListWidgetItem *item = row >= 0 ? m_list->item(row) : nullptr;
    return item != nullptr ? item->data(Qt::UserRole).toString() : QString();
}

QString TFsorForm::reason() const
{
    return m_reason->text();
}

QString TFsorForm::stateText(const ExerciseStatus &status)
{
    // A negative bestKeystrokes means there are no figures to show. Otherwise 250 keystrokes with
    // 12 errors on a failed exercise read "✘ nem sikerült (legjobb: 250 leütés, 12 hiba)".
    const QString figures = status.bestKeystrokes < 0
        ? QString()
        : QStringLiteral(u" (legjobb: %1 leütés, %2 hiba)")
              .arg(status.bestKeystrokes)
              .arg(status.bestErrors);
    switch (status.state) {
    case ExerciseState::Passed:
        return QStringLiteral(u"✔ sikerült") + figures;
    case ExerciseState::Failed:
        return QStringLiteral(u"✘ nem sikerült") + figures;
    case ExerciseState::NotTried:
        break;
    }
    return QStringLiteral(u"– még nincs megírva");
}

QString TFsorForm::repeatReason(const ExerciseStatus &status)
{
    // A passed exercise gets no reason either, for instance when the user ticks it to write it
    // again.
    if (status.state != ExerciseState::Failed) {
        return {};
    }
    const QString id = fromCp1250(std::string_view(status.id));
    const QString figures = status.bestKeystrokes < 0
        ? QString()
        : QStringLiteral(u" (legjobb eddig: %1 leütés, %2 hiba)")
              .arg(status.bestKeystrokes)
              .arg(status.bestErrors);
    // The two-argument arg() fills both places in one pass, so a percent sign inside the id is not
    // taken for a placeholder.
    return QStringLiteral(u"A(z) %1 gyakorlat nem sikerült%2, ezért újra következik.")
        .arg(id, figures);
}

void TFsorForm::selectionChanged()
{
    m_next->setText(nextExercise());
    const int next = firstTicked();
    // With no tick left the closing text appears, except for a series without exercises, where the
    // label stays empty and is hidden below.
    if (next < 0) {
        m_reason->setText(m_statuses.empty() ? QString()
                                             : QStringLiteral(u"Minden gyakorlat sikerült."));
    } else if (static_cast<std::size_t>(next) < m_statuses.size()) {
        m_reason->setText(repeatReason(m_statuses[static_cast<std::size_t>(next)]));
    }
    m_reason->setVisible(!m_reason->text().isEmpty());
    const int row = m_list->currentRow();
    // The title follows the current row, while the labels above follow the first tick; the two can
    // be different exercises. The row is -1 when none is current.
    if (row >= 0 && static_cast<std::size_t>(row) < m_statuses.size()) {
        setWindowTitle(
            fromCp1250(std::string_view(m_statuses[static_cast<std::size_t>(row)].resultText)));
    }
}

void TFsorForm::accept()
{
    // With nothing ticked, the current row gets the tick, so a finished exercise can be repeated
    // by selecting it. Any existing tick wins over the selection: with rows 2 and 4 ticked and row
    // 4 current, row 2 is chosen.
    if (firstTicked() < 0 && m_list->currentItem() != nullptr) {
        m_list->currentItem()->setCheckState(Qt::Checked);
    }
    // Stored before the base class closes the dialog, because the caller reads it as soon as the
    // modal run returns.
    m_chosen = nextExercise();
    QDialog::accept();
}

} // namespace kx
