// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/PackedText.h"

#include <algorithm>
#include <array>
#include <climits>

#include <zlib.h>

#include "core/InternetText.h"

namespace kx::internet {

// Turns lines of text into a zlib stream and back. Packing joins the lines with packedLines and
// deflates them; unpacking inflates under a size limit, has readUnpackedText take the bytes apart,
// and passes the lines on only if they are sound and not all empty. A failure at any of these
// stages gives the same empty result, so callers cannot tell them apart, and no partial text comes
// out.
std::optional<std::string> inflateCapped(std::string_view compressed, std::size_t maxBytes)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    std::string out;
    std::array<unsigned char, kInflateBlock> block {};
    int status = Z_OK;
    // avail_in is a uInt, so longer input is fed in pieces. Empty input skips the loop with Z_OK
    // and is refused at the end.
    while (!compressed.empty() && status != Z_STREAM_END) {
        const std::size_t take = std::min<std::size_t>(compressed.size(), UINT_MAX);
        // zlib's input pointer is not const in its interface; it only reads through it.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data()));
        stream.avail_in = static_cast<uInt>(take);
        do {
            stream.next_out = block.data();
            stream.avail_out = static_cast<uInt>(block.size());
            status = inflate(&stream, Z_NO_FLUSH);
            // Other codes end the work, also the request for a dictionary, as none is supplied.
            // Each exit after inflateInit must call inflateEnd, which frees zlib's state.
            if (status != Z_OK && status != Z_STREAM_END) {
                inflateEnd(&stream);
                return std::nullopt;
            }
            const std::size_t produced = block.size() - stream.avail_out;
            // Checked before appending, so `out` never outgrows the limit. The default 4194304
            // bytes fill exactly 256 blocks; one more byte is refused.
            if (out.size() + produced > maxBytes) {
                inflateEnd(&stream);
                return std::nullopt;
            }
            out.append(reinterpret_cast<const char *>(block.data()), produced);
        } while (stream.avail_out == 0 && status != Z_STREAM_END);
        // Only the consumed bytes go. With 3 bytes after a stream of 100, those 3 stay in
        // `compressed` and make the final check fail.
        compressed.remove_prefix(take - stream.avail_in);
        if (status == Z_OK && stream.avail_in != 0) {
            // zlib stopped without wanting more output or input: nothing more will come.
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || !compressed.empty()) {
        return std::nullopt;
    }
    return out;
}

std::string deflateBytes(std::string_view bytes)
{
    // compressBound gives the worst case, so the buffer cannot be too small; compress2 then sets
    // `size` to the real length.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    const int status = compress2(reinterpret_cast<Bytef *>(out.data()),
                                 &size,
                                 reinterpret_cast<const Bytef *>(bytes.data()),
                                 static_cast<uLong>(bytes.size()),
                                 Z_BEST_COMPRESSION);
    // Only running out of memory makes it fail: then there is nothing to publish.
    out.resize(status == Z_OK ? size : 0);
    return out;
}

std::optional<std::vector<std::string>> unpackText(std::string_view compressed)
{
    const std::optional<std::string> plain = inflateCapped(compressed);
    if (!plain) {
        return std::nullopt;
    }
    UnpackedText text = readUnpackedText(*plain);
    const bool hasText = std::any_of(
        text.lines.begin(), text.lines.end(), [](const auto &line) { return !line.empty(); });
    if (!text.sound || !hasText) {
        return std::nullopt;
    }
    return std::move(text.lines);
}

std::string packText(const std::vector<std::string> &lines)
{
    return deflateBytes(packedLines(lines));
}

} // namespace kx::internet
