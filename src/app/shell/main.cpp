// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <iostream>

#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/copying/TVidd.h"
#include "app/shell/Startup.h"
#include "app/shell/TMainForm.h"
#include "app/shell/ToolIcons.h"
#include "core/Version.h"
#include "platform/DialogsOnTop.h"
#include "platform/LocaleText.h"
#include "platform/QtDialogs.h"
#include "students/TeacherPassword.h"

int main(int argc, char *argv[])
{
    if (kx::answeredVersion(argc, argv, "Kopirex", std::cout)) {
        return 0;
    }
    // "--set-teacher-password" stores a new teacher password and ends, without a window;
    // with "--system" (run as administrator) in the system folder, where pupils cannot write.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--set-teacher-password") == 0) {
            QCoreApplication app(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("Kopirex"));
            const bool system = QCoreApplication::arguments().contains(QStringLiteral("--system"));
            const QString dataFolder = kx::chooseDataFolderQuietly(kx::measureSystem());
            return kx::runSetTeacherPassword(dataFolder,
                                             std::cin,
                                             std::cout,
                                             STDIN_FILENO,
                                             system ? kx::PasswordLocation::System
                                                    : kx::PasswordLocation::DataFolder);
        }
    }

    // "--default-printer" asks the print system in a process of its own (measurePrinterName).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default-printer") == 0) {
            QCoreApplication app(argc, argv);
            return kx::answerDefaultPrinter(stdout);
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kopirex"));
    QApplication::setApplicationVersion(QLatin1String(kx::kProgramVersion));
    QApplication::setDesktopFileName(QStringLiteral("kopirex"));
    QApplication::setWindowIcon(kx::programIcon());
    kx::installHungarianLanguage();
    kx::DialogsOnTop dialogsOnTop;
    app.installEventFilter(&dialogsOnTop);

    // "--quit-after-show" ends the program once its window has been painted (start-up timing);
    // the first other argument names a file to open.
    bool quitAfterShow = false;
    QString startupFile;
    const QStringList args = QApplication::arguments().mid(1);
    for (const QString &arg : args) {
        if (arg == QStringLiteral("--quit-after-show")) {
            quitAfterShow = true;
        } else if (startupFile.isEmpty()) {
            startupFile = arg;
        }
    }

    kx::SystemClock clock;
    kx::QtDialogs dialogs;
    kx::ProgramState state;
    kx::connectProgramState(state, clock, dialogs);

    const kx::SystemFacts facts = kx::measureSystem();
    if (!kx::runFirstStage(state, facts, dialogs)) {
        return 1;
    }
    kx::TMainForm form(state);
    dialogs.setParent(&form);
    form.setStartupFile(startupFile);
    form.setQuitAfterShow(quitAfterShow);

    form.clockWindow().tick();
    form.clockWindow().placeAtStart();
    form.clockWindow().show();

    // The window opens over the whole work area, never wider than 1024 pixels.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form.setGeometry(area.x(), area.y(), std::min(area.width(), 1024), area.height());
    }
    // The printer is asked after the window is up: a print system can take a while.
    form.printerProbe = [] {
        return kx::measurePrinterName();
    };
    form.show();
    return app.exec();
}
