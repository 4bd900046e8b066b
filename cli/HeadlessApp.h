// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iostream>
#include <memory>

#include <QGuiApplication>

namespace kx::cli {

// The application object a tool needs for text layout and collation, on the offscreen platform:
// no window is shown, and of Qt's messages only the critical ones reach stderr, after the
// tool's name ("kopirex-text: ...").
inline std::unique_ptr<QGuiApplication> headlessApplication(char **argv, const char *tool)
{
    static const char *toolName = nullptr;
    static int argc = 1;
    toolName = tool;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << toolName << ": " << message.toStdString() << '\n';
        }
    });
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace kx::cli
