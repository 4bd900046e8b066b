// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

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

// Fetches http and https addresses, bypassing every cache, within a time limit, a stall limit
// and a size limit. A fetch runs its own event loop, so the windows stay responsive meanwhile.
// The network access manager is made at the first fetch.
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

    bool busy() const { return m_reply != nullptr; }

public Q_SLOTS:
    // Stops the fetch under way; it returns Cancelled.
    void cancel();

Q_SIGNALS:
    // Bytes received so far, and the expected total (-1 when the server did not say).
    void progress(qint64 received, qint64 total);

private:
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    DownloadFailure m_stopReason = DownloadFailure::None;
};

} // namespace kx
