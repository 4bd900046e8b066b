// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/ProgressFigures.h"
#include "records/ProgressRecord.h"

// Any bytes as a progress file: the reader takes what it can, what it took is written back
// and read again unchanged, the figures never count more wrong than due, folding keeps the
// number of works, and a practice text can be made of it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    kx::ProgressData progress = kx::parseProgress(bytes);
    if (progress.foreign && (!progress.records.empty() || !progress.foldedDays.empty())) {
        std::abort();
    }
    if ((progress.skippedLines > 0 || progress.foreign) == progress.message.empty()) {
        std::abort();
    }
    const std::string written = kx::formatProgressFile(progress);
    const kx::ProgressData again = kx::parseProgress(written);
    if (!again.message.empty() || kx::formatProgressFile(again) != written) {
        std::abort();
    }
    const kx::ProgressFigures figures = kx::progressFigures(progress);
    for (const kx::KeyFigures &key : figures.keys) {
        if (key.wrong > key.due || key.due <= 0 || key.rate < 0.0 || key.rate > 100.0) {
            std::abort();
        }
    }
    kx::foldProgress(progress, written.size() / 2);
    // Day totals are capped far above any real count; below that folding loses no work.
    if (figures.works < 1'000'000 && kx::progressFigures(progress).works != figures.works) {
        std::abort();
    }
    kx::PracticeOptions options;
    options.minimumDue = 1;
    const std::string text = kx::practiceText(progress, options);
    if (!text.empty() && text.find("\r\n\r\n*") == std::string::npos) {
        std::abort();
    }
    std::vector<kx::StudentProgress> students(2);
    students[0].data = progress;
    students[1].data = again;
    kx::classFigures(students);
    return 0;
}
