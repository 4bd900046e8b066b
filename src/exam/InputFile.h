// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kx {

// The bytes of a code page 1250 text file, or why it cannot be used.
struct InputFile
{
    std::string text;
    std::string error; // empty when the file was read
};

// Reads a text file (code page 1250 or UTF-8; line ends CR LF, LF or CR), or the text of an
// RTF document (a file not named .txt that begins "{\rtf"), or of a word-processor document
// (.doc, .docx, .odt, ..., converted by LibreOffice): its paragraphs separated by CR LF.
// Refuses a missing or unreadable file, an empty one, one that looks binary (a NUL byte, or
// mostly control bytes), an RTF document cut off before its end and a UTF-8 text holding
// characters that code page 1250 cannot hold.
// `role` names the file in the message ("WORK", "ETALON").
InputFile readInputFile(const std::string &path, const char *role);

} // namespace kx
