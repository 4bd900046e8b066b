// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QString>

namespace kx::test {

// The one QApplication of a widget test program, made on first use. Without a display the
// widgets go to the offscreen platform, so the tests run headless anywhere. It is never
// destroyed: at exit QTest's input devices would outlive it and crash the program.
inline QApplication &guiApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "kopirex-test";
    static char *argv[] = {name, nullptr};
    static QApplication *const application = new QApplication(argc, argv);
    return *application;
}

// The push button of `dialog` that shows `text` (accelerator marks included), or null.
inline QPushButton *findButton(const QWidget &dialog, const QString &text)
{
    for (QPushButton *candidate : dialog.findChildren<QPushButton *>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace kx::test
