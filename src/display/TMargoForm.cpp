// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/TMargoForm.h"

#include <algorithm>
#include <cmath>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kx {

namespace {

// Builds the margin dialog and keeps two views of each margin: the text in its field and a count
// of tenths that the arrows move. prepare fills both and has to run before the dialog is shown.
// Typing updates the count when the text is a number, and a click on an arrow writes the count
// back as text. margins() reads the fields, not the counts, and falls back to the prepared value.
constexpr int MaxTenths = 200;

constexpr std::array<MarginSide, 4> Sides = {
    MarginSide::Left, MarginSide::Right, MarginSide::Top, MarginSide::Bottom};

QString caption(MarginSide side)
{
    switch (side) {
    case MarginSide::Left:
        return QStringLiteral("Bal");
    case MarginSide::Right:
        return QStringLiteral("Jobb");
    case MarginSide::Top:
        return QStringLiteral("Felső");
    case MarginSide::Bottom:
        return QStringLiteral("Alsó");
    }
    return {};
}

double &margin(PageMargins &margins, MarginSide side)
{
    switch (side) {
    case MarginSide::Left:
        return margins.left;
    case MarginSide::Right:
        return margins.right;
    case MarginSide::Top:
        return margins.top;
    case MarginSide::Bottom:
        break;
    }
    return margins.bottom;
}

// Takes the margins by value because margin() needs an object it can change; the caller's margins
// are not touched.
double marginOf(PageMargins margins, MarginSide side)
{
    return margin(margins, side);
}

// 2.5 becomes 25. A margin outside the arrows' range goes to its nearest end: 25.0 gives 200 and a
// negative value 0.
int toTenths(double centimetres)
{
    const double tenths = std::round(centimetres * 10.0);
    return static_cast<int>(std::clamp(tenths, 0.0, static_cast<double>(MaxTenths)));
}

// The button has no parent yet; the dialog's layout gives it one. Without a focus policy a click
// leaves the keyboard focus in the field, and holding the button down repeats the step.
QToolButton *arrowButton(Qt::ArrowType arrow, const QString &accessibleName)
{
    auto *button = new QToolButton;
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAccessibleName(accessibleName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(22, 13);
    return button;
}

} // namespace

TMargoForm::TMargoForm(QWidget *parent)
    : QDialog(parent)
    , m_restore(new QPushButton(QStringLiteral("Alapértelmezés &helyreállítása")))
    , m_cancel(new QPushButton(QStringLiteral("Még&se")))
    , m_apply(new QPushButton(QStringLiteral("&Alkalmaz")))
{
    setObjectName(QStringLiteral("TMargoForm"));
    setWindowTitle(QStringLiteral("Margóállítás"));

    auto *grid = new QGridLayout;
    int line = 0;
    for (const MarginSide side : Sides) {
        Row &r = row(side);
        r.field = new QLineEdit;
        r.field->setMaximumWidth(70);
        r.field->setAlignment(Qt::AlignRight);
        r.up = arrowButton(Qt::UpArrow, caption(side) + QStringLiteral(" +0.1 cm"));
        r.down = arrowButton(Qt::DownArrow, caption(side) + QStringLiteral(" -0.1 cm"));
        connect(r.up, &QToolButton::clicked, this, [this, side] { stepArrow(side, 1); });
        connect(r.down, &QToolButton::clicked, this, [this, side] { stepArrow(side, -1); });
        // The arrows go on from what was typed, not from a value the field no longer shows.
        connect(r.field, &QLineEdit::textEdited, this, [this, side](const QString &text) {
            // textEdited comes only from the user's typing, so the setText calls in stepArrow and
            // showMargin do not lead back here. After "3.7" is typed the count is 37 and the up
            // arrow gives "3.8"; unreadable text leaves the count alone.
            if (const auto value = parseMargin(text)) {
                row(side).tenths = toTenths(*value);
            }
        });

        auto *label = new QLabel(caption(side));
        label->setBuddy(r.field);
        auto *arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        arrows->addWidget(r.up);
        arrows->addWidget(r.down);
        grid->addWidget(label, line, 0);
        grid->addWidget(r.field, line, 1);
        grid->addLayout(arrows, line, 2);
        grid->addWidget(new QLabel(QStringLiteral("cm")), line, 3);
        ++line;
    }
    grid->setColumnStretch(4, 1);

    for (QPushButton *button : {m_restore, m_cancel, m_apply}) {
        button->setAutoDefault(true);
    }
    connect(m_restore, &QPushButton::clicked, this, &TMargoForm::restoreDefaults);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_restore);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);

    // Setting this layout on the dialog makes the dialog the parent of the widgets in the nested
    // layouts, so it deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

void TMargoForm::prepare(const PageMargins &current, const PageMargins &defaults)
{
    m_current = current;
    m_defaults = defaults;
    for (const MarginSide side : Sides) {
        showMargin(side, marginOf(current, side));
    }
    // The dialog can be shown more than once, so the result of an earlier run is cleared.
    setResult(QDialog::Rejected);
}

PageMargins TMargoForm::margins() const
{
    // Starting from the prepared margins is what lets an unreadable field keep its value. A typed
    // number is taken as it stands; the range of 0 to 200 tenths applies to the arrows.
    PageMargins result = m_current;
    for (const MarginSide side : Sides) {
        if (const auto value = parseMargin(row(side).field->text())) {
            margin(result, side) = *value;
        }
    }
    return result;
}

QLineEdit *TMargoForm::field(MarginSide side) const
{
    return row(side).field;
}

int TMargoForm::arrowTenths(MarginSide side) const
{
    return row(side).tenths;
}

void TMargoForm::stepArrow(MarginSide side, int steps)
{
    Row &r = row(side);
    // From 25 a step up shows "2.6", and at 200 it stays at "20.0". The new text also replaces
    // unreadable input.
    r.tenths = std::clamp(r.tenths + steps, 0, MaxTenths);
    r.field->setText(formatMargin(r.tenths / 10.0));
}

void TMargoForm::restoreDefaults()
{
    for (const MarginSide side : Sides) {
        showMargin(side, marginOf(m_defaults, side));
    }
    // Only the fields and counts have changed so far, so the focus goes to the button that accepts
    // them.
    m_apply->setFocus();
}

void TMargoForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_cancel->setFocus();
}

TMargoForm::Row &TMargoForm::row(MarginSide side)
{
    // The enumerators run from 0 to 3 and serve as indices, so their number has to match the size
    // of m_rows.
    return m_rows[static_cast<std::size_t>(side)];
}

const TMargoForm::Row &TMargoForm::row(MarginSide side) const
{
    return m_rows[static_cast<std::size_t>(side)];
}

void TMargoForm::showMargin(MarginSide side, double centimetres)
{
    Row &r = row(side);
    r.field->setText(formatMargin(centimetres));
    r.tenths = toTenths(centimetres);
}

} // namespace kx
