// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/common/WorkBuffers.h"

#include <new>

namespace kx {

// Reserves the big text buffers at once, so that a shortage of memory shows here as nullptr; the
// strings themselves stay empty, with only their capacity set.
std::shared_ptr<WorkBuffers> WorkBuffers::allocate()
{
    try {
        auto buffers = std::make_shared<WorkBuffers>();
        buffers->reportText.reserve(1830061);
        buffers->dailyWork.reserve(610061);
        buffers->workText.reserve(108942);
        buffers->etalonText.reserve(108942);
        buffers->continuousEtalon.reserve(32001);
        buffers->etalonBody.reserve(32001);
        buffers->scratch.reserve(32000);
        return buffers;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

CorrectionTables &WorkBuffers::tables()
{
    // Later calls find the pointer set, so they return the same tables with their contents kept.
    if (!m_tables) {
        m_tables = std::make_unique<CorrectionTables>();
    }
    return *m_tables;
}

} // namespace kx
