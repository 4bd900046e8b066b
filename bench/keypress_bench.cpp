// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The work done for one typed key while a student copies, in the real main window: key down,
// key press and key up with the accepted-text check, the live count, the text window following
// and everything the window does after the editor inserted the character.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/copying/TTablaForm.h"
#include "app/editor/RichEditor.h"
#include "app/selection/EtalonSelection.h"
#include "app/shell/TMainForm.h"
#include "BenchWorkspace.h"
#include "OffscreenMain.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"

namespace {

using namespace kx;

// A main window as the program makes it, with a fake clock and scripted message boxes.
struct Session
{
    Session()
    {
        bench::prepareState(state, clock, dialogs, dir.path());
        state.files.workPath = state.folders.dataFolder + names::kUnnamed;
        state.files.etalonPath = state.folders.dataFolder + names::kUnnamed;
        form = std::make_unique<TMainForm>(state);
        form->resize(1000, 700);
        chooseEtalon();
    }

    // A free-flowing etalon chosen for a timed copy in this editor: the text window shows
    // it and follows the typing word by word, the most work it does for a key.
    void chooseEtalon()
    {
        const QString path = state.folders.dataFolder + QStringLiteral("ETALON.TXT");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        QString etalon = QStringLiteral("Gyakorlat\r\n\r\n*");
        for (int i = 0; i < 40; ++i) {
            etalon += QStringLiteral(u"Árvíztűrő tükörfúrógép, a víz partján ülő öreg halász nézi "
                                     u"a folyót, amely lassan viszi a leveleket a híd alatt. ");
        }
        file.write(toCp1250Bytes(etalon));
        file.close();
        dialogs.fileNames.push_back(path);
        // Every question answered Yes: a timed copy in this editor (the fake clock never lets
        // the time run out).
        form->etalonSelection().EtlKijelolClick();
        dialogs.shown.clear();
    }

    QTemporaryDir dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    std::unique_ptr<TMainForm> form;
};

// Copied text of `length` characters: lines of 60 characters, each ended by an Enter.
QString copiedText(int length)
{
    const QString line =
        QStringLiteral(u"Árvíztűrő tükörfúrógép, a víz partján ülő öreg halász nézi ");
    QString text;
    while (text.size() < length) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    text.truncate(length);
    return text;
}

void sendKey(QWidget *editor, QChar c)
{
    const int key = c == QLatin1Char('\r') ? int(Qt::Key_Return)
        : c.unicode() < 128                ? int(c.toUpper().unicode())
                                           : int(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &release);
}

void BM_KeyPress(benchmark::State &bench)
{
    Session session;
    RichEditor &editor = session.form->editor();
    const QString before = copiedText(static_cast<int>(bench.range(0)));
    // One line of typing, then the text goes back to its starting length.
    const QString typed =
        QStringLiteral(u"Öt szép szűzlány őrült írót nyúz, a kőszívű hóhér fütyül.\r");
    const auto restore = [&] {
        editor.setText(before);
        QTextCursor cursor = editor.textCursor();
        cursor.movePosition(QTextCursor::End);
        editor.setTextCursor(cursor);
        editor.setModified(true);
        session.state.typing.acceptedText = editor.text();
        session.state.typing.acceptedTextValid = true;
        QCoreApplication::processEvents();
    };
    restore();
    qsizetype at = 0;
    for (auto _ : bench) {
        sendKey(&editor, typed[at]);
        if (++at == typed.size()) {
            bench.PauseTiming();
            restore();
            at = 0;
            bench.ResumeTiming();
        }
    }
    if (!session.form->textWindow().isShown()) {
        bench.SkipWithError("the text window is not shown");
    }
    if (!session.dialogs.shown.empty()) {
        bench.SkipWithError("the accepted-text check refused the typing");
    }
}

BENCHMARK(BM_KeyPress)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return kx::bench::runOffscreen<QApplication>(argc, argv);
}
