// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The zlib layer of internet copying texts: what the packer writes and the program unpacks.
namespace kx::internet {

inline constexpr std::size_t kInflateBlock = 16384;
// What the program downloads at most: the list, and one packed text.
inline constexpr std::size_t kMaxListBytes = 1024 * 1024;
inline constexpr std::size_t kMaxPackedBytes = 1024 * 1024;
// What unpacking may produce: far above any copying text, far below what a zip bomb makes.
inline constexpr std::size_t kMaxUnpackedBytes = 4 * 1024 * 1024;

// Inflates a zlib stream in blocks of 16384 bytes. Nothing when the stream is damaged, ends
// early, is followed by other bytes, or would give more than `maxBytes`.
std::optional<std::string> inflateCapped(std::string_view compressed,
                                         std::size_t maxBytes = kMaxUnpackedBytes);

// A zlib stream of `bytes` at the best compression.
std::string deflateBytes(std::string_view bytes);

// A downloaded text file's lines: inflated, unscrambled and checked. Nothing when the file is
// damaged (it does not inflate, its check value does not match, or it holds no text).
std::optional<std::vector<std::string>> unpackText(std::string_view compressed);

// The file the packer writes for these text lines.
std::string packText(const std::vector<std::string> &lines);

} // namespace kx::internet
