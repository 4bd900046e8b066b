// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QEvent>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include "app/common/Act.h"
#include "app/common/Shown.h"
#include "correction/ReportStatusCounts.h"

class QAction;
class QDialog;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;

namespace kx {

class ClipboardLock;
class CopyRecovery;
class CorrectionRunner;
class DeferredStartup;
class DocumentCommands;
class Dialogs;
class EtalonSelection;
class FontNameBox;
class InternetCopying;
class PrintCommands;
class ExerciseSeriesRunner;
class ProgressCommands;
class RecordsCommands;
class KeystrokeFilter;
class Stopwatch;
class TTablaForm;
class TextToolCommands;
class WorkSelection;
class RichEditor;
class SoundPlayer;
class SystemTimeWatch;
struct ClassmateList;
struct CurrentStudent;
struct LoginContext;
struct LoginOutcome;
struct PickedStudent;
class TAboutBox;
class THangForm;
class THangTesztForm;
class TMargoForm;
class TUtemForm;
class TVidd;
struct ProgramState;

// The window caption for a file name, or a null string when the caption stays as it is.
QString captionForFile(const ProgramState &state, const QString &path);

// Keystrokes and syllables of one line as the status bar counts them while typing.
struct LineCounts
{
    int keystrokes = 0;
    int syllables = 0;
};

LineCounts liveLineCounts(const QString &line);

// The main window: the editor, its menus, toolbar and four-panel status bar, and the document
// commands.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(ProgramState &state, QWidget *parent = nullptr);
    ~TMainForm() override;

    RichEditor &editor() const { return *m_editor; }

    // The hidden editors behind the copying road, made at their first use.
    RichEditor &editorD() const;
    RichEditor &editorE() const;
    RichEditor &editorP() const;
    // The geometry the hidden editors lay their lines out in, now and when made later.
    void setHiddenEditorGeometry(const QRect &geometry);

    QStringList &fejlecMemo() { return m_fejlecMemo; }

    QStringList &headerMemo() { return m_headerMemo; }

    TVidd &clockWindow() const { return *m_clockWindow; }

    // Dialogs opened from the menus, built at their first use.
    TAboutBox &aboutBox();

    SoundPlayer &soundPlayer() const { return *m_sound; }

    TMargoForm &marginForm();

    THangForm &soundModeForm();

    TUtemForm &beatForm();

    THangTesztForm &soundTestForm();

    // The parts of copying and correcting; each wires its own menu items.
    KeystrokeFilter &typing() const { return *m_typing; }

    TTablaForm &textWindow() const { return *m_textWindow; }

    Stopwatch &stopwatch() const { return *m_stopwatch; }

    EtalonSelection &etalonSelection() const { return *m_etalonSelection; }

    WorkSelection &workSelection() const { return *m_workSelection; }

    CorrectionRunner &correctionRunner() const { return *m_correctionRunner; }

    CopyRecovery &copyRecovery() const { return *m_recovery; }

    InternetCopying &internetCopying() const { return *m_internet; }

    ExerciseSeriesRunner &exerciseSeries() const { return *m_series; }

    RecordsCommands &records() const { return *m_records; }

    ProgressCommands &progress() const { return *m_progress; }

    TextToolCommands &textTools() const { return *m_textTools; }

    PrintCommands &printCommands() const { return *m_print; }

    QMenu *stopwatchMenu() const;

    QMenu *workPopupMenu() const { return m_workMenu; }

    QComboBox *fontBox() const;

    // A menu item or toolbar button.
    QAction *action(Act act) const { return m_actions[actIndex(act)]; }

    QString panelText(int panel) const; // 1 … 4
    // Panels 1, 2 and 4; panel 3 says what the editor holds (setShown).
    void setPanelText(int panel, const QString &text);

    Shown shown() const { return m_shown; }

    void setShown(Shown shown);

    // How the editor's pop-up menus open; tests replace it.
    std::function<void(QMenu &, QPoint)> popupMenu;
    // The right button's menus (the classmates, or "Dolgozat" and "Javítás"); false when
    // none belongs to the moment.
    bool rightButtonMenu(QPoint globalPos);

    // How modal dialogs other than message boxes are run; tests replace it.
    std::function<int(QDialog &)> execDialog;

    // Document commands (DocumentCommands). Each returns false when it was cancelled or failed.
    bool askToSaveChanges();
    void newDocument();
    void openDocument();
    bool save();
    bool saveAs(const QString &proposed = QString());
    void setFileName(const QString &path);
    void openDroppedFiles(const QStringList &paths);
    void keystrokeCountCommand();
    void refreshStatusBar();
    void toggleCorrectionKeys();
    void showAboutBox();
    void soundModeCommand();
    void soundTestCommand();
    void marginsCommand();

    // Second stage of start-up (DeferredStartup), run once after the window was first painted.
    void runDeferredStartup();
    bool deferredStartupDone() const;

    // A change of the system time, as the system reported it: said once per change.
    void reportSystemTimeChange();

    SystemTimeWatch &systemTimeWatch() const { return *m_timeWatch; }

    // Teacher or student mode changed: paste, menus and toolbar follow.
    void applyMode();

    // What the last correction run left for the status bar and the name to save its report under.
    void setReportRun(std::optional<ReportRunResults> run) { m_reportRun = std::move(run); }

    void setCorrectionSaveName(const QString &name);

    // The toolbar's size box shows `size` without applying it to the editor.
    void showFontSize(int size);
    // Panel 2 and the correction keys follow the editor's modified flag.
    void refreshModifiedState();

    // File to open once the window is shown (the command line's first argument).
    void setStartupFile(const QString &path);
    // Ends the program as soon as the window has been painted once (for timing the start).
    void setQuitAfterShow(bool on);

    // Hooks for the typing rules: the silent accepted-text check and the reset of the typing state.
    std::function<void()> silentAcceptedTextCheck;
    std::function<void()> resetTypingState;
    // The language of the active keyboard layout ("Hungarian", …; empty when unknown).
    std::function<QString()> keyboardLanguageProbe;
    // Asked for the default printer's name in the second stage of start-up.
    std::function<QString()> printerProbe;
    // The login of the second stage of start-up (the real dialogs unless a test scripts it).
    std::function<LoginOutcome(QWidget *, const LoginContext &, Dialogs &)> showLogin;
    // The teacher's student picker; nothing when cancelled.
    std::function<std::optional<PickedStudent>(QWidget *, const QString &, const CurrentStudent &)>
        pickStudent;
    // The class list editor, modal.
    std::function<void()> classListEditor;

    // Engaged in student mode for the rest of the run; null in teacher mode.
    ClipboardLock *clipboardLock() const { return m_clipboardLock; }

    QMenu *classmateMenu() const { return m_classMenu; }

    // Tools ▸ "Tanuló kiválasztása" and the classmate menu (teacher mode).
    void pickStudentCommand();
    void openClassmate(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The second stage of start-up runs the login and the day's work restore below.
    friend class DeferredStartup;

    void buildMenusAndToolBar();
    void buildStatusBar();
    void onModifiedChanged(bool modified);
    void onTextChanged();
    void onSelectionChanged();
    void updateToolBarFromSelection();
    bool formattingBlocked() const;
    void closeStudentFiles();
    void writeStudentState();
    void initLoginHooks();
    // The login, the mode and the per-user folders; false when the program must end.
    bool runLogin();
    void restoreTodaysWork();
    void rebuildClassmateMenu();
    void openStudent(const CurrentStudent &student);
    void keepClockOffMenus();
    RichEditor &hiddenEditor(RichEditor *&editor, const char *name) const;

    ProgramState &m_state;
    RichEditor *m_editor;
    mutable RichEditor *m_editorD = nullptr;
    mutable RichEditor *m_editorE = nullptr;
    mutable RichEditor *m_editorP = nullptr;
    QRect m_hiddenEditorGeometry;
    QStringList m_fejlecMemo;
    QStringList m_headerMemo;
    QLabel *m_panels[4] = {};
    Shown m_shown = Shown::Nothing;
    std::array<QAction *, kActCount> m_actions = {};
    FontNameBox *m_fontBox = nullptr;
    QSpinBox *m_sizeBox = nullptr;
    QMenu *m_workMenu = nullptr;
    QMenu *m_classMenu = nullptr;
    SoundPlayer *m_sound;
    TVidd *m_clockWindow;
    TAboutBox *m_aboutBox;
    THangForm *m_hangForm;
    TUtemForm *m_utemForm;
    THangTesztForm *m_hangTesztForm;
    TMargoForm *m_margoForm;
    KeystrokeFilter *m_typing = nullptr;
    TTablaForm *m_textWindow = nullptr;
    Stopwatch *m_stopwatch = nullptr;
    EtalonSelection *m_etalonSelection = nullptr;
    WorkSelection *m_workSelection = nullptr;
    CorrectionRunner *m_correctionRunner = nullptr;
    CopyRecovery *m_recovery = nullptr;
    InternetCopying *m_internet = nullptr;
    ExerciseSeriesRunner *m_series = nullptr;
    RecordsCommands *m_records = nullptr;
    ProgressCommands *m_progress = nullptr;
    TextToolCommands *m_textTools = nullptr;
    PrintCommands *m_print = nullptr;
    DocumentCommands *m_documents = nullptr;
    DeferredStartup *m_deferredStartup = nullptr;
    SystemTimeWatch *m_timeWatch = nullptr;
    bool m_resizing = false;
    std::optional<ReportRunResults> m_reportRun;
    ClipboardLock *m_clipboardLock = nullptr;
    std::shared_ptr<ClassmateList> m_classmates;
};

} // namespace kx
