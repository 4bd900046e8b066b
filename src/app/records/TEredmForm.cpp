// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/TEredmForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Cp1250Codec.h"

namespace kx {
namespace {

// The dialog in which a results list line is checked and edited before it is stored. The caller
// fills it with prepare, may explain it with setPurpose, runs it, and reads the edited values back
// with record. Text is held as CP1250 bytes in ResultRecord and as QString in the widgets, so each
// transfer converts it. The dialog can be run repeatedly, as prepare overwrites all six fields and
// the header box.
QString fromCp(const std::string &text)
{
    return fromCp1250(std::string_view(text));
}

} // namespace

TEredmForm::TEredmForm(QWidget *parent)
    : QDialog(parent)
    , m_header(new QPlainTextEdit(this))
    , m_purpose(new QLabel(this))
{
    setObjectName(QStringLiteral("EredmForm"));
    setWindowTitle(QStringLiteral(u"Eredmények"));
    // The labels and the limits below are indexed by the Field enum, so all three must keep the
    // same order: limits[3] is 10 and belongs to Gross.
    const QString labels[] = {QStringLiteral(u"Név   "),
                              QStringLiteral(u"Munkahely  "),
                              QStringLiteral(u"Szül. év  "),
                              QStringLiteral(u"Bruttó   "),
                              QStringLiteral(u"Hibaszám  "),
                              QStringLiteral(u"Nettó leütés  ")};
    const int limits[] = {50, 50, 20, 10, 10, 10};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(labels[i], this);
        auto *edit = new QLineEdit(this);
        edit->setMaxLength(limits[i]);
        label->setBuddy(edit);
        edit->setAccessibleName(labels[i].trimmed());
        m_fields[static_cast<std::size_t>(i)] = edit;
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        // Only Name, Workplace and BirthYear get a "<<" button. m_copy has just three places, so
        // copyButton may be asked for these fields alone.
        if (i < 3) {
            auto *copy = new QPushButton(QStringLiteral("<<"), this);
            copy->setAccessibleName(QStringLiteral("<< ") + labels[i].trimmed());
            // Push buttons in a dialog are auto-default, so a focused "<<" would otherwise take
            // Enter away from OK.
            copy->setAutoDefault(false);
            m_copy[static_cast<std::size_t>(i)] = copy;
            grid->addWidget(copy, i, 2);
            connect(copy, &QPushButton::clicked, this, [this, edit] {
                const QString selected = m_header->textCursor().selectedText().trimmed();
                // Without a selection the field keeps its text. A longer selection is cut to the
                // field's limit by setText, for example 60 characters to 50 in Name.
                if (!selected.isEmpty()) {
                    edit->setText(selected);
                }
            });
        }
    }
    for (Field f : {Gross, Errors}) {
        // editingFinished comes on Enter or when the field loses focus, not from setText, so the
        // net value filled in by prepare stands until the user has been in one of these two
        // fields.
        connect(m_fields[f], &QLineEdit::editingFinished, this, &TEredmForm::recomputeNet);
    }
    m_header->setReadOnly(true);
    m_header->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_header->setStyleSheet(QStringLiteral("color: blue"));
    m_header->setAccessibleName(QStringLiteral(u"Dolgozat fejléc"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral(u"Mégse"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TEredmForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TEredmForm::reject);
    auto *top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(m_header, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    m_purpose->setWordWrap(true);
    m_purpose->setObjectName(QStringLiteral("purpose"));
    m_purpose->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_purpose);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(720, 260);
}

void TEredmForm::setPurpose(const QString &text)
{
    m_purpose->setText(text);
    m_purpose->setVisible(!text.isEmpty());
}

void TEredmForm::prepare(const ResultRecord &record, const QStringList &header)
{
    m_fields[Name]->setText(fromCp(record.name));
    m_fields[Workplace]->setText(fromCp(record.workplace));
    m_fields[BirthYear]->setText(fromCp(record.birthYear));
    m_fields[Gross]->setText(fromCp(record.gross));
    m_fields[Errors]->setText(fromCp(record.errors));
    m_fields[Net]->setText(fromCp(record.net));
    // Header lines become separate lines of the box, where the user can select a part for "<<".
    m_header->setPlainText(header.isEmpty() ? QStringLiteral(u"Nincs dolgozat fejléc")
                                            : header.join(QLatin1Char('\n')));
    m_fields[Name]->setFocus();
}

// Returns the fields as typed, without trimming them or checking that the numbers are numbers;
// ExportResult applies limitFields to the result.
ResultRecord TEredmForm::record() const
{
    ResultRecord r;
    r.name = toCp1250(m_fields[Name]->text());
    r.workplace = toCp1250(m_fields[Workplace]->text());
    r.birthYear = toCp1250(m_fields[BirthYear]->text());
    r.gross = toCp1250(m_fields[Gross]->text());
    r.errors = toCp1250(m_fields[Errors]->text());
    r.net = toCp1250(m_fields[Net]->text());
    return r;
}

// When netKeystrokes gives no value, the net field keeps its old text. When it gives one, it
// overwrites a net value typed by hand.
void TEredmForm::recomputeNet()
{
    if (const std::optional<std::string> net =
            netKeystrokes(toCp1250(m_fields[Gross]->text()), toCp1250(m_fields[Errors]->text()))) {
        m_fields[Net]->setText(fromCp(*net));
    }
}

} // namespace kx
