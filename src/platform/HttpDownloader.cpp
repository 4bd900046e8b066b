// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HttpDownloader.h"

#include "platform/ModuleLoader.h"

namespace kx {
namespace {

// Checks a download request, packs it into an HttpFetch and hands it to a fetch function, either
// one set beforehand or the one looked up in the network module. While that function runs, m_fetch
// points to the request, which is how cancel() reaches it.
HttpFetchFunction g_fetchFunction = nullptr;

HttpFetchFunction fetchFunction()
{
    if (g_fetchFunction) {
        return g_fetchFunction;
    }
    return reinterpret_cast<HttpFetchFunction>(
        moduleFunction(QStringLiteral("network"), "kopirexHttpFetch"));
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

// The setting is shared by all downloaders; null brings back the module lookup.
void HttpDownloader::setFetchFunction(HttpFetchFunction run)
{
    g_fetchFunction = run;
}

DownloadResult HttpDownloader::fetch(const QUrl &url, qint64 maxBytes, bool headOnly)
{
    DownloadResult result;
    if (!isWebAddress(url)) {
        result.failure = DownloadFailure::BadAddress;
        result.detail = url.toString();
        return result;
    }
    // A nested call on the same object is turned away, leaving the running fetch alone.
    if (m_fetch) {
        result.failure = DownloadFailure::Cancelled;
        return result;
    }
    const HttpFetchFunction run = fetchFunction();
    if (!run) {
        result.failure = DownloadFailure::Network;
        result.detail = QStringLiteral(u"A hálózati modul (kopirex-network.so) nem tölthető be");
        return result;
    }

    HttpFetch fetch;
    fetch.url = url;
    fetch.maxBytes = maxBytes;
    fetch.headOnly = headOnly;
    fetch.totalTimeoutMs = totalTimeoutMs;
    fetch.stallTimeoutMs = stallTimeoutMs;
    fetch.maxRedirects = maxRedirects;
    fetch.progress = [this](qint64 received, qint64 total) {
        Q_EMIT progress(received, total);
    };
    m_fetch = &fetch;
    run(fetch, result);
    // The request is a local, so a pointer kept past the return would leave cancel() using a dead
    // object.
    m_fetch = nullptr;
    return result;
}

void HttpDownloader::cancel()
{
    if (m_fetch && m_fetch->cancel) {
        m_fetch->cancel();
    }
}

} // namespace kx
