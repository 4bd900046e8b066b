// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

#include "students/ClassList.h"
#include "students/Classmates.h"
#include "students/UserSession.h"

class QComboBox;
class QPushButton;

namespace kx {

struct PickedStudent
{
    CurrentStudent student; // program title: name + three spaces + class
    ClassmateList classmates;
};

// The student picker "Tanuló kiválasztása" of teacher mode.
class TTanuloForm : public QDialog
{
    Q_OBJECT

public:
    TTanuloForm(const QStringList &classListLines,
                const CurrentStudent &current,
                QWidget *parent = nullptr);

    // The choice on OK (no checks are made).
    PickedStudent picked() const;

    QComboBox *classBox() const { return m_class; }

    QComboBox *nameBox() const { return m_name; }

    QComboBox *monogramBox() const { return m_monogram; }

    QPushButton *okButton() const { return m_ok; }

    QPushButton *cancelButton() const { return m_cancel; }

private:
    void fillStudents(const QString &className);

    ClassListView m_view;
    QList<StudentEntry> m_students;
    QComboBox *m_class;
    QComboBox *m_name;
    QComboBox *m_monogram;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace kx
