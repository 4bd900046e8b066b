// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Dialogs.h"

// A main window set up as an etalon selection leaves it, with the helpers to put a typed work
// in the editor, run the correction and read the report back. Shared by the correction run
// tests and the end-to-end tests.
namespace kx::test {

class CorrectionRunFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.clock = &clock;
        state.dialogs = &dialogs;
        state.beepHook = [this] {
            ++beeps;
        };
        test::prepareWorkspace(state, dir.path());
        state.folders.privateWorkFolder =
            state.folders.tempFolder + QStringLiteral("Kopirex/9A/KE/");
        state.folders.studentFolder = state.folders.dataFolder + QStringLiteral("DOLGOZAT/9A/KE/");
        for (const QString &folder :
             QStringList {state.folders.tempFolder,
                          state.folders.privateWorkFolder,
                          state.folders.studentFolder,
                          state.folders.dataFolder + QStringLiteral("ETALON/")}) {
            QDir().mkpath(folder);
        }
        state.files.scratchText = state.folders.tempFolder + QStringLiteral("Temp.txt");
        state.session.monogram = QStringLiteral("KE");
        state.session.programTitle = QStringLiteral("Kiss Eva 9A");
        form = std::make_unique<TMainForm>(state);
        form->execDialog = [this](QDialog &dialog) {
            shownDialogs << dialog.windowTitle();
            if (dialogAnswer) {
                return dialogAnswer(dialog);
            }
            return int(QDialog::Rejected);
        };
        scriptCancelledLogin(*form);
        runner().endProgram = [this] {
            ++endRequests;
        };
        runner().computerName = [] {
            return QStringLiteral("GEP1");
        };
        runner().userName = [] {
            return QStringLiteral("diak");
        };
    }

    CorrectionRunner &runner() const { return form->correctionRunner(); }

    // What choosing the etalon leaves: the file, its text in the etalon view copy, the flags.
    void chooseEtalon(const QString &text, const QString &name = QStringLiteral("level.txt"))
    {
        state.files.etalonPath = state.folders.dataFolder + QStringLiteral("ETALON/") + name;
        QFile file(state.files.etalonPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString stored = text;
        file.write(stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1());
        file.close();
        form->editorE().setText(text);
        state.window.etalonChosen = true;
        state.etalon.etalonUsesEnters = true;
    }

    // The student typed `text` (paragraphs separated by "\n"); the typing filter has allowed
    // the correction.
    void typeWork(const QString &text)
    {
        form->editor().setText(text);
        form->editor().setModified(true);
        form->action(Act::Correct)->setEnabled(true);
    }

    void correct() { runner().run(); }

    // The editor's paragraphs.
    QStringList editorLines() const
    {
        QStringList lines;
        for (QTextBlock b = form->editor().document()->begin(); b.isValid(); b = b.next()) {
            lines << b.text();
        }
        return lines;
    }

    // The first editor line that starts with `start`, or -1 (0-based).
    int lineStartingWith(const QString &start) const
    {
        const QStringList lines = editorLines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(start)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // The character format at column `column` of editor line `line` (both 0-based).
    QTextCharFormat formatAt(int line, int column) const
    {
        const QTextBlock block = form->editor().document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + column + 1);
        return cursor.charFormat();
    }

    bool messageShown(const QString &part) const
    {
        for (const ShownMessage &m : dialogs.shown) {
            if (m.text.contains(part)) {
                return true;
            }
        }
        return false;
    }

    // Selects the prefix of editor line `line` (0-based) and right-clicks it; the error
    // dialog answers `newCount` (or is cancelled with a negative count).
    void adjust(int line, int newCount)
    {
        RichEditor &editor = form->editor();
        const QTextBlock block = editor.document()->findBlockByNumber(line);
        editor.setSelection(editor.fromQtPosition(block.position()), 2);
        dialogAnswer = [newCount](QDialog &dialog) {
            if (newCount < 0) {
                return int(QDialog::Rejected);
            }
            dialog.findChild<QSpinBox *>(QStringLiteral("EHout"))->setValue(newCount);
            return int(QDialog::Accepted);
        };
        EXPECT_TRUE(runner().adjustFromRightClick());
        dialogAnswer = nullptr;
    }

    QByteArray readFile(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    int beeps = 0;
    int endRequests = 0;
    QStringList shownDialogs;
    std::function<int(QDialog &)> dialogAnswer;
    std::unique_ptr<TMainForm> form;
};

} // namespace kx::test
