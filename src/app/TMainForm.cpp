// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMainForm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include "app/BuiltOnce.h"
#include "app/Clock.h"
#include "app/CopyRecovery.h"
#include "app/CorrectionRunner.h"
#include "app/DeferredStartup.h"
#include "app/DocumentCommands.h"
#include "app/EtalonSelection.h"
#include "app/ExerciseSeriesRunner.h"
#include "app/FontNameBox.h"
#include "app/InternetCopying.h"
#include "app/KeystrokeFilter.h"
#include "app/LineCalibration.h"
#include "app/PrintCommands.h"
#include "app/ProgramState.h"
#include "app/RecordsCommands.h"
#include "app/RichEditor.h"
#include "app/StartupRules.h"
#include "app/Stopwatch.h"
#include "app/TAboutBox.h"
#include "app/TextToolCommands.h"
#include "app/ToolIcons.h"
#include "app/TTablaForm.h"
#include "app/TVidd.h"
#include "app/WorkBuffers.h"
#include "app/WorkDocument.h"
#include "app/WorkSelection.h"
#include "assignments/DocumentLoading.h"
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

namespace kx {
namespace {

// Builds the main window and routes its commands to the helper objects that carry them out. Menus,
// tool bar and status bar are made first; their actions are registered by name and fetched by that
// name later. Shared facts live in ProgramState, while the text of status panel 3 doubles as the
// mark of what kind of text is on show. Caret and selection changes refresh the tool bar and the
// status bar, with a flag keeping the refreshed controls from formatting the text. Closing asks
// about changes, copies the student's work back, and only then sets the flag that silences those
// refreshes.
const QString kCorrectionKeysHintOff =
    QStringLiteral(u"Javítóbillentyűk letiltva| Javítóbillentyűk ki- és bekapcsolása");
const QString kCorrectionKeysHintOn =
    QStringLiteral(u"Javítóbillentyűk aktívak| Javítóbillentyűk ki- és bekapcsolása");

// A hint "short|long": the short part is the tooltip, the long part goes to the status bar.
void setHint(QAction *action, const QString &hint)
{
    // In " Új| Új dokumentum" the bar is at index 3, so the tooltip becomes "Új" and the status
    // tip "Új dokumentum", both trimmed. A hint without a bar becomes the tooltip as it stands,
    // and the status tip is emptied.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(bar < 0 ? hint : hint.left(bar).trimmed());
    action->setStatusTip(bar < 0 ? QString() : hint.mid(bar + 1).trimmed());
}

void setHint(QWidget *widget, const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    widget->setToolTip(bar < 0 ? hint : hint.left(bar).trimmed());
    widget->setStatusTip(bar < 0 ? QString() : hint.mid(bar + 1).trimmed());
    // Read back from the tooltip, so it has to follow the line that sets it; the accessible name
    // is then the short part alone.
    widget->setAccessibleName(widget->toolTip());
}

// The application's style, less the frame it draws around each status bar item.
class StatusItemsWithoutFrames : public QProxyStyle
{
public:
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

// A null result means that the window title is to stay as it is; setFileName tests for exactly
// that. An internet text in use is named after itself and the student, whatever the path says.
// Otherwise the caption is the bare file name followed by the program's name, which differs
// between teacher and student.
QString captionForFile(const ProgramState &state, const QString &path)
{
    if (path == state.scratchRtf) {
        return {};
    }
    if (state.internetTextInUse) {
        return state.internetTextName + QStringLiteral(" - ") + state.studentName;
    }
    return QFileInfo(path).fileName() + QStringLiteral(" - ")
        + (state.teacherMode ? names::kProgram : state.programTitle);
}

// Works on the CP1250 bytes of one display line. Each byte adds its live keystroke value, and each
// vowel adds one syllable, so a line with two vowels has two syllables. An empty line gives the
// counts their starting values.
LineCounts liveLineCounts(const QString &line)
{
    LineCounts counts;
    for (const char c : toCp1250(line)) {
        counts.keystrokes += liveKeystrokeValue(c);
        counts.syllables += isVowel(c) ? 1 : 0;
    }
    return counts;
}

// The order of the steps matters. The menus come before the tool bar, whose buttons are tied to
// menu actions, and both come before the code that fetches actions by name. The helpers have to
// exist before newDocument() at the end, which goes through m_documents. The dialogs start as null
// pointers and are filled in on first use.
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
    // A hook already installed in the state is kept; the window supplies its own sound player only
    // when there is none.
    if (!m_state.beepHook) {
        m_state.beepHook = [this] {
            m_sound->beep();
        };
    }
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(programIcon());
    // popup() returns at once, so rightButtonMenu reports the press as handled while the menu is
    // still open.
    popupMenu = [](QMenu &menu, QPoint at) {
        menu.popup(at);
    };
    // Blocks until the dialog is closed and hands back its result, which marginsCommand compares
    // with Accepted.
    execDialog = [](QDialog &dialog) {
        return dialog.exec();
    };
    keyboardLanguageProbe = activeKeyboardLanguage;
    // Starts as a function that does nothing, so keystrokeCountCommand can call it without testing
    // whether one was installed.
    silentAcceptedTextCheck = [] {
    };
    // These three fields are reset together: the accepted text means nothing once its valid flag
    // is down, and resizeEvent reads both that flag and the keystroke count to choose a size.
    resetTypingState = [this] {
        m_state.typedKeystrokes = 0;
        m_state.acceptedText.clear();
        m_state.acceptedTextValid = false;
    };

    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setAccessibleName(QStringLiteral(u"Szöveg"));
    m_editor->setSideMargins(2);
    m_editor->setFrameShape(QFrame::NoFrame);
    setCentralWidget(m_editor);

    buildMenus();
    buildToolBar();
    buildStatusBar();

    // Bound to the document the editor holds now. Giving the editor another document object would
    // leave this connection behind on the old one.
    connect(m_editor->document(),
            &QTextDocument::modificationChanged,
            this,
            &TMainForm::onModifiedChanged);
    connect(m_editor, &QTextEdit::textChanged, this, &TMainForm::onTextChanged);
    // One user action can raise both this signal and the next, so onSelectionChanged may run twice
    // for it and must give the same result each time.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TMainForm::onSelectionChanged);
    connect(m_editor, &QTextEdit::selectionChanged, this, &TMainForm::onSelectionChanged);

    m_clockWindow = new TVidd(*m_state.clock, this);
    // The about box and the sound and margin dialogs are built when first opened.

    // The "Hang" button follows the sound mode, whoever changed it.
    QAction *soundButton = action(QStringLiteral("btnSound"));
    // A tool button without a menu action behind it starts disabled, so it has to be enabled here.
    soundButton->setEnabled(true);
    connect(soundButton, &QAction::triggered, m_sound, &SoundPlayer::setSoundButtonDown);
    // setChecked does not raise triggered, so the button follows the mode without sending it back
    // to the player.
    connect(m_sound, &SoundPlayer::modeChanged, soundButton, [soundButton](SoundMode mode) {
        soundButton->setChecked(mode != SoundMode::None);
    });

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
            // A press that an earlier receiver has dealt with is left alone; otherwise the flag
            // tells the editor whether a menu was opened.
            if (!handled) {
                handled = rightButtonMenu(globalPos);
            }
        });
    QAction *correct = action(QStringLiteral("actCorrect"));
    connect(correct,
            &QAction::enabledChanged,
            action(QStringLiteral("popCorrect")),
            &QAction::setEnabled);
    // enabledChanged reports later changes only, so the starting state has to be copied by hand.
    action(QStringLiteral("popCorrect"))->setEnabled(correct->isEnabled());

    initLoginHooks();
    connect(action(QStringLiteral("actClasses")), &QAction::triggered, this, [this] {
        classListEditor();
    });
    connect(action(QStringLiteral("actChooseStudent")),
            &QAction::triggered,
            this,
            &TMainForm::pickStudentCommand);
    connect(action(QStringLiteral("popChangeClass")),
            &QAction::triggered,
            this,
            &TMainForm::pickStudentCommand);

    setAcceptDrops(true);
    setMaximumWidth(1024);
    setFileName(names::kUnnamed);
    applyMode();
    newDocument();

    m_timeWatch = new SystemTimeWatch(this);
    connect(m_timeWatch, &SystemTimeWatch::changed, this, &TMainForm::reportSystemTimeChange);
}

TMainForm::~TMainForm() = default;

// Builds the editor on first use and returns the same one afterwards. The pointer comes in by
// reference, which lets one function serve all three editors and fill in the member. The accessors
// are const, hence the cast to obtain a parent. An editor built late takes the geometry last given
// to setHiddenEditorGeometry, if that was valid.
RichEditor &TMainForm::hiddenEditor(RichEditor *&editor, const char *name) const
{
    if (editor == nullptr) {
        editor = new RichEditor(const_cast<TMainForm *>(this));
        editor->setObjectName(QLatin1String(name));
        editor->hide();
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

// Editors already built are moved now; those still missing pick up the stored rectangle when
// hiddenEditor creates them. Both halves are needed, because the call may come before or after
// first use.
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

// Dereferences m_state.dialogs, so that has to be set before the first call.
TUtemForm &TMainForm::beatForm()
{
    return builtOnce(m_utemForm, *m_state.dialogs, this);
}

THangTesztForm &TMainForm::soundTestForm()
{
    return builtOnce(m_hangTesztForm, *m_sound, this);
}

// Returns true when a menu was opened. Teacher mode is looked at first and offers the class menu
// when panel 3 shows one of three kinds of text. Failing that, the work menu opens only with an
// etalon chosen and the editor read-only.
bool TMainForm::rightButtonMenu(QPoint globalPos)
{
    const QString kind = panelText(3);
    if (m_state.teacherMode
        && (kind == QStringLiteral("Napi munka") || kind == QStringLiteral("FELADATSOR")
            || kind == panel3::kTodaysWork)) {
        popupMenu(*m_classMenu, globalPos);
        return true;
    }
    if (m_state.etalonChosen && m_editor->isReadOnly()) {
        // The menu opens 35 pixels left of the pointer and 68 below it by default. With stored
        // work on show and no report it is 53, and with a report of stored work that is handed
        // over, 38. A report of stored work without the hand-over keeps 68.
        int below = 68;
        if (kind != panel3::kReport && m_state.storedWork) {
            below = 53;
        } else if (kind == panel3::kReport && m_state.storedWork && m_state.resultsHandOver) {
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

// Creates the action as a child of the window and registers it under its name, by which the rest
// of the window finds it. Names must therefore be unique across menus and tool bar. The menu may
// be null, in which case the action is registered without being shown in one.
QAction *TMainForm::addItem(QMenu *menu,
                            const QString &name,
                            const QString &caption,
                            const QKeySequence &shortcut,
                            bool enabled)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
    }
    action->setEnabled(enabled);
    if (menu) {
        menu->addAction(action);
    }
    m_actions.insert(name, action);
    return action;
}

void TMainForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral(u"&Fájl"));
    addItem(file,
            QStringLiteral("actNew"),
            QStringLiteral(u"&Új"),
            QKeySequence(Qt::CTRL | Qt::Key_N),
            true);
    addItem(file,
            QStringLiteral("actOpen"),
            QStringLiteral(u"Meg&nyit..."),
            QKeySequence(Qt::CTRL | Qt::Key_O),
            true);
    addItem(file,
            QStringLiteral("actSave"),
            QStringLiteral(u"&Ment"),
            QKeySequence(Qt::CTRL | Qt::Key_S),
            true);
    addItem(file, QStringLiteral("actSaveAs"), QStringLiteral(u"Ment máskén&t..."), {}, true);
    // Created hidden; applyMode shows it in teacher mode.
    addItem(file, QStringLiteral("actSaveAsText"), QStringLiteral(u"Mentés másként, TXT..."))
        ->setVisible(false);
    addItem(file,
            QStringLiteral("actPrint"),
            QStringLiteral(u"&Nyomtatás"),
            QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(addItem(file,
                    QStringLiteral("actCount"),
                    QStringLiteral(u"Leütésszám"),
                    QKeySequence(Qt::CTRL | Qt::Key_L),
                    true),
            &QAction::triggered,
            this,
            &TMainForm::keystrokeCountCommand);
    file->addSeparator();
    QAction *quit = addItem(file, QStringLiteral("actQuit"), QStringLiteral(u"&Kilépés"), {}, true);
    // addItem takes a single shortcut, so the pair is set here.
    quit->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_X)});
    // Goes through close() so that closeEvent can still ask about unsaved changes and refuse.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu *settings = bar->addMenu(QStringLiteral(u"&Beállítások"));
    connect(addItem(settings, QStringLiteral("actSounds"), QStringLiteral(u"&Hangok"), {}, true),
            &QAction::triggered,
            this,
            &TMainForm::soundModeCommand);
    connect(
        addItem(settings, QStringLiteral("actSoundTest"), QStringLiteral(u"Hang&teszt"), {}, true),
        &QAction::triggered,
        this,
        &TMainForm::soundTestCommand);
    connect(
        addItem(
            settings, QStringLiteral("actMargins"), QStringLiteral(u"Oldalbeállítások"), {}, true),
        &QAction::triggered,
        this,
        &TMainForm::marginsCommand);
    settings->addSeparator();
    QAction *keys = addItem(settings,
                            QStringLiteral("actCorrectionKeys"),
                            QStringLiteral(u"&Javítóbillentyűk engedélyezése"),
                            {},
                            true);
    keys->setCheckable(true);
    // Tied to triggered and not to toggled: toggleCorrectionKeys sets the check mark itself, and
    // toggled would call it again.
    connect(keys, &QAction::triggered, this, &TMainForm::toggleCorrectionKeys);
    QAction *showEtalon = addItem(settings,
                                  QStringLiteral("actShowEtalon"),
                                  QStringLiteral(u"Etalon megjelenítése"),
                                  {},
                                  true);
    showEtalon->setCheckable(true);
    showEtalon->setChecked(true);
    QAction *showAll =
        addItem(settings, QStringLiteral("actShowAll"), QStringLiteral(u"Mindent mutat"), {}, true);
    showAll->setCheckable(true);
    showAll->setChecked(m_state.showAll);
    QAction *follows = addItem(
        settings, QStringLiteral("actFollows"), QStringLiteral(u"Szövegablak mozog"), {}, true);
    follows->setCheckable(true);
    follows->setChecked(m_state.textWindowFollows);

    QMenu *work = bar->addMenu(QStringLiteral("&Dolgozat"));
    addItem(work,
            QStringLiteral("actWorkChoose"),
            QStringLiteral("&Kijel\u00f6l"),
            QKeySequence(Qt::CTRL | Qt::Key_K));
    addItem(work, QStringLiteral("actWorkView"), QStringLiteral(u"&Megnéz"));
    addItem(work,
            QStringLiteral("actCorrect"),
            QStringLiteral(u"&Javítás"),
            QKeySequence(Qt::CTRL | Qt::Key_J));

    QMenu *etalon = bar->addMenu(QStringLiteral("&Etalon"));
    addItem(etalon,
            QStringLiteral("actEtalonChoose"),
            QStringLiteral(u"&Kijelöl"),
            QKeySequence(Qt::CTRL | Qt::Key_E));
    addItem(etalon, QStringLiteral("actEtalonView"), QStringLiteral(u"&Megnéz"));
    addItem(etalon, QStringLiteral("actDownload"), QStringLiteral(u"&Letöltés az internetről"));

    QMenu *history = bar->addMenu(QStringLiteral(u"Előzménye&k"));
    addItem(history,
            QStringLiteral("actToday"),
            QStringLiteral("Mai munka"),
            QKeySequence(Qt::CTRL | Qt::Key_M));
    addItem(history,
            QStringLiteral("actEarlier"),
            QStringLiteral(u"&Korábbi.."),
            QKeySequence(Qt::CTRL | Qt::Key_B));
    addItem(history,
            QStringLiteral("actSeries"),
            QStringLiteral(u"Feladatsorok.."),
            QKeySequence(Qt::CTRL | Qt::Key_F));

    QMenu *tools = bar->addMenu(QStringLiteral(u"Es&zközök"));
    addItem(tools, QStringLiteral("actStopwatch"), QStringLiteral(u"&Stopper"));
    addItem(tools, QStringLiteral("actEditInOffice"), QStringLiteral(u"Szerkesztés &Wordben"));
    addItem(tools,
            QStringLiteral("actKeystrokeSupplement"),
            QStringLiteral(u"Kiegészítés &leütésszámmal"));
    addItem(tools,
            QStringLiteral("actSyllableSupplement"),
            QStringLiteral(u"Kiegészités &szótagszámmal"));
    addItem(tools, QStringLiteral("actStatistics"), QStringLiteral(u"Statisztika"));
    addItem(tools, QStringLiteral("actResults"), QStringLiteral(u"&Eredményjegyzék"));
    addItem(tools, QStringLiteral("actClasses"), QStringLiteral(u"&Osztályok, névsorok"));
    addItem(tools,
            QStringLiteral("actChooseStudent"),
            QStringLiteral(u"&Tanuló kiválasztása"),
            QKeySequence(Qt::CTRL | Qt::Key_T));
    addItem(tools,
            QStringLiteral("actDecode"),
            QStringLiteral(u"&Dekódolás"),
            QKeySequence(Qt::CTRL | Qt::Key_D));
    addItem(tools,
            QStringLiteral("actSpelling"),
            QStringLiteral(u"Helyesírás ellenőrzése"),
            QKeySequence(Qt::CTRL | Qt::Key_H));

    QMenu *help = bar->addMenu(QStringLiteral(u"     &Súgó"));
    addItem(help, QStringLiteral("actKeyboard"), QStringLiteral(u"&Billentyűzet"));
    addItem(help, QStringLiteral("actPosture"), QStringLiteral(u"Helyes testtartás"));
    addItem(help, QStringLiteral("actGuide"), QStringLiteral(u"&Ismertető"));
    help->addSeparator();
    connect(addItem(help, QStringLiteral("actAbout"), QStringLiteral(u"&Névjegy"), {}, true),
            &QAction::triggered,
            this,
            &TMainForm::showAboutBox);

    // Menus opened only from code.
    m_workMenu = new QMenu(this);
    addItem(m_workMenu, QStringLiteral("popWork"), QStringLiteral("Dolgozat"));
    addItem(m_workMenu, QStringLiteral("popCorrect"), QStringLiteral(u"Javítás"));
    m_classMenu = new QMenu(this);
    addItem(m_classMenu, QStringLiteral("popChangeClass"), QStringLiteral(u"&Osztályváltás"));
}

void TMainForm::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral(u"Eszköztár"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(22, 22));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Makes one button and registers it like a menu item. With a menu twin, a click triggers the
    // twin, and the button copies the twin's enabled state now and at each later change; the link
    // does not run the other way. Without a twin the button starts disabled, and the caller has to
    // enable it and connect it.
    auto tool =
        [&](const QString &name, ToolIcon icon, const QString &hint, QAction *menuTwin = nullptr) {
            // The label is the hint up to the bar, so each hint passed here needs one: left() with
            // the -1 of a failed search gives the whole text.
            auto *action = new QAction(
                toolIcon(icon), hint.left(hint.indexOf(QLatin1Char('|'))).trimmed(), this);
            action->setObjectName(name);
            setHint(action, hint);
            if (menuTwin) {
                connect(action, &QAction::triggered, menuTwin, &QAction::trigger);
                action->setEnabled(menuTwin->isEnabled());
                connect(menuTwin, &QAction::enabledChanged, action, &QAction::setEnabled);
            } else {
                action->setEnabled(false);
            }
            bar->addAction(action);
            m_actions.insert(name, action);
            return action;
        };
    tool(QStringLiteral("btnNew"),
         ToolIcon::New,
         QStringLiteral(u" Új| Új dokumentum"),
         action(QStringLiteral("actNew")));
    tool(QStringLiteral("btnOpen"),
         ToolIcon::Open,
         QStringLiteral(u"Megnyitás| Kopirexben készült dolgozat megnyitása"),
         action(QStringLiteral("actOpen")));
    tool(QStringLiteral("btnSave"),
         ToolIcon::Save,
         QStringLiteral(u"Mentés| A dokumentum mentése"),
         action(QStringLiteral("actSave")));
    tool(QStringLiteral("btnPrint"),
         ToolIcon::Print,
         QStringLiteral(u"Nyomtatás| A dokumentum nyomtatása"),
         action(QStringLiteral("actPrint")));
    QAction *sound = tool(QStringLiteral("btnSound"),
                          ToolIcon::Sound,
                          QStringLiteral(u"Hang| Billentyűhang be- és kikapcsolása"));
    sound->setCheckable(true);
    tool(QStringLiteral("btnCount"),
         ToolIcon::Count,
         QStringLiteral(u"Leütésszám| A szöveg és a kijelölés leütésszáma"),
         action(QStringLiteral("actCount")));
    tool(QStringLiteral("btnCorrect"),
         ToolIcon::Correct,
         QStringLiteral(u"Javítás, értékelés| A dolgozat javítása és értékelése"),
         action(QStringLiteral("actCorrect")));
    QAction *keys = tool(
        QStringLiteral("btnCorrectionKeys"), ToolIcon::CorrectionKeysOff, kCorrectionKeysHintOff);
    keys->setCheckable(true);
    keys->setEnabled(true);
    connect(keys, &QAction::triggered, this, &TMainForm::toggleCorrectionKeys);
    bar->addSeparator();

    m_fontBox = new FontNameBox(m_state.editorFontName, bar);
    m_fontBox->setObjectName(QStringLiteral("FontName"));
    setHint(m_fontBox, QStringLiteral(u"Betűtípus| Betűtípus kiválasztása"));
    m_fontBox->setMinimumContentsLength(16);
    m_fontBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bar->addWidget(m_fontBox);
    // textActivated is raised by the user's choice only, not when the box is set from code. The
    // focus goes back to the editor so that typing can go on.
    connect(m_fontBox, &QComboBox::textActivated, this, [this](const QString &family) {
        if (!formattingBlocked()) {
            m_editor->applyFontName(family);
            m_editor->setFocus();
        }
    });
    m_sizeBox = new QSpinBox(bar);
    m_sizeBox->setObjectName(QStringLiteral("FontSize"));
    setHint(m_sizeBox, QStringLiteral(u"Betűméret| Betűméret beállítása"));
    m_sizeBox->setRange(1, 96);
    m_sizeBox->setValue(12);
    bar->addWidget(m_sizeBox);
    // valueChanged is raised by setValue as well as by the user. The check on formattingBlocked is
    // what keeps updateToolBarFromSelection from writing the size it has just read back into the
    // text.
    connect(m_sizeBox, &QSpinBox::valueChanged, this, [this](int size) {
        if (!formattingBlocked()) {
            m_editor->applyPointSize(size);
        }
    });
    bar->addSeparator();

    // Each toggle calls its editor command through a plain function: a pointer to a member
    // function held in these closures read outside its frame under the sanitizers.
    using Apply = void (*)(RichEditor &, bool);
    // Makes a checkable, enabled button whose click passes its new state to one editor command.
    // The apply pointer is copied into the connection, which outlives this function, while tool is
    // used by reference only while the bar is being built.
    auto toggle = [this,
                   &tool](const QString &name, ToolIcon icon, const QString &hint, Apply apply) {
        QAction *a = tool(name, icon, hint);
        a->setCheckable(true);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, apply](bool on) {
            if (!formattingBlocked()) {
                apply(*m_editor, on);
            }
        });
        return a;
    };
    toggle(QStringLiteral("btnBold"),
           ToolIcon::Bold,
           QStringLiteral(u"Félkövér| Félkövér betű"),
           [](RichEditor &editor, bool on) { editor.applyBold(on); });
    toggle(QStringLiteral("btnItalic"),
           ToolIcon::Italic,
           QStringLiteral(u"Dőlt| Dőlt betű"),
           [](RichEditor &editor, bool on) { editor.applyItalic(on); });
    toggle(QStringLiteral("btnUnderline"),
           ToolIcon::Underline,
           QStringLiteral(u"Aláhúzott| Aláhúzott betű"),
           [](RichEditor &editor, bool on) { editor.applyUnderline(on); });
    bar->addSeparator();

    // An action group is exclusive by default, so checking one alignment button unchecks the
    // others; updateToolBarFromSelection relies on this.
    auto *alignment = new QActionGroup(this);
    const std::pair<const char *, std::pair<ToolIcon, Qt::Alignment>> aligns[] = {
        {"btnAlignLeft", {ToolIcon::AlignLeft, Qt::AlignLeft}},
        {"btnAlignCentre", {ToolIcon::AlignCentre, Qt::AlignHCenter}},
        {"btnAlignRight", {ToolIcon::AlignRight, Qt::AlignRight}},
    };
    const QString alignHints[] = {
        QStringLiteral(u"Balra igazított| Bekezdés balra igazítása"),
        QStringLiteral(u"Középre igazított| Bekezdés középre igazítása"),
        QStringLiteral(u"Jobbra igazított| Bekezdés jobbra igazítása"),
    };
    for (int i = 0; i < 3; ++i) {
        QAction *a = tool(QLatin1String(aligns[i].first), aligns[i].second.first, alignHints[i]);
        a->setCheckable(true);
        a->setEnabled(true);
        alignment->addAction(a);
        // Copied into the closure, since the table is local to this function and is gone by the
        // time a button is clicked.
        const Qt::Alignment how = aligns[i].second.second;
        connect(a, &QAction::triggered, this, [this, how] {
            if (!formattingBlocked()) {
                m_editor->applyAlignment(how);
            }
        });
    }
    action(QStringLiteral("btnAlignLeft"))->setChecked(true);
    toggle(QStringLiteral("btnBullets"),
           ToolIcon::Bullets,
           QStringLiteral(u"Felsorolásjelző| Felsorolásjelek be- és kikapcsolása"),
           [](RichEditor &editor, bool on) { editor.applyBullets(on); });
    bar->addSeparator();
    tool(QStringLiteral("btnStopwatch"),
         ToolIcon::Stopwatch,
         QStringLiteral(u"Stopper| Időmérés beállítása"));
    tool(QStringLiteral("btnChooseStudent"),
         ToolIcon::Student,
         QStringLiteral(u"Tanuló kiválasztása| Másik tanuló kiválasztása"),
         action(QStringLiteral("actChooseStudent")));
}

void TMainForm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(true);
    // The panels are separated by the lines below, not by frames around each item.
    // Owned by the window, made after the bar: it goes after the bar does.
    auto *style = new StatusItemsWithoutFrames();
    style->setParent(this);
    bar->setStyle(style);
    const int widths[] = {150, 90, 132, 50};
    const char *names[] = {"Panel1", "Panel2", "Panel3", "Panel4"};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(QLatin1String(names[i]));
        label->setMinimumWidth(widths[i]);
        label->setContentsMargins(6, 0, 6, 0);
        // The first three panels keep their width whatever they show. The fourth has only a
        // minimum and, with a stretch of 1, takes the space left over.
        if (i < 3) {
            label->setFixedWidth(widths[i]);
        }
        if (i == 1) {
            label->setAlignment(Qt::AlignCenter);
        }
        bar->addWidget(label, i == 3 ? 1 : 0);
        m_panels[i] = label;
        if (i < 3) {
            auto *line = new QFrame(bar);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            bar->addWidget(line);
        }
    }
}

// Panels are numbered from 1 to 4, the array from 0. A number outside the range gives a null
// string here, and setPanelText ignores it.
QString TMainForm::panelText(int panel) const
{
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

void TMainForm::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 4) {
        m_panels[panel - 1]->setText(text);
    }
}

// True in two cases: the tool bar is being set from the text, so its signals are not the user's,
// or a text is only being viewed. Controls that change the format have to ask this first.
bool TMainForm::formattingBlocked() const
{
    return m_state.updatingToolbar || m_state.viewing;
}

// Brings the window in line with m_state.teacherMode and must be called again whenever that
// changes. The closing call is needed because the mode also decides whether the correction keys
// may be switched.
void TMainForm::applyMode()
{
    m_editor->setPasteAllowed(m_state.teacherMode);
    action(QStringLiteral("actSaveAsText"))->setVisible(m_state.teacherMode);
    action(QStringLiteral("btnChooseStudent"))->setVisible(m_state.teacherMode);
    onModifiedChanged(m_editor->isModified());
}

// The path is stored even when the title stays: captionForFile gives a null caption for the
// scratch file, and the previous title is then kept.
void TMainForm::setFileName(const QString &path)
{
    m_state.currentFileName = path;
    const QString caption = captionForFile(m_state, path);
    if (!caption.isNull()) {
        setWindowTitle(caption);
    }
}

// The correction keys can be switched only by a student, in an unmodified text that is not just
// being viewed. A modified text disables both switches, in teacher mode too. An unmodified text in
// teacher mode or while viewing leaves them as they were.
void TMainForm::onModifiedChanged(bool modified)
{
    setPanelText(2, modified ? QStringLiteral(u"Módosítva ") : QString());
    const bool switchable = !modified && !m_state.teacherMode && !m_state.viewing;
    if (modified || switchable) {
        action(QStringLiteral("actCorrectionKeys"))->setEnabled(switchable);
        action(QStringLiteral("btnCorrectionKeys"))->setEnabled(switchable);
    }
}

void TMainForm::onTextChanged()
{
    // modificationChanged speaks only when the flag flips, while the panel may have been
    // overwritten since, as refreshStatusBar does in a report. Repeating the call at each edit
    // puts the mark back.
    onModifiedChanged(m_editor->isModified());
    if (!m_state.teacherMode) {
        // Nothing a student typed can be undone.
        m_editor->clearUndoHistory();
    }
}

// The flag in the state decides, not the check mark of whichever control was clicked. It is
// flipped first, then the icon, hint and check marks of both the button and the menu item are set
// from it, so the two agree wherever the click came from.
void TMainForm::toggleCorrectionKeys()
{
    m_state.correctionKeys = !m_state.correctionKeys;
    QAction *button = action(QStringLiteral("btnCorrectionKeys"));
    button->setIcon(toolIcon(m_state.correctionKeys ? ToolIcon::CorrectionKeysOn
                                                    : ToolIcon::CorrectionKeysOff));
    button->setChecked(m_state.correctionKeys);
    setHint(button, m_state.correctionKeys ? kCorrectionKeysHintOn : kCorrectionKeysHintOff);
    action(QStringLiteral("actCorrectionKeys"))->setChecked(m_state.correctionKeys);
    m_editor->setFocus();
}

// closeEvent takes false to mean that the window must stay open.
bool TMainForm::askToSaveChanges()
{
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

// Signals are blocked so that the box shows the size without applying it to the text.
void TMainForm::showFontSize(int size)
{
    const QSignalBlocker quiet(m_sizeBox);
    m_sizeBox->setValue(size);
}

void TMainForm::refreshModifiedState()
{
    onModifiedChanged(m_editor->isModified());
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Only local files are passed on; a drop holding nothing but other addresses ends in a
        // call with an empty list.
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    openDroppedFiles(paths);
}

void TMainForm::onSelectionChanged()
{
    if (m_state.closing) {
        return;
    }
    updateToolBarFromSelection();
    refreshStatusBar();
}

// Copies the format at the caret to the controls. The flag is raised for the whole of it, because
// setting the size box raises the same signal as a user's change. An early return added in between
// would leave formatting blocked.
void TMainForm::updateToolBarFromSelection()
{
    m_state.updatingToolbar = true;
    const QTextCharFormat format = m_editor->currentCharFormat();
    // Weights heavier than bold also show the button pressed.
    action(QStringLiteral("btnBold"))->setChecked(format.fontWeight() >= QFont::Bold);
    action(QStringLiteral("btnItalic"))->setChecked(format.fontItalic());
    action(QStringLiteral("btnUnderline"))->setChecked(format.fontUnderline());
    action(QStringLiteral("btnBullets"))->setChecked(m_editor->bulletsAt());
    const qreal size = format.fontPointSize();
    // A format without a point size of its own gives 0, and the box then keeps its last value.
    if (size > 0) {
        // The cast cuts the fraction: 10.5 points shows as 10. The text keeps 10.5, because the
        // flag stops the box from applying its value.
        m_sizeBox->setValue(static_cast<int>(size));
    }
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty()) {
        m_fontBox->showFamily(families.constFirst());
    }
    const Qt::Alignment align = m_editor->alignment();
    // Whatever is neither centred nor right-aligned counts as left, justified text included.
    // Checking one button clears the other two through their group.
    action(align & Qt::AlignHCenter     ? QStringLiteral("btnAlignCentre")
               : align & Qt::AlignRight ? QStringLiteral("btnAlignRight")
                                        : QStringLiteral("btnAlignLeft"))
        ->setChecked(true);
    m_state.updatingToolbar = false;
}

// Panel 3 decides what the other panels show. For a report with a run behind it, reportStatusAt
// works out the texts from the caret and the start of each line, and the method ends there. For an
// unmarked text, a work or an etalon, panel 4 gets the live counts of the caret's line. Other
// kinds leave panel 4 untouched.
void TMainForm::refreshStatusBar()
{
    if (m_state.closing) {
        return;
    }
    const QString kind = panelText(3);
    const bool report = kind == panel3::kReport;
    // With nothing selected in a report there is no passage to match, so the text window is
    // closed.
    if (report && m_textWindow && m_editor->selectionLength() == 0 && m_textWindow->isShown()) {
        m_textWindow->hideWindow();
    }
    const int caret = m_editor->caretPosition();
    const int line = m_editor->lineOfPosition(caret);
    int column = caret - m_editor->lineStart(line);
    if (report) {
        // In a report the shown column is two less than the real one, but not below the first.
        // Caret offset 5 gives 3 and is shown as 4; offsets 0, 1 and 2 are all shown as 1.
        column = std::max(0, column - 2);
    }
    setPanelText(1, QString::asprintf("Sor:%3d Oszlop: %2d", line + 1, column + 1));

    if (report && m_reportRun) {
        ReportCaret at;
        at.displayLine = line + 1;
        // The full offset is passed here, not the column reduced for display above.
        at.column = caret - m_editor->lineStart(line);
        const QStringList lines = m_editor->displayLines();
        // Collects the first byte of each display line down to and including the caret's, so entry
        // i belongs to display line i + 1. An empty line adds a zero byte rather than being
        // skipped, which would shift the entries after it.
        for (int i = 0; i <= line && i < lines.size(); ++i) {
            const std::string bytes = toCp1250(lines[i]);
            at.lineStarts.push_back(bytes.empty() ? '\0' : bytes.front());
        }
        const ReportStatus status = reportStatusAt(*m_reportRun, at);
        // A passage selected in the report: the text window shows the etalon line it belongs to.
        if (m_textWindow && m_editor->selectionLength() > 3 && m_state.etalonChosen) {
            m_textWindow->reportSelection(status.textWindowLine);
        }
        switch (status.action) {
        case PanelAction::Clear:
            // A panel 4 text containing this word survives the clearing; other texts are removed.
            if (!panelText(4).contains(QStringLiteral(u"Feltöltés"))) {
                setPanelText(4, {});
            }
            break;
        case PanelAction::EtalonPiece:
            setPanelText(4, fromCp1250(status.text));
            break;
        case PanelAction::Counts:
            setPanelText(4, fromCp1250(status.text));
            // The counts also clear the modified mark from panel 2; onModifiedChanged writes it
            // again at the next edit.
            setPanelText(2, {});
            break;
        case PanelAction::Keep:
            break;
        }
        return;
    }
    if (kind.isEmpty() || kind == panel3::kWork || kind == panel3::kEtalon) {
        const LineCounts counts = liveLineCounts(m_editor->displayLine(line));
        setPanelText(4,
                     QStringLiteral(u"Leütészám: %1   Szótagszám: %2")
                         .arg(counts.keystrokes, 3)
                         .arg(counts.syllables, 3));
    }
}

// Counts the whole text and the selection, shows the result in panel 4 and in a message, then
// colours a header if one was found. The colouring is not to count as an edit, so the modified
// flag and the window title are saved first and put back at the end.
void TMainForm::keystrokeCountCommand()
{
    const bool markedPanel = panelText(3).isEmpty();
    if (markedPanel) {
        // A blank makes panel 3 non-empty for the time of the command. Moving the selection below
        // calls refreshStatusBar, which would otherwise take the text for an unmarked one and
        // write live counts over the result in panel 4.
        setPanelText(3, QStringLiteral(" "));
    }
    const bool wasModified = m_editor->isModified();
    const QString caption = windowTitle();
    silentAcceptedTextCheck();

    const QStringList shownLines = m_editor->displayLines();
    const std::vector<bool> wrapped = m_editor->wrappedLines();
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

    const QString kind = panelText(3);
    // Colours the header blue and italic unless a report or today's work is on show. A body that
    // starts at 0 leaves nothing to colour.
    if (body.hasHeader && kind != panel3::kReport && kind != panel3::kTodaysWork
        && body.bodyStart > 0) {
        const int start = m_editor->selectionStart();
        const int length = m_editor->selectionLength();
        m_editor->setSelection(0, static_cast<int>(body.bodyStart));
        m_editor->applyColour(Qt::blue);
        m_editor->applyItalic(true);
        // With the caret at the end and nothing selected, black and upright become the format for
        // what is typed next, so the header's style does not carry over.
        m_editor->setCaret(m_editor->textLength());
        m_editor->applyColour(Qt::black);
        m_editor->applyItalic(false);
        // Only a real selection is put back; without one the caret stays at the end of the text.
        if (length > 0) {
            m_editor->setSelection(start, length);
        }
    }
    if (markedPanel) {
        setPanelText(3, {});
    }
    m_editor->setModified(wasModified);
    // Called directly because setModified raises no signal when the flag already has that value,
    // and panel 2 still has to be right.
    onModifiedChanged(wasModified);
    setWindowTitle(caption);
    m_editor->setFocus();
}

void TMainForm::showAboutBox()
{
    // Set at each opening, since the box is kept between openings and would otherwise show the
    // summary of the first one.
    aboutBox().setSummary(environmentSummary(m_state));
    execDialog(aboutBox());
}

void TMainForm::soundModeCommand()
{
    runSoundModeCommand(*m_sound, soundModeForm(), beatForm(), execDialog);
    m_editor->setFocus();
}

void TMainForm::soundTestCommand()
{
    soundTestForm().prepare(m_state.dataFolder);
    execDialog(soundTestForm());
    m_editor->setFocus();
}

void TMainForm::marginsCommand()
{
    TMargoForm &margins = marginForm();
    // The dialog is kept between openings, so it is filled afresh each time; values left from a
    // cancelled visit must not come back.
    margins.prepare(m_state.pageMargins, m_state.defaultPageMargins);
    if (execDialog(margins) == QDialog::Accepted) {
        m_state.pageMargins = margins.margins();
        // The indent is worked out from the new margins, so these have to be stored first.
        // Cancelling changes neither.
        m_state.currentIndent =
            currentIndentFor(m_state.pageIndent, m_state.centimetreStep, m_state.pageMargins);
        m_editor->setRightIndent(m_state.currentIndent);
    }
    m_editor->setFocus();
}

void TMainForm::reportSystemTimeChange()
{
    // Set before the message opens, so that code running while it is on screen already sees the
    // change.
    m_state.clockChanged = true;
    // Changes while the message is open belong to the same report.
    const QSignalBlocker quiet(m_timeWatch);
    m_state.dialogs->message(
        MessageKind::Warning, MessageButtons::Ok, QStringLiteral(u"\r\nA rendszeridő változott"));
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A valid start size means that the window has been shown before, so the steps below run once
    // only. Until it is set, resizeEvent leaves the window's size alone.
    if (m_state.startSize.isValid()) {
        return;
    }
    refreshStatusBar();
    m_editor->setFocus();
    m_state.startSize = size();
    // Put off until control is back in the event loop, after this show event has been dealt with.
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
    // Covers the bar from its left edge to the end of the last title, in screen coordinates,
    // because the clock is compared by its own window frame.
    const QRect titles(menuBar()->mapToGlobal(QPoint(0, 0)),
                       menuBar()->mapToGlobal(last.bottomRight()));
    if (m_clockWindow->frameGeometry().intersects(titles)) {
        // Only the horizontal place changes: with the titles ending at 620, the clock moves to 644
        // and keeps its height on the screen.
        m_clockWindow->move(titles.right() + 24, m_clockWindow->y());
    }
}

// Waits in an event loop of its own instead of sleeping, so the window goes on repainting. Other
// events are handled too, and a caller has to allow for slots running before this returns.
void TMainForm::waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Copies the private copy of the day's work over the student's file. Nothing is done in teacher
// mode, without a daily file, or when the private copy is missing or fails the HasWorkFileMark
// test. closeEvent calls this before it sets the closing flag.
void TMainForm::closeStudentFiles()
{
    if (m_state.teacherMode || m_state.dailyWorkFile.isEmpty()) {
        return;
    }
    const QString folder = QDir::toNativeSeparators(m_state.studentFolder);
    if (QFile::exists(m_state.privateDailyWorkCopy)
        && HasWorkFileMark(m_state.privateDailyWorkCopy)) {
        const bool copied = copyFileAtomically(
            m_state.privateDailyWorkCopy, m_state.dailyWorkFile, nullptr, FileKind::DailyWork);
        if (!copied) {
            m_state.dialogs->message(
                MessageKind::Error,
                MessageButtons::Ok,
                QStringLiteral(u"\r\nEredménytelen mentés az alábbi mappába:\r\n\r\n") + folder);
        }
        // The file is given 200 ms to appear, and 500 more if it is still absent, so 700 ms pass
        // before it is reported missing. This test is separate from the copy's result: when the
        // copy fails but an older file is there, only the first message is shown.
        waitMs(200);
        if (!QFile::exists(m_state.dailyWorkFile)) {
            waitMs(500);
        }
        if (!QFile::exists(m_state.dailyWorkFile)) {
            m_state.dialogs->message(
                MessageKind::Error,
                MessageButtons::Ok,
                QStringLiteral(u"\r\nMai munkája nem került mentésre az alábbi mappába:\r\n\r\n")
                    + folder
                    + QStringLiteral(
                        u"\r\n\r\nIndítsa el újra a programot.\r\n"
                        u"Ha az ismételt kilépésnél sem szűnik meg a hiba, jelezze tanárának!"));
        }
    }
}

// Takes the form of text that writeStudentState stores between the etalon path and the last word.
void TMainForm::setSoundFromStoredText(const QString &text)
{
    m_sound->setChoice(SoundChoice::fromStoredText(text));
}

// Writes the work path, the etalon path, the sound choice and the show-all word, in that order and
// each ended by CR LF. A reader depends on that order, as nothing labels the values. Without a
// student folder nothing is written.
void TMainForm::writeStudentState()
{
    if (m_state.studentFolder.isEmpty()) {
        return;
    }
    // No separator is added, so the folder has to end with one.
    const QString path = m_state.studentFolder + QStringLiteral("TANULO.DAT");
    const QString text = m_state.workPath + QStringLiteral("\r\n") + m_state.etalonPath
        + QStringLiteral("\r\n") + m_sound->choice().storedText() + QStringLiteral("\r\n")
        + (m_state.showAll ? QStringLiteral("Mutat") : QStringLiteral("Rejt"))
        + QStringLiteral("\r\n");
    if (!writeFileAtomically(path, toCp1250Bytes(text))) {
        m_state.dialogs->message(MessageKind::Error,
                                 MessageButtons::Ok,
                                 QDir::toNativeSeparators(path)
                                     + QStringLiteral(u" fájl nem hozzáférhető!"));
    }
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A second close event is accepted at once, without asking or writing the files again.
    if (m_state.closing) {
        event->accept();
        return;
    }
    // Asked before anything is written or marked, so that a refusal leaves the window fully
    // usable.
    if (!askToSaveChanges()) {
        event->ignore();
        return;
    }
    closeStudentFiles();
    // From here on the selection and status bar handlers return at once, while the rest of the
    // program is being taken down.
    m_state.closing = true;
    writeStudentState();
    m_state.buffers.reset();
    m_clockWindow->close();
    event->accept();
}

// Gives a window that was made too small a set size. Below 500 wide or 300 high, teacher mode gets
// the starting width and half the starting height: 1000 by 700 becomes 1000 by 350. A student with
// accepted text and keystrokes typed gets half the width less 12 and a height of 100, here 488 by
// 100. In other cases the size stays as the user left it.
void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_resizing || !m_state.startSize.isValid()) {
        return;
    }
    const QSize now = size();
    if (now.width() >= 500 && now.height() >= 300) {
        return;
    }
    QSize wanted;
    if (m_state.teacherMode) {
        wanted = QSize(m_state.startSize.width(), m_state.startSize.height() / 2);
    } else if (m_state.typedKeystrokes > 0 && m_state.acceptedTextValid) {
        wanted = QSize(m_state.startSize.width() / 2 - 12, 100);
    }
    // A QSize that was given no value is invalid, which is how the case without a set size gets
    // past this.
    if (wanted.isValid()) {
        QTimer::singleShot(0, this, [this, wanted] {
            // The new size can itself be under the limits, as 488 by 100 is. Without the flag, the
            // resize event it causes would post another resize, and so on without end.
            m_resizing = true;
            resize(wanted);
            m_resizing = false;
        });
    }
}

// Lets code that has only the state make a sound; without a hook it stays silent. The main
// window's constructor fills the hook in if it is empty.
void Beep(ProgramState &state)
{
    if (state.beepHook) {
        state.beepHook();
    }
}

} // namespace kx
