// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The network module (kopirex-network.so): Qt Network, loaded at the first download rather than
// at the start.
#include <QtGlobal>

#include "platform/network/QtHttpFetch.h"

extern "C" Q_DECL_EXPORT void kopirexHttpFetch(kx::HttpFetch &fetch, kx::DownloadResult &result)
{
    kx::runHttpFetch(fetch, result);
}
