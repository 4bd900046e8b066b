// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace kx {

class Dialogs;

// The series results picker: the "*.FSR" files of the student folder (or of the works
// folder when the student has none). On OK chosenPath() holds an available file.
class TSelFileForm2 : public QDialog
{
    Q_OBJECT

public:
    TSelFileForm2(const QString &studentName,
                  const QString &studentFolder,
                  const QString &dataFolder,
                  Dialogs &dialogs,
                  QWidget *parent = nullptr);

    QString chosenPath() const { return m_chosen; }

    QListWidget *fileList() const { return m_list; }

    void accept() override;

private:
    void selectionChanged();

    QString m_studentName;
    Dialogs &m_dialogs;
    QListWidget *m_list;
    QString m_folder;
    QString m_chosen;
};

} // namespace kx
