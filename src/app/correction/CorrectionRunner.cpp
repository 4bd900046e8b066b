// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/correction/CorrectionRunner.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QShortcut>
#include <QSysInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "app/common/BuiltOnce.h"
#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/correction/ProgressRecording.h"
#include "app/correction/ReportView.h"
#include "app/correction/THibaForm.h"
#include "app/editor/RichEditor.h"
#include "app/editor/SelectionEditorHost.h"
#include "app/editor/WorkDocument.h"
#include "app/records/SeriesFiles.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkFileNames.h"
#include "assignments/WorkHeader.h"
#include "core/Cp1250.h"
#include "core/LineScrambler.h"
#include "correction/Adjustment.h"
#include "correction/CorrectionPipeline.h"
#include "correction/CorrectionRun.h"
#include "correction/Report.h"
#include "correction/ReportFormat.h"
#include "correction/Scoring.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/LocaleText.h"
#include "platform/SafeFile.h"
#include "platform/TextLayout.h"
#include "records/ProgressRecord.h"
#include "records/RecordBuilder.h"
#include "records/SeriesResults.h"
#include "students/FolderNames.h"

namespace kx {
namespace {

// Runs the correction of a copy against its etalon and shows the report in the main editor. run()
// saves and rereads a typed work, gathers the lines and settings into a request, has
// correctTexts() compare them, then shows, records and files the result. Much of this passes
// through the shared program state, so the order of steps in run() matters: several values must be
// read before a later step clears them. The m_last members keep figures of the last report for
// adjustFromRightClick(), which changes an error count in place and rewrites the totals. Failed
// saves are told in dialogs.
const QString kCompetitionMark = QStringLiteral("Verseny-");

// Keeps the editor from repainting and shows the busy cursor while the work is prepared.
class BusyEditor
{
public:
    explicit BusyEditor(RichEditor &editor)
        : m_editor(editor)
    {
        m_editor.setUpdatesEnabled(false);
    }

    // Turns repainting on again on every way out of the block, including the early return when the
    // scratch file could not be written.
    ~BusyEditor() { m_editor.setUpdatesEnabled(true); }

    // A copy would turn repainting on when it is destroyed, while the first object is still at
    // work.
    BusyEditor(const BusyEditor &) = delete;
    BusyEditor &operator=(const BusyEditor &) = delete;

private:
    RichEditor &m_editor;
    BusyCursor m_cursor;
};

std::string fileTime(const QString &path)
{
    return dateTimeText(QFileInfo(path).lastModified());
}

// The editor's lines (paragraphs) as code page 1250 strings.
std::vector<std::string> paragraphsOf(const RichEditor &editor)
{
    std::vector<std::string> lines;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        lines.push_back(toCp1250(block.text()));
    }
    return lines;
}

QString folderOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

} // namespace

int wrapColumnsOf(const RichEditor &editor)
{
    return wrapColumnsOf(editor, editor.document()->defaultFont());
}

// The number of "x" characters that fit on one line, so it is exact for a fixed-pitch font. A
// width of 648 with a document margin of 4 leaves 640, and letters 8 wide give 80 columns. A very
// narrow editor gives 1, and a font without a width gives 0.
int wrapColumnsOf(const RichEditor &editor, const QFont &font)
{
    const QTextDocument &document = *editor.document();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    // In FixedPixelWidth mode the wrap value is in pixels. In the other modes the viewport's width
    // is taken.
    qreal width = editor.lineWrapMode() == QTextEdit::FixedPixelWidth
        ? editor.lineWrapColumnOrWidth()
        : editor.viewport()->width();
    width -= 2 * document.documentMargin();
    return advance > 0 ? std::max(1, static_cast<int>(width / advance)) : 0;
}

std::vector<DisplayLine> displayLinesOf(const RichEditor &editor)
{
    const QStringList shown = editor.displayLines();
    const std::vector<bool> wrapped = editor.wrappedLines();
    std::vector<DisplayLine> lines;
    lines.reserve(static_cast<std::size_t>(shown.size()));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const auto next = static_cast<std::size_t>(i + 1);
        const bool endsParagraph = next < wrapped.size() && !wrapped[next];
        lines.push_back({toCp1250(shown[i]), endsParagraph});
    }
    return lines;
}

CorrectionRunner::CorrectionRunner(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    // The window's own way out, so that its save question still offers another place for
    // the work that could not be written here.
    endProgram = [this] {
        m_form.close();
    };
    computerName = [] {
        return QSysInfo::machineHostName();
    };
    // Worked out at each call, so a login name set later is used. Without one the USER variable is
    // taken.
    userName = [this] {
        return m_state.session.loginName.isEmpty() ? qEnvironmentVariable("USER")
                                                   : m_state.session.loginName;
    };
    // Correct and PopCorrect must already exist in the form, since their actions are used here
    // without a check.
    connect(m_form.action(Act::Correct), &QAction::triggered, this, [this] { run(); });
    // A disabled menu item takes no shortcut: Ctrl+J pressed then says why instead.
    QAction *correct = m_form.action(Act::Correct);
    auto *why = new QShortcut(correct->shortcut(), &m_form);
    why->setObjectName(QStringLiteral("whyNotCorrect"));
    why->setContext(Qt::WindowShortcut);
    // The shortcut is enabled exactly while the action is not. With both enabled, Qt would find
    // the key ambiguous and start neither.
    why->setEnabled(!correct->isEnabled());
    connect(
        correct, &QAction::enabledChanged, why, [why](bool enabled) { why->setEnabled(!enabled); });
    connect(why, &QShortcut::activated, this, [this] {
        if (m_state.stopwatch.timedCopyingArmed) {
            refuseTooEarly();
            return;
        }
        Beep(m_state);
        m_form.setPanelText(4, whyNotNow());
    });
    connect(m_form.action(Act::PopCorrect), &QAction::triggered, this, [this] { run(); });
    // A click that another receiver has handled is left alone. Otherwise adjustFromRightClick()
    // says whether it used the click.
    connect(
        &m_form.editor(), &RichEditor::rightButtonDown, this, [this](QPoint, int, bool &handled) {
            if (!handled) {
                handled = adjustFromRightClick();
            }
        });
}

THibaForm &CorrectionRunner::errorDialog() const
{
    return builtOnce(m_errorDialog, &m_form);
}

CorrectionRunner::~CorrectionRunner() = default;

// The shared buffers' tables come first, and without buffers the runner makes its own set once and
// keeps it. run() hands the address to the form with the report, so the tables must outlive the
// run.
CorrectionTables &CorrectionRunner::tables()
{
    if (m_state.buffers) {
        return m_state.buffers->tables();
    }
    if (!m_ownTables) {
        m_ownTables = std::make_unique<CorrectionTables>();
    }
    return *m_ownTables;
}

// Ends a timed copy that cannot be corrected: tells the reason, saves the text to the scratch file
// and puts the stopwatch back to idle.
void CorrectionRunner::refuseTooEarly()
{
    RichEditor &editor = m_form.editor();
    Beep(m_state);
    Beep(m_state);
    m_form.textWindow().hideWindow();
    const QString text = editor.text();
    m_state.dialogs->message(
        MessageKind::Warning,
        MessageButtons::Ok,
        text.size() > 29
            ? QStringLiteral(u"\r\nHozzáférési jogosultság hiányzik, vagy egyéb hiba történt!\r\n"
                             u"Célszerű a megírtakat elmenteni!\r\n")
            : QStringLiteral(u"\r\nA kevés leütésszám miatt a munka nem javítható!\r\n"
                             u"A feladatot újra ki kell jelölni!\r\n"));
    // Stays true for an empty text, which needs no saving, so the editor is cleared in that case
    // too.
    bool saved = true;
    if (!text.isEmpty()) {
        const QString path = QDir::toNativeSeparators(m_state.files.scratchRtf);
        saved = writeFileAtomically(m_state.files.scratchRtf, editor.saveRtf());
        if (saved) {
            m_state.dialogs->message(
                MessageKind::Information,
                MessageButtons::Ok,
                QStringLiteral(
                    u"\r\nA program biztonsági mentést végzett az alábbi fájlba:\r\n\r\n")
                    + path + QStringLiteral("\r\n"));
        } else {
            m_state.dialogs->message(MessageKind::Error,
                                     MessageButtons::Ok,
                                     QStringLiteral(u"\r\nA program nem tudott biztonsági mentést "
                                                    u"végezni az alábbi fájlba:\r\n\r\n")
                                         + path + QStringLiteral("\r\n"));
        }
    }
    // Must be cleared in any case: while it is set and Correct is disabled, run() and Ctrl+J lead
    // back here.
    m_state.stopwatch.timedCopyingArmed = false;
    m_form.stopwatch().resetToIdle();
    // What could not be saved stays in the editor: it is the only copy of the student's work.
    if (saved) {
        editor.clear();
        editor.setModified(false);
    }
}

// Puts a header before the text in two cases: the internet header with its finishing line, or the
// title block of a work that keeps no earlier lines. In other cases block stays empty and the text
// is unchanged.
void CorrectionRunner::insertHeader()
{
    RichEditor &editor = m_form.editor();
    // A reference to the form's own list: the lines added below are still there when run() writes
    // the header into the scratch text.
    QStringList &header = m_form.fejlecMemo();
    std::string block;
    if (m_state.internet.internetTextInUse && !header.isEmpty() && !m_state.etalon.seriesMode) {
        std::string finished = finishedLine(headerDateTime(m_state.stopwatch.endTime));
        // The minimum makes this a cut only; a shorter line is not filled up to kSlotChars.
        finished.resize(std::min<std::size_t>(finished.size(), kSlotChars));
        header << fromCp1250(finished);
        if (m_state.window.clockChanged) {
            header << fromCp1250(clockChangedLine());
        }
        std::vector<std::string> lines;
        for (const QString &line : std::as_const(header)) {
            lines.push_back(toCp1250(line));
        }
        block = headerBlockText(lines);
    } else if (!m_state.internet.internetTextInUse && m_state.typing.keptTextLine == 0) {
        block = titleBlock(toCp1250(m_state.session.programTitle),
                           headerDateTime(m_state.clock->now()));
    }
    if (!block.empty()) {
        editor.setCaret(0);
        editor.textCursor().insertText(
            fromCp1250(block).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

// Tries until the scratch file is written or the user chooses to leave. Cancel in the message
// means another try, and false comes back after endProgram() was called, so the caller must stop
// at once.
bool CorrectionRunner::saveScratchWithRetry()
{
    RichEditor &editor = m_form.editor();
    const QString &scratch = m_state.files.scratchRtf;
    FileWaitHooks hooks;
    hooks.beep = [this] {
        Beep(m_state);
    };
    for (;;) {
        // A scratch file that does not exist yet needs no waiting. An existing one must become
        // available before it is replaced.
        const bool available =
            !QFile::exists(scratch) || WaitForFile(scratch, *m_state.dialogs, hooks);
        if (available && writeFileAtomically(scratch, editor.saveRtf())) {
            // From here the work is the scratch file. run() compares against this path, so a
            // repeated run does not insert the header a second time.
            m_state.files.workPath = scratch;
            return true;
        }
        const Answer answer = m_state.dialogs->message(
            MessageKind::Error,
            MessageButtons::YesCancel,
            QStringLiteral(u"Hozzáférési hiba.\r\nA program nem tud írni az alábbi könyvtárba:\r\n")
                + folderOf(scratch) + QStringLiteral(u"\r\n\r\nKilépés a programból"));
        if (answer == Answer::Yes) {
            endProgram();
            return false;
        }
    }
}

// The conditions are tried in order and the first that holds gives the answer. The last text
// serves when none does.
QString CorrectionRunner::whyNotNow() const
{
    if (m_state.window.viewing) {
        return QStringLiteral(u"A Javítás most nem futtatható: a képernyőn összesítés vagy "
                              u"megtekintett szöveg van, nem dolgozat. Dolgozat: Ctrl+K, "
                              u"etalon: Ctrl+E.");
    }
    if (!m_state.window.etalonChosen) {
        return QStringLiteral(u"A Javítás előtt jelöljön ki etalont (Etalon ▸ Kijelöl, Ctrl+E).");
    }
    if (m_form.shown() == Shown::Report) {
        return QStringLiteral(u"A Javítás most nem futtatható: a dolgozat már ki van javítva. "
                              u"Következő dolgozat: Ctrl+K.");
    }
    return QStringLiteral(u"A Javítás most nem futtatható: nincs javítható dolgozat. Gépelje be "
                          u"a szöveget, vagy jelöljön ki dolgozatot (Ctrl+K).");
}

// Goes through preparing, comparing and reporting, with several early returns. State changed
// before a return stays changed, so look at what has already been cleared or disabled before you
// move a step.
void CorrectionRunner::run()
{
    RichEditor &editor = m_form.editor();
    QAction *correct = m_form.action(Act::Correct);
    // Collapses a selection to its start.
    editor.setCaret(editor.selectionStart());
    m_form.setShown(Shown::Nothing);

    // A timed copy that ended before the typing filter allowed the correction.
    if (m_state.stopwatch.timedCopyingArmed && !correct->isEnabled()) {
        refuseTooEarly();
        return;
    }
    clearStatusPanel4(m_form);
    // PopCorrect leads here as well, so the state of Correct is checked here and not left to the
    // menu.
    if (!m_state.window.etalonChosen || !correct->isEnabled()) {
        Beep(m_state);
        Beep(m_state);
        m_form.setPanelText(4, whyNotNow());
        return;
    }
    if (!m_state.session.teacherMode && !m_state.work.storedWork) {
        // A student corrects a typed work once.
        correct->setEnabled(false);
    }
    m_form.textWindow().hideWindow();
    // Comparing a file with itself would find no errors, so a student is refused. QFileInfo
    // compares the files' locations, so two spellings of one path count as the same. A teacher is
    // let through.
    if (m_state.work.storedWork && !m_state.session.teacherMode
        && QFileInfo(m_state.files.workPath) == QFileInfo(m_state.files.etalonPath)) {
        m_state.dialogs->message(
            MessageKind::Warning,
            MessageButtons::Ok,
            QStringLiteral(u"A kért értékelés nem hajtható végre!\r\n\r\n   A kijelölt dolgozat: ")
                + QFileInfo(m_state.files.workPath).fileName()
                + QStringLiteral("\r\n   A kijelölt etalon:     ")
                + QFileInfo(m_state.files.etalonPath).fileName());
        return;
    }

    // Read now because the flag is cleared before the report's end is put together.
    const bool timedCopy = m_state.stopwatch.timedCopyingArmed;
    // showReport() changes the title, and the competition mark is looked for in this one
    // afterwards.
    const QString caption = m_form.windowTitle();
    QString backupPath;
    // A stored work that was not changed since loading keeps the lines it was loaded with
    // (the editor may show the etalon by now).
    bool preparedAtLoad = true;
    // Runs for a typed work, or a stored one changed in the editor, unless the work already is the
    // scratch file.
    if (m_state.files.workPath != m_state.files.scratchRtf
        && (!m_state.work.storedWork || editor.isModified())) {
        preparedAtLoad = false;
        const BusyEditor busy(editor);
        m_form.action(Act::WorkView)->setEnabled(true);
        // The header goes in before the saving, so the scratch file and the numbered backup both
        // contain it.
        insertHeader();
        if (!saveScratchWithRetry()) {
            return;
        }
        // The number must be settled before the path is made from it. It also goes into the work's
        // name in the report.
        m_state.correction.correctionRuns = nextBackupNumber(m_state.folders.privateWorkFolder,
                                                             m_state.session.monogram,
                                                             m_state.correction.correctionRuns);
        backupPath = numberedBackupPath(m_state.folders.privateWorkFolder,
                                        m_state.session.monogram,
                                        m_state.correction.correctionRuns);
        QString error;
        if (!saveWorkFile(editor, backupPath, &error)) {
            // The scratch copy holds the work; the missing backup is told, not fatal.
            m_state.dialogs->message(
                MessageKind::Warning,
                MessageButtons::Ok,
                QStringLiteral(u"\r\nEredménytelen mentés az alábbi mappába:\r\n\r\n")
                    + folderOf(backupPath));
        }
        // Keeps how this text was typed, so that the grading below uses that setting.
        m_state.work.gradedWithCorrectionKeys = m_state.typing.correctionKeys;
        editor.setModified(false);
        // A changed stored work is treated as a typed one from here on.
        m_state.work.storedWork = false;
        // The correction works on the text as read back from the file. If it cannot be read, the
        // editor keeps the text it has.
        if (const FileRead scratch = readDataFile(m_state.files.scratchRtf, FileKind::Document);
            scratch.ok()) {
            editor.loadRtf(scratch.bytes);
        }
        m_form.setShown(Shown::Rtf);
    }
    // Read after the block above, which may have cleared the flag.
    const bool storedWork = m_state.work.storedWork;
    if (storedWork) {
        // A stored work is graded by the rules for typing with correction keys.
        m_state.work.gradedWithCorrectionKeys = true;
    }

    // The time runs from the first keystroke to the end: 10:00:00 to 10:05:30 gives 330000 ms. If
    // either time is missing, the duration found earlier stays.
    if ((!storedWork || m_state.stopwatch.stopwatchRunning)
        && m_state.typing.firstKeystrokeTime.isValid() && m_state.stopwatch.endTime.isValid()) {
        m_state.stopwatch.typingDurationMs =
            m_state.typing.firstKeystrokeTime.msecsTo(m_state.stopwatch.endTime);
    }
    // Cleared once used, so that the next correction does not measure from this work's first key.
    m_state.typing.firstKeystrokeTime = QDateTime();
    m_form.stopwatch().resetToIdle();

    CorrectionRequest request;
    // The lines kept at loading are used only for a stored work that skipped the preparing above.
    // Otherwise the lines are taken as the editor shows them.
    const bool loadedLines = preparedAtLoad && storedWork && m_state.buffers
        && !m_state.buffers->storedWorkLines.empty();
    request.work = loadedLines ? m_state.buffers->storedWorkLines : displayLinesOf(editor);
    // A series compares with the stored exercise, whose lines are numbered from 1. If that gives
    // no lines, the etalon's text is taken from its editor.
    if (m_state.etalon.seriesMode && m_state.buffers) {
        const LineTable &exercise = m_state.buffers->storedExercise;
        for (int i = 1; i <= exercise.count(); ++i) {
            request.storedExercise.emplace_back(exercise.line(i));
        }
    }
    if (request.storedExercise.empty()) {
        request.etalonText = toCp1250(m_form.editorE().text());
    }
    // The column count belongs to the same source as the work's lines, so that paragraphs laid out
    // by layoutParagraph break at the width the work had.
    const int columns = loadedLines ? m_state.buffers->storedWorkColumns : wrapColumnsOf(editor);
    request.layoutParagraph = [columns](std::string_view paragraph) {
        return layoutParagraphCp1250(paragraph, columns);
    };
    // Internet texts and series have a fixed mode: by line if the etalon is copied with Enters,
    // free if not. For other texts the request keeps its default mode.
    if (m_state.internet.internetTextInUse || m_state.etalon.seriesMode) {
        request.mode =
            m_state.etalon.etalonUsesEnters ? CorrectionMode::Line : CorrectionMode::Free;
    }
    request.storedWork = storedWork;
    request.correctionKeys = m_state.work.gradedWithCorrectionKeys;
    request.correctionPresses = m_state.typing.correctionPresses;
    request.keptLines = m_state.typing.keptTextLine;
    // Whole milliseconds become seconds with a fraction: 330500 gives 330.5.
    request.typingSeconds = static_cast<double>(m_state.stopwatch.typingDurationMs) / 1000.0;
    WorkNameInput name;
    name.typedWork = !storedWork;
    name.backupName =
        toCp1250(typedWorkName(m_state.session.monogram, m_state.correction.correctionRuns));
    name.workPath = toCp1250(QDir::toNativeSeparators(m_state.files.workPath));
    name.dataRoot = toCp1250(QDir::toNativeSeparators(m_state.folders.dataFolder));
    name.seriesMode = m_state.etalon.seriesMode;
    name.exerciseId = toCp1250(m_state.etalon.exerciseId);
    request.workName = reportWorkName(name);
    request.etalonPath = toCp1250(QDir::toNativeSeparators(m_state.files.etalonPath));
    // A typed work has no saving time of its own to show, so the field stays empty.
    request.workSavedAt = storedWork ? fileTime(m_state.files.workPath) : std::string();
    // For an internet text the time of the download stands in place of the etalon file's time.
    request.etalonSavedAt = m_state.internet.internetTextInUse
        ? dateTimeText(m_state.internet.downloadTime)
        : fileTime(m_state.files.etalonPath);
    request.internetText = m_state.internet.internetTextInUse;
    request.liveWordCheck = m_state.internet.liveWordCheck;
    request.timedCopy = timedCopy;
    request.stopwatchMinutes = m_state.preferences.stopwatchMinutes;
    // correctTexts() asks its questions through these two functions, so the comparison itself
    // needs no dialogs.
    request.confirm = [this](std::string_view question) {
        return m_state.dialogs->message(
                   MessageKind::Confirmation, MessageButtons::YesNo, fromCp1250(question))
            == Answer::Yes;
    };
    request.askWhenLost = [this](std::string_view line) {
        return askWhenLinesLost(line);
    };

    CorrectionTables &work = tables();
    // Fills the tables held by work as well as the outcome, and the steps below read both.
    const CorrectionOutcome outcome = correctTexts(work, request);
    // This return comes before the counters and the timed copy flag are cleared, and no report
    // replaces the text in the editor.
    if (outcome.notACopy) {
        m_state.dialogs->message(
            MessageKind::Information, MessageButtons::Ok, fromCp1250(notACopyMessage()));
        m_form.action(Act::WorkView)->setEnabled(true);
        editor.setFocus();
        return;
    }
    if (outcome.stopped) {
        return;
    }

    // An internet text leaves its lines in the scratch text, for the spelling check.
    if (m_state.internet.internetTextInUse && !m_state.files.scratchText.isEmpty()) {
        QByteArray text;
        const QStringList &header = m_form.fejlecMemo();
        for (const QString &line : header) {
            text += toCp1250Bytes(line) + "\r\n";
        }
        // When there is a header, it takes the place of the work's first line. A header of 4 lines
        // and a work of 10 give 4 + 9 = 13 lines.
        for (int i = header.isEmpty() ? 1 : 2; i <= work.work.count(); ++i) {
            text += QByteArray::fromStdString(std::string(work.work.line(i))) + "\r\n";
        }
        if (!writeFileAtomically(m_state.files.scratchText, text)) {
            m_state.dialogs->message(MessageKind::Error,
                                     MessageButtons::Ok,
                                     QStringLiteral(u"\r\nA mentés nem sikerült:\r\n\r\n")
                                         + QDir::toNativeSeparators(m_state.files.scratchText));
            return;
        }
    }

    // The minutes must be fetched before clearProgressMarks() below.
    const std::vector<MinuteRecord> minutes = m_form.stopwatch().recordedMinutes(outcome.lineMode);
    const bool withKeys = storedWork || m_state.work.gradedWithCorrectionKeys;
    // The typing state starts again for the next work. The request has its own copies of these
    // values, so this must stay below the place where it is filled.
    m_state.typing.correctionPresses = 0;
    m_form.stopwatch().clearProgressMarks();
    m_state.stopwatch.timedCopyingArmed = false;
    m_state.typing.keptTextLine = 0;
    m_state.typing.keptTextLength = 0;
    m_state.work.resultsHandOver = m_state.correction.resultsRecording && m_state.work.storedWork;

    // The typing state is already cleared here, but there is no report, and nothing is recorded or
    // filed.
    if (outcome.uncorrectable) {
        m_state.dialogs->message(
            MessageKind::Information, MessageButtons::Ok, fromCp1250(uncorrectableMessage()));
        m_form.action(Act::WorkView)->setEnabled(true);
        editor.setFocus();
        return;
    }

    std::vector<std::string> lines;
    lines.reserve(outcome.rows.size() + 40);
    for (const ReportRow &row : outcome.rows) {
        lines.push_back(row.text);
    }
    lines.insert(lines.end(), outcome.evaluationBlock.begin(), outcome.evaluationBlock.end());
    // Counted before the report's end is added: 50 rows and 8 evaluation lines give 58. The form
    // gets this number as the place where the minutes begin.
    const int gradeRow = static_cast<int>(lines.size());
    ReportInput end;
    end.evaluation.timedCopy = timedCopy;
    end.evaluation.stopwatchMinutes = m_state.preferences.stopwatchMinutes;
    end.evaluation.withCorrectionKeys = withKeys;
    end.minutes = minutes;
    end.teacherMode = m_state.session.teacherMode;
    // The names of the computer and the user go into a student's report only.
    if (!m_state.session.teacherMode) {
        end.computerName = toCp1250(computerName());
        end.userName = toCp1250(userName());
    }
    appendReportEnd(lines, end);

    const QString workName = fromCp1250(request.workName);
    showReport(outcome, lines, workName);
    ReportRunResults results;
    // A pointer, not a copy: the next correction writes into the same tables.
    results.tables = &work;
    results.workBodyStart = outcome.workStart;
    results.etalonBodyStart = outcome.etalonStart;
    results.rowsBeforeMinutes = gradeRow;
    results.totalRows = static_cast<int>(lines.size());
    results.etalonLineCount = work.etalon.count();
    m_form.setReportRun(results);
    // A stored work keeps its own file as the name to save under; a typed one gets the numbered
    // backup.
    m_form.setCorrectionSaveName(storedWork ? m_state.files.workPath : backupPath);
    // A later right-click adjustment counts again from the keystrokes and the correction key
    // setting kept here.
    m_lastKeystrokes = outcome.keystrokes;
    m_lastErrors = outcome.errors;
    m_lastWorkStart = outcome.workStart;
    m_lastWithKeys = withKeys;
    // Must come before the work path is replaced below, because the progress folder and the record
    // of a stored work are worked out from that path.
    recordProgress(work, outcome, storedWork, request.typingSeconds);
    if (!storedWork) {
        // The path no longer equals the scratch file, so the next typed work goes through the
        // preparing step again.
        m_state.files.workPath = m_state.folders.dataFolder + names::kUnnamed;
    }

    if (caption.contains(kCompetitionMark)) {
        saveCompetitionCopy();
    }
    m_form.refreshStatusBar();
    if (storedWork) {
        // Keystrokes, errors and keystrokes less 100 for each error: 1500 with 4 errors gives
        // 1100, while 300 with 5 errors gives 0, not -200.
        m_form.setPanelText(4,
                            QStringLiteral("   %1 - %2 - %3")
                                .arg(outcome.keystrokes)
                                .arg(outcome.errors)
                                .arg(std::max(0, outcome.keystrokes - 100 * outcome.errors)));
    }
    // Must come before writeSeriesResult(), which writes down the daily file's name and the
    // report's place in it.
    if (!m_state.session.teacherMode) {
        fileDailyWork();
    }
    if (storedWork && m_state.session.teacherMode) {
        correct->setEnabled(true);
    }
    if (m_state.etalon.seriesMode) {
        // The result is written before the series goes on to its next step.
        writeSeriesResult(outcome, storedWork);
        if (seriesStep) {
            seriesStep->afterCorrection();
        }
    }
    editor.setFocus();
    editor.setCaret(0);
}

// Adds one record of this correction to the progress file. An empty folder means that this
// correction is not recorded.
void CorrectionRunner::recordProgress(const CorrectionTables &work,
                                      const CorrectionOutcome &outcome,
                                      bool storedWork,
                                      double typingSeconds)
{
    const QString folder = progressFolderFor(m_state.session.teacherMode,
                                             storedWork,
                                             m_state.folders.studentFolder,
                                             m_state.folders.dataFolder,
                                             m_state.files.workPath);
    if (folder.isEmpty()) {
        return;
    }
    RecordContext context;
    context.dateTime =
        m_state.clock->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    // An internet text without a file is listed under a fixed name in place of a path.
    context.etalonPath = m_state.internet.internetTextInUse && m_state.files.etalonPath.isEmpty()
        ? toCp1250(QStringLiteral(u"Internetes szöveg"))
        : toCp1250(m_state.files.etalonPath);
    context.source = storedWork ? RecordSource::StoredWork : RecordSource::Copy;
    // The time of a stored work is not taken as measured, so 0 is recorded.
    context.typingSeconds = storedWork ? 0.0 : typingSeconds;
    const std::string path = progressFilePath(QFile::encodeName(folder).toStdString());
    if (storedWork) {
        // A stored work corrected again (the teacher's second look) is recorded once.
        const QFileInfo file(m_state.files.workPath);
        // The key joins the file's name and its last change in seconds, such as
        // "a.rtf@1700000000". The same file saved again later gets another key and is recorded as
        // a new work.
        context.work = toCp1250(file.fileName()) + '@'
            + std::to_string(file.lastModified().toSecsSinceEpoch());
        if (hasWorkRecord(readProgress(path), context.work)) {
            return;
        }
    }
    const CorrectionRecord record = buildCorrectionRecord(work, outcome, context);
    const AppendResult appended = appendProgressRecord(path, record);
    if (!appended.ok) {
        // The report stands; only the progress figures miss this work, and the user is told.
        m_state.dialogs->message(MessageKind::Warning,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA javítás nem került be a fejlődési "
                                                u"nyilvántartásba:\r\n\r\n")
                                     + fromCp1250(appended.message));
    }
}

// The answer is the button's index: 0 corrects without following lines, 2 stops, and 1 or any
// other value goes on line by line.
CuttingAnswer CorrectionRunner::askWhenLinesLost(std::string_view line)
{
    const QStringList buttons = {QStringLiteral(u"&Sorkövetés nélküli javítás"),
                                 QStringLiteral(u"&Folytatás soronként"),
                                 QStringLiteral(u"&Megszakítás")};
    const int answer = m_state.dialogs->askWithButtons(
        MessageKind::Confirmation, fromCp1250(cuttingQuestion(line)), buttons);
    // Closing the box goes on line by line, as No did.
    return answer == 0 ? CuttingAnswer::WithoutLineFollowing
        : answer == 2  ? CuttingAnswer::Stop
                       : CuttingAnswer::LineByLine;
}

void CorrectionRunner::showReport(const CorrectionOutcome &outcome,
                                  const std::vector<std::string> &lines,
                                  const QString &workName)
{
    RichEditor &editor = m_form.editor();
    // Worked out from the outcome before the document is changed, then used by showReportIn() for
    // the formatting.
    const ReportFormat format =
        outcomeReportFormat(outcome, lines, m_state.preferences.editorFontHeight);

    // A new document: the work is saved (or is a stored file), so no save question; the
    // typing state starts again.
    editor.setModified(false);
    m_form.newDocument();
    showReportIn(editor, lines, format, m_state.preferences.editorFontName);
    m_state.window.viewing = true;
    m_form.setWindowTitle(workName);
    // adjustFromRightClick() and the text window's mouse handling check for this state, so it is
    // set once the report is in the editor.
    m_form.setShown(Shown::Report);
}

// An internet text may bring its own category. If it has none, or another text was copied, the
// student's class is used.
QString CorrectionRunner::competitionCategory() const
{
    return m_state.internet.internetTextInUse && !m_state.internet.competitionCategory.isEmpty()
        ? m_state.internet.competitionCategory
        : m_state.session.className;
}

void CorrectionRunner::saveCompetitionCopy()
{
    const QDateTime now = m_state.clock->now();
    // The time down to the second is part of the name, so copies made in different seconds do not
    // replace each other.
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QString path = competitionCopyPath(m_state.folders.studentFolder,
                                             ClassFolderName(competitionCategory()),
                                             StudentFolderName(m_state.session.studentName, true),
                                             stamp);
    if (saveWorkFile(m_form.editor(), path)) {
        const QString previous = m_form.windowTitle();
        const QString saved =
            QStringLiteral("Versenymunka mentve: ") + QDir::toNativeSeparators(path);
        m_form.setWindowTitle(saved);
        QTimer::singleShot(1000, &m_form, [this, previous, saved] {
            // The old title comes back after a second only if nobody has changed it meanwhile; a
            // newer title stays.
            if (m_form.windowTitle() == saved) {
                m_form.setWindowTitle(previous);
            }
        });
    } else {
        warnUnsaved();
    }
}

void CorrectionRunner::warnUnsaved()
{
    m_state.dialogs->message(MessageKind::Warning,
                             MessageButtons::Ok,
                             QStringLiteral(u"\r\nEredménytelen mentés az alábbi mappába:\r\n\r\n")
                                 + QDir::toNativeSeparators(m_state.folders.studentFolder));
}

// Adds the report to the day's collected work, saves the whole collection in the private folder,
// then copies that file to the student's folder.
void CorrectionRunner::fileDailyWork()
{
    RichEditor &report = m_form.editor();
    RichEditor &daily = m_form.editorP();
    // The path is worked out only while it is empty, so a session that runs past midnight goes on
    // with the file it began.
    if (m_state.files.privateDailyWorkCopy.isEmpty()
        && !m_state.folders.privateWorkFolder.isEmpty()) {
        m_state.files.privateDailyWorkCopy = dailyWorkPath(m_state.folders.privateWorkFolder,
                                                           m_state.clock->now().date(),
                                                           m_state.session.monogram);
    }
    if (m_state.files.dailyWorkFile.isEmpty() && !m_state.folders.studentFolder.isEmpty()) {
        m_state.files.dailyWorkFile = dailyWorkPath(
            m_state.folders.studentFolder, m_state.clock->now().date(), m_state.session.monogram);
    }
    // The report's start is the length before the copying. After 1000 characters, a report of 500
    // is noted as starting at 1000.
    m_state.correction.dailyWorkStart = daily.textLength();
    report.copyRangeTo(0, report.textLength(), daily, true);
    // Every report ends its own line, so that the next one starts on a line of its own.
    QTextCursor end(daily.document());
    end.movePosition(QTextCursor::End);
    end.insertBlock();
    // Less one for the break just inserted, so the noted range stops at the report's own end: 1501
    // - 1 = 1500 in the same example.
    m_state.correction.dailyWorkEnd = daily.textLength() - 1;
    daily.setModified(false);
    // The student's folder gets a copy of the private file, so it is tried only once that file was
    // written. Without a private path the user is warned.
    if (!m_state.files.privateDailyWorkCopy.isEmpty()
        && saveWorkFile(daily, m_state.files.privateDailyWorkCopy)) {
        if (!m_state.files.dailyWorkFile.isEmpty()
            && !copyFileAtomically(m_state.files.privateDailyWorkCopy,
                                   m_state.files.dailyWorkFile,
                                   nullptr,
                                   FileKind::DailyWork)) {
            warnUnsaved();
        }
    } else {
        warnUnsaved();
    }
    // Enabled even after a failed save, since the collected text is still in its editor.
    m_form.action(Act::Today)->setEnabled(true);
}

// Adds the exercise's result to the private results file, then copies the whole file to the
// student's folder.
void CorrectionRunner::writeSeriesResult(const CorrectionOutcome &outcome, bool storedWork)
{
    const QString privatePath =
        seriesResultsPath(m_state.folders.privateWorkFolder, m_state.files.etalonPath);
    const QString studentPath =
        seriesResultsPath(m_state.folders.studentFolder, m_state.files.etalonPath);
    // If the private file is missing, it is first brought back from the student's folder.
    // Otherwise the new line would start an empty file, and copying that back would replace the
    // earlier results.
    if (!QFile::exists(privatePath) && QFile::exists(studentPath)
        && copyResultsFile(studentPath, privatePath)) {
        m_state.dialogs->message(MessageKind::Warning,
                                 MessageButtons::Ok,
                                 seriesRestoredMessage(privatePath, m_state.folders.studentFolder));
        waitProcessingEvents(500);
    }
    const bool passed = exercisePassed(outcome.errors,
                                       outcome.keystrokes,
                                       m_state.correction.exerciseCharacters,
                                       m_state.correction.exerciseLines);
    // The line points to the report by the daily file's name and the start and end set in
    // fileDailyWork().
    const std::string line = exerciseResultLine(
        toCp1250(m_state.etalon.exerciseId),
        passed,
        seriesSummary(m_state.correction.exerciseCharacters, outcome.score, !storedWork),
        toCp1250(QFileInfo(m_state.files.privateDailyWorkCopy).fileName()),
        m_state.correction.dailyWorkStart,
        m_state.correction.dailyWorkEnd,
        m_lastWithKeys);
    // Each result is scrambled by itself and ends in CR LF, so the file grows by one line for each
    // exercise.
    if (!appendFileAtomically(privatePath,
                              QByteArray::fromStdString(scrambler::scramble(line)) + "\r\n",
                              FileKind::SeriesResults)) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA mentés nem sikerült:\r\n\r\n")
                                     + QDir::toNativeSeparators(privatePath));
        return;
    }
    if (!copyResultsFile(privatePath, studentPath)) {
        warnUnsaved();
    }
    // Cleared once the private file holds the result, even if the copy for the student's folder
    // failed. After a failed append the id is kept.
    m_state.etalon.exerciseId.clear();
}

// Lets the user change a row's error count, the digit in a prefix such as "2>". It returns false
// when the click is not for it, that is without a report or with a selection that is not one or
// two characters long.
bool CorrectionRunner::adjustFromRightClick()
{
    RichEditor &editor = m_form.editor();
    const int length = editor.selectionLength();
    if (m_form.shown() != Shown::Report || length < 1 || length > 2) {
        return false;
    }
    QTextDocument &document = *editor.document();
    // The editor's own positions are converted, because the document and its cursors below use
    // Qt's.
    const int start = editor.toQtPosition(editor.selectionStart());
    const QTextBlock block = document.findBlock(start);
    // A prefix stands at the start of its paragraph. A selection elsewhere is dropped, and the
    // click still counts as handled.
    if (!block.isValid() || block.position() != start) {
        editor.setCaret(editor.selectionStart());
        if (length == 2 && m_form.textWindow().isShown()) {
            m_form.textWindow().hideWindow();
        }
        return true;
    }
    const int row = block.blockNumber() + 1;
    const QString first = editor.selectedPlainText().left(1);
    // "3>" gives 3, and a prefix that does not begin with a digit counts as 0 errors.
    const int oldCount = first.at(0).isDigit() ? first.at(0).digitValue() : 0;
    errorDialog().prepare(row, oldCount);
    const bool accepted = m_form.execDialog(errorDialog()) == QDialog::Accepted;

    std::vector<std::string> lines = paragraphsOf(editor);
    // The next prefix is looked up even if the dialog is cancelled, so cancelling moves on to the
    // next row.
    ReportSelection next = nextPrefixSelection(lines, row);
    if (accepted) {
        AdjustmentInput input;
        input.row = row;
        // The prefix has room for one digit.
        input.newCount = std::clamp(errorDialog().newCount(), 0, 9);
        input.keystrokes = m_lastKeystrokes;
        input.withCorrectionKeys = m_lastWithKeys;
        // Without a result the text stays as it was, and a beep says so.
        if (const std::optional<AdjustmentResult> result = adjustErrors(lines, input)) {
            const bool wasModified = editor.isModified();
            QTextCursor cursor(&document);
            // Puts all the changes below into one undo step.
            cursor.beginEditBlock();
            QTextCharFormat green;
            green.setForeground(QColor(0, 128, 0));
            green.setFontWeight(QFont::Normal);
            cursor.setPosition(start);
            // Both characters of the prefix are replaced, even if only one was selected.
            cursor.setPosition(start + 2, QTextCursor::KeepAnchor);
            QTextCharFormat prefix = cursor.charFormat();
            // Only the colour and the weight change; the font and its size stay those of the old
            // prefix.
            prefix.merge(green);
            cursor.insertText(QString::number(input.newCount) + QLatin1Char('>'), prefix);
            // The prefix is already changed in the document, so the compared copy must have it
            // too. Otherwise the comparison would stop at this row and everything below it would
            // be written anew, losing its formatting.
            lines[static_cast<std::size_t>(row - 1)] =
                result->lines[static_cast<std::size_t>(row - 1)];

            // The lines from the first that differs are written anew.
            std::size_t same = 0;
            // If the first 50 lines agree, same ends at 50, which is both the index of the first
            // differing line and its block number.
            while (same < lines.size() && same < result->lines.size()
                   && lines[same] == result->lines[same]) {
                ++same;
            }
            QString tail;
            for (std::size_t i = same; i < result->lines.size(); ++i) {
                tail += fromCp1250(result->lines[i]);
                if (i + 1 < result->lines.size()) {
                    tail += QLatin1Char('\n');
                }
            }
            const QTextBlock from = document.findBlockByNumber(static_cast<int>(same));
            if (from.isValid()) {
                cursor.setPosition(from.position());
            } else {
                // Each old line has stayed and the new ones follow the last paragraph, so a line
                // break has to come first.
                cursor.movePosition(QTextCursor::End);
                tail.prepend(QLatin1Char('\n'));
            }
            // The selection runs to the end of the document, so old lines beyond the new text go
            // as well.
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.insertText(tail);
            // firstNoteLine counts from 1 and blocks from 0. From that line to the end the text is
            // made green and upright.
            const QTextBlock notes = document.findBlockByNumber(result->firstNoteLine - 1);
            if (notes.isValid()) {
                cursor.setPosition(notes.position());
                cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
                QTextCharFormat upright;
                upright.setForeground(QColor(0, 128, 0));
                upright.setFontItalic(false);
                cursor.mergeCharFormat(upright);
            }
            cursor.endEditBlock();
            // The adjustment alone does not mark the report as changed; a change made earlier
            // still counts.
            editor.setModified(wasModified);
            editor.setCaret(editor.textLength());
            m_lastErrors = result->totalErrors;
            // This selection belongs to the rewritten text and replaces the one worked out from
            // the old lines.
            next = result->next;
        } else {
            Beep(m_state);
        }
    }
    QTextCursor select(&document);
    // The last place for a cursor is one less than the character count, so both ends are kept
    // within it. A length of 0 leaves a caret without a selection.
    select.setPosition(std::clamp(next.position, 0, document.characterCount() - 1));
    if (next.length > 0) {
        select.setPosition(std::min(next.position + next.length, document.characterCount() - 1),
                           QTextCursor::KeepAnchor);
    }
    // With the next prefix selected, another right click goes straight on to that row.
    editor.setTextCursor(select);
    return true;
}

} // namespace kx
