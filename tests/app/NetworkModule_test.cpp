// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "LocalHttpServer.h"
#include "platform/HttpDownloader.h"
#include "platform/ModuleLoader.h"
#include "platform/network/QtHttpFetch.h"

namespace kx {
namespace {

// Downloads through the module the program loads at its first download, as the program runs
// them (the other tests link the network code directly).
class NetworkModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // qgetenv gives a null array for an unset variable; TearDown relies on that to unset it
        // again instead of leaving an empty value behind.
        m_savedFolder = qgetenv("KOPIREX_MODULE_DIR");
        // With no fetch function set, the downloader has to load the module. The setting is static
        // and outlives the test, so TearDown puts the linked runHttpFetch back for the tests that
        // follow.
        HttpDownloader::setFetchFunction(nullptr);
        ASSERT_TRUE(server.listening());
    }

    void TearDown() override
    {
        HttpDownloader::setFetchFunction(&runHttpFetch);
        if (m_savedFolder.isNull()) {
            qunsetenv("KOPIREX_MODULE_DIR");
        } else {
            qputenv("KOPIREX_MODULE_DIR", m_savedFolder);
        }
    }

    test::LocalHttpServer server;

private:
    QByteArray m_savedFolder;
};

TEST_F(NetworkModule, FetchesLimitsAndStopsThroughTheModule)
{
    qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
    server.route(QStringLiteral("/a.txt"), QByteArray("alma"));
    server.route(QStringLiteral("/huge"), test::LocalHttpServer::Answer::Huge);
    HttpDownloader downloader;
    qint64 lastReceived = -1;
    QObject::connect(&downloader, &HttpDownloader::progress, [&](qint64 received, qint64) {
        lastReceived = received;
    });

    const DownloadResult body = downloader.fetch(QUrl(server.url(QStringLiteral("/a.txt"))), 100);
    EXPECT_TRUE(body.ok()) << body.detail.toStdString();
    EXPECT_EQ(body.bytes, QByteArray("alma"));
    // The body is four bytes long, so the last progress report must say 4; the starting -1 would
    // show that none came.
    EXPECT_EQ(lastReceived, 4);

    // Going over the limit hands back no partial bytes, and the same downloader is idle again
    // afterwards.
    const DownloadResult huge = downloader.fetch(QUrl(server.url(QStringLiteral("/huge"))), 1000);
    EXPECT_EQ(huge.failure, DownloadFailure::TooLarge);
    EXPECT_TRUE(huge.bytes.isEmpty());
    EXPECT_FALSE(downloader.busy());
}

TEST_F(NetworkModule, WithoutTheModuleAFetchFailsAsANetworkFailure)
{
    const QTemporaryDir empty;
    qputenv("KOPIREX_MODULE_DIR", empty.path().toLocal8Bit());
    server.route(QStringLiteral("/a.txt"), QByteArray("alma"));
    // The variable does not rule out the other folders of the search, so a module found in any of
    // them makes this test meaningless.
    for (const QString &folder : moduleFolders()) {
        if (QFileInfo::exists(folder + QStringLiteral("/kopirex-network.so"))) {
            GTEST_SKIP() << "a network module is installed in " << folder.toStdString();
        }
    }
    HttpDownloader downloader;
    const DownloadResult result = downloader.fetch(QUrl(server.url(QStringLiteral("/a.txt"))), 100);
    EXPECT_EQ(result.failure, DownloadFailure::Network);
    EXPECT_TRUE(result.detail.contains(QStringLiteral("kopirex-network.so")));
    // Nothing reached the server: the fetch failed before a request was sent.
    EXPECT_TRUE(server.requested.isEmpty());
}

} // namespace
} // namespace kx
