// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HttpDownloader.h"

namespace kx {

// A fetch through Qt Network, bypassing every cache; only http and https redirects are
// followed. The body of the network module.
void runHttpFetch(HttpFetch &fetch, DownloadResult &result);

} // namespace kx
