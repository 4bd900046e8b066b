// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "core/Cp1250.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Dialogs.h"

namespace kx::test {

// The real main window, headless, with a fake clock and scripted message boxes; the modal
// dialogs other than message boxes go through `onDialog` instead of their own loop.
class TimedCopyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        state.clock = &clock;
        state.dialogs = &dialogs;
        state.beepHook = [] {
        };
        test::prepareWorkspace(state, m_dir.path());
        state.buffers = WorkBuffers::allocate();
        ASSERT_TRUE(state.buffers);
        form = std::make_unique<TMainForm>(state);
        form->execDialog = [this](QDialog &dialog) {
            shownDialogs << dialog.objectName();
            return onDialog ? onDialog(dialog) : int(QDialog::Accepted);
        };
        scriptCancelledLogin(*form);
    }

    // Key by key into the editor, as a keyboard sends them.
    void type(const QString &text) { test::typeKeys(form->editor(), text); }

    // An etalon of these display lines (UTF-8) is chosen.
    void chooseEtalon(const std::vector<const char *> &lines)
    {
        state.buffers->etalonDisplay.clear();
        int slot = 0;
        for (const char *line : lines) {
            state.buffers->etalonDisplay.store(++slot, cp1250::fromUtf8(line));
        }
        state.buffers->etalonDisplay.setCount(slot);
        state.etalon.etalonLineCount = slot;
        state.window.etalonChosen = true;
        state.files.etalonPath = state.folders.dataFolder + QStringLiteral("LEVEL.TXT");
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    QStringList shownDialogs;
    std::function<int(QDialog &)> onDialog;
    std::unique_ptr<TMainForm> form;
};

} // namespace kx::test
