// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/EtalonPreparation.h"
#include "core/TextFile.h"

// Any bytes of a text file give a code page 1250 text: as long as the file when it is not
// UTF-8, one character per code point when it is, every unheld one counted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const kx::TextFileText text = kx::decodeTextFile(bytes);
    if (text.text.size() > bytes.size() || (!text.utf8 && text.text != bytes)
        || (text.unheldCount > 0 && (text.firstUnheld == 0 || text.firstUnheldLine < 1))) {
        std::abort();
    }
    (void)kx::looksBinary(bytes);
    (void)kx::etalonHasBody(text.text);
    return 0;
}
