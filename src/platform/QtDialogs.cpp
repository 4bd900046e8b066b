// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace kx {
namespace {

// Shows modal Qt message boxes and file pickers and turns the user's click into an answer or a
// path. Each box is built on the stack over `m_parent`, run with `exec()`, and then asked which
// button was clicked, so a call returns after the user has decided. Icon and default caption both
// derive from the message kind. Message texts get their line ends converted and are shown as plain
// text. Calls without a choice list or button list fall back to a simpler dialog.
QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached when `kind` holds none of the listed values; having no `default` above lets the
    // compiler warn about a new kind that lacks a case.
    return QMessageBox::NoIcon;
}

QString defaultCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral(u"Figyelmeztetés");
    case MessageKind::Error:
        return QStringLiteral(u"Hiba");
    case MessageKind::Information:
        return QStringLiteral(u"Információ");
    case MessageKind::Confirmation:
        return QStringLiteral(u"Megerősítés");
    }
    return {};
}

} // namespace

QtDialogs::QtDialogs(QWidget *parent)
    : m_parent(parent)
{
}

void QtDialogs::setParent(QWidget *parent)
{
    // The pointer is read when a dialog is constructed, so a change affects the next dialog, and
    // the window must still exist at that time.
    m_parent = parent;
}

Answer QtDialogs::message(MessageKind kind,
                          MessageButtons buttons,
                          const QString &text,
                          const QString &caption)
{
    QMessageBox box(m_parent);
    box.setIcon(iconFor(kind));
    box.setWindowTitle(caption.isEmpty() ? defaultCaption(kind) : caption);
    // Our messages use CR LF; a label wants plain line feeds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    // Without this Qt guesses the format, and a text that looks like HTML, such as one containing
    // "<b>", would be rendered as markup instead of being shown as written.
    box.setTextFormat(Qt::PlainText);

    // Ties a button's label and role to the answer it stands for, so that the position in the list
    // is enough to get from the clicked button back to the answer.
    struct Choice
    {
        Answer answer;
        QMessageBox::ButtonRole role;
        const char16_t *label;
    };

    std::vector<Choice> choices;
    // Each case leaves at least one entry, which `made.front()` below relies on; a new button set
    // needs a case here. The "&" in a label marks the keyboard shortcut letter.
    switch (buttons) {
    case MessageButtons::Ok:
        choices = {{Answer::Ok, QMessageBox::AcceptRole, u"OK"}};
        break;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo:
        choices = {{Answer::Yes, QMessageBox::YesRole, u"&Igen"},
                   {Answer::No, QMessageBox::NoRole, u"&Nem"}};
        break;
    case MessageButtons::YesCancel:
        choices = {{Answer::Yes, QMessageBox::YesRole, u"&Igen"},
                   {Answer::Cancel, QMessageBox::RejectRole, u"Mégse"}};
        break;
    case MessageButtons::YesNoCancel:
        choices = {{Answer::Yes, QMessageBox::YesRole, u"&Igen"},
                   {Answer::No, QMessageBox::NoRole, u"&Nem"},
                   {Answer::Cancel, QMessageBox::RejectRole, u"Mégse"}};
        break;
    case MessageButtons::OkCancel:
        choices = {{Answer::Ok, QMessageBox::AcceptRole, u"OK"},
                   {Answer::Cancel, QMessageBox::RejectRole, u"Mégse"}};
        break;
    }
    // Runs parallel to `choices`: the button at index i belongs to the choice at index i, so
    // neither may be reordered alone.
    std::vector<QAbstractButton *> made;
    for (const Choice &c : choices) {
        made.push_back(box.addButton(QString::fromUtf16(c.label), c.role));
    }
    // `addButton` with a text creates a QPushButton, so the cast holds. For YesNoDefaultNo the
    // last button is "&Nem", so Enter declines; the other sets start on their first button.
    box.setDefaultButton(static_cast<QPushButton *>(
        buttons == MessageButtons::YesNoDefaultNo ? made.back() : made.front()));
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (box.clickedButton() == made[i]) {
            return choices[i].answer;
        }
    }
    // Closed by Esc or the window's close button: the gentlest answer of the set.
    return buttons == MessageButtons::Ok ? Answer::Ok
        : buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo
        ? Answer::No
        : Answer::Cancel;
}

// Returns the index of the clicked label in `buttons`, or -1 when none of them was clicked. With
// an empty list the base class answers, which also guarantees that `made.front()` has an element.
int QtDialogs::askWithButtons(MessageKind kind, const QString &text, const QStringList &buttons)
{
    if (buttons.isEmpty()) {
        return Dialogs::askWithButtons(kind, text, buttons);
    }
    QMessageBox box(m_parent);
    box.setIcon(iconFor(kind));
    box.setWindowTitle(defaultCaption(kind));
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton *> made;
    for (const QString &label : buttons) {
        made.push_back(box.addButton(label, QMessageBox::ActionRole));
    }
    box.setDefaultButton(static_cast<QPushButton *>(made.front()));
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (box.clickedButton() == made[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Asks a question together with a drop-down of `choices`. With no choices it becomes a plain
// `message()` and `chosen` stays untouched; otherwise `chosen` is both the preselected index and
// the result.
Answer QtDialogs::choose(MessageKind kind,
                         MessageButtons buttons,
                         const QString &text,
                         const QStringList &choices,
                         int &chosen)
{
    if (choices.isEmpty()) {
        return message(kind, buttons, text);
    }
    QDialog dialog(m_parent);
    dialog.setWindowTitle(defaultCaption(kind));
    // The widgets get the dialog as parent and the layouts end up in its layout, so they are
    // deleted with the dialog and need no `delete`.
    auto *icon = new QLabel(&dialog);
    const QStyle::StandardPixmap pixmap = kind == MessageKind::Error ? QStyle::SP_MessageBoxCritical
        : kind == MessageKind::Warning                               ? QStyle::SP_MessageBoxWarning
        : kind == MessageKind::Information ? QStyle::SP_MessageBoxInformation
                                           : QStyle::SP_MessageBoxQuestion;
    icon->setPixmap(dialog.style()->standardIcon(pixmap).pixmap(32, 32));
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto *label = new QLabel(shown, &dialog);
    label->setTextFormat(Qt::PlainText);
    auto *list = new QComboBox(&dialog);
    list->addItems(choices);
    // An index outside the list falls back to the first entry: with three choices, 2 is kept while
    // 3 or -1 becomes 0.
    list->setCurrentIndex(chosen >= 0 && chosen < choices.size() ? chosen : 0);
    label->setBuddy(list);
    list->setAccessibleName(shown.trimmed());
    auto *box = new QDialogButtonBox(&dialog);
    QPushButton *yes = box->addButton(QStringLiteral(u"&Igen"), QDialogButtonBox::YesRole);
    QPushButton *no = buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::YesNo
        ? box->addButton(QStringLiteral(u"&Nem"), QDialogButtonBox::NoRole)
        : nullptr;
    if (buttons != MessageButtons::YesNo) {
        box->addButton(QStringLiteral(u"Mégse"), QDialogButtonBox::RejectRole);
    }
    yes->setDefault(true);
    // The answer that stands when the dialog is closed without a button: No where there is no
    // cancel button, Cancel otherwise.
    Answer answer = buttons == MessageButtons::YesNo ? Answer::No : Answer::Cancel;
    // Capturing locals by reference works because `exec()` below runs while they are alive. When
    // there is no "&Nem" button, `no` is null and matches no click, so the cancel button leaves
    // `answer` at its initial value. The dialog is accepted for any button; the decision travels
    // in `answer`, not in the dialog's result code.
    QObject::connect(box, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton *button) {
        answer = button == yes ? Answer::Yes : button == no ? Answer::No : answer;
        dialog.accept();
    });
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    right->addWidget(label);
    right->addWidget(list);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(box);
    // The list has the keys; Enter still answers with the default button.
    list->setFocus();
    dialog.exec();
    // Written after a refusal or cancel too, so the caller must look at the answer before using
    // the index.
    chosen = list->currentIndex();
    return answer;
}

QString
QtDialogs::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString
QtDialogs::saveFileName(const QString &caption, const QString &folder, const QString &filter)
{
    QFileDialog dialog(m_parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The filter's first pattern gives the extension a bare name gets ("rtf", "txt", "pdf").
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    // For "RTF (*.rtf)" the text after "*." is "rtf)", and cutting at the first character that is
    // neither letter nor digit leaves "rtf". A filter without "*." gives "rtf" as well.
    QString suffix = star < 0 ? QStringLiteral("rtf") : filter.mid(star + 2);
    if (const qsizetype end = suffix.indexOf(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        end >= 0) {
        suffix.truncate(end);
    }
    dialog.setDefaultSuffix(suffix.toLower());
    // We ask the overwrite question ourselves, in our own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace kx
