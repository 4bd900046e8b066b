// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/FileCorrection.h"

#include <QFileInfo>
#include <QString>

#include "core/ContinuousEtalon.h"
#include "core/Cp1250.h"
#include "core/EditorText.h"
#include "core/LineTable.h"
#include "platform/LocaleText.h"
#include "platform/TextLayout.h"

namespace kx {

std::string fileTimeText(const std::string &path)
{
    return dateTimeText(QFileInfo(QString::fromLocal8Bit(path)).lastModified());
}

// The display lines of the paragraphs at the wrap width; every paragraph but the last is
// followed by a line break.
std::vector<DisplayLine> displayLinesOf(const std::vector<std::string> &paragraphs, int wrap)
{
    // One line past what the line tables hold is enough to refuse the work, so no more is
    // laid out.
    constexpr auto kEnough = static_cast<std::size_t>(kMaxLines) + 1;
    std::vector<DisplayLine> lines;
    for (std::size_t p = 0; p < paragraphs.size() && lines.size() < kEnough; ++p) {
        std::vector<std::string> parts =
            layoutParagraphCp1250(paragraphs[p], wrap, kEnough - lines.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            lines.push_back({std::move(parts[i]), last && p + 1 < paragraphs.size()});
        }
    }
    return lines;
}

// What the line tables cannot hold is refused rather than silently cut: a cut work would be
// graded on part of what the student typed.
std::string tableLimitProblem(const CorrectionRequest &request,
                              const std::vector<std::string> &etalonParagraphs)
{
    const auto lines = static_cast<int>(request.work.size());
    if (lines > kMaxLines) {
        return "a DOLGOZAT több megjelenített sorból áll, mint amennyit a sortáblák tárolnak ("
            + std::to_string(kMaxLines) + "); elutasítva";
    }
    for (int i = 0; i < lines; ++i) {
        // Spaces hanging at a break may run past the margin, as in the editor.
        const std::string &text = request.work[static_cast<std::size_t>(i)].text;
        const auto length = static_cast<int>(text.find_last_not_of(' ') + 1);
        if (length > kWorkLineChars) {
            return "a DOLGOZAT " + std::to_string(i + 1) + ". sora megjelenítve "
                + std::to_string(length) + " karakter hosszú; egy dolgozatsor "
                + std::to_string(kWorkLineChars)
                + " karaktert tárol (a bekezdéseket a --wrap N tördeli); elutasítva";
        }
    }
    int etalonLines = 0;
    std::size_t bodyChars = 0;
    bool inBody = false;
    for (const std::string &paragraph : etalonParagraphs) {
        int printable = 0;
        for (const char c : paragraph) {
            printable += cp1250::code(c) >= 32 ? 1 : 0;
        }
        etalonLines += printable == 0 ? 1 : (printable + kEtalonLineChars - 1) / kEtalonLineChars;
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
    if (etalonLines > kMaxLines) {
        return "az ETALON legfeljebb " + std::to_string(kEtalonLineChars) + " karakteres sorokból "
            + std::to_string(etalonLines) + " sort igényel; a sortáblák "
            + std::to_string(kMaxLines) + " sort tárolnak; elutasítva";
    }
    if (bodyChars > static_cast<std::size_t>(kContinuousEtalonChars)) {
        return "az ETALON törzse " + std::to_string(bodyChars) + " karakter; a folyamatos etalon "
            + std::to_string(kContinuousEtalonChars) + " karaktert tárol; elutasítva";
    }
    return {};
}

CorrectionRequest fileRequest(const std::string &work, const std::string &etalon, int wrap)
{
    CorrectionRequest request;
    request.work = displayLinesOf(splitParagraphs(work), wrap);
    const std::vector<std::string> etalonParagraphs = splitParagraphs(etalon);
    for (std::size_t i = 0; i < etalonParagraphs.size(); ++i) {
        request.etalonText += (i > 0 ? "\r\n" : "") + etalonParagraphs[i];
    }
    request.layoutParagraph = [wrap](std::string_view paragraph) {
        return layoutParagraphCp1250(paragraph, wrap);
    };
    return request;
}

} // namespace kx
