// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/TMainForm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include "app/common/BuiltOnce.h"
#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/copying/CopyRecovery.h"
#include "app/copying/InternetCopying.h"
#include "app/copying/KeystrokeFilter.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/copying/TVidd.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/DocumentCommands.h"
#include "app/editor/FontNameBox.h"
#include "app/editor/LineCalibration.h"
#include "app/editor/PrintCommands.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/records/ProgressCommands.h"
#include "app/records/RecordsCommands.h"
#include "app/selection/EtalonSelection.h"
#include "app/selection/ExerciseSeriesRunner.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/ActionTable.h"
#include "app/shell/DeferredStartup.h"
#include "app/shell/StartupRules.h"
#include "app/shell/TAboutBox.h"
#include "app/shell/ToolIcons.h"
#include "app/tools/TextToolCommands.h"
#include "assignments/DocumentLoading.h"
#include "assignments/WorkDocument.h"
#include "core/Cp1250.h"
#include "core/KeystrokeReport.h"
#include "core/Keystrokes.h"
#include "core/TypingRules.h"
#include "display/Margins.h"
#include "display/TMargoForm.h"
#include "keyboard/Sound.h"
#include "keyboard/SoundCommands.h"
#include "keyboard/SoundPlayer.h"
#include "keyboard/THangForm.h"
#include "keyboard/THangTesztForm.h"
#include "keyboard/TUtemForm.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/RichDocument.h"
#include "platform/SafeFile.h"
#include "platform/SystemTimeWatch.h"
#include "students/EnvironmentChecks.h"
#include "students/StudentState.h"

namespace kx {

// Runs the main window: it owns the editor and the sound player, creates the command objects and
// passes the user's actions on to them. The window and its helpers work on one shared
// ProgramState, and applyMode, setFileName and onModifiedChanged bring the actions, the title and
// the status bar into line with it. The constructor builds the menus and status bar first, then
// the helpers, and only then opens an empty document, which needs both. The first showing records
// the window's size and hands over to the deferred start-up.
QString captionForFile(const ProgramState &state, const QString &path)
{
    // The result is a null string, not just an empty one; setFileName takes that as the sign to
    // leave the title alone.
    if (path == state.files.scratchRtf) {
        return {};
    }
    // A text from the internet goes by its own name, whatever file path is in use.
    if (state.internet.internetTextInUse) {
        return state.internet.internetTextName + QStringLiteral(" - ") + state.session.studentName;
    }
    return QFileInfo(path).fileName() + QStringLiteral(" - ")
        + (state.session.teacherMode ? names::kProgram : state.session.programTitle);
}

// The state's clock and dialogs must be set before this runs: the clock is dereferenced here for
// the clock window, and the dialogs later, when messages are shown or the beat dialog is built.
TMainForm::TMainForm(ProgramState &state, QWidget *parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_editor(new RichEditor(this))
    , m_sound(new SoundPlayer(this))
    , m_clockWindow(nullptr)
    , m_aboutBox(nullptr)
    , m_hangForm(nullptr)
    , m_utemForm(nullptr)
    , m_hangTesztForm(nullptr)
    , m_margoForm(nullptr)
{
    // A hook that was set beforehand is kept, so the caller can replace the signal sound.
    if (!m_state.beepHook) {
        m_state.beepHook = [this] {
            m_sound->beep();
        };
    }
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(programIcon());
    // Menus and dialogs are opened through these members, so that other code can put something
    // else in their place. popup returns at once, while exec returns only when the dialog is
    // closed.
    popupMenu = [](QMenu &menu, QPoint at) {
        menu.popup(at);
    };
    execDialog = [](QDialog &dialog) {
        return dialog.exec();
    };
    keyboardLanguageProbe = activeKeyboardLanguage;
    silentAcceptedTextCheck = [] {
    };
    // The count, the text and its flag are cleared together; resizeEvent reads the count and the
    // flag as a pair.
    resetTypingState = [this] {
        m_state.typing.typedKeystrokes = 0;
        m_state.typing.acceptedText.clear();
        m_state.typing.acceptedTextValid = false;
    };

    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setAccessibleName(QStringLiteral(u"Szöveg"));
    m_editor->setSideMargins(2);
    m_editor->setFrameShape(QFrame::NoFrame);
    setCentralWidget(m_editor);

    // Comes before the connections, whose handlers write to the status bar and switch actions on
    // and off.
    buildMenusAndToolBar();
    buildStatusBar();

    // The signal comes from the document object, so this connection lasts only as long as the
    // editor keeps that document.
    connect(m_editor->document(),
            &QTextDocument::modificationChanged,
            this,
            &TMainForm::onModifiedChanged);
    connect(m_editor, &QTextEdit::textChanged, this, &TMainForm::onTextChanged);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TMainForm::onSelectionChanged);
    connect(m_editor, &QTextEdit::selectionChanged, this, &TMainForm::onSelectionChanged);

    m_clockWindow = new TVidd(*m_state.clock, this);
    // The about box and the sound and margin dialogs are built when first opened.

    // The "Hang" button follows the sound mode, whoever changed it.
    QAction *soundButton = action(Act::BtnSound);
    soundButton->setEnabled(true);
    // `triggered` is sent for the user's click but not for setChecked, so the update from
    // modeChanged below does not come back here as a new command.
    connect(soundButton, &QAction::triggered, m_sound, &SoundPlayer::setSoundButtonDown);
    connect(m_sound, &SoundPlayer::modeChanged, soundButton, [soundButton](SoundMode mode) {
        soundButton->setChecked(mode != SoundMode::None);
    });
    // Said once, where it does not stop the typing: the status bar for a while, and the
    // button's hint for good.
    connect(m_sound, &SoundPlayer::noOutput, this, [this, soundButton] {
        soundButton->setToolTip(SoundPlayer::noOutputMessage());
        statusBar()->showMessage(SoundPlayer::noOutputMessage(), 15000);
    });

    // The helpers must exist before the connections that name them and before newDocument, which
    // goes through m_documents.
    m_typing = new KeystrokeFilter(*this, m_state);
    m_textWindow = new TTablaForm(*this, m_state);
    m_stopwatch = new Stopwatch(*this, m_state);
    m_etalonSelection = new EtalonSelection(*this, m_state);
    m_workSelection = new WorkSelection(*this, m_state);
    m_correctionRunner = new CorrectionRunner(*this, m_state);
    m_recovery = new CopyRecovery(*this, m_state);
    m_internet = new InternetCopying(*this, m_state);
    m_series = new ExerciseSeriesRunner(*this, m_state);
    m_records = new RecordsCommands(*this, m_state);
    m_progress = new ProgressCommands(*this, m_state);
    m_textTools = new TextToolCommands(*this, m_state);
    m_print = new PrintCommands(*this, m_state);
    m_documents = new DocumentCommands(*this, m_state);
    m_deferredStartup = new DeferredStartup(*this, m_state);
    // A word marked live flashes the text window until the next clock tick.
    connect(m_typing, &KeystrokeFilter::wordMarked, m_textWindow, &TTablaForm::flashMarkedWord);
    connect(m_clockWindow, &TVidd::ticked, m_textWindow, &TTablaForm::endFlash);

    // The editor's right button, after the error adjustment has had its turn.
    connect(
        m_editor, &RichEditor::rightButtonDown, this, [this](QPoint globalPos, int, bool &handled) {
            // Slots connected directly run in the order of their connection and share `handled` by
            // reference. A slot that ran earlier can claim the click, and then no menu opens here.
            if (!handled) {
                handled = rightButtonMenu(globalPos);
            }
        });
    QAction *correct = action(Act::Correct);
    connect(correct, &QAction::enabledChanged, action(Act::PopCorrect), &QAction::setEnabled);
    // The signal reports only later changes, so the present state is copied once by hand.
    action(Act::PopCorrect)->setEnabled(correct->isEnabled());

    initLoginHooks();
    connect(action(Act::Classes), &QAction::triggered, this, [this] { classListEditor(); });
    connect(action(Act::ChooseStudent), &QAction::triggered, this, &TMainForm::pickStudentCommand);
    connect(action(Act::PopChangeClass), &QAction::triggered, this, &TMainForm::pickStudentCommand);

    setAcceptDrops(true);
    setMaximumWidth(1024);
    setFileName(names::kUnnamed);
    applyMode();
    newDocument();

    m_timeWatch = new SystemTimeWatch(this);
    connect(m_timeWatch, &SystemTimeWatch::changed, this, &TMainForm::reportSystemTimeChange);
}

TMainForm::~TMainForm() = default;

RichEditor &TMainForm::hiddenEditor(RichEditor *&editor, const char *name) const
{
    // The pointer is passed by reference, so the new editor is stored in the caller's member and
    // found there next time. The window becomes its parent and deletes it.
    if (editor == nullptr) {
        editor = new RichEditor(const_cast<TMainForm *>(this));
        editor->setObjectName(QLatin1String(name));
        editor->hide();
        // A geometry set before this editor existed is applied now; setHiddenEditorGeometry can
        // reach only the editors already built.
        if (m_hiddenEditorGeometry.isValid()) {
            editor->setGeometry(m_hiddenEditorGeometry);
        }
    }
    return *editor;
}

RichEditor &TMainForm::editorD() const
{
    return hiddenEditor(m_editorD, "EditorD");
}

RichEditor &TMainForm::editorE() const
{
    return hiddenEditor(m_editorE, "EditorE");
}

RichEditor &TMainForm::editorP() const
{
    return hiddenEditor(m_editorP, "EditorP");
}

void TMainForm::setHiddenEditorGeometry(const QRect &geometry)
{
    m_hiddenEditorGeometry = geometry;
    for (RichEditor *hidden : {m_editorD, m_editorE, m_editorP}) {
        if (hidden) {
            hidden->setGeometry(geometry);
        }
    }
}

TAboutBox &TMainForm::aboutBox()
{
    return builtOnce(m_aboutBox, this);
}

TMargoForm &TMainForm::marginForm()
{
    return builtOnce(m_margoForm, this);
}

THangForm &TMainForm::soundModeForm()
{
    return builtOnce(m_hangForm, this);
}

TUtemForm &TMainForm::beatForm()
{
    return builtOnce(m_utemForm, *m_state.dialogs, this);
}

THangTesztForm &TMainForm::soundTestForm()
{
    return builtOnce(m_hangTesztForm, *m_sound, this);
}

bool TMainForm::rightButtonMenu(QPoint globalPos)
{
    const Shown kind = m_shown;
    // Checked first, so in teacher mode these three views get the class menu even when the
    // condition for the work menu holds too.
    if (m_state.session.teacherMode
        && (kind == Shown::DailyWork || kind == Shown::Series || kind == Shown::TodaysWork)) {
        popupMenu(*m_classMenu, globalPos);
        return true;
    }
    if (m_state.window.etalonChosen && m_editor->isReadOnly()) {
        // The distance below the click depends on the view: 53 for stored work outside a report,
        // 38 for a report on stored work being handed over, and 68 otherwise. With 53, a click at
        // (200, 100) opens the menu at (165, 153).
        int below = 68;
        if (kind != Shown::Report && m_state.work.storedWork) {
            below = 53;
        } else if (kind == Shown::Report && m_state.work.storedWork
                   && m_state.work.resultsHandOver) {
            below = 38;
        }
        popupMenu(*m_workMenu, globalPos + QPoint(-35, below));
        return true;
    }
    return false;
}

QComboBox *TMainForm::fontBox() const
{
    return m_fontBox;
}

QMenu *TMainForm::stopwatchMenu() const
{
    return m_stopwatch->menu();
}

bool TMainForm::formattingBlocked() const
{
    return m_state.window.updatingToolbar || m_state.window.viewing;
}

void TMainForm::applyMode()
{
    m_editor->setPasteAllowed(m_state.session.teacherMode);
    for (const ActionRow &row : kActionTable) {
        // Rows that are not for teachers only are left alone, so visibility set elsewhere is kept.
        if (row.teacherOnly) {
            action(row.act)->setVisible(m_state.session.teacherMode);
        }
    }
    // The correction actions depend on the mode as well as on the modified flag, so they are
    // worked out again although the text has not changed.
    onModifiedChanged(m_editor->isModified());
}

void TMainForm::setFileName(const QString &path)
{
    m_state.files.currentFileName = path;
    const QString caption = captionForFile(m_state, path);
    // A null caption comes from the scratch file: the path is stored, but the title of the
    // previous document stays.
    if (!caption.isNull()) {
        setWindowTitle(caption);
    }
}

void TMainForm::onModifiedChanged(bool modified)
{
    setPanelText(2, modified ? QStringLiteral(u"Módosítva ") : QString());
    const bool switchable = !modified && !m_state.session.teacherMode && !m_state.window.viewing;
    // There are three cases. A modified text switches the correction actions off; an unmodified
    // one switches them on for a student who is not viewing; an unmodified text in teacher mode or
    // while viewing leaves them as they were.
    if (modified || switchable) {
        action(Act::CorrectionKeys)->setEnabled(switchable);
        action(Act::BtnCorrectionKeys)->setEnabled(switchable);
    }
}

void TMainForm::onTextChanged()
{
    // The document reports only a flip of its modified flag, so the panel and the actions are
    // brought up to date here after each change of text as well.
    onModifiedChanged(m_editor->isModified());
    if (!m_state.session.teacherMode) {
        // Nothing a student typed can be undone.
        m_editor->clearUndoHistory();
    }
}

bool TMainForm::askToSaveChanges()
{
    // This and the next few methods only pass the call on to m_documents, so code that holds the
    // window needs no access to the document commands.
    return m_documents->askToSaveChanges();
}

void TMainForm::newDocument()
{
    m_documents->newDocument();
}

void TMainForm::openDocument()
{
    m_documents->openDocument();
}

bool TMainForm::save()
{
    return m_documents->save();
}

bool TMainForm::saveAs(const QString &proposed)
{
    return m_documents->saveAs(proposed);
}

void TMainForm::openDroppedFiles(const QStringList &paths)
{
    m_documents->openDroppedFiles(paths);
}

void TMainForm::setCorrectionSaveName(const QString &name)
{
    m_documents->setCorrectionSaveName(name);
}

void TMainForm::showFontSize(int size)
{
    // Without the blocker, setValue would send its change signal just as if the user had entered a
    // new size.
    const QSignalBlocker quiet(m_sizeBox);
    m_sizeBox->setValue(size);
}

void TMainForm::refreshModifiedState()
{
    onModifiedChanged(m_editor->isModified());
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry URLs are taken; dragged plain text is not accepted by the window.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Web addresses are dropped from the list. It may end up empty and is passed on all the
        // same.
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    openDroppedFiles(paths);
}

void TMainForm::onSelectionChanged()
{
    // While the window is closing, selection changes no longer touch the tool bar or the status
    // bar.
    if (m_state.window.closing) {
        return;
    }
    updateToolBarFromSelection();
    refreshStatusBar();
}

void TMainForm::showAboutBox()
{
    // Filled again at each opening, because the state may have changed since the last one.
    aboutBox().setSummary(environmentSummary(m_state));
    execDialog(aboutBox());
}

void TMainForm::soundModeCommand()
{
    runSoundModeCommand(*m_sound, soundModeForm(), beatForm(), execDialog);
    // Returns the keyboard to the editor, so typing can go on without a click.
    m_editor->setFocus();
}

void TMainForm::soundTestCommand()
{
    soundTestForm().prepare(m_state.folders.dataFolder);
    execDialog(soundTestForm());
    m_editor->setFocus();
}

void TMainForm::marginsCommand()
{
    TMargoForm &margins = marginForm();
    margins.prepare(m_state.page.pageMargins, m_state.page.defaultPageMargins);
    // A cancelled dialog changes nothing. On acceptance the margins are stored first, because the
    // indent is worked out from the new ones before it goes to the editor.
    if (execDialog(margins) == QDialog::Accepted) {
        m_state.page.pageMargins = margins.margins();
        m_state.page.currentIndent = currentIndentFor(
            m_state.page.pageIndent, m_state.page.centimetreStep, m_state.page.pageMargins);
        m_editor->setRightIndent(m_state.page.currentIndent);
    }
    m_editor->setFocus();
}

void TMainForm::reportSystemTimeChange()
{
    // Set before the message, so the flag already holds while the box waits for an answer.
    m_state.window.clockChanged = true;
    // Changes while the message is open belong to the same report.
    const QSignalBlocker quiet(m_timeWatch);
    m_state.dialogs->message(
        MessageKind::Warning, MessageButtons::Ok, QStringLiteral(u"\r\nA rendszeridő változott"));
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A valid start size means the first showing has been dealt with, so showing the window again
    // after hiding it does not repeat these steps.
    if (m_state.window.startSize.isValid()) {
        return;
    }
    refreshStatusBar();
    m_editor->setFocus();
    // From now on resizeEvent acts; until this is set it ignores the sizes the window passes
    // through while being built.
    m_state.window.startSize = size();
    // The zero delay puts this off until the event loop runs again, after this show event has been
    // handled.
    QTimer::singleShot(0, this, &TMainForm::keepClockOffMenus);
    m_deferredStartup->windowShown();
}

void TMainForm::runDeferredStartup()
{
    m_deferredStartup->run();
}

bool TMainForm::deferredStartupDone() const
{
    return m_deferredStartup->done();
}

void TMainForm::setStartupFile(const QString &path)
{
    m_deferredStartup->setStartupFile(path);
}

void TMainForm::setQuitAfterShow(bool on)
{
    m_deferredStartup->setQuitAfterShow(on);
}

void TMainForm::keepClockOffMenus()
{
    // Under a window manager the clock sits on the caption bar. Without one there is no
    // caption, and the clock would hide menu titles: it moves right of the last one instead.
    const QList<QAction *> menus = menuBar()->actions();
    if (menus.isEmpty() || !m_clockWindow->isVisible()) {
        return;
    }
    const QRect last = menuBar()->actionGeometry(menus.constLast());
    // Both rectangles are compared in screen coordinates, because the clock is a window of its own
    // and the menu bar measures from its own corner.
    const QRect titles(menuBar()->mapToGlobal(QPoint(0, 0)),
                       menuBar()->mapToGlobal(last.bottomRight()));
    if (m_clockWindow->frameGeometry().intersects(titles)) {
        // Only the horizontal place changes: with titles ending at 400 the clock goes to 424.
        m_clockWindow->move(titles.right() + 24, m_clockWindow->y());
    }
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The flag stops the window's own resize below from starting another round.
    if (m_resizing || !m_state.window.startSize.isValid()) {
        return;
    }
    const QSize now = size();
    // Falling below either limit is enough to go on: 480 x 600 is treated as shrunk, just like 600
    // x 200.
    if (now.width() >= 500 && now.height() >= 300) {
        return;
    }
    QSize wanted;
    // From a start size of 1000 x 700 a teacher's window becomes 1000 x 350, and a student's
    // becomes 488 x 100 once typing has begun and the accepted text is valid.
    if (m_state.session.teacherMode) {
        wanted = QSize(m_state.window.startSize.width(), m_state.window.startSize.height() / 2);
    } else if (m_state.typing.typedKeystrokes > 0 && m_state.typing.acceptedTextValid) {
        wanted = QSize(m_state.window.startSize.width() / 2 - 12, 100);
    }
    // A default QSize is not valid, so when neither case applies the window keeps the size the
    // user gave it.
    if (wanted.isValid()) {
        // The new size is set after this event has been handled, not from inside it.
        QTimer::singleShot(0, this, [this, wanted] {
            m_resizing = true;
            resize(wanted);
            m_resizing = false;
        });
    }
}

void Beep(ProgramState &state)
{
    // Without a hook the call is silent; the window's constructor supplies one if none was set.
    if (state.beepHook) {
        state.beepHook();
    }
}

} // namespace kx
