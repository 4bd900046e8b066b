// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/network/QtHttpFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kx {

// Carries out one HTTP GET or HEAD and returns only when it has ended, running a local event loop
// in which the reply's signals fill the result. The timers, the size checks, the redirect check
// and the caller's cancel all end it by aborting the reply, with the reason kept in one shared
// variable. Other events of the thread are handled while it waits. Calls must come from the thread
// that made the first one, because the network manager belongs to it, and `result` must arrive
// fresh, since bytes are appended to it.
void runHttpFetch(HttpFetch &fetch, DownloadResult &result)
{
    // Made at the first fetch and kept for the rest of the run.
    static QNetworkAccessManager *manager = new QNetworkAccessManager();

    QNetworkRequest request(fetch.url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kopirex"));
    // Every redirect is looked at below: only http and https addresses are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(fetch.maxRedirects);

    const qint64 maxBytes = fetch.maxBytes;
    DownloadFailure stopReason = DownloadFailure::None;
    QNetworkReply *reply = fetch.headOnly ? manager->head(request) : manager->get(request);
    QEventLoop loop;
    QTimer total;
    total.setSingleShot(true);
    QTimer stall;
    stall.setSingleShot(true);
    auto stop = [&stopReason, reply](DownloadFailure why) {
        // The first reason is kept, so a later timeout cannot hide it. The abort makes the reply
        // finish, which ends the loop.
        if (stopReason == DownloadFailure::None) {
            stopReason = why;
        }
        reply->abort();
    };
    // Replaces any earlier reason, unlike stop. It refers to local variables, so it is valid only
    // during this call and is cleared once the loop ends.
    fetch.cancel = [&stopReason, reply] {
        stopReason = DownloadFailure::Cancelled;
        reply->abort();
    };
    // Bounds the whole transfer and is never restarted, while the stall timer starts again
    // whenever data arrives.
    QObject::connect(&total, &QTimer::timeout, reply, [stop] { stop(DownloadFailure::TimedOut); });
    QObject::connect(&stall, &QTimer::timeout, reply, [stop] { stop(DownloadFailure::TimedOut); });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, stop](const QUrl &to) {
        if (isWebAddress(to)) {
            // Under the user-verified policy the reply waits for this signal before it goes to the
            // new address.
            Q_EMIT reply->redirectAllowed();
        } else {
            stop(DownloadFailure::BadAddress);
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, stop] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes) {
            stop(DownloadFailure::TooLarge);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&, stop] {
        stall.start(fetch.stallTimeoutMs);
        // Asks for at most one byte beyond the cap: with a cap of 100 and 90 held, up to 11 are
        // read, and a total of 101 shows that the body is too large.
        const QByteArray chunk = reply->read(maxBytes + 1 - result.bytes.size());
        result.bytes += chunk;
        if (result.bytes.size() > maxBytes) {
            stop(DownloadFailure::TooLarge);
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (fetch.progress) {
            fetch.progress(result.bytes.size(), length.isValid() ? length.toLongLong() : -1);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    total.start(fetch.totalTimeoutMs);
    stall.start(fetch.stallTimeoutMs);
    // A reply that has already finished will not emit its signal again, so entering the loop would
    // wait without end.
    if (!reply->isFinished()) {
        loop.exec();
    }
    total.stop();
    stall.stop();
    fetch.cancel = nullptr;

    if (stopReason == DownloadFailure::None && reply->bytesAvailable() > 0) {
        result.bytes += reply->read(maxBytes + 1 - result.bytes.size());
        if (result.bytes.size() > maxBytes) {
            stopReason = DownloadFailure::TooLarge;
        }
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The stored reason is looked at first, because an abort also shows up as
    // OperationCanceledError and would turn a timeout into a cancellation.
    if (stopReason != DownloadFailure::None) {
        result.failure = stopReason;
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        result.failure = DownloadFailure::Cancelled;
    } else if (fetch.headOnly && status > 0) {
        result.failure = DownloadFailure::None;
    } else if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        result.failure = DownloadFailure::Network;
        result.detail = reply->errorString();
    }
    if (!result.ok()) {
        result.bytes.clear();
    }
    reply->deleteLater();
}

} // namespace kx
