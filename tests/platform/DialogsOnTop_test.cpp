// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DialogsOnTop.h"

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/QtDialogs.h"

namespace kx {
namespace {

// Opens dialogs with the DialogsOnTop filter installed on the application, and checks their layer,
// focus and width. A modal dialog blocks its caller, so lookAtModal sets a timer before opening
// it; the timer notes the dialog's state in a Seen and closes it, which lets the blocked call
// return. The fixture supplies a main window and a stay-on-top text window, and whether that text
// window is visible decides which layer a dialog must get.
struct Seen
{
    // Remains false when no modal window came up. Tests check it first, because the other two
    // flags mean nothing then.
    bool shown = false;
    bool onTop = false;
    bool active = false;
};

// Runs `open` (which enters a modal loop) and looks at the modal window once it is up and
// its raise has run, then closes it.
Seen lookAtModal(const std::function<void()> &open)
{
    Seen seen;
    // A named std::function, not a plain lambda, because it has to call itself from the timer.
    std::function<void(int)> look = [&](int triesLeft) {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr && triesLeft > 0) {
            // Tries again every 10 ms, up to 100 times, so a slow dialog has about a second to
            // appear.
            QTimer::singleShot(10, [&look, triesLeft] { look(triesLeft - 1); });
            return;
        }
        if (modal != nullptr) {
            // Let the queued raise run first.
            QTimer::singleShot(20, [&seen, modal] {
                seen.shown = true;
                // Reads the flag from the native window, which is what the window system acts on.
                seen.onTop = modal->windowHandle() != nullptr
                    && modal->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
                seen.active = QApplication::activeWindow() == modal;
                // Ends the modal loop, so open returns below.
                modal->close();
            });
        }
    };
    // Has to be queued before open, which does not return while the dialog is up.
    QTimer::singleShot(10, [&look] { look(100); });
    open();
    return seen;
}

class DialogsOnTopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any window is shown, so the filter sees their show events too.
        qApp->installEventFilter(&filter);
        main.resize(400, 300);
        main.show();
        // The text window: a tool window above the main window that stays on top.
        etalon = new QWidget(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
        etalon->resize(380, 120);
    }

    // Taken off before the members are destroyed, so the windows going down no longer pass through
    // the filter.
    void TearDown() override { qApp->removeEventFilter(&filter); }

    DialogsOnTop filter;
    QWidget main;
    // A child of main, which deletes it. SetUp leaves it hidden, and each test shows it if it
    // needs it.
    QWidget *etalon = nullptr;
};

TEST_F(DialogsOnTopTest, DialogsOpenAboveAStayOnTopWindowWithTheFocus)
{
    QtDialogs dialogs(&main);

    struct Case
    {
        const char *name;
        std::function<void()> open;
    };

    // Some of these go through QtDialogs and some call exec themselves, so the rule has to hold
    // for dialogs that QtDialogs did not make.
    const Case cases[] = {
        {"time-up message",
         [&] {
             dialogs.message(MessageKind::Information,
                             MessageButtons::Ok,
                             QStringLiteral("\r\nA(z) 1 perc letelt."));
         }},
        {"save question",
         [&] {
             dialogs.message(MessageKind::Confirmation,
                             MessageButtons::YesNoCancel,
                             QStringLiteral("Menti a változásokat?"));
         }},
        {"question with a list",
         [&] {
             int chosen = 0;
             dialogs.choose(MessageKind::Confirmation,
                            MessageButtons::YesCancel,
                            QStringLiteral("Nyomtató:"),
                            {QStringLiteral("a"), QStringLiteral("b")},
                            chosen);
         }},
        {"own modal dialog (the countdown)",
         [&] {
             QDialog countdown(&main);
             countdown.setWindowTitle(QStringLiteral(" Visszaszámlálás"));
             countdown.exec();
         }},
        {"file dialog",
         [&] {
             QFileDialog picker(&main);
             // Qt's own dialog is a widget window that lookAtModal can inspect and close, unlike
             // the system's file picker.
             picker.setOption(QFileDialog::DontUseNativeDialog);
             picker.exec();
         }},
    };
    for (const bool etalonShown : {true, false}) {
        etalon->setVisible(etalonShown);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (etalonShown ? ", text window up" : ", alone"));
            const Seen seen = lookAtModal(c.open);
            ASSERT_TRUE(seen.shown);
            // Alone, a dialog keeps the ordinary layer: it must not cover other programs.
            EXPECT_EQ(seen.onTop, etalonShown);
            EXPECT_TRUE(seen.active);
        }
    }
}

TEST_F(DialogsOnTopTest, ADialogIsWideEnoughForItsCaption)
{
    for (const char *caption :
         {"Bejelentkezés, azonosítás",
          "Internetes másolószöveg letöltése - Felhasználói adatok megadása"}) {
        SCOPED_TRACE(caption);
        QDialog dialog(&main);
        dialog.setWindowTitle(QString::fromUtf8(caption));
        // Far narrower than the captions, so showing the dialog has to widen it.
        dialog.resize(120, 80);
        dialog.show();
        EXPECT_GE(dialog.width(), DialogsOnTop::captionWidth(&dialog));
        dialog.hide();
    }
    // A fixed width is kept.
    QDialog fixed(&main);
    fixed.setWindowTitle(QStringLiteral("Internetes másolószöveg letöltése - Felhasználói adatok"));
    // Sets the minimum and the maximum width together, unlike the resize above, which is just a
    // starting size.
    fixed.setFixedWidth(150);
    fixed.show();
    EXPECT_EQ(fixed.width(), 150);
}

TEST_F(DialogsOnTopTest, StayOnTopWindowsThemselvesAreLeftAlone)
{
    etalon->show();
    QWidget clock(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    clock.show();
    // An ordinary window, not a dialog: it must stay in the normal layer even though the text
    // window is up.
    QWidget plain(&main, Qt::Window);
    plain.show();
    // The native window exists once the widget has been shown, and the next line dereferences it.
    ASSERT_NE(plain.windowHandle(), nullptr);
    EXPECT_FALSE(plain.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(DialogsOnTop::isDialogWindow(etalon));
    EXPECT_FALSE(DialogsOnTop::isDialogWindow(&clock));
}

} // namespace
} // namespace kx
