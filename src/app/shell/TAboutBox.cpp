// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/TAboutBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/common/ProgramState.h"
#include "app/shell/ToolIcons.h"

namespace kx {

// Lays out the box with the program's icon, name, version and purpose, which stay the same, and
// one label for the facts about the machine. That label starts empty and is filled through
// setSummary, which the caller runs before showing the box, so one box can be shown again with
// fresh facts.
TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
    , m_summaryLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral(u"Névjegy"));
    auto *icon = new QLabel(this);
    icon->setPixmap(programIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    auto *title = new QLabel(names::kProgram, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    auto *version = new QLabel(names::kVersion.left(5) + QStringLiteral(u" verzió"), this);
    auto *purpose = new QLabel(QStringLiteral(u"Gépírás-oktatás és vizsgáztatás"), this);
    // Lets the user select the facts with the mouse and copy them.
    m_summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summaryLabel->setAccessibleName(QStringLiteral(u"Környezet"));

    auto *text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addWidget(purpose);
    text->addSpacing(12);
    text->addWidget(m_summaryLabel);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    // The stretch of 1 gives spare width to the text, while the icon keeps its own.
    top->addLayout(text, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addWidget(buttons);
}

void TAboutBox::setSummary(const QStringList &lines)
{
    // The list is kept beside the label so that summary() can return the separate lines, not the
    // joined text.
    m_summary = lines;
    m_summaryLabel->setText(lines.join(QLatin1Char('\n')));
}

} // namespace kx
