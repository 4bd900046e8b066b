// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {

class DocumentConverter;
struct ProgramState;

// The program's one word-processor converter, made at its first use and kept in the program
// state (its LibreOffice ends with it); none when LibreOffice is not installed.
DocumentConverter *programConverter(ProgramState &state);

} // namespace kx
