// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QDialog>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "app/common/ProgramState.h"
#include "app/shell/TMainForm.h"
#include "LoginScript.h"
#include "platform/Dialogs.h"

namespace kx::test {

// The folders and file names the main window needs, all under `root`: the data folder, the
// temporary folder (made) with its scratch RTF, and the unnamed work and etalon.
inline void prepareWorkspace(ProgramState &state, const QString &root)
{
    state.folders.dataFolder = root + QLatin1Char('/');
    state.folders.tempFolder = root + QStringLiteral("/tmp/");
    QDir().mkpath(state.folders.tempFolder);
    state.files.scratchRtf = state.folders.tempFolder + QStringLiteral("Temp.RTF");
    state.files.workPath = state.folders.dataFolder + names::kUnnamed;
    state.files.etalonPath = state.folders.dataFolder + names::kUnnamed;
}

// A program state for a window test, its workspace under `root`: the test's clock and
// scripted dialogs, and every beep counted in `beeps`.
inline void prepareTestState(
    ProgramState &state, Clock &clock, Dialogs &dialogs, int &beeps, const QString &root)
{
    state.clock = &clock;
    state.dialogs = &dialogs;
    state.beepHook = [&beeps] {
        ++beeps;
    };
    prepareWorkspace(state, root);
}

// A main window over `state` whose dialogs close at once, whose keyboard reads as
// Hungarian and whose login is cancelled: what a test of a command needs.
inline std::unique_ptr<TMainForm> quietMainWindow(ProgramState &state)
{
    auto form = std::make_unique<TMainForm>(state);
    form->execDialog = [](QDialog &) {
        return int(QDialog::Rejected);
    };
    form->keyboardLanguageProbe = [] {
        return QStringLiteral("Hungarian");
    };
    scriptCancelledLogin(*form);
    return form;
}

// Key by key into `target`, as a keyboard sends them (QTest::keyClicks knows only ASCII): a
// press and a release for every character, "\r" as Enter.
inline void typeKeys(QWidget &target, const QString &text)
{
    for (const QChar c : text) {
        const auto key = c == QLatin1Char('\r') ? Qt::Key_Return
            : c.unicode() < 128                 ? Qt::Key(c.toUpper().unicode())
                                                : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, &target, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &target, key, QString(c), Qt::NoModifier);
    }
}

// Answers each question by a piece of its text; anything else gets its default button. Every
// message is kept so that a test can tell which were shown.
class AnsweringDialogs : public Dialogs
{
public:
    std::vector<std::pair<QString, Answer>> rules;
    QStringList files;
    QStringList shown;

    Answer
    message(MessageKind, MessageButtons buttons, const QString &text, const QString &) override
    {
        shown << text;
        for (const auto &[piece, answer] : rules) {
            if (text.contains(piece)) {
                return answer;
            }
        }
        return defaultButton(buttons);
    }

    QString openFileName(const QString &, const QString &, const QString &) override
    {
        return files.isEmpty() ? QString() : files.takeFirst();
    }

    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }

    bool wasShown(const QString &piece) const
    {
        for (const QString &text : shown) {
            if (text.contains(piece)) {
                return true;
            }
        }
        return false;
    }
};

// The texts of the messages a scripted run showed, in order.
inline QStringList shownTexts(const ScriptedDialogs &dialogs)
{
    QStringList texts;
    for (const ShownMessage &m : dialogs.shown) {
        texts << m.text;
    }
    return texts;
}

} // namespace kx::test
