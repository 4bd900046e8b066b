// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assignments/PackedText.h"
#include "core/InternetText.h"

// Any bytes a web server sends as the list or as a packed text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    const auto titles = kx::internet::listTitles(bytes);
    if (titles.size() > static_cast<std::size_t>(kx::internet::kMaxTasks)) {
        std::abort();
    }
    for (const auto &title : titles) {
        if (title.size() > kx::internet::kTitleChars) {
            std::abort();
        }
    }

    const auto plain = kx::internet::inflateCapped(bytes);
    if (plain && plain->size() > kx::internet::kMaxUnpackedBytes) {
        std::abort();
    }
    // The unpacked layer on its own, as if inflating had given these bytes.
    const auto text = kx::internet::readUnpackedText(bytes);
    if (text.sound && !text.lines.empty()) {
        // A sound text scrambles back to what was read.
        const std::string packed = kx::internet::packedLines(text.lines);
        const auto again = kx::internet::readUnpackedText(packed);
        if (!again.sound || again.lines != text.lines) {
            std::abort();
        }
    }
    const auto lines = kx::internet::unpackText(bytes);
    if (lines) {
        const auto words = kx::internet::WordTable::fromLines(*lines);
        if (words.words().size() > kx::internet::kMaxWords) {
            std::abort();
        }
    }
    return 0;
}
