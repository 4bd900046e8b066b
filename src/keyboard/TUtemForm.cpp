// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/TUtemForm.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "keyboard/Sound.h"
#include "platform/Dialogs.h"

namespace kx {

// Asks for a pace as a whole number, while the caller deals in milliseconds between beats.
// prepare() turns the interval into a pace and fills the field, accept() checks what was typed,
// and beatIntervalMs() converts the stored pace back. The stored pace changes only in prepare()
// and in a successful accept(), so after a cancel the result still comes from the prepared pace.
TUtemForm::TUtemForm(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_pace(new QLineEdit)
{
    setObjectName(QStringLiteral("TUtemForm"));
    setWindowTitle(QStringLiteral("Ütem"));

    // The key filter refuses typed characters audibly; the validator also keeps pasted
    // text to digits.
    m_pace->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pace));
    // The filter sees each key before the field does, which lets it beep; the validator alone
    // would drop the character silently.
    m_pace->installEventFilter(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ütem (30-200):"), m_pace);

    auto *buttons = new QDialogButtonBox;
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Mégse"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TUtemForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TUtemForm::prepare(int beatIntervalMs)
{
    m_chosenPace = paceForBeatInterval(beatIntervalMs);
    m_pace->setText(QString::number(m_chosenPace));
    m_pace->selectAll();
    m_pace->setFocus();
    setResult(QDialog::Rejected);
}

int TUtemForm::beatIntervalMs() const
{
    return beatIntervalForPace(m_chosenPace);
}

void TUtemForm::accept()
{
    bool isNumber = false;
    const int value = m_pace->text().toInt(&isNumber);
    // The validator lets through an empty field and digit strings of any length. toInt() fails on
    // "" and on a number too large for an int, such as 99999999999, so both end here along with
    // paces out of range.
    if (!isNumber || !isValidPace(value)) {
        m_dialogs.message(MessageKind::Warning, MessageButtons::Ok, QStringLiteral("Hibás érték"));
        m_pace->setFocus();
        // Returning without QDialog::accept() keeps the dialog open and the stored pace untouched.
        return;
    }
    m_chosenPace = value;
    QDialog::accept();
}

bool TUtemForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pace && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Control characters (Backspace, Enter, Esc, Tab) and keys that type nothing
        // (arrows, Delete) keep their usual work.
        const QChar typed = text.isEmpty() ? QChar() : text.front();
        // A null QChar is not printable, so keys without text pass. For example, "a" is refused,
        // while "7" goes on to the field.
        if (typed.isPrint() && !(typed >= u'0' && typed <= u'9')) {
            QApplication::beep();
            // Returning true swallows the key press, so the field never receives it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx
