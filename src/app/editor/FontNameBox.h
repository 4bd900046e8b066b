// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

namespace kx {

// The toolbar's font name box: the installed families, and the names our documents use even
// where fontconfig only offers a metric-compatible face under another name. The list is made
// at the first look into it (opening it, keys, the wheel) or the first name shown that it does
// not hold yet; until then it holds the name shown, so that the start lists no fonts.
class FontNameBox : public QComboBox
{
public:
    FontNameBox(const QString &shown, QWidget *parent);

    // Shows `family` as setCurrentText does on the whole list.
    void showFamily(const QString &family);

    bool listed() const { return m_listed; }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void listFamilies();

    bool m_listed = false;
};

} // namespace kx
