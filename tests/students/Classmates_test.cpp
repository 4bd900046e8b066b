// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/Classmates.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "QtApp.h"
#include "students/TanuloForm.h"

namespace kx {
namespace {

using test::u;

// Checks the class menu and the student picker that supplies it. A TTanuloForm built from kList
// and the current student yields a PickedStudent, whose classmates become menu entries that are
// looked up by position. The form tests call ensureQtApp() first, because Qt widgets can't be made
// without an application object.
const QStringList kList = {u("-9. b-"),
                           u("Varga Máté, VM"),
                           u("Kiss Péter, KP1"),
                           u("Kiss Péter, KP2"),
                           u(""),
                           u("-9. a-"),
                           u("Tóth Anna, TA")};

TEST(Classmates, MenuBeforeAndAfterThePicker)
{
    EXPECT_EQ(classmateMenuItems(std::nullopt), QStringList {u("&Osztályváltás")});
    const ClassmateList list =
        makeClassmateList(u("9. b"), {{u("Kiss Péter"), u("KP1")}, {u("Varga Máté"), u("VM")}});
    EXPECT_EQ(classmateMenuItems(list),
              (QStringList {u("OSZTÁLYVÁLTÁS"), u("Kiss Péter"), u("Varga Máté")}));
    // Qt reads a single & in a menu text as a shortcut mark, so it is doubled to show up as a
    // character.
    EXPECT_EQ(classmateMenuCaption(u("Kiss & Fia")), u("Kiss && Fia"));
}

TEST(Classmates, PickerSelectsTheCurrentClassAndHandsBackTheClassmates)
{
    test::ensureQtApp();
    CurrentStudent current;
    current.className = u("9. b");
    TTanuloForm form(kList, current);
    EXPECT_EQ(form.windowTitle(), u("Tanuló kiválasztása"));
    EXPECT_EQ(form.classBox()->currentText(), u("9. b"));
    EXPECT_FALSE(form.monogramBox()->isEnabled());
    // The names are sorted: the two students called Kiss Péter are at 0 and 1, Varga Máté at 2.
    // The name can't tell the pair apart, so index 1 must bring KP2 with it.
    form.nameBox()->setCurrentIndex(1);
    EXPECT_EQ(form.monogramBox()->currentText(), u("KP2"));
    form.okButton()->click();
    const PickedStudent picked = form.picked();
    EXPECT_EQ(picked.student.className, u("9. b"));
    EXPECT_EQ(picked.student.studentName, u("Kiss Péter"));
    EXPECT_EQ(picked.student.monogram, u("KP2"));
    EXPECT_EQ(picked.student.programTitle, u("Kiss Péter   9. b"));
    ASSERT_EQ(picked.classmates.students.size(), 3);

    // Of two students of one name, the menu always finds the first.
    EXPECT_EQ(classmateForMenuItem(picked.classmates, 2)->monogram, u("KP1"));
    // Entry 0 is the class change item and the three classmates take 1 to 3, so 0 and 4 give no
    // student.
    EXPECT_EQ(classmateForMenuItem(picked.classmates, 3)->name, u("Varga Máté"));
    EXPECT_FALSE(classmateForMenuItem(picked.classmates, 0));
    EXPECT_FALSE(classmateForMenuItem(picked.classmates, 4));
}

TEST(Classmates, PickerStartsOnTheFirstClassWithoutAKnownOne)
{
    test::ensureQtApp();
    TTanuloForm form(kList, CurrentStudent {});
    // The default student names no class, so the first class after sorting is opened: 9. a,
    // although kList begins with 9. b.
    EXPECT_EQ(form.classBox()->currentText(), u("9. a"));
    EXPECT_EQ(form.nameBox()->currentText(), u("Tóth Anna"));
}

} // namespace
} // namespace kx
