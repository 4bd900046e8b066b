// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QDialog>
#include <QStringList>

#include "records/ResultsList.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QLabel;

namespace kx {

// "Eredmények": the six fields of a results list line, proposed from the correction, beside
// the work's header lines; "<<" copies the text selected there into the field.
class TEredmForm : public QDialog
{
    Q_OBJECT

public:
    enum Field {
        Name,
        Workplace,
        BirthYear,
        Gross,
        Errors,
        Net,
    };

    explicit TEredmForm(QWidget *parent = nullptr);

    // `header` empty: the box says there is no header.
    void prepare(const ResultRecord &record, const QStringList &header);
    ResultRecord record() const;

    QLineEdit *field(Field which) const { return m_fields[which]; }

    QPushButton *copyButton(Field which) const { return m_copy[which]; }

    QPlainTextEdit *headerBox() const { return m_header; }

    // A line above the fields that says what the dialog is for; empty hides it. Shown when
    // the dialog comes before the one the user asked for.
    void setPurpose(const QString &text);

    QLabel *purposeLabel() const { return m_purpose; }

    // Leaving the gross or errors field: the net keystrokes follow when both are numbers.
    void recomputeNet();

private:
    std::array<QLineEdit *, 6> m_fields {};
    std::array<QPushButton *, 3> m_copy {};
    QPlainTextEdit *m_header;
    QLabel *m_purpose;
};

} // namespace kx
