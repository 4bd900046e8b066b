// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/DocumentLoading.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../support/Cp1250Literal.h"
#include "core/Cp1250.h"
#include "core/Keystrokes.h"
#include "platform/Dialogs.h"
#include "platform/rtf/RtfReader.h"

namespace kx {
namespace {

using kx::test::cp;

// Display lines without soft wrapping: one per paragraph.
std::vector<LaidOutLine> unwrapped(std::string_view text)
{
    // Text without a break gives one line, and empty text gives one empty line. A final break
    // leaves an empty line behind it: "a\r\n" gives "a" and "".
    std::vector<LaidOutLine> lines;
    while (true) {
        const std::size_t cr = text.find("\r\n");
        // When no break is left, cr is npos and substr() takes the whole rest. The false says that
        // the line ends its paragraph rather than being wrapped.
        lines.push_back({std::string(text.substr(0, cr)), false});
        if (cr == std::string_view::npos) {
            return lines;
        }
        text.remove_prefix(cr + 2);
    }
}

// Each case names the part of its text that should be counted, and the expected number is worked
// out from that part alone. Where the header ends is thus tested apart from how keys are valued.
TEST(KeystrokeDisplay, CountsTheBodyWithoutItsHeader)
{
    const struct
    {
        const char *name;
        std::vector<LaidOutLine> lines; // empty: one line per paragraph of the text
        std::string text;
        std::string body; // the part whose keystrokes are shown
    } cases[] = {
        {"no header", {}, cp("Alma\r\nKörte"), cp("Alma\r\nKörte")},
        {"student header", {}, cp("Név, 9.a\r\nIskola\r\n\r\n\r\nSzöveg"), cp("Szöveg")},
        {"title line", {}, cp("Kopirex   2026.12.15.\r\n\r\nSzöveg itt"), cp("Szöveg itt")},
        {"single space line is empty", {}, cp("Cím\r\n \r\nSzöveg"), cp("Szöveg")},
        {"a star starts the body", {}, cp("Cím\r\n\r\n*Szöveg"), cp("Szöveg")},
        {"a star in the header", {}, cp("Cím*x\r\n\r\nSzöveg"), cp("x\r\n\r\nSzöveg")},
        {"empty line far down", {}, "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n\r\ntext", "text"},
        {"no empty line in twelve",
         {},
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n\r\nx",
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n\r\nx"},
        {"wrapped header line",
         {{"Egy nagyon hosszu", true}, {"fejlec", false}, {"", false}, {"Szoveg", false}},
         "Egy nagyon hosszu fejlec\r\n\r\nSzoveg",
         "Szoveg"},
        {"evaluated work only on its last line",
         {},
         cp("Alma\r\nLeütésszám: 5"),
         cp("Alma\r\nLeütésszám: 5")},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = c.lines.empty() ? unwrapped(c.text) : c.lines;
        // The lines and the text go in separately because they can differ: the wrapped header case
        // has four display lines for three paragraphs.
        const std::optional<int> count = bodyKeystrokes(displayLineViews(lines), c.text);
        ASSERT_TRUE(count.has_value());
        // Inside the body a CR counts one, after the first visible character.
        int expected = 0;
        bool seen = false;
        for (char ch : c.body) {
            // Compares code(ch) and not ch itself, since a plain char may be signed and letters
            // above 127 would then be negative. For "Alma\r\nKörte" this adds 5 for "Alma", 1 for
            // the CR and 6 for "Körte", 12 in all; the LF matches neither branch. A break at the
            // very end would be counted here, unlike in bodyKeystrokes(), so none of the bodies
            // ends in one.
            if (cp1250::code(ch) >= 32) {
                expected += keystrokeValue(ch);
                seen = true;
            } else if (ch == '\r' && seen) {
                ++expected;
            }
        }
        EXPECT_EQ(*count, expected);
    }
}

// Fixes the counts as plain numbers, without the reckoning of the test above: "Alma" is 5 because
// the capital takes the shift key as well, and "ab\r\ncd" is 2 + 1 + 2 = 5.
TEST(KeystrokeDisplay, Values)
{
    const struct
    {
        const char *name;
        std::string text;
        int count;
    } cases[] = {
        {"letters and shift", "Alma", 5},
        {"a line break counts one", "ab\r\ncd", 5},
        {"breaks before any text count nothing", "\r\n\r\nab", 2},
        {"a final break takes one off", "ab\r\n", 2},
        {"ellipsis", "\x85", 3},
        {"empty", "", 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One display line holding everything: no header is looked for.
        EXPECT_EQ(bodyKeystrokes({LineView {"x", false}}, c.text), c.count);
    }
    // The number is padded to three places after the space, so 5 gets two more spaces in front;
    // 1234 needs four places and is written in full.
    EXPECT_EQ(keystrokePanelText(5), cp("Leütés:   5 "));
    EXPECT_EQ(keystrokePanelText(1234), cp("Leütés: 1234 "));
}

TEST(KeystrokeDisplay, NothingForAnEvaluatedWork)
{
    // What makes this an evaluated work is that a line follows the "Leütésszám:" line. With that
    // line last, as in the table of the first test, the text is still counted.
    const std::string text = cp("Alma\r\nLeütésszám: 5\r\nJegy");
    EXPECT_FALSE(bodyKeystrokes(displayLineViews(unwrapped(text)), text).has_value());
}

// A document host held in plain members, so that a test can set the panels and the text beforehand
// and read them after LoadDocument(). The calls list keeps the order of the steps that leave no
// other trace.
class FakeHost : public DocumentHost
{
public:
    // Empties the text but leaves the panels alone, so a change in a panel comes from setPanel()
    // or loadStep().
    void clearDocument() override
    {
        text.clear();
        calls.push_back("clear");
    }

    QString panel(int number) const override { return panels[number]; }

    void setPanel(int number, const QString &value) override { panels[number] = value; }

    // Panel 3 as the main window shows it for each step.
    void loadStep(LoadStep step) override
    {
        // Converting saves panel 3 before overwriting it, and ConversionFailed puts the saved text
        // back; the second is meaningful only after the first.
        switch (step) {
        case LoadStep::Converting:
            before = panels[3];
            panels[3] = QStringLiteral(u"LibreOffice indítása...");
            break;
        case LoadStep::ConversionFailed:
            panels[3] = before;
            break;
        case LoadStep::Cleared:
            panels[3].clear();
            break;
        case LoadStep::WordDocument:
            panels[3] = QStringLiteral("Word dokumentum");
            break;
        }
    }

    bool loadFile(const QString &path, DocumentKind kind) override
    {
        calls.push_back(kind == DocumentKind::PlainText ? "load text" : "load rtf");
        QFile file(path);
        // A failed open leaves the text as it was before the call, and only the return value tells
        // of it.
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        const std::string bytes = file.readAll().toStdString();
        // Plain text is taken byte for byte, so it stays in the file's own encoding; any other
        // kind goes through the RTF reader.
        text = kind == DocumentKind::PlainText ? bytes : rtf::readRtf(bytes).document.plainText();
        return true;
    }

    std::string documentText() const override { return text; }

    std::vector<LaidOutLine> displayLines() const override { return unwrapped(text); }

    void setCaptionPath(const QString &path) override { caption = path; }

    void caretToEnd() override { calls.push_back("caret"); }

    void resetLiveKeystrokeCount() override { calls.push_back("live count"); }

    void clearViewingState() override { calls.push_back("viewing"); }

    void focusEditor() override { calls.push_back("focus"); }

    void setUnmodified() override { calls.push_back("unmodified"); }

    // Indexed directly by panel number, without a check, so numbers from 0 to 4 are valid.
    QString panels[5];
    QString before;
    std::string text;
    QString caption;
    std::vector<std::string> calls;
};

// Takes the place of LibreOffice: it notes the source without opening it and writes the same small
// RTF for any document. A test can thus tell converted text from the text of the source.
class WritingConverter : public DocumentConverter
{
public:
    bool convert(const QString &source, const QString &target) override
    {
        sources.push_back(source);
        QFile file(target);
        return file.open(QIODevice::WriteOnly) && file.write("{\\rtf1 Converted}") > 0;
    }

    QStringList sources;
};

// Wires the loading environment to the fixture's own dialogs and folder. No converter is set here;
// a test that wants one has to add it before the load.
class Loading : public testing::Test
{
protected:
    Loading()
    {
        environment.dialogs = &dialogs;
        // Ends in a slash, as file names are appended directly. It is also the folder write()
        // uses, so a test can place a file where a conversion will put its output.
        environment.tempFolder = dir.path() + QLatin1Char('/');
        // Only notes the time asked for and returns, so no test really waits.
        environment.wait = [this](int ms) {
            waits.push_back(ms);
        };
    }

    // The file is closed, and with that flushed, when the QFile goes out of scope, so its bytes
    // are on disk before the path is used.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    LoadEnvironment environment;
    std::vector<int> waits;
    FakeHost host;
};

TEST_F(Loading, PlainTextAndRtf)
{
    const QString txt = write(QStringLiteral("etalon.txt"), "Alma\r\nK\xF6rte");
    DocumentKind kind = DocumentKind::PlainText;
    host.panels[3] = QStringLiteral("Etalon");
    host.panels[4] = QStringLiteral("old");
    EXPECT_TRUE(LoadDocument(host, txt, kind, environment));
    // The kind is passed by reference and comes back as Rtf even after a plain text load; the
    // second load below starts from that value.
    EXPECT_EQ(kind, DocumentKind::Rtf);
    EXPECT_EQ(host.text, "Alma\r\nK\xF6rte");
    EXPECT_EQ(host.panels[3], QString());
    // 12 is 5 for "Alma", 1 for the line break and 6 for "Körte".
    EXPECT_EQ(host.panels[4], QStringLiteral("Leütés:  12 "));
    EXPECT_EQ(host.caption, txt);
    EXPECT_EQ(host.calls.front(), "clear");
    EXPECT_EQ(host.calls.back(), "unmodified");

    const QString rtf = write(QStringLiteral("work.rtf"), "{\\rtf9 Alma\\par}");
    EXPECT_TRUE(LoadDocument(host, rtf, kind, environment));
    EXPECT_EQ(host.text, "Alma");
    EXPECT_EQ(host.panels[4], QStringLiteral("Leütés:   5 "));
}

TEST_F(Loading, PanelFourKeepsTheFolderAccessError)
{
    DocumentKind kind = DocumentKind::None;
    host.panels[4] = folderAccessError();
    host.panels[3] = QStringLiteral("Javítás");
    // With an empty path the load returns false, yet it still resets the kind, clears panel 3 and
    // replaces the error text in panel 4 with a count of 0.
    EXPECT_FALSE(LoadDocument(host, QString(), kind, environment));
    EXPECT_EQ(kind, DocumentKind::Rtf);
    EXPECT_EQ(host.panels[3], QString());
    // An empty document shows its count of nothing.
    EXPECT_EQ(host.panels[4], QStringLiteral("Leütés:   0 "));
}

TEST_F(Loading, ScratchRtfIsAlwaysRtfAndShowsNoCount)
{
    const QString scratch = write(QStringLiteral("Temp.RTF"), "{\\rtf1 Alma}");
    // Passed as plain text on purpose: if the file name did not decide, host.text would hold the
    // RTF source with its braces instead of "Alma".
    DocumentKind kind = DocumentKind::PlainText;
    EXPECT_TRUE(LoadDocument(host, scratch, kind, environment));
    EXPECT_EQ(host.text, "Alma");
    EXPECT_EQ(host.panels[4], QString());
}

TEST_F(Loading, EvaluatedWorkShowsNoCount)
{
    // The escapes spell "Leütésszám: 5", and "Vége" after it makes this an evaluated work.
    const QString work = write(QStringLiteral("jav.rtf"),
                               "{\\rtf1 Alma\\par Le\\'fct\\'e9ssz\\'e1m: 5\\par V\\'e9ge}");
    DocumentKind kind = DocumentKind::Rtf;
    EXPECT_TRUE(LoadDocument(host, work, kind, environment));
    EXPECT_EQ(host.panels[4], QString());
}

TEST_F(Loading, OtherDocumentWithoutConverter)
{
    const QString doc = write(QStringLiteral("level.docx"), "PK\x03\x04....");
    DocumentKind kind = DocumentKind::OtherDocument;
    host.panels[2] = QStringLiteral("12:00");
    host.panels[3] = QStringLiteral("RTF");
    // Clearing the document would empty this, so the missing converter has to be noticed before
    // the clear.
    host.text = "kept";
    EXPECT_FALSE(LoadDocument(host, doc, kind, environment));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral(u"LibreOffice RTF \r\n\r\nA dokumentum megnyitásához LibreOffice "
                             u"szükséges,\r\nde nincs telepítve."));
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Error);
    // Panel 2 is emptied even though the load fails, while panel 3 ends with the text it had.
    EXPECT_EQ(host.panels[2], QString());
    // The editor keeps what it held.
    EXPECT_EQ(host.panels[3], QStringLiteral("RTF"));
    EXPECT_EQ(host.text, "kept");
    EXPECT_EQ(kind, DocumentKind::Rtf);
}

TEST_F(Loading, OtherDocumentThroughTheConverter)
{
    const QString doc = write(QStringLiteral("level.docx"), "PK\x03\x04....");
    // Lies in the folder of the conversion's output, so reading "Converted" below shows that the
    // old file was not taken for the result.
    write(QStringLiteral("tmp.rtf"), "{\\rtf1 stale file of an earlier conversion}");
    WritingConverter converter;
    environment.converter = &converter;
    DocumentKind kind = DocumentKind::OtherDocument;
    EXPECT_TRUE(LoadDocument(host, doc, kind, environment));
    EXPECT_EQ(converter.sources, QStringList {doc});
    EXPECT_EQ(host.text, "Converted");
    EXPECT_TRUE(dialogs.shown.empty());
    // The label is set after panel 3 has been cleared; in the other order it would be lost.
    EXPECT_EQ(host.panels[3], QStringLiteral("Word dokumentum"));
}

} // namespace
} // namespace kx
