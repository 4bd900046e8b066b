// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace kx {

class Dialogs;
class TMainForm;
struct ProgramState;

// What the daily work picker lists and offers.
struct DailyWorkPickerInput
{
    QString studentName; // the caption
    QString monogram;
    QString studentFolder; // ends with "/"
    QString dataFolder; // ends with "/"; its "DOLGOZAT/" is listed without a student folder
    QString dailyWorkFile; // today's daily work file, full path
    QString mask = QStringLiteral("*.RTF");
};

// The daily work picker: the student's files matching a mask, the previous day's work
// offered first. Run it through the main window's execDialog; on OK chosenPath() holds an
// available file.
class TSelFileForm : public QDialog
{
    Q_OBJECT

public:
    TSelFileForm(const DailyWorkPickerInput &input, Dialogs &dialogs, QWidget *parent = nullptr);

    QString chosenPath() const { return m_chosen; }

    QListWidget *fileList() const { return m_list; }

    // The folder whose files are listed (empty when neither folder exists).
    QString listedFolder() const { return m_folder; }

    void accept() override;

private:
    void fillList();
    void selectionChanged();

    DailyWorkPickerInput m_input;
    Dialogs &m_dialogs;
    QListWidget *m_list;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QString m_folder;
    QString m_chosen;
};

// The folder a file picker lists: the student folder, or the data folder's "DOLGOZAT/" when
// the student has none; empty when neither exists.
QString pickerFolder(const QString &studentFolder, const QString &dataFolder);

// The pickers' layout: the list (object name "FileListBox") above OK, the default button, and
// "&Mégse". OK and a double click accept the dialog, "&Mégse" rejects it.
void layOutPicker(QDialog &dialog, QListWidget &list, QPushButton &ok, QPushButton &cancel);

// OK of a file picker: the selected file of `list` in `folder` into `chosen` when it is
// available (Accepted); with nothing selected an empty list cancels (Rejected) and a list
// with files waits for a choice (-1).
int pickedFile(const QListWidget &list, const QString &folder, Dialogs &dialogs, QString &chosen);

// Runs the picker for the current student through the main window's execDialog; the chosen
// path, or an empty string when it was cancelled.
QString chooseDailyWork(TMainForm &form, const ProgramState &state, const QString &mask);

} // namespace kx
