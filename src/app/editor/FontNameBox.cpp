// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/FontNameBox.h"

#include <QFontDatabase>
#include <QSignalBlocker>

namespace kx {

// Fills a font combo box as late as possible. It starts with one item; the popup, the keys, the
// wheel and showFamily() with an unknown name call listFamilies() before the base class acts, so
// that it works on the full list. m_listed makes that fill happen once.
FontNameBox::FontNameBox(const QString &shown, QWidget *parent)
    : QComboBox(parent)
{
    addItem(shown);
}

void FontNameBox::showFamily(const QString &family)
{
    if (findText(family) < 0) {
        listFamilies();
    }
    setCurrentText(family);
}

void FontNameBox::showPopup()
{
    listFamilies();
    QComboBox::showPopup();
}

void FontNameBox::keyPressEvent(QKeyEvent *event)
{
    listFamilies();
    QComboBox::keyPressEvent(event);
}

void FontNameBox::wheelEvent(QWheelEvent *event)
{
    listFamilies();
    QComboBox::wheelEvent(event);
}

void FontNameBox::listFamilies()
{
    if (m_listed) {
        return;
    }
    m_listed = true;
    QStringList families = QFontDatabase::families();
    for (const char *alias : {"Courier New", "Arial", "Times New Roman"}) {
        if (!families.contains(QLatin1String(alias))) {
            families << QLatin1String(alias);
        }
    }
    // Sorting comes after the three names were added, so that they stand in their alphabetical
    // places.
    families.sort(Qt::CaseInsensitive);
    // The name shown stays shown, as it would have on the whole list; no signal says otherwise.
    const QString shown = currentText();
    const QSignalBlocker quiet(this);
    clear();
    addItems(families);
    setCurrentText(shown);
}

} // namespace kx
