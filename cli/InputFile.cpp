// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/TextEncoding.h"
#include "platform/rtf/RtfReader.h"

namespace kx::cli {
namespace {

// Far above any text a student types in one lesson (the tables hold 540 lines).
constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;

bool looksBinary(const std::string &bytes)
{
    std::size_t control = 0;
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code == 0) {
            return true;
        }
        if ((code < 32 && c != '\r' && c != '\n' && c != '\t') || code == 127) {
            ++control;
        }
    }
    return control * 10 > bytes.size();
}

// An RTF document (not named as a text file, beginning "{\rtf"), as the program's own
// test of document kinds decides.
bool isRtfDocument(const std::string &path, const std::string &bytes)
{
    const std::filesystem::path extension = std::filesystem::path(path).extension();
    return extension != ".txt" && extension != ".TXT" && bytes.size() > 10
        && kx::rtf::looksLikeRtf(bytes);
}

// The paragraphs of an RTF document separated by CR LF; a line break inside a paragraph
// ends a line as well.
std::string documentText(const std::string &rtf)
{
    std::string text = kx::rtf::readRtf(rtf).document.plainText();
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\v') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

InputFile readInputFile(const std::string &path, const char *role)
{
    InputFile result;
    const std::string name = std::string(role) + " file '" + path + "'";
    std::error_code code;
    if (std::filesystem::exists(path, code) && !std::filesystem::is_regular_file(path, code)) {
        result.error = "the " + name + " is not a regular file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open the " + name + ": " + std::strerror(errno);
        return result;
    }
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxFileBytes) {
            result.error = "the " + name + " is larger than 4 MB; refused";
            return result;
        }
    }
    if (in.bad()) {
        result.error = "cannot read the " + name;
        return result;
    }
    if (isRtfDocument(path, bytes)) {
        bytes = documentText(bytes);
    } else if (!looksBinary(bytes)) {
        // A text from a Linux editor is UTF-8; the tools count code page 1250 characters.
        bytes = kx::textFileToCp1250(bytes);
    }
    if (bytes.empty()) {
        result.error = "the " + name + " is empty";
        return result;
    }
    if (looksBinary(bytes)) {
        result.error = "the " + name + " is not a text file (binary content)";
        return result;
    }
    result.text = std::move(bytes);
    return result;
}

} // namespace kx::cli
