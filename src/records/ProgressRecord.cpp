// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ProgressRecord.h"

namespace kx {

void ProgressDay::add(const CorrectionRecord &record)
{
    ++works;
    keystrokes += record.keystrokes;
    errors += record.errors;
    net += record.net;
}

std::string progressFilePath(std::string_view studentFolder)
{
    std::string path(studentFolder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + kProgressFileName;
}

std::string formatRecordLine(const CorrectionRecord &)
{
    return {};
}

std::string formatDayLine(const ProgressDay &)
{
    return {};
}

std::string formatProgressFile(const ProgressData &)
{
    return {};
}

ProgressData parseProgress(std::string_view)
{
    return {};
}

ProgressData readProgress(const std::string &)
{
    return {};
}

void foldProgress(ProgressData &, std::size_t) { }

AppendResult appendProgressRecord(const std::string &, const CorrectionRecord &)
{
    return {};
}

} // namespace kx
