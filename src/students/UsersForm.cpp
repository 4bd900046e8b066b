// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/UsersForm.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "students/Classmates.h"
#include "students/StudentBoxes.h"
#include "students/TeacherPassword.h"

namespace kx {
namespace {

// Typed names go into the class list as one line each.
QString withoutControls(QString text)
{
    // Replaces one character by one space, so the length stays the same: "Kis\tAnna" becomes "Kis
    // Anna". A line break left in a name would split its entry in two.
    for (QChar &ch : text) {
        if (ch.unicode() < 32 || ch.unicode() == 127) {
            ch = QLatin1Char(' ');
        }
    }
    return text;
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The result is relative to the main window; showEvent() maps it to the screen. For a main window
// of 1000 x 800 and a form of 400 x 300, x is 500 - 200 - 30 = 270, and y is 200 - 150 = 50,
// raised to the minimum of 160.
QPoint usersFormPosition(QSize mainSize, QSize ownSize)
{
    return {mainSize.width() / 2 - ownSize.width() / 2 - 30,
            std::max(160, mainSize.height() / 4 - ownSize.height() / 2)};
}

// Drops at most one leading and two trailing spaces, then checks the length: " AB  " gives "AB",
// while "A " shrinks to one character and gives nothing. The spaces must go first, or they would
// count towards the 2 or 3 characters.
std::optional<QString> cleanMonogram(const QString &typed)
{
    QString monogram = typed;
    if (monogram.startsWith(QLatin1Char(' '))) {
        monogram.remove(0, 1);
    }
    for (int i = 0; i < 2 && monogram.endsWith(QLatin1Char(' ')); ++i) {
        monogram.chop(1);
    }
    if (monogram.size() < 2 || monogram.size() > 3) {
        return std::nullopt;
    }
    return monogram;
}

TUsersForm::TUsersForm(const QStringList &classListLines,
                       TeacherAccess access,
                       Dialogs &dialogs,
                       QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_view(classListView(classListLines))
    , m_teacher(new QPushButton(QStringLiteral("&Tanári jelszó.."), this))
    , m_teacherNote(new QLabel(this))
    , m_class(new QComboBox(this))
    , m_name(new QComboBox(this))
    , m_monogram(new QComboBox(this))
    , m_header(new QLineEdit(QStringLiteral("Névtelen"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Mégse"), this))
{
    setObjectName(QStringLiteral("TUsersForm"));
    setWindowTitle(QStringLiteral("Bejelentkezés, azonosítás"));

    m_teacher->setEnabled(access != TeacherAccess::NoPassword);
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
    // press the teacher button instead of OK.
    m_teacher->setAutoDefault(false);
    m_teacherNote->setWordWrap(true);
    if (access != TeacherAccess::Open) {
        const QString note =
            access == TeacherAccess::NoPassword ? teacherModeClosedNote() : firstPasswordNote();
        m_teacherNote->setText(note);
        m_teacher->setToolTip(note);
    }
    m_teacherNote->setVisible(access != TeacherAccess::Open);

    for (QComboBox *box : {m_class, m_name, m_monogram}) {
        box->setEditable(true);
        // Typed text must not join the items: confirm() looks the text up among them to tell a
        // known class or name from a new one.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(18);
    }
    // Overrides the 18 set for all three boxes in the loop.
    m_monogram->setMinimumContentsLength(6);
    m_class->setAccessibleName(QStringLiteral("Osztály"));
    m_name->setAccessibleName(QStringLiteral("Név"));
    m_monogram->setAccessibleName(QStringLiteral("Monogram"));
    m_header->setReadOnly(true);
    m_header->setAccessibleName(QStringLiteral("Fejléc:"));
    m_ok->setDefault(true);

    auto *teacherBox = new QHBoxLayout;
    teacherBox->addWidget(m_teacher);
    teacherBox->addStretch(1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Osztály"), m_class);
    form->addRow(QStringLiteral("Név"), m_name);
    form->addRow(QStringLiteral("Monogram"), m_monogram);
    form->addRow(QStringLiteral("Fejléc:"), m_header);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Belépés tanárként"), this));
    layout->addLayout(teacherBox);
    layout->addWidget(m_teacherNote);
    layout->addWidget(line);
    layout->addWidget(boldLabel(QStringLiteral("Belépés tanulóként"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Sorts a copy, so the order inside `m_view` is untouched.
    QStringList classes = m_view.classes;
    sortNames(classes);
    m_class->addItems(classes);
    if (!classes.isEmpty()) {
        m_class->setCurrentIndex(0);
        // No signal is connected yet, so the first class's students have to be filled in by hand.
        // Without classes, or when the first one has no students, the header keeps its initial
        // "Névtelen".
        fillStudents(m_class->currentText());
    }

    // activated() comes from the user's choice, not from setCurrentIndex(). Typing a new class
    // name therefore changes the header through the next connection without replacing the student
    // list at each key press.
    connect(m_class, &QComboBox::activated, this, [this](int index) {
        fillStudents(m_class->itemText(index));
    });
    connect(m_class, &QComboBox::editTextChanged, this, [this] { refreshHeader(); });
    connect(m_name, &QComboBox::editTextChanged, this, &TUsersForm::nameChanged);
    // Only records the request: no password is checked here, and the student fields stay at their
    // defaults. The monogram rule does not apply on this path.
    connect(m_teacher, &QPushButton::clicked, this, [this] {
        m_result = {};
        m_result.choice = LoginChoice::TeacherRequested;
        accept();
    });
    connect(m_ok, &QPushButton::clicked, this, &TUsersForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &TUsersForm::reject);
}

// nameChanged() uses the index of a name for the monogram too, so both boxes must list the
// students in the same order.
void TUsersForm::fillStudents(const QString &className)
{
    m_students = studentsOfClass(m_view, className);
    fillStudentBoxes(m_name, m_monogram, m_students);
    if (!m_students.isEmpty()) {
        refreshHeader();
    }
}

void TUsersForm::nameChanged(const QString &name)
{
    // The match is exact, so a half-typed or new name finds nothing (-1) and the monogram stays as
    // it was. The second bound guards against a monogram box with fewer entries than the name box.
    const int index = m_name->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0 && index < m_monogram->count()) {
        m_monogram->setCurrentIndex(index);
    }
    refreshHeader();
}

void TUsersForm::refreshHeader()
{
    m_header->setText(programTitleFor(m_name->currentText(), m_class->currentText()));
}

void TUsersForm::confirm()
{
    const std::optional<QString> monogram = cleanMonogram(m_monogram->currentText());
    // A bad monogram leaves the dialog open and `m_result` untouched, with the focus on the box to
    // correct.
    if (!monogram) {
        m_dialogs.message(MessageKind::Warning,
                          MessageButtons::Ok,
                          QStringLiteral("\r\nA monogram 2 vagy 3 karakterből álljon"));
        m_monogram->setFocus();
        return;
    }
    m_result = {};
    m_result.choice = LoginChoice::StudentConfirmed;
    m_result.student.className = withoutControls(m_class->currentText());
    m_result.student.studentName = withoutControls(m_name->currentText());
    m_result.student.monogram = withoutControls(*monogram);
    m_result.student.programTitle = withoutControls(m_header->text());
    // Looks up the text as it stands in the box, before control characters are replaced. The
    // comparison is case-sensitive: with "9.a" in the list, a typed "9.A" counts as unknown.
    m_result.classKnown = itemsOf(m_class).contains(m_class->currentText());
    m_result.nameKnown = itemsOf(m_name).contains(m_name->currentText());
    accept();
}

// Escape and closing the window also end up in this override, so each way of leaving without a
// choice gives Cancelled and an otherwise default result.
void TUsersForm::reject()
{
    m_result = {};
    m_result.choice = LoginChoice::Cancelled;
    QDialog::reject();
}

void TUsersForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Places the form only at its first showing, so a later one does not undo a move by the user.
    // Without a parent there is no main window to measure from, and the position is left to Qt.
    if (!m_placed && parentWidget() != nullptr) {
        m_placed = true;
        const QWidget *main = parentWidget()->window();
        move(main->mapToGlobal(usersFormPosition(main->size(), size())));
    }
}

} // namespace kx
