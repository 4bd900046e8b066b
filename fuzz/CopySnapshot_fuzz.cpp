// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "assignments/CopySnapshot.h"

// Any bytes beside a recovery file give no snapshot or one whose values are in range, and a
// snapshot read back is written again the same way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<kx::CopySnapshot> snapshot = kx::readCopySnapshot(bytes);
    if (!snapshot) {
        return 0;
    }
    if (snapshot->minutes < 1 || snapshot->elapsedMs < 0
        || snapshot->elapsedMs > kx::kCopySnapshotLongestMs || snapshot->typedKeystrokes < 0) {
        std::abort();
    }
    const QByteArray again = kx::copySnapshotBytes(*snapshot);
    const std::optional<kx::CopySnapshot> reread = kx::readCopySnapshot(again);
    if (!reread || kx::copySnapshotBytes(*reread) != again) {
        std::abort();
    }
    return 0;
}
