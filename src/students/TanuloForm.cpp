// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/TanuloForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "students/StudentBoxes.h"

namespace kx {

// Lets the user choose a class and a student, and turns the choice into a CurrentStudent with the
// list of classmates. The class list is parsed once into m_view; choosing a class refills
// m_students and both student boxes through fillStudents. The monogram box is disabled and follows
// the name box by index, so the two must list the students in the same order. picked() reads the
// boxes as they stand at the call.
TTanuloForm::TTanuloForm(const QStringList &classListLines,
                         const CurrentStudent &current,
                         QWidget *parent)
    : QDialog(parent)
    , m_view(classListView(classListLines))
    , m_class(new QComboBox(this))
    , m_name(new QComboBox(this))
    , m_monogram(new QComboBox(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Mégse"), this))
{
    setObjectName(QStringLiteral("TTanuloForm"));
    setWindowTitle(QStringLiteral("Tanuló kiválasztása"));
    m_class->setAccessibleName(QStringLiteral("Osztály"));
    m_name->setAccessibleName(QStringLiteral("Név"));
    m_monogram->setAccessibleName(QStringLiteral("Monogram"));
    m_monogram->setEnabled(false);
    m_class->setMinimumContentsLength(18);
    m_name->setMinimumContentsLength(18);
    m_ok->setDefault(true);
    m_cancel->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Osztály"), m_class);
    form->addRow(QStringLiteral("Név"), m_name);
    form->addRow(QStringLiteral("Monogram"), m_monogram);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    QStringList classes = m_view.classes;
    sortNames(classes);
    m_class->addItems(classes);
    // The first class in sorted order is the fallback, -1 if there is none. The current class
    // replaces it only when it is in the list; an unknown name leaves 0.
    int selected = classes.isEmpty() ? -1 : 0;
    if (current.className != QLatin1String("Noname") && classes.size() >= 2) {
        const int at = static_cast<int>(classes.indexOf(current.className));
        if (at >= 0) {
            selected = at;
        }
    }
    if (selected >= 0) {
        m_class->setCurrentIndex(selected);
        // Setting the index in code does not emit `activated`, so the first fill is done by hand.
        fillStudents(m_class->currentText());
    }

    connect(m_class, &QComboBox::activated, this, [this](int index) {
        fillStudents(m_class->itemText(index));
    });
    connect(m_name, &QComboBox::currentIndexChanged, this, [this](int index) {
        // While the boxes are refilled the index can be -1 or ahead of the monogram entries; such
        // changes are skipped.
        if (index >= 0 && index < m_monogram->count()) {
            m_monogram->setCurrentIndex(index);
        }
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TTanuloForm::fillStudents(const QString &className)
{
    m_students = studentsOfClass(m_view, className);
    fillStudentBoxes(m_name, m_monogram, m_students);
}

PickedStudent TTanuloForm::picked() const
{
    PickedStudent picked;
    picked.student.monogram = m_monogram->currentText();
    picked.student.studentName = m_name->currentText();
    picked.student.className = m_class->currentText();
    picked.student.programTitle =
        programTitleFor(picked.student.studentName, picked.student.className);
    // m_students belongs to the class filled last, so the classmates match the class box.
    picked.classmates = makeClassmateList(picked.student.className, m_students);
    return picked;
}

} // namespace kx
