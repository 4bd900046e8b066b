// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "core/TextSupplements.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kx {

// "Szótagszámolás beállítása": re-wrap or not, syllables per line, running counts.
class TSzotagForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSzotagForm(QWidget *parent = nullptr);

    // Shows `settings`; after OK, settings() gives what the user set.
    void load(const SyllableSettings &settings);

    SyllableSettings settings() const { return m_settings; }

    QRadioButton *noWrapButton() const { return m_noWrap; }

    QRadioButton *wrapButton() const { return m_wrap; }

    QLineEdit *perLineField() const { return m_perLine; }

    QCheckBox *cumulativeBox() const { return m_cumulative; }

    QPushButton *okButton() const { return m_ok; }

    QPushButton *cancelButton() const { return m_cancel; }

    // OK: a syllables-per-line text that is not a whole number sends the focus back to
    // the field and keeps the dialog open.
    void okClicked();

private:
    void step(int by);
    void updateEnabled();

    SyllableSettings m_settings;
    QRadioButton *m_noWrap;
    QRadioButton *m_wrap;
    QLineEdit *m_perLine;
    QToolButton *m_up;
    QToolButton *m_down;
    QCheckBox *m_cumulative;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace kx
