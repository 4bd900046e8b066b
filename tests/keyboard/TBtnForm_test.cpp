// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/TBtnForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "../support/GuiTestApplication.h"
#include "platform/Dialogs.h"

namespace kx {
namespace {

// Drives the keyboard window with synthetic key events and checks which keys light up, what their
// captions read, how many beeps are made and which dialogs appear. Events go straight to the form
// through press and release, and lit reads back the names of the keys that are on at that moment.
// GoogleTest builds a new fixture for each test, so the form, the scripted dialogs and the beep
// count start afresh. Lights that change with time are awaited with qWaitFor, which keeps the
// event loop running so that timers can fire.
class Keyboard : public ::testing::Test
{
protected:
    // Runs before the first fixture object is built. The form is a widget member of the fixture,
    // and Qt cannot construct a widget without an application object.
    static void SetUpTestSuite() { test::guiApplication(); }

    void SetUp() override
    {
        // Counting replaces the sound, so a test can tell one beep from two or none.
        form.beep = [this] {
            ++beeps;
        };
    }

    // QTest first sends a press for each modifier key named in modifiers and then the key itself.
    // The modifiers are not remembered between calls, so a test that holds Shift passes
    // ShiftModifier again with the next key.
    void press(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::sendKeyEvent(QTest::Press, &form, key, text, modifiers);
    }

    // The key goes up first, then the modifier keys named in modifiers. Called without modifiers
    // it releases just the one key, and another that is still held needs its own call.
    void release(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::sendKeyEvent(QTest::Release, &form, key, text, modifiers);
    }

    // Comparing the whole list, not one key's isLit, also proves that no other key is on.
    QStringList lit() const
    {
        QStringList names;
        for (KeyCap *key : form.litKeys()) {
            names << key->accessibleName();
        }
        return names;
    }

    // Must stay above the form: members are built in the order they are declared, and the form's
    // initializer takes this object.
    ScriptedDialogs dialogs;
    TBtnForm form {dialogs};
    int beeps = 0;
};

TEST_F(Keyboard, HasTheHungarianKeysWithNames)
{
    // The exact count notices a lost or an extra key, while the names below are a sample.
    EXPECT_EQ(form.keys().size(), 59u);
    for (const char16_t *name : {u"0",
                                 u"Ö",
                                 u"Ü",
                                 u"Ó",
                                 u"Ő",
                                 u"Ú",
                                 u"É",
                                 u"Á",
                                 u"Ű",
                                 u"Í",
                                 u"Y",
                                 u"Z",
                                 u"-",
                                 u"Szóköz",
                                 u"Alt Gr",
                                 u"jobb Shift",
                                 u"Enter"}) {
        EXPECT_NE(form.key(QString::fromUtf16(name)), nullptr)
            << QString::fromUtf16(name).toStdString();
    }
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral(u"Betűvető - Billentyűzet               ( K i l é p é s:  ESC )"));
    for (KeyCap *key : form.keys()) {
        // A key that took the focus would draw the key events away from the form.
        EXPECT_EQ(key->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(key->accessibleName().isEmpty());
    }
}

TEST_F(Keyboard, TypedCharactersLightTheirKeys)
{
    const struct
    {
        const char *name;
        // Qt::Key_unknown in the two accented cases leaves the text as the one clue to the key.
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        // The name of the key expected to light, which is its unshifted reading: "_" is looked for
        // under "-".
        const char16_t *lit;
    } cases[] = {
        {"small letter", Qt::Key_A, QStringLiteral("a"), Qt::NoModifier, u"A"},
        {"ő", Qt::Key_unknown, QStringLiteral(u"ő"), Qt::NoModifier, u"Ő"},
        {"é", Qt::Key_unknown, QStringLiteral(u"é"), Qt::NoModifier, u"É"},
        {"digit", Qt::Key_7, QStringLiteral("7"), Qt::NoModifier, u"7"},
        {"space", Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier, u"Szóköz"},
        {"underscore on the minus key",
         Qt::Key_Underscore,
         QStringLiteral("_"),
         Qt::ShiftModifier,
         u"-"},
        {"colon on the full stop key", Qt::Key_Colon, QStringLiteral(":"), Qt::ShiftModifier, u"."},
        {"AltGr sign falls to the 0 key", Qt::Key_At, QStringLiteral("@"), Qt::NoModifier, u"0"},
        {"Enter", Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, u"Enter"},
        {"Tab", Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier, u"Tab"},
        {"Backspace", Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier, u"Back Space"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        press(c.key, c.text, c.modifiers);
        EXPECT_TRUE(form.key(QString::fromUtf16(c.lit))->isLit());
        EXPECT_EQ(form.key(QString::fromUtf16(c.lit))->accessibleDescription(),
                  QStringLiteral("lenyomva"));
        release(c.key, c.text, c.modifiers);
        release(Qt::Key_Shift, QString(), c.modifiers);
    }
    // Eleven cases give eleven beeps, so the releases and the Shift presses sent along with "_"
    // and ":" make none.
    EXPECT_EQ(beeps, static_cast<int>(std::size(cases)));
    EXPECT_TRUE(dialogs.shown.empty());
    // The character key goes out by itself.
    EXPECT_TRUE(QTest::qWaitFor([this] { return lit().isEmpty(); }, TBtnForm::kKeyLightMs * 20))
        << lit().join(QLatin1Char(',')).toStdString();
}

TEST_F(Keyboard, ShiftShowsTheShiftedCaptions)
{
    press(Qt::Key_Shift, QString(), Qt::ShiftModifier);
    // The key is still found as "0" while its caption reads otherwise: lookup goes by the name,
    // which Shift does not change.
    EXPECT_EQ(form.key(QStringLiteral("0"))->caption(), QStringLiteral(u"§"));
    EXPECT_EQ(form.key(QStringLiteral("2"))->caption(), QStringLiteral("\""));
    EXPECT_EQ(form.key(QStringLiteral(","))->caption(), QStringLiteral("?"));
    EXPECT_TRUE(form.key(QStringLiteral("jobb Shift"))->isLit());

    // A question mark lights the comma key, which reads "?".
    press(Qt::Key_Question, QStringLiteral("?"), Qt::ShiftModifier);
    EXPECT_TRUE(form.key(QStringLiteral(","))->isLit());
    EXPECT_EQ(form.key(QStringLiteral(","))->caption(), QStringLiteral("?"));

    release(Qt::Key_Shift, QString());
    EXPECT_EQ(form.key(QStringLiteral("0"))->caption(), QStringLiteral("0"));
    EXPECT_EQ(form.key(QStringLiteral(","))->caption(), QStringLiteral(","));
    EXPECT_FALSE(form.key(QStringLiteral("jobb Shift"))->isLit());
}

TEST_F(Keyboard, ModifiersLightTheirKeysWhileHeld)
{
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char16_t *lit;
    } cases[] = {
        {"Alt", Qt::Key_Alt, Qt::AltModifier, u"Alt"},
        {"AltGr", Qt::Key_AltGr, Qt::NoModifier, u"Alt Gr"},
        {"Ctrl with Alt is AltGr", Qt::Key_Alt, Qt::AltModifier | Qt::ControlModifier, u"Alt Gr"},
        {"Ctrl", Qt::Key_Control, Qt::ControlModifier, u"bal Control"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        press(c.key, QString(), c.modifiers);
        // For Ctrl with Alt the list must hold Alt Gr alone, although QTest presses Control and
        // Alt as well on the way.
        EXPECT_EQ(lit(), QStringList {QString::fromUtf16(c.lit)});
        release(c.key, QString());
        // The release above names no modifiers, so the Control key that was pressed along with Alt
        // needs a release of its own.
        release(Qt::Key_Control, QString());
        EXPECT_TRUE(lit().isEmpty());
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(Keyboard, CapitalsAreRefused)
{
    press(Qt::Key_Shift, QString(), Qt::ShiftModifier);
    press(Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
    // Asserted, because the next lines read the first entry.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral(u"A nagybetűk nem gyakorolhatók"));
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Warning);
    // The digit row reads normally again and the capital lights the 0 key.
    EXPECT_EQ(form.key(QStringLiteral("0"))->caption(), QStringLiteral("0"));
    EXPECT_TRUE(form.key(QStringLiteral("0"))->isLit());
}

TEST_F(Keyboard, DemonstrationLightsTheHomeRowAndEscCloses)
{
    form.show();
    EXPECT_TRUE(form.demonstrationRunning());
    // The demonstration counts as running from the moment the window is shown, but its first key
    // waits for the delay.
    EXPECT_TRUE(lit().isEmpty());
    // The home row lights key by key, one at a time.
    EXPECT_TRUE(QTest::qWaitFor([this] { return lit() == QStringList {QStringLiteral("A")}; },
                                TBtnForm::kDemonstrationDelayMs * 3));
    // Passes only when S is lit alone, so A must have gone out by then.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return lit() == QStringList {QStringLiteral("S")}; }, 2000));
    EXPECT_TRUE(form.demonstrationRunning());
    // Esc in the middle of it closes the window.
    press(Qt::Key_Escape, QString());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(Keyboard, ScalesToTheScreen)
{
    for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        form.layoutKeys(screen);
        const KeyCap *a = form.key(QStringLiteral("A"));
        const KeyCap *enter = form.key(QStringLiteral("Enter"));
        const KeyCap *space = form.key(QStringLiteral(u"Szóköz"));
        // Square character keys in proportion to the picture, all inside the window.
        EXPECT_NEAR(a->width(), a->height(), 1);
        // The space bar is 280 units wide to a letter's 36, about 7.8 times. The tolerance leaves
        // room for rounding to whole pixels.
        EXPECT_NEAR(space->width() / double(a->width()), 280.0 / 36.0, 0.3);
        EXPECT_LE(enter->geometry().right(), screen.width());
        // The division is between integers, so the picture's scale is rounded down: 1920 / 640
        // gives 3 and a least width of 106 pixels, 1366 gives 2 and 70, 800 gives 1 and 34.
        EXPECT_GE(a->width(), screen.width() / 640 * 36 - 2);
        for (const KeyCap *one : form.keys()) {
            for (const KeyCap *other : form.keys()) {
                if (one != other) {
                    EXPECT_FALSE(one->geometry().intersects(other->geometry()))
                        << one->accessibleName().toStdString() << " / "
                        << other->accessibleName().toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace kx
