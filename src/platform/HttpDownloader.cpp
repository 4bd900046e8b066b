// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HttpDownloader.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kx {
namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

HttpDownloader::HttpDownloader(QObject *parent)
    : QObject(parent)
{
}

HttpDownloader::~HttpDownloader()
{
    cancel();
}

DownloadResult HttpDownloader::fetch(const QUrl &url, qint64 maxBytes, bool headOnly)
{
    DownloadResult result;
    if (!isWebAddress(url)) {
        result.failure = DownloadFailure::BadAddress;
        result.detail = url.toString();
        return result;
    }
    if (m_reply) {
        result.failure = DownloadFailure::Cancelled;
        return result;
    }
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kopirex"));
    // Every redirect is looked at below: only http and https addresses are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);

    m_stopReason = DownloadFailure::None;
    QNetworkReply *reply = headOnly ? m_manager->head(request) : m_manager->get(request);
    m_reply = reply;
    QEventLoop loop;
    QTimer total;
    total.setSingleShot(true);
    QTimer stall;
    stall.setSingleShot(true);
    auto stop = [this, reply](DownloadFailure why) {
        if (m_stopReason == DownloadFailure::None) {
            m_stopReason = why;
        }
        reply->abort();
    };
    connect(&total, &QTimer::timeout, reply, [stop] { stop(DownloadFailure::TimedOut); });
    connect(&stall, &QTimer::timeout, reply, [stop] { stop(DownloadFailure::TimedOut); });
    connect(reply, &QNetworkReply::redirected, reply, [reply, stop](const QUrl &to) {
        if (isWebAddress(to)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            stop(DownloadFailure::BadAddress);
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, stop] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes) {
            stop(DownloadFailure::TooLarge);
        }
    });
    connect(reply, &QNetworkReply::readyRead, reply, [&, stop] {
        stall.start(stallTimeoutMs);
        const QByteArray chunk = reply->read(maxBytes + 1 - result.bytes.size());
        result.bytes += chunk;
        if (result.bytes.size() > maxBytes) {
            stop(DownloadFailure::TooLarge);
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        Q_EMIT progress(result.bytes.size(), length.isValid() ? length.toLongLong() : -1);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    total.start(totalTimeoutMs);
    stall.start(stallTimeoutMs);
    if (!reply->isFinished()) {
        loop.exec();
    }
    total.stop();
    stall.stop();

    if (m_stopReason == DownloadFailure::None && reply->bytesAvailable() > 0) {
        result.bytes += reply->read(maxBytes + 1 - result.bytes.size());
        if (result.bytes.size() > maxBytes) {
            m_stopReason = DownloadFailure::TooLarge;
        }
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_stopReason != DownloadFailure::None) {
        result.failure = m_stopReason;
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        result.failure = DownloadFailure::Cancelled;
    } else if (headOnly && status > 0) {
        result.failure = DownloadFailure::None;
    } else if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        result.failure = DownloadFailure::Network;
        result.detail = reply->errorString();
    }
    if (!result.ok()) {
        result.bytes.clear();
    }
    m_reply = nullptr;
    reply->deleteLater();
    return result;
}

void HttpDownloader::cancel()
{
    if (m_reply) {
        m_stopReason = DownloadFailure::Cancelled;
        m_reply->abort();
    }
}

} // namespace kx
