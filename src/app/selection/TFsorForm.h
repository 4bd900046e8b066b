// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QDialog>
#include <QString>

#include "records/ExerciseSeries.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kx {

// The exercise chooser of a series: the exercises with a tick on those still to do, each with
// its state (passed, failed, not tried) and its best figures, the next one in red and why it
// comes again when it failed. OK chooses the first ticked exercise; "&Mai munka" closes with
// kTodaysWork; "Kilépés" cancels.
class TFsorForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kTodaysWork = 2;

    explicit TFsorForm(QWidget *parent = nullptr);

    // Fills the list from `statuses`; `caption` is the series' name, `todaysWork` whether
    // "&Mai munka" can be chosen.
    void
    prepare(const std::vector<ExerciseStatus> &statuses, const QString &caption, bool todaysWork);

    // The exercise OK chose (empty before OK).
    QString chosenExercise() const { return m_chosen; }

    QString nextExercise() const;
    // The exercise number of list row `row`.
    QString exerciseAt(int row) const;
    // Why the next exercise is the one offered (empty for a first try).
    QString reason() const;

    // What the list shows of one exercise beside its number.
    static QString stateText(const ExerciseStatus &status);
    // Why `status`, the next exercise, is offered again; empty when it was never tried.
    static QString repeatReason(const ExerciseStatus &status);

    QListWidget *exerciseList() const { return m_list; }

    QPushButton *todaysWorkButton() const { return m_today; }

    void accept() override;

private:
    void selectionChanged();
    int firstTicked() const;

    std::vector<ExerciseStatus> m_statuses;
    QLabel *m_next;
    QLabel *m_reason;
    QListWidget *m_list;
    QPushButton *m_ok;
    QPushButton *m_today;
    QPushButton *m_quit;
    QString m_chosen;
};

} // namespace kx
