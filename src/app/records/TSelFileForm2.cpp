// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/TSelFileForm2.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "app/records/TSelFileForm.h"

namespace kx {

// Lets the user pick one results file from a list that is filled once, while the dialog is built.
// The row signal is connected before the list is filled, so the first selection already runs
// selectionChanged() and puts the file name in the title. accept() leaves the decision to
// pickedFile(), which works on the list, the folder and m_chosen.
TSelFileForm2::TSelFileForm2(const QString &studentName,
                             const QString &studentFolder,
                             const QString &dataFolder,
                             Dialogs &dialogs,
                             QWidget *parent)
    : QDialog(parent)
    , m_studentName(studentName)
    , m_dialogs(dialogs)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("SelFileForm2"));
    setWindowTitle(QStringLiteral(" ") + studentName);
    m_list->setAccessibleName(QStringLiteral(u"Feladatsorok"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral(u"&Mégse"), this);
    layOutPicker(*this, *m_list, *ok, *cancel);
    connect(m_list, &QListWidget::currentRowChanged, this, &TSelFileForm2::selectionChanged);

    m_folder = pickerFolder(studentFolder, dataFolder);
    // An empty path must not reach QDir, which would take it for the current directory.
    if (!m_folder.isEmpty()) {
        m_list->addItems(QDir(m_folder).entryList(
            {QStringLiteral("*.FSR")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    }
    // A single file is selected too, so that OK takes it at once.
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
    }
}

void TSelFileForm2::selectionChanged()
{
    if (const QListWidgetItem *item = m_list->currentItem()) {
        const QString name = item->text();
        // "unit3.fsr" shows as "unit3"; without the extension indexOf() gives -1 and left(-1)
        // keeps the whole name.
        setWindowTitle(m_studentName + QStringLiteral(" - ")
                       + name.left(name.indexOf(QStringLiteral(".FSR"), 0, Qt::CaseInsensitive)));
    }
}

void TSelFileForm2::accept()
{
    const int result = pickedFile(*m_list, m_folder, m_dialogs, m_chosen);
    // A negative result keeps the dialog open; any other becomes its result code.
    if (result >= 0) {
        done(result);
    }
}

} // namespace kx
