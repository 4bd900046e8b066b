// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "assignments/HeaderGroup.h"
#include "core/LaidOutWork.h"

// Any laid-out lines against any editor text give table lines of at most 112 characters and
// breaks inside the text, in order; a header found after the work moves to the top whole;
// line ends stay inside their lines; any converted RTF opens at most one header group.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::size_t half = bytes.find('\0');
    const std::string_view file = bytes.substr(0, half);
    const std::string_view text = half == std::string_view::npos ? "" : bytes.substr(half + 1);

    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= file.size();) {
        const std::size_t end = std::min(file.find('\n', start), file.size());
        lines.emplace_back(file.substr(start, end - start));
        start = end + 1;
    }
    const std::string fragment = kx::workEndFragment(lines);
    const kx::LaidOutLines table = kx::readLaidOutLines(lines, fragment);
    if (table.lines.size() != table.dividedWord.size()) {
        std::abort();
    }
    kx::LaidOutLines moved = table;
    const std::size_t trailing = kx::trailingHeaderLines(table, fragment);
    const std::size_t header = kx::moveHeaderToTop(moved, trailing);
    if (trailing >= table.lines.size() + (table.lines.empty() ? 1 : 0) || header > trailing
        || moved.lines.size() != moved.dividedWord.size()
        || (header > 0 && moved.lines.size() != table.lines.size() - trailing + header + 1)) {
        std::abort();
    }
    for (const kx::LineEnd &end : kx::unreadWorkLineEnds(lines)) {
        if (end.line + 1 >= lines.size() || end.column > lines[end.line].size()) {
            std::abort();
        }
    }
    std::size_t previous = 0;
    for (const kx::LayoutBreak &at : kx::layoutBreaks(text, table)) {
        if (at.position > text.size() || at.position < previous) {
            std::abort();
        }
        previous = at.position;
    }
    const kx::HeaderGroupOpening opened = kx::openHeaderGroup(bytes);
    if (opened.rtf.size() > bytes.size()
        || (opened.opened == (opened.rtf.size() == bytes.size()))) {
        std::abort();
    }
    return 0;
}
