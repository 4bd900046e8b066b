// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf/RtfDocument.h"

namespace kx::rtf {
namespace {

// Joins the runs of a document into plain text, adds text to its last paragraph and estimates its
// memory use. The estimate goes by the capacity of vectors and strings, not their size, since
// reserved space is held too.
std::size_t heapBytes(const std::string &s)
{
    // A string no longer than the inline buffer owns no heap block; a longer one also stores its
    // terminating zero.
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

} // namespace

std::string Paragraph::text() const
{
    std::string out;
    for (const Run &run : runs) {
        out += run.text;
    }
    return out;
}

std::string Document::plainText() const
{
    std::size_t size = 0;
    for (const Paragraph &paragraph : paragraphs) {
        for (const Run &run : paragraph.runs) {
            size += run.text.size();
        }
        // Room for CR LF, counted for the last paragraph too, so the reservation is two bytes more
        // than the text needs.
        size += 2;
    }
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            out += "\r\n";
        }
        for (const Run &run : paragraphs[i].runs) {
            out += run.text;
        }
    }
    return out;
}

void Document::appendText(std::string_view text, const CharFormat &format)
{
    if (paragraphs.empty()) {
        paragraphs.emplace_back();
    }
    std::vector<Run> &runs = paragraphs.back().runs;
    // Merging equal formats keeps text that arrives in pieces from becoming a run per piece.
    if (!runs.empty() && runs.back().format == format) {
        runs.back().text += text;
    } else {
        runs.push_back(Run {format, std::string(text)});
    }
}

std::size_t Document::approximateBytes() const
{
    std::size_t bytes =
        sizeof(Document) + heapBytes(pageHeader) + paragraphs.capacity() * sizeof(Paragraph);
    for (const Paragraph &paragraph : paragraphs) {
        bytes += paragraph.runs.capacity() * sizeof(Run);
        for (const Run &run : paragraph.runs) {
            bytes += heapBytes(run.text) + heapBytes(run.format.font);
        }
    }
    return bytes;
}

} // namespace kx::rtf
