// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kopirex-correct: corrects a work against an etalon, as the program's correction run does.

#include <cstdio>
#include <cstdlib>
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
#include "correction/CorrectionPipeline.h"
#include "correction/Report.h"
#include "InputFile.h"
#include "platform/LocaleText.h"
#include "platform/TextLayout.h"
#include "ReportOutput.h"
#include "ReportPdf.h"

namespace {

constexpr int kExitBadInput = 2;
// The line-preserving cutting gave up: the work could not be placed in the etalon.
constexpr int kExitStopped = 3;

int fail(const std::string &message)
{
    std::cerr << "kopirex-correct: " << message << '\n';
    return kExitBadInput;
}

std::string fileTime(const std::string &path)
{
    return kx::dateTimeText(QFileInfo(QString::fromLocal8Bit(path)).lastModified());
}

// The display lines of the paragraphs at the wrap width; every paragraph but the last is
// followed by a line break.
std::vector<kx::DisplayLine> displayLines(const std::vector<std::string> &paragraphs, int wrap)
{
    std::vector<kx::DisplayLine> lines;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        std::vector<std::string> parts = kx::layoutParagraphCp1250(paragraphs[p], wrap);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            lines.push_back({std::move(parts[i]), last && p + 1 < paragraphs.size()});
        }
    }
    return lines;
}

// What the line tables cannot hold is refused rather than silently cut: a cut work would be
// graded on part of what the student typed.
std::string checkLimits(const kx::CorrectionRequest &request,
                        const std::vector<std::string> &etalonParagraphs)
{
    const auto lines = static_cast<int>(request.work.size());
    if (lines > kx::kMaxLines) {
        return "a DOLGOZAT " + std::to_string(lines) + " megjelenített sorból áll; a sortáblák "
            + std::to_string(kx::kMaxLines) + " sort tárolnak; elutasítva";
    }
    for (int i = 0; i < lines; ++i) {
        // Spaces hanging at a break may run past the margin, as in the editor.
        const std::string &text = request.work[static_cast<std::size_t>(i)].text;
        const auto length = static_cast<int>(text.find_last_not_of(' ') + 1);
        if (length > kx::kWorkLineChars) {
            return "a DOLGOZAT " + std::to_string(i + 1) + ". sora megjelenítve "
                + std::to_string(length) + " karakter hosszú; egy dolgozatsor "
                + std::to_string(kx::kWorkLineChars)
                + " karaktert tárol (a bekezdéseket a --wrap N tördeli); elutasítva";
        }
    }
    int etalonLines = 0;
    std::size_t bodyChars = 0;
    bool inBody = false;
    for (const std::string &paragraph : etalonParagraphs) {
        int printable = 0;
        for (const char c : paragraph) {
            printable += kx::cp1250::code(c) >= 32 ? 1 : 0;
        }
        etalonLines +=
            printable == 0 ? 1 : (printable + kx::kEtalonLineChars - 1) / kx::kEtalonLineChars;
        const std::size_t star = inBody ? 0 : paragraph.find('*');
        if (inBody || star != std::string::npos) {
            bodyChars += paragraph.size() - star + 1;
            inBody = true;
        }
    }
    if (!inBody) {
        for (const std::string &paragraph : etalonParagraphs) {
            bodyChars += paragraph.size() + 1;
        }
    }
    if (etalonLines > kx::kMaxLines) {
        return "az ETALON legfeljebb " + std::to_string(kx::kEtalonLineChars)
            + " karakteres sorokból " + std::to_string(etalonLines) + " sort igényel; a sortáblák "
            + std::to_string(kx::kMaxLines) + " sort tárolnak; elutasítva";
    }
    if (bodyChars > static_cast<std::size_t>(kx::kContinuousEtalonChars)) {
        return "az ETALON törzse " + std::to_string(bodyChars) + " karakter; a folyamatos etalon "
            + std::to_string(kx::kContinuousEtalonChars) + " karaktert tárol; elutasítva";
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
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

    const kx::cli::InputFile work = kx::cli::readInputFile(options.work, "DOLGOZAT");
    if (!work.error.empty()) {
        return fail(work.error);
    }
    const kx::cli::InputFile etalon = kx::cli::readInputFile(options.etalon, "ETALON");
    if (!etalon.error.empty()) {
        return fail(etalon.error);
    }
    if (!kx::etalonHasBody(etalon.text)) {
        return fail("az ETALON fájlban ('" + options.etalon
                    + "') nincs másolandó szöveg; elutasítva");
    }

    // Text layout needs a GUI application; this command never shows a window, and Qt's
    // notes about the session (no runtime folder and the like) are not the user's business.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << "kopirex-correct: " << message.toStdString() << '\n';
        }
    });
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    kx::CorrectionRequest request;
    request.work = displayLines(kx::splitParagraphs(work.text), options.wrap);
    const std::vector<std::string> etalonParagraphs = kx::splitParagraphs(etalon.text);
    for (std::size_t i = 0; i < etalonParagraphs.size(); ++i) {
        request.etalonText += (i > 0 ? "\r\n" : "") + etalonParagraphs[i];
    }
    request.layoutParagraph = [wrap = options.wrap](std::string_view paragraph) {
        return kx::layoutParagraphCp1250(paragraph, wrap);
    };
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
    request.workSavedAt = fileTime(options.work);
    request.etalonSavedAt = fileTime(options.etalon);
    // A batch has nobody to ask: a third unplaceable line stops the correction.
    request.askStop = [](std::string_view) {
        return true;
    };

    if (const std::string problem = checkLimits(request, etalonParagraphs); !problem.empty()) {
        return fail(problem);
    }

    const auto tables = std::make_unique<kx::CorrectionTables>();
    const kx::CorrectionOutcome outcome = kx::correctTexts(*tables, request);
    // The PDF first: a report that cannot be filed is a failure, not a half success.
    if (!options.pdf.empty() && !outcome.stopped) {
        if (const std::string problem = kx::cli::writeReportPdf(outcome, options.pdf);
            !problem.empty()) {
            return fail(problem);
        }
    }
    if (options.json) {
        std::cout << kx::cli::jsonReport(outcome);
    } else {
        std::cout << kx::cli::plainReport(outcome);
    }
    return outcome.stopped ? kExitStopped : 0;
}
