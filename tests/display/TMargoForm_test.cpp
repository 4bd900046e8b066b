// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/TMargoForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "../support/GuiTestApplication.h"
#include "../support/QtPrinters.h"

namespace kx {

// Drives the margin dialog through its fields, arrows and buttons, without running a modal loop.
// prepare() loads the margins to show and the defaults to restore, the user's actions change
// fields and arrow positions, and margins() gives the values back. The fixture repeats prepare()
// before each test on a fresh form. PrintTo stands in kx, outside the unnamed namespace, because
// GoogleTest finds it by argument-dependent lookup beside PageMargins; failed comparisons then
// print left, right, top and bottom.
void PrintTo(const PageMargins &m, std::ostream *out)
{
    *out << "{" << m.left << ", " << m.right << ", " << m.top << ", " << m.bottom << "}";
}

namespace {

// The expected lists of field texts follow this order.
const MarginSide AllSides[] = {
    MarginSide::Left, MarginSide::Right, MarginSide::Top, MarginSide::Bottom};

class TMargoFormTest : public ::testing::Test
{
protected:
    // Qt widgets need an application object first. The suite's set-up runs before the first
    // fixture is constructed, and with it the form member.
    static void SetUpTestSuite() { test::guiApplication(); }

    void SetUp() override { form.prepare(current, defaults); }

    QPushButton *button(const QString &text) const { return test::findButton(form, text); }

    QStringList fieldTexts() const
    {
        QStringList texts;
        for (const MarginSide side : AllSides) {
            texts << form.field(side)->text();
        }
        return texts;
    }

    const PageMargins defaults {};
    // Left, right, top, bottom. The 12.5 checks a margin with two digits before the point.
    const PageMargins current {3.0, 1.5, 2.0, 12.5};
    TMargoForm form;
};

TEST_F(TMargoFormTest, ShowsItsCaptionsAndButtons)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Margóállítás"));
    QStringList buddies;
    int cmLabels = 0;
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("cm")) {
            ++cmLabels;
        } else {
            // Any label other than "cm" lands in this list, so a new caption, or another order of
            // the child widgets, fails the comparison below.
            buddies << label->text();
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
    EXPECT_EQ(buddies,
              (QStringList {QStringLiteral("Bal"),
                            QStringLiteral("Jobb"),
                            QStringLiteral("Felső"),
                            QStringLiteral("Alsó")}));
    EXPECT_EQ(cmLabels, 4);
    // An up and a down arrow for each of the four sides.
    EXPECT_EQ(form.findChildren<QToolButton *>().size(), 8);
    for (const char *text : {"Alapértelmezés &helyreállítása", "Még&se", "&Alkalmaz"}) {
        EXPECT_NE(button(QString::fromUtf8(text)), nullptr) << text;
    }
}

TEST_F(TMargoFormTest, OpensWithTheMarginsInFieldsAndArrows)
{
    EXPECT_EQ(fieldTexts(),
              (QStringList {QStringLiteral("3.0"),
                            QStringLiteral("1.5"),
                            QStringLiteral("2.0"),
                            QStringLiteral("12.5")}));
    EXPECT_EQ(form.arrowTenths(MarginSide::Left), 30);
    // Arrow positions are whole tenths of a centimetre, so 12.5 is 125.
    EXPECT_EQ(form.arrowTenths(MarginSide::Bottom), 125);
    EXPECT_EQ(form.margins(), current);
}

TEST_F(TMargoFormTest, FocusStartsOnCancelAndRestoreMovesItToApply)
{
    form.show();
    // focusWidget() names the child that holds the focus within the form, so the check does not
    // depend on the window being active on the desktop.
    EXPECT_EQ(form.focusWidget(), button(QStringLiteral("Még&se")));
    button(QStringLiteral("Alapértelmezés &helyreállítása"))->click();
    EXPECT_EQ(form.focusWidget(), button(QStringLiteral("&Alkalmaz")));
    form.hide();
}

TEST_F(TMargoFormTest, RestoreThenUpArrowShowsOneTenthMore)
{
    form.restoreDefaults();
    EXPECT_EQ(fieldTexts(),
              (QStringList {QStringLiteral("2.5"),
                            QStringLiteral("2.0"),
                            QStringLiteral("2.0"),
                            QStringLiteral("2.0")}));
    // Restoring must reset the arrow position along with the text: from 25 tenths one step gives
    // 2.6, while the position 30 from opening would give 3.1.
    form.stepArrow(MarginSide::Left, 1);
    EXPECT_EQ(form.field(MarginSide::Left)->text(), QStringLiteral("2.6"));
    EXPECT_DOUBLE_EQ(form.margins().left, 2.6);
}

TEST_F(TMargoFormTest, ArrowButtonsStepByATenthWithinZeroToTwenty)
{
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;
    for (QToolButton *arrow : form.findChildren<QToolButton *>()) {
        // The accessible name tells the side and the arrow type the direction; the caption "Jobb"
        // belongs to the right margin.
        if (arrow->accessibleName().startsWith(QStringLiteral("Jobb"))) {
            (arrow->arrowType() == Qt::UpArrow ? up : down) = arrow;
        }
    }
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    down->click();
    EXPECT_EQ(form.field(MarginSide::Right)->text(), QStringLiteral("1.4"));
    // From 1.4 the field reaches 0.0 after 14 clicks; the other six must leave it there.
    for (int click = 0; click < 20; ++click) {
        down->click();
    }
    EXPECT_EQ(form.field(MarginSide::Right)->text(), QStringLiteral("0.0"));
    form.prepare({2.5, 19.9, 2.0, 2.0}, defaults);
    up->click();
    // The first click goes from 19.9 to 20.0, the second must not pass the upper end.
    up->click();
    EXPECT_EQ(form.field(MarginSide::Right)->text(), QStringLiteral("20.0"));
}

TEST_F(TMargoFormTest, ArrowsGoOnFromATypedValue)
{
    QLineEdit *left = form.field(MarginSide::Left);
    left->selectAll();
    // Key events make the field emit textEdited, which setText() does not. The step must start
    // from the typed 5.0; from the old position, 3.0, it would show 3.1.
    QTest::keyClicks(left, QStringLiteral("5.0"));
    form.stepArrow(MarginSide::Left, 1);
    EXPECT_EQ(left->text(), QStringLiteral("5.1"));
}

TEST_F(TMargoFormTest, ApplyReadsEachFieldAndKeepsWhatIsNoNumber)
{
    form.field(MarginSide::Left)->setText(QStringLiteral("12.5"));
    // The comma here and the empty text below are no numbers, so right and top keep the 1.5 and
    // 2.0 the form was prepared with, while the other two fields are still taken over.
    form.field(MarginSide::Right)->setText(QStringLiteral("2,5"));
    form.field(MarginSide::Top)->setText(QString());
    form.field(MarginSide::Bottom)->setText(QStringLiteral(" 1.2 "));
    button(QStringLiteral("&Alkalmaz"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const PageMargins applied = form.margins();
    EXPECT_EQ(applied, (PageMargins {12.5, 1.5, 2.0, 1.2}));
    // 4.5 - 12.5 - 1.5 = -9.5 cm, -313.5 steps, rounded to the even -314
    EXPECT_EQ(currentIndentFor(100, 33, applied), 414);
}

TEST_F(TMargoFormTest, CancelClosesUnaccepted)
{
    form.field(MarginSide::Left)->setText(QStringLiteral("4.0"));
    button(QStringLiteral("Még&se"))->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(TMargoFormTest, ReopeningShowsTheNewMargins)
{
    const PageMargins applied {3.0, 2.5, 1.0, 1.0};
    form.prepare(applied, defaults);
    EXPECT_EQ(form.margins(), applied);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // 4.5 - 3.0 - 2.5 is -1 cm, one step of 33 added to 100.
    EXPECT_EQ(currentIndentFor(100, 33, form.margins()), 133);
}

} // namespace
} // namespace kx
