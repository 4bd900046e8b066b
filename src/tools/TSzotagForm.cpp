// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/TSzotagForm.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kx {
namespace {

// These limits are applied in step(), for the arrow buttons; okClicked() stores a typed number as
// it is.
constexpr int kFewestSteps = 5;
constexpr int kMostSteps = 30;

} // namespace

TSzotagForm::TSzotagForm(QWidget *parent)
    : QDialog(parent)
    , m_noWrap(new QRadioButton(QStringLiteral(u"Nincs tördelés")))
    , m_wrap(new QRadioButton(QStringLiteral(u"Szöveg áttördelése")))
    , m_perLine(new QLineEdit)
    , m_up(new QToolButton)
    , m_down(new QToolButton)
    , m_cumulative(new QCheckBox(QStringLiteral(u"szótagszám göngyölése")))
    , m_ok(new QPushButton(QStringLiteral("OK")))
    , m_cancel(new QPushButton(QStringLiteral(u"&Mégse")))
{
    setObjectName(QStringLiteral("TSzotagForm"));
    setWindowTitle(QStringLiteral(u"Szótagszámolás beállítása"));

    auto *wrapBox = new QGroupBox(QStringLiteral(u"Szöveg tördelése"));
    auto *wrapLayout = new QVBoxLayout(wrapBox);
    // The two radio buttons get the same parent from this layout, which makes them mutually
    // exclusive without a button group.
    wrapLayout->addWidget(m_noWrap);
    wrapLayout->addWidget(m_wrap);

    auto *perLineRow = new QHBoxLayout;
    auto *before = new QLabel(QStringLiteral(u"Soronként"));
    before->setBuddy(m_perLine);
    m_perLine->setAccessibleName(QStringLiteral(u"Soronként szótag"));
    m_perLine->setMaximumWidth(60);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(QStringLiteral(u"Több szótag"));
    m_down->setAccessibleName(QStringLiteral(u"Kevesebb szótag"));
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    perLineRow->addWidget(before);
    perLineRow->addWidget(m_perLine);
    perLineRow->addLayout(arrows);
    perLineRow->addWidget(new QLabel(QStringLiteral(u"szótag.")));
    perLineRow->addStretch();
    wrapLayout->addLayout(perLineRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrapBox);
    layout->addWidget(m_cumulative);
    layout->addLayout(buttons);

    // clicked comes from the user's action and not from setChecked(), which is why load() calls
    // updateEnabled() itself.
    connect(m_noWrap, &QRadioButton::clicked, this, &TSzotagForm::updateEnabled);
    connect(m_wrap, &QRadioButton::clicked, this, &TSzotagForm::updateEnabled);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    // OK goes to okClicked() rather than straight to accept(), so that bad input can keep the
    // dialog open.
    connect(m_ok, &QPushButton::clicked, this, &TSzotagForm::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the widgets from the default settings, so the dialog is consistent even if the caller
    // never calls load().
    load(m_settings);
}

void TSzotagForm::load(const SyllableSettings &settings)
{
    m_settings = settings;
    // Both calls are needed: Qt ignores unchecking the checked button of an exclusive pair. Going
    // from re-wrap to no wrap, the first call does nothing and the second one moves the check
    // mark.
    m_wrap->setChecked(settings.rewrap);
    m_noWrap->setChecked(!settings.rewrap);
    m_perLine->setText(QString::number(settings.perLine));
    m_cumulative->setChecked(settings.cumulative);
    updateEnabled();
}

void TSzotagForm::okClicked()
{
    bool number = false;
    const int perLine = m_perLine->text().trimmed().toInt(&number);
    // Empty text, "12a" and a number too large for int all end here. m_settings has not been
    // touched yet, so settings() still gives the earlier values.
    if (!number) {
        m_perLine->setFocus();
        m_perLine->selectAll();
        return;
    }
    // The three values are stored before accept() so that a caller woken by the dialog's closing
    // reads the new ones. Cancelling skips this and leaves m_settings as it was.
    m_settings.rewrap = m_wrap->isChecked();
    m_settings.perLine = perLine;
    m_settings.cumulative = m_cumulative->isChecked();
    accept();
}

void TSzotagForm::step(int by)
{
    bool number = false;
    const int now = m_perLine->text().trimmed().toInt(&number);
    // The clamp follows the step, so a typed 50 goes to 30 on the down arrow, and 30 stays 30 on
    // the up arrow. Text that isn't a number is replaced by the last loaded or accepted value,
    // without a step.
    const int next = number ? std::clamp(now + by, kFewestSteps, kMostSteps) : m_settings.perLine;
    m_perLine->setText(QString::number(next));
}

void TSzotagForm::updateEnabled()
{
    const bool on = m_wrap->isChecked();
    // The casts give the list one element type; the different widget pointers would not let it be
    // deduced.
    for (QWidget *widget : {static_cast<QWidget *>(m_perLine),
                            static_cast<QWidget *>(m_up),
                            static_cast<QWidget *>(m_down)}) {
        widget->setEnabled(on);
    }
}

} // namespace kx
