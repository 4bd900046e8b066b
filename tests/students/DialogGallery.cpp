// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one dialog of the class list and login with sample data, for looking at them under
// Xvfb: students_dialog_gallery login|login-closed|password|picker|editor [seconds]
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/Dialogs.h"
#include "students/ClassList.h"
#include "students/ClassListEditor.h"
#include "students/NevsorForm.h"
#include "students/PasswordForm.h"
#include "students/TanuloForm.h"
#include "students/UsersForm.h"

// Opens one dialog, chosen by the first argument, on sample data and closes it after a time limit.
// The class list is built in memory and also written to a temporary folder: the login and picker
// forms take the lines directly, while the editor is connected to the folder. The event loop runs
// until the timer fires or the window is closed, and the folder is removed on return.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: students_dialog_gallery "
                     "login|login-closed|password|picker|editor [seconds]\n");
        return 2;
    }
    const QString which = args[1];
    // Text that is no number gives 0, so the program then quits as soon as the event loop starts.
    // An argument of 5 gives 5000 ms below.
    const int seconds = args.size() > 2 ? args[2].toInt() : 30;
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);

    QTemporaryDir dir;
    QStringList lines = kx::defaultClassList();
    lines << QStringLiteral("-10. c-") << QStringLiteral("Ábrahám Ödön, ÁÖ")
          << QStringLiteral("Zuzoze-Nagy Anna, ZNA") << QStringLiteral("Kiss Ottó, KO");
    kx::writeClassList(kx::classListPath(dir.path()), lines);
    // Has to outlive the forms that use it, so it is declared before dialog and destroyed after
    // it.
    kx::ScriptedDialogs dialogs;

    std::unique_ptr<QDialog> dialog;
    if (which == QLatin1String("login") || which == QLatin1String("login-closed")) {
        dialog = std::make_unique<kx::TUsersForm>(lines,
                                                  which == QLatin1String("login")
                                                      ? kx::TeacherAccess::Open
                                                      : kx::TeacherAccess::NoPassword,
                                                  dialogs);
    } else if (which == QLatin1String("password")) {
        // Kept under its own type until the field is filled, since passwordField() can't be
        // reached through a QDialog pointer.
        auto form = std::make_unique<kx::TPasswordForm>();
        form->passwordField()->setText(QStringLiteral("jelszó"));
        dialog = std::move(form);
    } else if (which == QLatin1String("picker")) {
        kx::CurrentStudent current;
        current.className = QStringLiteral("9. b");
        dialog = std::make_unique<kx::TTanuloForm>(lines, current);
    } else {
        // Any other word ends up here too, so a mistyped dialog name opens the editor instead of
        // giving the usage text.
        auto form = std::make_unique<kx::TNevsorForm>(dialogs);
        kx::connectClassListEditor(*form, {dir.path(), false}, dialogs);
        dialog = std::move(form);
    }
    dialog->move(40, 40);
    dialog->show();
    return app.exec();
}
