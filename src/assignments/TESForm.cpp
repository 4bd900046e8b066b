// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/TESForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogButtons.h"

namespace kx {

// Offers a list of titles and tells which one was picked. The caller fills it with setTitles, runs
// the dialog and then asks chosenTask, which looks at both the dialog's result and the current
// row.
TESForm::TESForm(QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("TESForm"));
    setWindowTitle(QStringLiteral(u"Feladat kiválasztása"));
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setAccessibleName(QStringLiteral(u"Feladatok"));
    m_list->setMinimumSize(420, 260);
    auto *label = new QLabel(QStringLiteral(u"&Feladatok"), this);
    label->setBuddy(m_list);

    QDialogButtonBox *buttons = okCancelButtons(*this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void TESForm::setTitles(const QStringList &titles)
{
    m_list->clear();
    m_list->addItems(titles);
    // With the first row selected, pressing OK at once chooses task 1; an empty list keeps row -1.
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
    }
}

int TESForm::chosenTask() const
{
    // Rows count from 0 and tasks from 1, so the third title, row 2, gives 3, and 0 is free to
    // mean that nothing was chosen.
    if (result() != QDialog::Accepted || m_list->currentRow() < 0) {
        return 0;
    }
    return m_list->currentRow() + 1;
}

} // namespace kx
