// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/network/QtHttpFetch.h"

// The widget tests need one application object for the whole run.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Downloads run through the network code linked in, not through the module the program
    // loads (one test loads the module itself).
    kx::HttpDownloader::setFetchFunction(&kx::runHttpFetch);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
