// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include "students/ClassList.h"
#include "students/UserSession.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx {

class Dialogs;

enum class TeacherAccess {
    Open,
    NoPassword, // teacher mode closed: the button is disabled and a note says why
    FirstPassword // none set yet: the button sets the first one, as a note says
};

// What the login dialog hands back.
struct UsersFormResult
{
    LoginChoice choice = LoginChoice::Cancelled;
    CurrentStudent student; // StudentConfirmed: class, name, monogram, program title
    bool classKnown = false; // the class was one of the class box's entries
    bool nameKnown = false; // the name was one of the name box's entries
};

// Where the login dialog opens over a main window of `mainSize` (relative to its corner).
QPoint usersFormPosition(QSize mainSize, QSize ownSize);

// "\r\nA monogram 2 vagy 3 karakterből álljon" is shown when this gives nothing.
std::optional<QString> cleanMonogram(const QString &typed);

// The login dialog "Bejelentkezés, azonosítás".
class TUsersForm : public QDialog
{
    Q_OBJECT

public:
    TUsersForm(const QStringList &classListLines,
               TeacherAccess access,
               Dialogs &dialogs,
               QWidget *parent = nullptr);

    UsersFormResult result() const { return m_result; }

    QPushButton *teacherButton() const { return m_teacher; }

    QComboBox *classBox() const { return m_class; }

    QComboBox *nameBox() const { return m_name; }

    QComboBox *monogramBox() const { return m_monogram; }

    QLineEdit *headerField() const { return m_header; }

    QPushButton *okButton() const { return m_ok; }

    QPushButton *cancelButton() const { return m_cancel; }

    QLabel *teacherNote() const { return m_teacherNote; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillStudents(const QString &className);
    void nameChanged(const QString &name);
    void refreshHeader();
    void confirm();

    Dialogs &m_dialogs;
    ClassListView m_view;
    QList<StudentEntry> m_students;
    UsersFormResult m_result;
    bool m_placed = false;
    QPushButton *m_teacher;
    QLabel *m_teacherNote;
    QComboBox *m_class;
    QComboBox *m_name;
    QComboBox *m_monogram;
    QLineEdit *m_header;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace kx
