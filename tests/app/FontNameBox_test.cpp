// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/FontNameBox.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>

namespace kx {
namespace {

QStringList heldNames(const QComboBox &box)
{
    QStringList names;
    for (int i = 0; i < box.count(); ++i) {
        names << box.itemText(i);
    }
    return names;
}

// The box lists the installed families and the names our documents use at its first use, not
// at the start; the name shown is what it would have been on the whole list.
TEST(FontNameBox, ListsTheFamiliesAtTheFirstNameItDoesNotHold)
{
    FontNameBox box(QStringLiteral("Courier New"), nullptr);
    QSignalSpy changed(&box, &QComboBox::currentTextChanged);
    EXPECT_EQ(box.currentText(), QStringLiteral("Courier New"));
    box.showFamily(QStringLiteral("Courier New"));
    EXPECT_FALSE(box.listed());

    box.showFamily(QStringLiteral("Times New Roman"));
    EXPECT_TRUE(box.listed());
    EXPECT_EQ(box.currentText(), QStringLiteral("Times New Roman"));
    const QStringList held = heldNames(box);
    for (const QString &family : QFontDatabase::families()) {
        EXPECT_TRUE(held.contains(family)) << family.toStdString();
    }
    for (const char *alias : {"Courier New", "Arial", "Times New Roman"}) {
        EXPECT_TRUE(held.contains(QLatin1String(alias))) << alias;
    }
    QStringList sorted = held;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(held, sorted);
    EXPECT_EQ(changed.count(), 1); // only the change to "Times New Roman"
}

// A key in the closed box moves through the whole list, as it did before.
TEST(FontNameBox, KeysMoveThroughTheWholeList)
{
    FontNameBox box(QStringLiteral("Courier New"), nullptr);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_TRUE(box.listed());
    const int courier = box.findText(QStringLiteral("Courier New"));
    ASSERT_GE(courier, 0);
    ASSERT_LT(courier + 1, box.count());
    EXPECT_EQ(box.currentIndex(), courier + 1);
}

} // namespace
} // namespace kx
