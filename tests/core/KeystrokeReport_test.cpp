// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/KeystrokeReport.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Display lines of a text whose paragraphs are not wrapped.
std::vector<LineView> unwrapped(const std::vector<std::string> &paragraphs)
{
    std::vector<LineView> lines;
    for (const std::string &p : paragraphs) {
        // The flag marks a display line that the next one continues. With false each entry is a
        // whole paragraph.
        lines.push_back({p, false});
    }
    return lines;
}

// Puts CR LF between the paragraphs and none after the last, so that the text and the display
// lines describe the same content. The search needs both: the lines show the paragraphs, while
// bodyStart is an offset into the text.
std::string joined(const std::vector<std::string> &paragraphs)
{
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        text += (i > 0 ? "\r\n" : "") + paragraphs[i];
    }
    return text;
}

TEST(OnDemandCount, FindsTheBodyAfterTheHeader)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> paragraphs;
        bool hasHeader;
        std::string body;
    };

    const Case cases[] = {
        {"no blank line: no header", {"abc", "def"}, false, "abc\r\ndef"},
        {"two-line header", {"Kiss Anna", "9.A", "", "Szoveg"}, true, "Szoveg"},
        {"single space and pilcrow lines are blank", {"Nev", " ", "Szoveg"}, true, "Szoveg"},
        {"star opening the body is skipped", {"Cim", "", "*Szoveg"}, true, "Szoveg"},
        {"a star in the header stops the scan", {"Cim*x", "", "Szoveg"}, true, "x\r\n\r\nSzoveg"},
        {"two blank lines in a row end it", {"a", "b", "", "", "c", "", "d"}, true, "c\r\n\r\nd"},
        {"blank lines 1 and 2 do not end it", {"", "", "a", "", "b"}, true, "b"},
        {"a blank past line 4 ends it",
         {"a", "b", "c", "d", "e", "", "f", "", "g"},
         true,
         "f\r\n\r\ng"},
        {"blank line 12 is not looked at",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "", "x"},
         false,
         joined({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "", "x"})},
        {"header to the end of the text", {"Cim", ""}, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = joined(c.paragraphs);
        const KeystrokeReport report = countKeystrokesOnDemand(unwrapped(c.paragraphs), text, "");
        EXPECT_EQ(report.hasHeader, c.hasHeader);
        // substr accepts an offset equal to the length and gives "", which the last row relies on.
        // A larger offset would throw.
        EXPECT_EQ(text.substr(report.bodyStart), c.body);
        // Counting the expected body with the same function ties bodyCount to exactly the part
        // that starts at bodyStart.
        EXPECT_EQ(report.bodyCount, onDemandKeystrokes(c.body));
    }
}

// The first two display lines form one paragraph of 32 characters, so the body starts at 32 + 2 +
// 2 = 36. Adding a line break for the wrapped line would move the offset to 38.
TEST(OnDemandCount, WrappedHeaderLinesAreNoParagraphs)
{
    const std::string text = "Nagyon hosszu nev ami tordelodik\r\n\r\nSzoveg";
    const std::vector<LineView> lines = {
        {"Nagyon hosszu ", true}, {"nev ami tordelodik", false}, {"", false}, {"Szoveg", false}};
    const KeystrokeReport report = countKeystrokesOnDemand(lines, text, "");
    EXPECT_EQ(text.substr(report.bodyStart), "Szoveg");
}

// With one byte per line break the body starts at 10 + 4 + 1 = 15. Assuming CR LF would give 18
// and cut into the body.
TEST(OnDemandCount, LfTextToo)
{
    const std::string text = "Kiss Anna\n9.A\n\nSzoveg";
    const KeystrokeReport report =
        countKeystrokesOnDemand(unwrapped({"Kiss Anna", "9.A", "", "Szoveg"}), text, "");
    EXPECT_EQ(text.substr(report.bodyStart), "Szoveg");
}

TEST(OnDemandCount, CountsAndCapsTheSelection)
{
    // "a" counts 1, "B" 2 with its shift and the ellipsis byte 3. \xA4, the tab and the line break
    // add nothing.
    EXPECT_EQ(onDemandKeystrokes("a\xA4\tB\r\n\x85"), 1 + 2 + 3);
    const std::string text = "Cim\r\n\r\nab";
    const KeystrokeReport report =
        countKeystrokesOnDemand(unwrapped({"Cim", "", "ab"}), text, "Cim\r\n\r\nab");
    EXPECT_EQ(report.bodyCount, 2);
    // The selection covers the header too and would count 6 by itself, so it is limited to the
    // body count of 2.
    EXPECT_EQ(report.selectionCount, 2);
    EXPECT_EQ(countKeystrokesOnDemand(unwrapped({"Cim", "", "ab"}), text, "b").selectionCount, 1);
    EXPECT_EQ(countKeystrokesOnDemand({}, "", "").bodyCount, 0);
}

TEST(OnDemandCount, Texts)
{
    KeystrokeReport report;
    report.bodyCount = 1234;
    report.selectionCount = 5;
    // The report texts are code page 1250 bytes. They are converted so that the expected text can
    // be written as readable UTF-8. The selection count is padded here but not in the message
    // text.
    EXPECT_EQ(cp1250::toUtf8(keystrokeStatusText(report)), "Leütésszám: 1234   Kijelölve:   5");
    EXPECT_EQ(cp1250::toUtf8(keystrokeMessageText(report)),
              "A szöveg leütésszáma: 1234\r\n\r\nA kilelölt szöveg leütésszáma: 5");
}

} // namespace
} // namespace kx
