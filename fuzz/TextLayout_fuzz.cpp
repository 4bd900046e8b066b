// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QTextLayout>

#include "core/Cp1250.h"
#include "platform/TextLayout.h"

// Any code page 1250 paragraph at any width (the first byte): the display lines are Qt's
// layout of the whole paragraph, however the long runs in it were broken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One QGuiApplication serves all inputs, since Qt's fonts and text layout need one. The
    // platform is set before it is made, so that no screen is needed; argc and argv are static
    // because Qt keeps referring to them.
    static QGuiApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "TextLayout_fuzz";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
    if (size < 1 || size > 4096) {
        return 0;
    }
    // A first byte of 0 gives 1 column, 104 gives 105, and 105 wraps round to 1.
    const int columns = 1 + data[0] % 105;
    std::string paragraph(reinterpret_cast<const char *>(data) + 1, size - 1);
    // Line breaks and NUL become spaces one for one, so the length stays the same.
    for (char &c : paragraph) {
        if (c == '\r' || c == '\n' || c == '\v' || c == '\0') {
            c = ' ';
        }
    }
    // Each byte becomes one UTF-16 unit, so Qt's line starts and lengths can index the byte string
    // directly.
    QString text;
    for (const char c : paragraph) {
        text.append(QChar(static_cast<char16_t>(kx::cp1250::toUnicode(c))));
    }
    const QFont font = kx::editorFont();
    QTextLayout layout(text, font);
    layout.setTextOption(kx::editorTextOption());
    layout.beginLayout();
    std::vector<std::string> expected;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the next createLine, which starts where this line ends.
        line.setLineWidth(kx::layoutWidthFor(columns, font));
        expected.push_back(paragraph.substr(static_cast<std::size_t>(line.textStart()),
                                            static_cast<std::size_t>(line.textLength())));
    }
    layout.endLayout();
    if (expected.empty()) {
        expected.push_back(paragraph);
    }
    if (kx::layoutParagraphCp1250(paragraph, columns) != expected) {
        std::abort();
    }
    return 0;
}
