// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kopirex-correct: corrects a work against an etalon, as the program's correction run does.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include "CommandLine.h"
#include "core/ContinuousEtalon.h"
#include "core/Cp1250.h"
#include "core/EditorText.h"
#include "core/EtalonPreparation.h"
#include "core/LineTable.h"
#include "core/Version.h"
#include "correction/CorrectionPipeline.h"
#include "correction/Report.h"
#include "exam/FileCorrection.h"
#include "exam/InputFile.h"
#include "exam/ReportPdf.h"
#include "HeadlessApp.h"
#include "platform/LocaleText.h"
#include "platform/print/QtPrinting.h"
#include "platform/TextLayout.h"
#include "records/ProgressRecord.h"
#include "records/RecordBuilder.h"
#include "ReportOutput.h"

namespace {

constexpr int kExitBadInput = 2;
// The line-preserving cutting gave up: the work could not be placed in the etalon.
constexpr int kExitStopped = 3;
// Corrected, but the progress record asked for could not be written.
constexpr int kExitNotRecorded = 4;

int fail(const std::string &message)
{
    std::cerr << "kopirex-correct: " << message << '\n';
    return kExitBadInput;
}

} // namespace

int main(int argc, char **argv)
{
    if (kx::answeredVersion(argc, argv, "kopirex-correct", std::cout)) {
        return 0;
    }
    kx::cli::Options options;
    bool help = false;
    if (const std::string error = kx::cli::parseArguments(argc, argv, options, help);
        !error.empty()) {
        std::cerr << "kopirex-correct: " << error << '\n' << kx::cli::kUsage;
        return kExitBadInput;
    }
    if (help) {
        std::cout << kx::cli::kUsage;
        return 0;
    }

    const kx::InputFile work = kx::readInputFile(options.work, "DOLGOZAT");
    if (!work.error.empty()) {
        return fail(work.error);
    }
    const kx::InputFile etalon = kx::readInputFile(options.etalon, "ETALON");
    if (!etalon.error.empty()) {
        return fail(etalon.error);
    }
    if (!kx::etalonHasBody(etalon.text)) {
        return fail("az ETALON fájlban ('" + options.etalon
                    + "') nincs másolandó szöveg; elutasítva");
    }

    // Text layout needs a GUI application; this command never shows a window, and Qt's
    // notes about the session (no runtime folder and the like) are not the user's business.
    const auto app = kx::cli::headlessApplication(argv, "kopirex-correct");

    kx::CorrectionRequest request = kx::fileRequest(work.text, etalon.text, options.wrap);
    request.mode = options.mode;
    request.storedWork = options.stored;
    request.correctionKeys = options.stored || options.correctionKeys;
    request.typingSeconds = options.durationSeconds;
    kx::WorkNameInput workName;
    workName.typedWork = !options.stored;
    workName.backupName = kx::cp1250::fromUtf8(
        QFileInfo(QString::fromLocal8Bit(options.work)).fileName().toStdString());
    workName.workPath = kx::cp1250::fromUtf8(options.work);
    request.workName = kx::reportWorkName(workName);
    request.etalonPath = kx::cp1250::fromUtf8(options.etalon);
    request.workSavedAt = kx::fileTimeText(options.work);
    request.etalonSavedAt = kx::fileTimeText(options.etalon);
    // A batch has nobody to ask: a third unplaceable line stops the correction, or with
    // --fallback has the work corrected without following its lines.
    request.askWhenLost = [fallback = options.fallback](std::string_view) {
        return fallback ? kx::CuttingAnswer::WithoutLineFollowing : kx::CuttingAnswer::Stop;
    };
    request.pairing = options.pairing;

    if (const std::string problem =
            kx::tableLimitProblem(request, kx::splitParagraphs(etalon.text));
        !problem.empty()) {
        return fail(problem);
    }

    const auto tables = std::make_unique<kx::CorrectionTables>();
    const kx::CorrectionOutcome outcome = kx::correctTexts(*tables, request);
    // The PDF first: a report that cannot be filed is a failure, not a half success.
    if (!options.pdf.empty() && !outcome.stopped) {
        kx::QtPrinting printing;
        if (const std::string problem = kx::writeReportPdf(printing, outcome, options.pdf);
            !problem.empty()) {
            return fail(problem);
        }
    }
    if (outcome.notACopy) {
        std::cerr
            << "kopirex-correct: a DOLGOZAT nem látszik az ETALON másolatának: "
            << outcome.workWords << " szavából " << outcome.pairedWords
            << " párosítható az etalon szavaival (legalább a harmada kell); nincs értékelés\n";
    }
    if (options.json) {
        std::cout << kx::cli::jsonReport(outcome);
    } else {
        std::cout << kx::cli::plainReport(outcome);
    }
    if (outcome.stopped) {
        return kExitStopped;
    }
    // Only a graded copy of the etalon says anything about the student's typing.
    if (!options.recordFolder.empty() && !outcome.notACopy && !outcome.uncorrectable) {
        kx::RecordContext context;
        context.dateTime = kx::recordDateTime(std::time(nullptr));
        context.etalonPath = kx::cp1250::fromUtf8(options.etalon);
        context.source = kx::RecordSource::Batch;
        context.typingSeconds = options.stored ? 0.0 : options.durationSeconds;
        const kx::CorrectionRecord record = kx::buildCorrectionRecord(*tables, outcome, context);
        const std::string path = kx::progressFilePath(options.recordFolder);
        if (const kx::AppendResult appended = kx::appendProgressRecord(path, record);
            !appended.ok) {
            std::cerr << "kopirex-correct: " << path << ": " << kx::cp1250::toUtf8(appended.message)
                      << '\n';
            return kExitNotRecorded;
        }
    }
    return 0;
}
