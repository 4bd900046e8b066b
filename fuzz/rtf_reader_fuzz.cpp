// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

// Any bytes read as RTF; what was read writes and reads back to the same document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const kx::rtf::ReadResult first = kx::rtf::readRtf(bytes);
    if (!first.ok) {
        return 0;
    }
    // Text is never longer than the input; the model stays within a small multiple of it.
    if (first.document.plainText().size() > 2 * size + 2) {
        std::abort();
    }
    const std::string written = kx::rtf::writeRtf(first.document);
    const kx::rtf::ReadResult second = kx::rtf::readRtf(written);
    if (!second.ok || !(second.document == first.document)) {
        std::abort();
    }
    return 0;
}
