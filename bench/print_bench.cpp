// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a correction report of three A4 pages to a PDF file: the report's document built
// as the window shows it, laid out on the pages and written out.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include "correction/CorrectionPipeline.h"
#include "OffscreenMain.h"
#include "platform/print/QtPrinting.h"
#include "platform/ReportDocument.h"

namespace {

// A report of about 200 rows (three pages at the report's 9 points), with errors in every
// fifth line.
std::vector<std::string> reportLines(kx::ReportFormat &format)
{
    const std::string line =
        "A Duna Eur\xF3pa m\xE1sodik leghosszabb foly\xF3ja, t\xEDz orsz\xE1gon "
        "\xE1t jut el a tengerig.";
    kx::CorrectionRequest request;
    for (int i = 0; i < 190; ++i) {
        request.etalonText += (i > 0 ? "\r\n" : "") + line;
        std::string typed = line;
        if (i % 5 == 0) {
            typed.erase(10, 1);
            typed[30] = 'x';
        }
        request.work.push_back({typed, i + 1 < 190});
    }
    request.mode = kx::CorrectionMode::Line;
    request.workName = "proba.rtf";
    request.etalonPath = "etalon.txt";
    const auto tables = std::make_unique<kx::CorrectionTables>();
    const kx::CorrectionOutcome outcome = kx::correctTexts(*tables, request);
    std::vector<std::string> lines;
    for (const kx::ReportRow &row : outcome.rows) {
        lines.push_back(row.text);
    }
    lines.insert(lines.end(), outcome.evaluationBlock.begin(), outcome.evaluationBlock.end());
    format = kx::outcomeReportFormat(outcome, lines, 12);
    return lines;
}

void BM_PrintThreePageReportToPdf(benchmark::State &state)
{
    kx::ReportFormat format;
    const std::vector<std::string> lines = reportLines(format);
    kx::PrintJob job;
    job.marginsPt = QMarginsF(42.5, 56.7, 28.35, 56.7);
    int pages = 0;
    job.pageDone = [&pages](int, int total) {
        pages = total;
    };
    for (auto _ : state) {
        QTextDocument document;
        kx::fillReportDocument(document, lines, format, QStringLiteral("Courier New"));
        const QByteArray pdf = kx::pdfOf(document, job);
        benchmark::DoNotOptimize(pdf.size());
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = static_cast<double>(lines.size());
}

BENCHMARK(BM_PrintThreePageReportToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return kx::bench::runOffscreen<QGuiApplication>(argc, argv);
}
