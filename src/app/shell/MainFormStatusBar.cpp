// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's four-panel status bar and the keystroke count it shows.
#include <algorithm>
#include <string>
#include <vector>

#include <QFrame>
#include <QLabel>
#include <QProxyStyle>
#include <QStatusBar>

#include "app/common/ProgramState.h"
#include "app/copying/TTablaForm.h"
#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "core/KeystrokeReport.h"
#include "core/TypingRules.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"

namespace kx {
namespace {

// The application's style, less the frame it draws around each status bar item.
class StatusItemsWithoutFrames : public QProxyStyle
{
public:
    // Drops a single element and passes all the others to the base style, so the rest of the bar
    // looks as it does elsewhere in the application.
    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameStatusBarItem) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};

} // namespace

LineCounts liveLineCounts(const QString &line)
{
    LineCounts counts;
    // Counts over the code page's bytes, where an accented Hungarian letter is one char that
    // isVowel() can judge by itself. Syllables are simply vowels: "alma" counts as 2.
    for (const char c : toCp1250(line)) {
        counts.keystrokes += liveKeystrokeValue(c);
        counts.syllables += isVowel(c) ? 1 : 0;
    }
    return counts;
}

void TMainForm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(true);
    // The panels are separated by the lines below, not by frames around each item.
    // Owned by the window, made after the bar: it goes after the bar does.
    auto *style = new StatusItemsWithoutFrames();
    // setStyle() does not take ownership, so the style needs a parent to delete it.
    style->setParent(this);
    bar->setStyle(style);
    const int widths[] = {150, 90, 132, 50};
    const char *names[] = {"Panel1", "Panel2", "Panel3", "Panel4"};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(QLatin1String(names[i]));
        label->setMinimumWidth(widths[i]);
        label->setContentsMargins(6, 0, 6, 0);
        if (i < 3) {
            // The first three panels keep their width whatever text they hold; the last has only a
            // minimum and, through its stretch of 1, takes up the remaining space.
            label->setFixedWidth(widths[i]);
        }
        if (i == 1) {
            label->setAlignment(Qt::AlignCenter);
        }
        bar->addWidget(label, i == 3 ? 1 : 0);
        // Stored from index 0, while panelText() and setPanelText() number the panels from 1 to 4.
        m_panels[i] = label;
        if (i < 3) {
            auto *line = new QFrame(bar);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            bar->addWidget(line);
        }
    }
}

QString TMainForm::panelText(int panel) const
{
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

void TMainForm::setPanelText(int panel, const QString &text)
{
    // Panel 3 is refused without a word, because it belongs to setShown(), which keeps its text in
    // step with m_shown. Numbers out of range are ignored as well.
    if (panel >= 1 && panel <= 4 && panel != 3) {
        m_panels[panel - 1]->setText(text);
    }
}

void TMainForm::setShown(Shown shown)
{
    m_shown = shown;
    m_panels[2]->setText(shownWord(shown));
}

// Works out the position and the counts afresh from the caret on every call. What appears in panel
// 4 depends on m_shown.
void TMainForm::refreshStatusBar()
{
    if (m_state.window.closing) {
        return;
    }
    const Shown kind = m_shown;
    const bool report = kind == Shown::Report;
    // In a report the text window stays up only while something is selected.
    if (report && m_textWindow && m_editor->selectionLength() == 0 && m_textWindow->isShown()) {
        m_textWindow->hideWindow();
    }
    const int caret = m_editor->caretPosition();
    const int line = m_editor->lineOfPosition(caret);
    int column = caret - m_editor->lineStart(line);
    if (report) {
        // The first two characters of a report line are left out of the column: offset 5 shows as
        // column 4, and offsets 0, 1 and 2 all show as 1.
        column = std::max(0, column - 2);
    }
    setPanelText(1, QString::asprintf("Sor:%3d Oszlop: %2d", line + 1, column + 1));

    if (report && m_reportRun) {
        ReportCaret at;
        at.displayLine = line + 1;
        // The true offset in the line, unlike the shortened column displayed in panel 1.
        at.column = caret - m_editor->lineStart(line);
        const QStringList lines = m_editor->displayLines();
        // Collects the first byte of every line down to the caret's. An empty line adds '\0'
        // instead of being skipped, so that entry i still belongs to line i.
        for (int i = 0; i <= line && i < lines.size(); ++i) {
            const std::string bytes = toCp1250(lines[i]);
            at.lineStarts.push_back(bytes.empty() ? '\0' : bytes.front());
        }
        const ReportStatus status = reportStatusAt(*m_reportRun, at);
        // A passage selected in the report: the text window shows the etalon line it belongs to.
        if (m_textWindow && m_editor->selectionLength() > 3 && m_state.window.etalonChosen) {
            m_textWindow->reportSelection(status.textWindowLine);
        }
        switch (status.action) {
        case PanelAction::Clear:
            // A text containing this word survives the clearing and stays until another text
            // replaces it.
            if (!panelText(4).contains(QStringLiteral(u"Feltöltés"))) {
                setPanelText(4, {});
            }
            break;
        case PanelAction::EtalonPiece:
            setPanelText(4, fromCp1250(status.text));
            break;
        case PanelAction::Counts:
            setPanelText(4, fromCp1250(status.text));
            setPanelText(2, {});
            break;
        case PanelAction::Keep:
            break;
        }
        return;
    }
    // In the other states panel 4 is left as it is. Counting is one of them, so a refresh during
    // keystrokeCountCommand() does not overwrite its result.
    if (kind == Shown::Nothing || kind == Shown::Work || kind == Shown::Etalon) {
        const LineCounts counts = liveLineCounts(m_editor->displayLine(line));
        setPanelText(4,
                     QStringLiteral(u"Leütésszám: %1   Szótagszám: %2")
                         .arg(counts.keystrokes, 3)
                         .arg(counts.syllables, 3));
    }
}

// Counts the whole text and the selection, shows the result in panel 4 and in a message, and
// colours the header if there is one. The modified flag, the caption and the shown state are put
// back at the end, so that counting does not look like an edit.
void TMainForm::keystrokeCountCommand()
{
    const bool markedPanel = m_shown == Shown::Nothing;
    if (markedPanel) {
        // Stands in for Nothing during the count and is put back below; any other state is left
        // alone.
        setShown(Shown::Counting);
    }
    const bool wasModified = m_editor->isModified();
    const QString caption = windowTitle();
    silentAcceptedTextCheck();

    const QStringList shownLines = m_editor->displayLines();
    const std::vector<bool> wrapped = m_editor->wrappedLines();
    // Filled completely before the second loop uses it and kept until the count is done, because
    // growing the vector could move its strings away from anything that refers to them.
    std::vector<std::string> lineBytes;
    for (const QString &line : shownLines) {
        lineBytes.push_back(toCp1250(line));
    }
    std::vector<LineView> lines;
    for (std::size_t i = 0; i < lineBytes.size(); ++i) {
        // A display line is "wrapped" when the paragraph goes on in the next one.
        lines.push_back({lineBytes[i], i + 1 < wrapped.size() && wrapped[i + 1]});
    }
    const std::string text = toCp1250(m_editor->text());
    const KeystrokeReport body =
        countKeystrokesOnDemand(lines, text, toCp1250(m_editor->selectedPlainText()));
    setPanelText(4, fromCp1250(keystrokeStatusText(body)));
    m_state.dialogs->message(
        MessageKind::Information, MessageButtons::Ok, fromCp1250(keystrokeMessageText(body)));

    const Shown kind = m_shown;
    // The header is coloured only if it has some length, and never in a report or in today's work.
    if (body.hasHeader && kind != Shown::Report && kind != Shown::TodaysWork
        && body.bodyStart > 0) {
        const int start = m_editor->selectionStart();
        const int length = m_editor->selectionLength();
        m_editor->setSelection(0, static_cast<int>(body.bodyStart));
        m_editor->applyColour(Qt::blue);
        m_editor->applyItalic(true);
        // Returns to black upright letters at the end of the text, so that further typing there
        // does not take on the header's look.
        m_editor->setCaret(m_editor->textLength());
        m_editor->applyColour(Qt::black);
        m_editor->applyItalic(false);
        // An earlier selection is restored; without one the caret stays at the end of the text.
        if (length > 0) {
            m_editor->setSelection(start, length);
        }
    }
    if (markedPanel) {
        setShown(Shown::Nothing);
    }
    // The colouring above counts as a change to the document, so the earlier flag is put back. The
    // caption follows last, after onModifiedChanged() has run.
    m_editor->setModified(wasModified);
    onModifiedChanged(wasModified);
    setWindowTitle(caption);
    m_editor->setFocus();
}

} // namespace kx
