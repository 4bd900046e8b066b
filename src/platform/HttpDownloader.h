// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

namespace kx {

enum class DownloadFailure {
    None,
    BadAddress, // not an http or https address
    Network, // no connection, refused, a certificate that does not check out, an HTTP error
    TimedOut,
    TooLarge,
    Cancelled,
};

struct DownloadResult
{
    QByteArray bytes;
    DownloadFailure failure = DownloadFailure::None;
    QString detail; // what went wrong, for the status bar

    bool ok() const { return failure == DownloadFailure::None; }
};

// An http or https address with a host: the only addresses fetched or followed.
inline bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// One fetch as the network code runs it.
struct HttpFetch
{
    QUrl url; // an http or https address
    qint64 maxBytes = 0;
    bool headOnly = false;
    int totalTimeoutMs = 0;
    int stallTimeoutMs = 0;
    int maxRedirects = 0;
    // Bytes received so far, and the expected total (-1 when the server did not say).
    std::function<void(qint64, qint64)> progress;
    // Set by the network code while the fetch runs: stops it, which then returns Cancelled.
    std::function<void()> cancel;
};

// Runs one fetch to its end in an event loop of its own.
using HttpFetchFunction = void (*)(HttpFetch &fetch, DownloadResult &result);

// Fetches http and https addresses, bypassing every cache, within a time limit, a stall limit
// and a size limit. A fetch runs its own event loop, so the windows stay responsive meanwhile.
// The network code (Qt Network and what it pulls in) lives in the module kopirex-network.so,
// loaded at the first fetch; without it every fetch fails as a network failure.
class HttpDownloader : public QObject
{
    Q_OBJECT

public:
    explicit HttpDownloader(QObject *parent = nullptr);
    ~HttpDownloader() override;

    int totalTimeoutMs = 15000; // the whole request
    int stallTimeoutMs = 8000; // no byte arriving for this long
    int maxRedirects = 5;

    // The bytes of `url`; more than `maxBytes` stops the request. `headOnly` asks for the
    // headers alone: any HTTP answer then counts as success (the server is reachable).
    DownloadResult fetch(const QUrl &url, qint64 maxBytes, bool headOnly = false);

    bool busy() const { return m_fetch != nullptr; }

    // Where every downloader's fetches run from now on, instead of the network module (the
    // tests link the network code directly); null goes back to the module.
    static void setFetchFunction(HttpFetchFunction run);

public Q_SLOTS:
    // Stops the fetch under way; it returns Cancelled.
    void cancel();

Q_SIGNALS:
    // Bytes received so far, and the expected total (-1 when the server did not say).
    void progress(qint64 received, qint64 total);

private:
    HttpFetch *m_fetch = nullptr;
};

} // namespace kx
