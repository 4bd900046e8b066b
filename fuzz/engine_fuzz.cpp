// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random work/etalon pairs through the whole correction: no input may crash or hang it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "correction/CorrectionPipeline.h"

namespace {

// Reads the fuzzer's bytes front to back; past the end every read gives 0.
class Bytes
{
public:
    Bytes(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::uint8_t next() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    bool empty() const { return m_pos >= m_size; }

    // Up to the next 0xFF byte (or the end): one block of text.
    std::string block()
    {
        std::string out;
        while (m_pos < m_size && m_data[m_pos] != 0xFF) {
            out.push_back(static_cast<char>(m_data[m_pos++]));
        }
        ++m_pos;
        return out;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Cuts paragraphs into display lines of `width` characters (whole paragraphs when 0).
// More lines, or longer ones, than the tables hold are let through on purpose: the
// correction must cut them, not write past its tables.
std::vector<kx::DisplayLine> displayLines(const std::vector<std::string> &paragraphs,
                                          std::size_t width)
{
    std::vector<kx::DisplayLine> lines;
    for (std::size_t p = 0; p < paragraphs.size() && lines.size() < 700; ++p) {
        const std::string &text = paragraphs[p];
        const std::size_t step = width == 0 ? text.size() + 1 : width;
        std::size_t start = 0;
        do {
            lines.push_back({text.substr(start, step), false});
            start += step;
        } while (start < text.size() && lines.size() < 700);
        lines.back().endsParagraph = p + 1 < paragraphs.size();
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const auto tables = std::make_unique<kx::CorrectionTables>();
    Bytes bytes(data, size);
    const std::uint8_t flags = bytes.next();
    const std::size_t width = bytes.next() % 120;
    const std::uint8_t answers = bytes.next();

    kx::CorrectionRequest request;
    const std::string workText = bytes.block();
    const std::string etalonText = bytes.block();
    if (workText.size() > 70000 || etalonText.size() > 32000) {
        return 0;
    }
    request.work = displayLines(splitLines(workText), width);
    request.etalonText = etalonText;
    request.layoutParagraph = [width](std::string_view paragraph) {
        std::vector<std::string> lines;
        for (kx::DisplayLine &line : displayLines({std::string(paragraph)}, width)) {
            lines.push_back(std::move(line.text));
        }
        return lines;
    };
    switch (flags & 3) {
    case 0:
        request.mode = kx::CorrectionMode::Line;
        break;
    case 1:
        request.mode = kx::CorrectionMode::Free;
        break;
    default:
        request.mode = kx::CorrectionMode::Auto;
    }
    request.storedWork = (flags & 4) != 0;
    request.correctionKeys = (flags & 8) != 0;
    request.keptLines = (flags >> 4) & 3;
    request.typingSeconds = (flags & 64) ? 600.0 : 0.0;
    request.workName = "fuzz_1.rtf";
    request.etalonPath = "ETALON/fuzz.txt";
    int asked = 0;
    request.askWhenLost = [&](std::string_view) {
        const int answer = (answers >> (2 * (asked++ % 4))) & 3;
        return answer == 0 ? kx::CuttingAnswer::WithoutLineFollowing
            : answer == 1  ? kx::CuttingAnswer::Stop
                           : kx::CuttingAnswer::LineByLine;
    };
    request.pairing = (flags & 128) ? kx::LinePairing::Global : kx::LinePairing::Cutting;
    const kx::CorrectionOutcome outcome = kx::correctTexts(*tables, request);
    (void)outcome;
    return 0;
}
