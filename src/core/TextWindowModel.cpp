// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextWindowModel.h"

#include <algorithm>

#include "core/Cp1250.h"

namespace kx::textwindow {
namespace {

// Works out the text window's content, vertical position and highlighted word with free functions
// that keep nothing between calls. buildContent chooses the first line with firstBodyLine, passes
// each line it takes through shown, and records where that line lands in the joined text.
// typedWord turns a count of typed characters into a range through those recorded starts, so they
// must match what text() returns. The position functions and caretShownLine need no Content.
const std::string kCloseHint = "            Bez\xE1r\xE1s - Esc";
const std::string kSeriesCloseHint = "          Bez\xE1r\xE1s - Esc";
const std::string kEntersPrefix = "E N T E R H A S Z N \xC1 L A T T A L - ";
const std::string kNoEntersPrefix = "Sorv\xE9gi enterek n\xE9lk\xFCl - ";

std::string shown(std::string_view line, bool dropStar, const EtalonView &view)
{
    std::string out(line);
    if (dropStar && !out.empty() && out.front() == cp1250::kBodyStar) {
        out.erase(0, 1);
    }
    if (view.showAll) {
        if (view.usesEnters) {
            out += cp1250::kPilcrow;
        }
        // A dot replaces a space byte for byte, so offsets within a line are the same with or
        // without showAll; only the pilcrow makes a line longer.
        std::replace(out.begin(), out.end(), ' ', cp1250::kMiddleDot);
    }
    return out;
}

} // namespace

std::string Content::text() const
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += "\r\n";
        }
        out += lines[i];
    }
    return out;
}

int firstBodyLine(const std::vector<std::string> &lines)
{
    const int last = std::min(16, static_cast<int>(lines.size()));
    for (int i = 1; i <= last; ++i) {
        const std::string &line = lines[static_cast<std::size_t>(i - 1)];
        if (line.empty()) {
            continue;
        }
        if (line.front() == cp1250::kBodyStar
            || (i > 1 && lines[static_cast<std::size_t>(i - 2)].empty())) {
            return i;
        }
    }
    return 0;
}

Content buildContent(const EtalonView &view)
{
    const int lineCount = static_cast<int>(view.lines.size());
    const int body = firstBodyLine(view.lines);
    // 1 also stands for "no body found", so the test below sends that case to the file name's
    // caption too.
    const int first = body == 0 || view.seriesMode ? 1 : body;
    // The file name's case shows every line and takes only the non-empty ones.
    const bool fileCase = !view.seriesMode && (lineCount < 3 || first == 1);

    Content content;
    if (view.seriesMode) {
        const std::size_t nameLength = view.fileName.size() >= 4 ? view.fileName.size() - 4 : 0;
        content.caption = view.fileName.substr(0, nameLength) + ", Gyakorlat: " + view.exerciseId
            + kSeriesCloseHint;
    } else if (fileCase) {
        content.caption = view.fileName + kCloseHint;
    } else {
        // front() needs a line to exist; texts of fewer than three lines have already gone to the
        // branch above.
        content.caption = view.lines.front() + kCloseHint;
    }
    content.caption = (view.usesEnters ? kEntersPrefix : kNoEntersPrefix) + content.caption;

    int start = 0;
    for (int i = fileCase ? 1 : first; i <= lineCount; ++i) {
        const std::string &line = view.lines[static_cast<std::size_t>(i - 1)];
        const bool goesIn = fileCase ? !line.empty() : !line.empty() || (i >= 5 && i < lineCount);
        if (!goesIn) {
            continue;
        }
        std::string text = shown(line, fileCase || i <= 4, view);
        const int length = static_cast<int>(text.size());
        content.lines.push_back(std::move(text));
        content.lineStart.push_back(start);
        // The two characters of CR LF are added for the last line as well, although text() ends
        // without them. Shown lines of 10 and 5 characters start at 0 and 12 and get lengths 12
        // and 7.
        content.lineLength.push_back(length + 2);
        start += length + 2;
    }
    return content;
}

int followTop(int keystrokes)
{
    if (keystrokes <= 300) {
        return 225;
    }
    if (keystrokes < 600) {
        return 350;
    }
    if (keystrokes <= 900) {
        return 475;
    }
    return 110;
}

int shownTop(int keptTextLine, int mainWindowHeight)
{
    // Three kept lines give 225 + 42 = 267, used only when the main window is higher than 267 +
    // 188 + 15 = 470 pixels.
    const int moved = kStartTop + kKeptLinePixels * keptTextLine;
    if (keptTextLine > 0 && moved + kWindowHeight < mainWindowHeight - 15) {
        return moved;
    }
    return kStartTop;
}

int topClearOf(
    int wanted, int height, const std::vector<RowSpan> &keepClear, int areaTop, int areaBottom)
{
    constexpr int kGap = 4;
    auto fits = [&](int top) {
        if (top < areaTop || top + height > areaBottom) {
            return false;
        }
        return std::none_of(keepClear.begin(), keepClear.end(), [&](const RowSpan &span) {
            return top < span.bottom && span.top < top + height;
        });
    };
    if (fits(wanted)) {
        return wanted;
    }
    // Spans are tried in the given order, below before above, and each candidate is tested against
    // all spans. For height 188, wanted 225 and a span [300, 320), below gives 324; if the area
    // ends at 500, 324 + 188 is too low and above gives 108.
    for (const RowSpan &span : keepClear) {
        for (const int top : {span.bottom + kGap, span.top - kGap - height}) {
            if (fits(top)) {
                return top;
            }
        }
    }
    return wanted;
}

int caretShownLine(int caretLine, int keptTextLine, int shownLines)
{
    int line = caretLine - keptTextLine - (keptTextLine > 0 ? 1 : 0);
    for (int i = 0; i < 2 && shownLines > 0 && line >= shownLines; ++i) {
        line -= shownLines;
    }
    return std::max(0, line);
}

TypedWord typedWord(const Content &content, int typed)
{
    // The continuous etalon, one entry per character: whether it separates words, where it
    // stands in the window's text and on which shown line.
    struct Char
    {
        bool gap;
        int position;
        int line;
    };

    std::vector<Char> chars;
    const auto isSpace = [](char c) {
        return c == ' ' || c == cp1250::kMiddleDot;
    };
    const auto body = [&content](int i) {
        std::string_view line = content.lines[static_cast<std::size_t>(i)];
        if (!line.empty() && line.back() == cp1250::kPilcrow) {
            line.remove_suffix(1);
        }
        return line;
    };
    const int count = content.count();
    for (int i = 0; i < count; ++i) {
        const std::string_view line = body(i);
        const int start = content.lineStart[static_cast<std::size_t>(i)];
        if (line.empty()) {
            chars.push_back({true, start, i});
            continue;
        }
        for (std::size_t k = 0; k < line.size(); ++k) {
            chars.push_back({isSpace(line[k]), start + static_cast<int>(k), i});
        }
        // An empty line has its own gap entry, so no further gap is added before or after it.
        if (i + 1 >= count || body(i + 1).empty()) {
            continue;
        }
        const std::string_view next = body(i + 1);
        const bool dividedWord = line.back() == '-' && line.size() >= 2
            && !isSpace(line[line.size() - 2]) && !isSpace(next.front());
        if (dividedWord) {
            // Without the hyphen and without a gap the two parts count as typed in one go. The
            // scans at the end still stop where the line changes, so only the part on the current
            // line is highlighted.
            chars.pop_back();
        } else if (!isSpace(line.back()) && !isSpace(next.front())) {
            chars.push_back({true, start + static_cast<int>(line.size()), i});
        }
    }
    if (chars.empty()) {
        return {};
    }
    // The second copy follows the first after one space.
    const int size = static_cast<int>(chars.size());
    // The extra 1 is the space between the two copies. For "ab cd" (size 5) typed 5 stays on "d"
    // through the min below, and typed 6 is back at "a".
    int at = std::max(0, typed) % (size + 1);
    at = std::min(at, size - 1);
    if (chars[static_cast<std::size_t>(at)].gap && at > 0
        && !chars[static_cast<std::size_t>(at - 1)].gap) {
        --at; // a space comes next: the word just typed
    }
    // A gap still under `at` starts the text or follows another gap, so the word after it is
    // taken; if only gaps remain, the result is empty.
    while (at < size && chars[static_cast<std::size_t>(at)].gap) {
        ++at;
    }
    if (at == size) {
        return {};
    }
    int first = at;
    while (first > 0 && !chars[static_cast<std::size_t>(first - 1)].gap
           && chars[static_cast<std::size_t>(first - 1)].line
               == chars[static_cast<std::size_t>(at)].line) {
        --first;
    }
    int last = at;
    while (last + 1 < size && !chars[static_cast<std::size_t>(last + 1)].gap
           && chars[static_cast<std::size_t>(last + 1)].line
               == chars[static_cast<std::size_t>(at)].line) {
        ++last;
    }
    const Char &from = chars[static_cast<std::size_t>(first)];
    const Char &to = chars[static_cast<std::size_t>(last)];
    return {{from.position, to.position + 1 - from.position}, from.line};
}

} // namespace kx::textwindow
