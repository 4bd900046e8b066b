// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace kx {

// What the header-data dialog hands back: the student's data for the work's header and the
// copying options. The options count even when the dialog was cancelled.
struct FejlecData
{
    QString name;
    QString className; // also the competition category
    QString school;
    QString address;
    QString teacher;
    bool copyWithEnters = false;
    bool showTextWindow = true;
    bool showAll = true;
    bool correctionKeys = true;
    bool textWindowFollows = true;
    bool spellingCheck = true;
};

// "Internetes másolószöveg letöltése - Felhasználói adatok megadása".
class TFejlecForm : public QDialog
{
    Q_OBJECT

public:
    explicit TFejlecForm(QWidget *parent = nullptr);

    // Before showing: the current student's name and class; the other fields keep what was
    // typed last.
    void prepare(const QString &studentName, const QString &className);

    FejlecData data() const;

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit5;
    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QCheckBox *CheckBoxEnter;
    QCheckBox *CheckBoxSorvezeto;
    QCheckBox *CheckBoxMutat;
    QCheckBox *CheckBoxJavBil;
    QCheckBox *CheckBoxMozgat;
    QCheckBox *HelyesirasItem;
};

} // namespace kx
