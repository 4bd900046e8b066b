// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/TCForm.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/StopwatchRules.h"

namespace kx {

// A small dialog that counts down one digit a second and accepts itself at the end. Showing it
// starts the timer and hiding it stops it, while step asks the stopwatch rules what to show, what
// comes next and when to close. Call restart before showing it again, since the counter keeps its
// last value.
TCForm::TCForm(QWidget *parent)
    : QDialog(parent)
    , m_digit(new QLabel(this))
{
    setObjectName(QStringLiteral("CForm"));
    setWindowTitle(QStringLiteral(u" Visszaszámlálás"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(Qt::yellow));
    p.setColor(QPalette::WindowText, QColor(Qt::black));
    setPalette(p);

    auto *text = new QLabel(QStringLiteral(u"Az időmérés indul: "), this);
    QFont textFont = text->font();
    textFont.setPointSize(14);
    textFont.setBold(true);
    text->setFont(textFont);
    m_digit->setObjectName(QStringLiteral("CountdownDigit"));
    m_digit->setAccessibleName(QStringLiteral(u"Hátralévő másodpercek"));
    QFont digitFont = m_digit->font();
    digitFont.setPointSize(48);
    digitFont.setBold(true);
    m_digit->setFont(digitFont);
    QPalette red = m_digit->palette();
    red.setColor(QPalette::WindowText, QColor(Qt::red));
    m_digit->setPalette(red);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 16, 32, 16);
    layout->addWidget(text);
    layout->addWidget(m_digit);

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TCForm::step);
    restart();
    adjustSize();
}

void TCForm::restart()
{
    m_counter = stopwatch::kCountdownStart;
    // Clears the accepted result left by an earlier countdown.
    setResult(0);
    m_digit->setText(QString::number(m_counter));
}

QString TCForm::digit() const
{
    return m_digit->text();
}

void TCForm::step()
{
    const stopwatch::CountdownStep next = stopwatch::countdownStep(m_counter);
    m_digit->setText(QString::number(next.shown));
    m_counter = next.next;
    if (next.close) {
        // Stopped before accept, so no further step can follow the closing one.
        m_timer.stop();
        accept();
    }
}

void TCForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Started on showing, not in restart, so the first digit stays for a full interval.
    m_timer.start();
}

void TCForm::hideEvent(QHideEvent *event)
{
    // Also covers a dialog closed early, which never reaches the stop in step.
    m_timer.stop();
    QDialog::hideEvent(event);
}

} // namespace kx
