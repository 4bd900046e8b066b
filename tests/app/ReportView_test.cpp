// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/correction/ReportView.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>

#include "app/editor/RichEditor.h"

namespace kx {
namespace {

// Every report row is one line on the screen, whatever the window's width and whatever
// wrap width the editor had before: the running counts and the evaluation block never fall
// onto lines of their own.
TEST(ReportView, EveryRowStaysOneLine)
{
    std::vector<std::string> rows;
    for (int r = 0; r < 6; ++r) {
        rows.push_back("1>" + std::string(100, static_cast<char>('a' + r)) + "  123");
    }
    rows.emplace_back("");
    rows.emplace_back(
        "  Le\xFCt\xE9ssz\xE1m:    610      Dolgozat: C:\\Kopirex\\DOLGOZAT\\10B\\Kiss "
        "Anna\\kiss.txt  (123 le\xFCt\xE9s percenk\xE9nt)");

    struct Case
    {
        const char *name;
        int windowWidth;
        int rightIndent; // 0 wraps at the window's edge
        int pointSize;
    };

    const Case cases[] = {
        {"a narrow window wrapping at its edge", 320, 0, 9},
        {"a wide window", 1000, 0, 9},
        {"a fixed copying width", 1000, 400, 9},
        {"a larger font", 640, 0, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RichEditor editor;
        editor.resize(c.windowWidth, 400);
        editor.setRightIndent(c.rightIndent);
        editor.show();
        QApplication::processEvents();
        ReportFormat format;
        format.pointSize = c.pointSize;
        showReportIn(editor, rows, format, QStringLiteral("Courier New"));
        EXPECT_EQ(editor.displayLineCount(), static_cast<int>(rows.size()));
        EXPECT_TRUE(editor.isReadOnly());
    }
}

} // namespace
} // namespace kx
