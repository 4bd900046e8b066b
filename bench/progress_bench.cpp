// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "correction/CorrectionPipeline.h"
#include "records/ProgressFigures.h"
#include "records/ProgressRecord.h"
#include "records/RecordBuilder.h"

namespace {

namespace fs = std::filesystem;

// Opened in binary mode, so the bytes arrive unchanged on every platform; a carriage return before
// a line feed stays in the text and is removed later in typedWork.
std::string sampleEtalon()
{
    std::ifstream in(KOPIREX_SOURCE_DIR "/samples/etalon.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The body lines of the sample etalon, typed with a few mistakes: every 17th letter "t"
// as "r", every 23rd "e" as "r", every 41st character left out.
std::vector<kx::DisplayLine> typedWork(const std::string &etalon)
{
    std::vector<kx::DisplayLine> lines;
    std::size_t star = etalon.find('*');
    // The body begins right behind the first star; a text without a star is taken as body from its
    // first character.
    std::istringstream in(etalon.substr(star == std::string::npos ? 0 : star + 1));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::string typed;
        for (const char c : line) {
            // The count runs on across the lines and includes characters that are then left out,
            // so the mistakes fall at different columns from line to line. What matters is the
            // position in the body, not how many t's have passed: a "t" at position 34 becomes
            // "r", one at position 35 stays.
            ++n;
            // The omission is tested first, so it wins where two rules meet: position 697 is 41
            // times 17, and a "t" there is dropped, not replaced.
            if (n % 41 == 0) {
                continue;
            }
            typed += (c == 't' && n % 17 == 0) || (c == 'e' && n % 23 == 0) ? 'r' : c;
        }
        lines.push_back({typed, true});
    }
    // Every line but the last ends a paragraph. Clearing the flag through back() needs at least
    // one line in the list.
    lines.back().endsParagraph = false;
    return lines;
}

// The outcome is kept together with the tables it was computed with, because buildCorrectionRecord
// takes both. Holding the tables by pointer keeps them at one address when the struct is moved.
struct Corrected
{
    std::unique_ptr<kx::CorrectionTables> tables = std::make_unique<kx::CorrectionTables>();
    kx::CorrectionOutcome outcome;
};

// The correction runs once, at the first call, and its result lives until the program ends. All
// records here are built from this one comparison, so callers may keep the reference but can't
// change what it refers to.
const Corrected &corrected()
{
    static const Corrected c = [] {
        Corrected out;
        kx::CorrectionRequest request;
        request.etalonText = sampleEtalon();
        request.work = typedWork(request.etalonText);
        request.mode = kx::CorrectionMode::Line;
        request.typingSeconds = 300.0;
        out.outcome = kx::correctTexts(*out.tables, request);
        return out;
    }();
    return c;
}

// The index sets only the date and the typing time; the rest comes from the shared correction.
// Index 30 gives 2026-02-03 14:00:00 and 330 seconds. Days stop at 28 so that each month has them,
// and the dates start again at index 336, so a file of 500 records holds repeated dates.
kx::CorrectionRecord sampleRecord(int index)
{
    kx::RecordContext context;
    char dateTime[32];
    std::snprintf(dateTime,
                  sizeof dateTime,
                  "2026-%02d-%02d %02d:00:00",
                  1 + (index / 28) % 12,
                  1 + index % 28,
                  8 + index % 8);
    context.dateTime = dateTime;
    context.etalonPath = "/srv/kopirex/ETALON/duna.txt";
    context.typingSeconds = 300.0 + index % 60;
    return kx::buildCorrectionRecord(*corrected().tables, corrected().outcome, context);
}

std::string progressFile(int records)
{
    kx::ProgressData data;
    for (int i = 0; i < records; ++i) {
        data.records.push_back(sampleRecord(i));
    }
    return kx::formatProgressFile(data);
}

// Whatever an interrupted run left under the same name is deleted first, so a benchmark starts
// with an empty folder. The name keeps the benchmarks out of each other's files.
fs::path benchFolder(const std::string &name)
{
    const fs::path folder = fs::temp_directory_path() / ("kx-progress-bench-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The stream is a temporary that closes at the end of the statement, so the bytes have been handed
// to the system before the caller goes on. Existing content is replaced.
void write(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The record of one correction, from the tables the comparison left.
void BM_BuildRecord(benchmark::State &state)
{
    // Fetched before the loop, so the one-time correction isn't counted in the time of the first
    // record.
    const Corrected &c = corrected();
    kx::RecordContext context;
    context.dateTime = "2026-12-18 10:00:00";
    context.etalonPath = "duna.txt";
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::buildCorrectionRecord(*c.tables, c.outcome, context));
    }
}

BENCHMARK(BM_BuildRecord)->Unit(benchmark::kMicrosecond);

// Appending one record to a student's file that holds `range(0)` records: read, write a
// new file, sync it and rename it over the old one.
void BM_AppendRecord(benchmark::State &state)
{
    const fs::path folder = benchFolder("append");
    const std::string path = kx::progressFilePath(folder.string());
    const std::string before = progressFile(static_cast<int>(state.range(0)));
    const kx::CorrectionRecord record = sampleRecord(999);
    for (auto _ : state) {
        state.PauseTiming();
        // The file is put back to its starting content before each pass, outside the timing.
        // Otherwise it would grow by one record a pass and the time would no longer belong to
        // `range(0)` records.
        write(path, before);
        state.ResumeTiming();
        const kx::AppendResult result = kx::appendProgressRecord(path, record);
        if (!result.ok) {
            state.SkipWithError("append failed");
        }
    }
    state.counters["file_kB"] = static_cast<double>(before.size()) / 1024.0;
    fs::remove_all(folder);
}

BENCHMARK(BM_AppendRecord)->Arg(0)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// A student's file of `range(0)` corrections read and turned into figures and a practice
// text.
void BM_StudentFigures(benchmark::State &state)
{
    const fs::path folder = benchFolder("student");
    const std::string path = kx::progressFilePath(folder.string());
    const std::string bytes = progressFile(static_cast<int>(state.range(0)));
    write(path, bytes);
    // Reading leaves the file as it is, so one copy written in advance serves all passes. The time
    // covers the read as well as both calculations.
    for (auto _ : state) {
        const kx::ProgressData data = kx::readProgress(path);
        benchmark::DoNotOptimize(kx::progressFigures(data));
        benchmark::DoNotOptimize(kx::practiceText(data));
    }
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
    fs::remove_all(folder);
}

BENCHMARK(BM_StudentFigures)->Arg(500)->Unit(benchmark::kMillisecond);

// A class of 35 students with `range(0)` corrections each: every file read, the class's
// figures per day and in total.
void BM_ClassFigures(benchmark::State &state)
{
    constexpr int kStudents = 35;
    const fs::path folder = benchFolder("class");
    const std::string bytes = progressFile(static_cast<int>(state.range(0)));
    std::vector<std::string> paths;
    for (int i = 0; i < kStudents; ++i) {
        const fs::path student = folder / ("Tanulo" + std::to_string(i));
        fs::create_directories(student);
        paths.push_back(kx::progressFilePath(student.string()));
        // All students get the same bytes, so the file text is built just once. With 500
        // corrections each, a pass reads 35 files with 17,500 records in total.
        write(paths.back(), bytes);
    }
    for (auto _ : state) {
        // A new list is made in each pass, so its allocation and release are part of the measured
        // time.
        std::vector<kx::StudentProgress> students(kStudents);
        for (int i = 0; i < kStudents; ++i) {
            students[static_cast<std::size_t>(i)].data = kx::readProgress(
                paths[static_cast<std::size_t>(i)], kx::ProgressReadOptions {false});
        }
        benchmark::DoNotOptimize(kx::classFigures(students));
    }
    fs::remove_all(folder);
}

BENCHMARK(BM_ClassFigures)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
