// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole correction run of the main window: a typed work of 540 lines (title line
// included) in the editor, against its etalon, to the formatted report in the editor. The
// window is the real one, headless.
#include <memory>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "BenchWorkspace.h"
#include "OffscreenMain.h"
#include "platform/Dialogs.h"

namespace {

using namespace kx;

constexpr int kTypedLines = 538; // and the title line with its empty line: 540

// A line of the etalon: words of varying length, about 60 characters.
QString etalonLine(int n)
{
    static const QStringList words = {QStringLiteral("alma"),
                                      QStringLiteral(u"körte"),
                                      QStringLiteral("szilva"),
                                      QStringLiteral(u"barack"),
                                      QStringLiteral(u"dió"),
                                      QStringLiteral(u"mogyoró"),
                                      QStringLiteral("szeder"),
                                      QStringLiteral(u"málna"),
                                      QStringLiteral("eper"),
                                      QStringLiteral("cseresznye")};
    QString line;
    for (int w = 0; line.size() < 56; ++w) {
        if (!line.isEmpty()) {
            line += QLatin1Char(' ');
        }
        line += words[(n * 7 + w * 3) % words.size()];
    }
    return line + QLatin1Char('.');
}

struct Setup
{
    Setup()
    {
        bench::prepareState(state, clock, dialogs, dir.path());
        state.files.etalonPath = state.folders.dataFolder + QStringLiteral("level.txt");
        state.buffers = WorkBuffers::allocate();
        form = std::make_unique<TMainForm>(state);
        form->execDialog = [](QDialog &) {
            return 0;
        };
        form->correctionRunner().endProgram = [] {
        };

        QStringList etalon;
        QStringList work;
        for (int i = 0; i < kTypedLines; ++i) {
            etalon << etalonLine(i);
            QString typed = etalonLine(i);
            if (i % 9 == 4) {
                typed[10] = QLatin1Char('x'); // one wrong word every ninth line
            }
            work << typed;
        }
        QFile file(state.files.etalonPath);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(etalon.join(QStringLiteral("\r\n")).toUtf8());
        }
        etalonText = etalon.join(QLatin1Char('\n'));
        workText = work.join(QLatin1Char('\n'));
    }

    // What the etalon selection and the typing leave before each run.
    void prepare()
    {
        form->newDocument();
        form->editorP().clear();
        form->editorE().setText(etalonText);
        state.window.etalonChosen = true;
        state.files.workPath = state.folders.dataFolder + QStringLiteral("Névtelen");
        form->editor().setText(workText);
        form->editor().setModified(true);
        form->action(Act::Correct)->setEnabled(true);
    }

    QTemporaryDir dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    std::unique_ptr<TMainForm> form;
    QString etalonText;
    QString workText;
};

void BM_CorrectionRun540Lines(benchmark::State &bench)
{
    Setup setup;
    for (auto _ : bench) {
        bench.PauseTiming();
        setup.prepare();
        bench.ResumeTiming();
        setup.form->correctionRunner().run();
    }
    if (setup.form->panelText(3) != QStringLiteral(u"Javítás")) {
        bench.SkipWithError("no report was shown");
    }
    bench.counters["report_lines"] =
        static_cast<double>(setup.form->editor().document()->blockCount());
}

BENCHMARK(BM_CorrectionRun540Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return kx::bench::runOffscreen<QApplication>(argc, argv);
}
