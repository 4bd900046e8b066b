// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/TSelFileForm.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/common/ProgramState.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkDocument.h"
#include "core/WorkLines.h"
#include "platform/Cp1250Codec.h"

namespace kx {

// A picker for daily work files, with helpers that other file pickers can share. chooseDailyWork
// gathers the input from the program state and runs the dialog; the constructor lays it out and
// fills the list from the folder pickerFolder finds. Selecting a row updates the caption, and OK
// or a double click goes through accept to pickedFile, which checks the file before the dialog may
// close.
TSelFileForm::TSelFileForm(const DailyWorkPickerInput &input, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_input(input)
    , m_dialogs(dialogs)
    , m_list(new QListWidget(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral(u"&Mégse"), this))
{
    setObjectName(QStringLiteral("SelFileForm"));
    setWindowTitle(m_input.studentName);
    layOutPicker(*this, *m_list, *m_ok, *m_cancel);
    // Connected before fillList, so the row selected there already puts its date in the caption.
    connect(m_list, &QListWidget::currentRowChanged, this, &TSelFileForm::selectionChanged);
    fillList();
}

void TSelFileForm::fillList()
{
    m_folder = pickerFolder(m_input.studentFolder, m_input.dataFolder);
    std::vector<std::string> names;
    if (!m_folder.isEmpty()) {
        const QStringList files =
            QDir(m_folder).entryList({m_input.mask}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString &name : files) {
            m_list->addItem(name);
            // Names are gathered in row order, so the index pickerInitialSelection returns can be
            // used directly as a list row.
            names.push_back(toCp1250(name));
        }
    }
    const int selected =
        pickerInitialSelection(names,
                               toCp1250(QFileInfo(m_input.dailyWorkFile).fileName()),
                               QFileInfo::exists(m_input.dailyWorkFile));
    // A negative index means no proposal, and the list is left without a choice from here.
    if (selected >= 0) {
        m_list->setCurrentRow(selected);
    }
    if (m_list->count() == 0) {
        // With nothing to pick, the focus goes to the button that leaves the dialog.
        m_cancel->setFocus();
    }
}

void TSelFileForm::selectionChanged()
{
    const QListWidgetItem *item = m_list->currentItem();
    if (item == nullptr) {
        return;
    }
    const auto date = pickerDate(toCp1250(item->text()), toCp1250(m_input.monogram));
    // A name that yields no date leaves the caption as it was.
    if (date) {
        setWindowTitle(m_input.studentName + QStringLiteral(" - ")
                       + QString::fromLatin1(date->c_str()));
    }
}

// Closes only for a result of 0 or more: Accepted with m_chosen set, or Rejected for an empty
// list. -1 keeps the dialog open for another choice.
void TSelFileForm::accept()
{
    const int result = pickedFile(*m_list, m_folder, m_dialogs, m_chosen);
    if (result >= 0) {
        done(result);
    }
}

void layOutPicker(QDialog &dialog, QListWidget &list, QPushButton &ok, QPushButton &cancel)
{
    list.setObjectName(QStringLiteral("FileListBox"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&ok);
    buttons->addWidget(&cancel);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(&list);
    layout->addLayout(buttons);
    ok.setDefault(true);
    // accept is virtual, so connecting QDialog::accept still runs the override of the dialog
    // passed in, such as TSelFileForm::accept with its file check.
    QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(&cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(&list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
}

// dataFolder must end with "/", since the subfolder is simply appended: "D:/kx/" gives
// "D:/kx/DOLGOZAT/". pickedFile joins folder and file name in the same way, so studentFolder needs
// the ending too.
QString pickerFolder(const QString &studentFolder, const QString &dataFolder)
{
    if (QDir(studentFolder).exists()) {
        return studentFolder;
    }
    if (QDir(dataFolder + QStringLiteral("DOLGOZAT/")).exists()) {
        return dataFolder + QStringLiteral("DOLGOZAT/");
    }
    return QString();
}

int pickedFile(const QListWidget &list, const QString &folder, Dialogs &dialogs, QString &chosen)
{
    const QListWidgetItem *item = list.currentItem();
    if (item == nullptr) {
        return list.count() == 0 ? int(QDialog::Rejected) : -1;
    }
    const QString path = folder + item->text();
    // A file that does not become available leaves `chosen` untouched and returns -1, so the user
    // can pick another one.
    if (!WaitForFile(path, dialogs)) {
        return -1;
    }
    chosen = path;
    return QDialog::Accepted;
}

QString chooseDailyWork(TMainForm &form, const ProgramState &state, const QString &mask)
{
    DailyWorkPickerInput input;
    input.studentName = state.session.studentName;
    input.monogram = state.session.monogram;
    input.studentFolder = state.folders.studentFolder;
    input.dataFolder = state.folders.dataFolder;
    input.dailyWorkFile = state.files.dailyWorkFile;
    input.mask = mask;
    // The picker lives on the stack, so its path is returned by value before it is destroyed.
    TSelFileForm picker(input, *state.dialogs, &form);
    if (form.execDialog(picker) != QDialog::Accepted) {
        return QString();
    }
    return picker.chosenPath();
}

} // namespace kx
