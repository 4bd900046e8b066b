// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Logs `count` new students into class `className` of the class list in `dataFolder`, as
// one copy of the program on one machine would: nevsor_lock_helper FOLDER CLASS PREFIX COUNT
#include <cstdio>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include "students/ClassList.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: nevsor_lock_helper FOLDER CLASS PREFIX COUNT\n");
        return 2;
    }
    const int count = args[4].toInt();
    for (int i = 0; i < count; ++i) {
        const QString name = args[3] + QStringLiteral(" %1").arg(i);
        if (kx::addStudentToClassList(args[1], args[2], name, QStringLiteral("XY"))) {
            return 1;
        }
        QThread::msleep(2); // the next student's login
    }
    return 0;
}
