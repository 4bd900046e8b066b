// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The login part of the main window, apart from TMainForm.cpp because the student settings and
// the sound player each have their own idea of a sound choice.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/records/RecordsCommands.h"
#include "app/selection/EtalonSelection.h"
#include "app/shell/TMainForm.h"
#include "keyboard/SoundPlayer.h"
#include "platform/Dialogs.h"
#include "students/ClassListEditor.h"
#include "students/Classmates.h"
#include "students/ClipboardLock.h"
#include "students/Login.h"
#include "students/NevsorForm.h"
#include "students/StudentsDay.h"
#include "students/UserSession.h"

namespace kx {
namespace {

// Takes the window from the login dialog to a student's loaded work. runLogin() decides the mode,
// fills the session and folders in m_state and loads the settings; restoreTodaysWork() builds its
// file paths from those folders and the monogram, so it belongs after it. In teacher mode a
// student is chosen through pickStudentCommand() or the classmate menu, and both end in
// openStudent(). There the class below passes each request of openStudentsDay() on to a function
// set by the window. initLoginHooks() must run before any of this, because it supplies the dialogs
// as callable members.
class ShellDayView : public StudentDayView
{
public:
    // All six functions must be set before the view is used, since calling an empty std::function
    // throws. openStudent() fills every one.
    std::function<void(const QString &)> dailyWorkPath;
    std::function<bool(const QString &)> load;
    std::function<void(bool)> todaysWork;
    std::function<void()> clear;
    std::function<void(const QString &)> caption;
    std::function<void()> todaysWorkShown;

    void setDailyWorkPath(const QString &path) override { dailyWorkPath(path); }

    bool loadDailyWorkAndShowSummary(const QString &path) override { return load(path); }

    void setTodaysWorkEnabled(bool enabled) override { todaysWork(enabled); }

    void clearEditor() override { clear(); }

    void setWindowCaption(const QString &text) override { caption(text); }

    void showingTodaysWork() override { todaysWorkShown(); }
};

// The menu item or toolbar button a login change applies to.
Act actOf(UiItem item)
{
    switch (item) {
    case UiItem::EditInWord:
        return Act::EditInOffice;
    case UiItem::Decode:
        return Act::Decode;
    case UiItem::KeystrokeSupplement:
        return Act::KeystrokeSupplement;
    case UiItem::SyllableSupplement:
        return Act::SyllableSupplement;
    case UiItem::Statistics:
        return Act::Statistics;
    case UiItem::ResultsList:
        return Act::Results;
    case UiItem::ClassLists:
        return Act::Classes;
    case UiItem::PickStudent:
        return Act::ChooseStudent;
    case UiItem::PickStudentButton:
        return Act::BtnChooseStudent;
    case UiItem::DownloadFromInternet:
        return Act::Download;
    case UiItem::CorrectionKeysItem:
        return Act::CorrectionKeys;
    case UiItem::CorrectionKeysButton:
        return Act::BtnCorrectionKeys;
    case UiItem::SaveAsTxt:
        return Act::SaveAsText;
    case UiItem::EtalonSelect:
        return Act::EtalonChoose;
    case UiItem::WorkSelect:
        return Act::WorkChoose;
    }
    // Reached only by a value outside the cases above. With no default label, compilers can warn
    // when a new UiItem is left out of the switch.
    return Act::WorkChoose;
}

void applyChanges(const TMainForm &form, const std::vector<UiChange> &changes)
{
    // Changes are applied in list order, so if an item is listed twice for the same property, the
    // later entry wins.
    for (const UiChange &change : changes) {
        QAction *item = form.action(actOf(change.item));
        if (change.what == UiChange::What::Enabled) {
            item->setEnabled(change.value);
        } else {
            item->setVisible(change.value);
        }
    }
}

} // namespace

void TMainForm::initLoginHooks()
{
    showLogin = ShowLogin;
    pickStudent = PickStudent;
    // The folder and the long-name preference are read when the editor is opened, not when the
    // hook is set.
    classListEditor = [this] {
        runClassListEditor(this,
                           {m_state.folders.dataFolder, m_state.preferences.longFileNames},
                           *m_state.dialogs);
    };
}

// Returns false only when the user's folders could not be set up and the user chose to quit; every
// other path returns true, even after a folder failure.
bool TMainForm::runLogin()
{
    Dialogs &dialogs = *m_state.dialogs;
    // Puts the menus into their state before login while the dialog is still to come; the changes
    // for the decided mode follow after it.
    applyChanges(*this, uiBeforeLogin());
    const LoginContext context {m_state.folders.dataFolder, m_state.preferences.longFileNames};
    const LoginOutcome outcome = showLogin(this, context, dialogs);
    setPanelText(4, {});

    const ModeDecision mode =
        decideMode(outcome.choice, outcome.password, outcome.student, m_state.session.loginName);
    // The session is filled before the steps below, which read teacherMode from it, and before
    // restoreTodaysWork(), which puts the monogram into the file names.
    m_state.session.teacherMode = mode.mode == ProgramMode::Teacher;
    m_state.session.className = mode.student.className;
    m_state.session.studentName = mode.student.studentName;
    m_state.session.monogram = mode.student.monogram;
    m_state.session.programTitle = mode.student.programTitle;
    applyMode();

    const ModeUi ui = uiForMode(mode.mode, m_state.office.wordAvailable);
    applyChanges(*this, ui.changes);
    if (QAction *writer = action(actOf(UiItem::EditInWord));
        writer && m_state.session.teacherMode && !m_state.office.wordAvailable) {
        // The item says itself why it is off; the rest of teacher mode works without it.
        const QString note = wordProcessorMissingNote();
        // Keeps the note from being added a second time if the login runs again.
        if (!writer->text().endsWith(note)) {
            writer->setText(writer->text() + QLatin1Char(' ') + note);
        }
        writer->setToolTip(note);
        writer->setStatusTip(note);
    }
    // Goes through the toggle so that state, icon and both check marks change together. The test
    // is needed because toggling keys that are already on would switch them off.
    if (ui.correctionKeysOn && !m_state.typing.correctionKeys) {
        toggleCorrectionKeys();
    }
    // Comes after the toggle, which gives the same button a hint of its own and would overwrite
    // this one.
    if (!ui.correctionKeysButtonHint.isEmpty()) {
        const QString &hint = ui.correctionKeysButtonHint;
        // Text before the bar becomes the tooltip, text after it the status tip: "A| B" gives "A"
        // and "B". Without a bar the index is -1, and both get the whole hint.
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        QAction *button = action(Act::BtnCorrectionKeys);
        button->setToolTip(hint.left(bar).trimmed());
        button->setStatusTip(hint.mid(bar + 1).trimmed());
    }
    action(Act::PopChangeClass)->setEnabled(m_state.session.teacherMode);
    dialogs.message(MessageKind::Information, MessageButtons::Ok, mode.message);

    // One lock serves the window for its whole life; a later login that asks for it finds it
    // already there.
    if (mode.takeClipboardLock && !m_clipboardLock) {
        m_clipboardLock = new ClipboardLock(QApplication::clipboard(), this);
        m_clipboardLock->guard(m_editor);
        // The viewport is guarded as well, because in a scrolling widget the mouse and drop events
        // arrive there and not at the editor itself.
        m_clipboardLock->guard(m_editor->viewport());
        connect(m_clipboardLock, &ClipboardLock::pasteRefused, this, [this] { Beep(m_state); });
        // A returned message means the lock has something to report; it is shown as a warning and
        // the login goes on.
        if (const std::optional<QString> message =
                m_clipboardLock->engage(m_state.folders.tempFolder)) {
            dialogs.message(MessageKind::Warning, MessageButtons::Ok, *message);
        }
    }

    const UserFolders folders = buildUserFolders(m_state.folders.tempFolder,
                                                 m_state.folders.dataFolder,
                                                 mode.student,
                                                 m_state.preferences.longFileNames,
                                                 dialogs,
                                                 mode.mode);
    // Stored even when the set-up failed, because the user may choose to carry on. An empty folder
    // is handled later: restoreTodaysWork() and writeStudentState() both test for it.
    m_state.folders.privateWorkFolder = folders.privateWorkFolder;
    m_state.folders.studentFolder = folders.studentFolder;
    if (folders.failed) {
        m_state.folders.folderFailure = true;
        if (askQuitAfterFolderFailure(dialogs)) {
            // Nothing was typed yet: leave without the closing questions.
            m_state.window.closing = true;
            // Queued, so that quit() runs from the event loop after this method and its callers
            // have returned.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            return false;
        }
    }

    // Has to follow buildUserFolders(), which supplies the student folder that the settings are
    // read from.
    const StudentSettings settings =
        loadStudentSettings(m_state.folders.studentFolder, m_state.folders.dataFolder, dialogs);
    m_state.files.workPath = settings.workPath;
    m_state.files.etalonPath = settings.etalonPath;
    etalonSelection().lastEtalonFolder = settings.etalonDialogFolder;
    // With no saved folder, the open dialog's earlier folder stays in force.
    if (!settings.workDialogFolder.isEmpty()) {
        m_state.folders.openFolder = settings.workDialogFolder;
    }
    // The preference and the check mark are set together; writeStudentState() later saves the
    // preference, not the mark.
    m_state.preferences.showAll = settings.showAll;
    action(Act::ShowAll)->setChecked(settings.showAll);
    m_sound->setChoice(settings.sound);
    return true;
}

void TMainForm::restoreTodaysWork()
{
    // Read once, so both paths carry the same date even if midnight passes in between.
    const QDate today = m_state.clock->now().date();
    if (!m_state.folders.studentFolder.isEmpty()) {
        m_state.files.dailyWorkFile =
            dailyWorkFile(m_state.folders.studentFolder, today, m_state.session.monogram);
    }
    if (!m_state.folders.privateWorkFolder.isEmpty()) {
        m_state.files.privateDailyWorkCopy =
            dailyWorkFile(m_state.folders.privateWorkFolder, today, m_state.session.monogram);
    }
    // In teacher mode the paths above are set all the same, but no work is loaded.
    if (m_state.session.teacherMode || m_state.files.dailyWorkFile.isEmpty()) {
        return;
    }
    const TodaysWorkRestore restore = decideTodaysWorkRestore(
        m_state.files.dailyWorkFile,
        m_state.files.privateDailyWorkCopy,
        [](const QString &path) { return QFile::exists(path); },
        [](const QString &path) { return HasWorkFileMark(path); });
    // loadDocument() is not called when there is nothing to restore. If loading fails, the command
    // for today's work is not enabled and no file is copied.
    if (restore.kind == TodaysWorkRestore::Kind::Nothing
        || !loadDocument(restore.load, editorP())) {
        return;
    }
    action(Act::Today)->setEnabled(true);
    // The private copy was the one chosen, so it is also written back to the student's folder, but
    // only after it has loaded.
    if (restore.kind == TodaysWorkRestore::Kind::LoadPrivateCopy) {
        copyPrivateCopyToStudentFolder(restore.load,
                                       m_state.files.dailyWorkFile,
                                       m_state.folders.studentFolder,
                                       *m_state.dialogs);
    }
}

void TMainForm::rebuildClassmateMenu()
{
    // clear() deletes the actions the menu itself owns, so the old classmates' items go together
    // with their connections.
    m_classMenu->clear();
    // Until a student has been picked there is no list, and classmateMenuItems() receives an empty
    // optional.
    const std::optional<ClassmateList> list =
        m_classmates ? std::optional<ClassmateList>(*m_classmates) : std::nullopt;
    const QStringList items = classmateMenuItems(list);
    for (int i = 0; i < items.size(); ++i) {
        if (i == 0) {
            // The picker item stays the window's own action, so the mode can switch it.
            QAction *picker = action(Act::PopChangeClass);
            picker->setText(items[i]);
            m_classMenu->addAction(picker);
            continue;
        }
        QAction *item = m_classMenu->addAction(classmateMenuCaption(items[i]));
        item->setObjectName(QStringLiteral("popClassmate%1").arg(i));
        // The position is captured by value and handed on unchanged. Position 0 is the picker, so
        // the classmates' items start at 1.
        connect(item, &QAction::triggered, this, [this, i] { openClassmate(i); });
    }
}

void TMainForm::pickStudentCommand()
{
    // The save question is put only in teacher mode; refusing it leaves the current student open.
    if (!m_state.session.teacherMode || !askToSaveChanges()) {
        return;
    }
    const CurrentStudent current {m_state.session.className,
                                  m_state.session.studentName,
                                  m_state.session.monogram,
                                  m_state.session.programTitle};
    const std::optional<PickedStudent> picked =
        pickStudent(this, m_state.folders.dataFolder, current);
    if (!picked) {
        return;
    }
    // Replaced only once a student has been picked, so cancelling the dialog keeps the previous
    // list and menu.
    m_classmates = std::make_shared<ClassmateList>(picked->classmates);
    rebuildClassmateMenu();
    openStudent(picked->student);
}

// Does not ask about unsaved changes; both callers do that before they get here.
void TMainForm::openStudent(const CurrentStudent &student)
{
    m_state.session.className = student.className;
    m_state.session.studentName = student.studentName;
    m_state.session.monogram = student.monogram;
    m_state.session.programTitle = student.programTitle;

    ShellDayView view;
    view.dailyWorkPath = [this](const QString &path) {
        m_state.files.dailyWorkFile = path;
        // The day's file also becomes the current work path, which writeStudentState() saves on
        // closing.
        m_state.files.workPath = path;
    };
    // True only if the document loaded and its file carries the work file mark. The summary is
    // shown after every successful load, marked or not.
    view.load = [this](const QString &path) {
        if (!loadDocument(path, editorP())) {
            return false;
        }
        m_records->ShowTodaysSummary();
        return HasWorkFileMark(path);
    };
    view.todaysWork = [this](bool on) {
        action(Act::Today)->setEnabled(on);
    };
    view.clear = [this] {
        m_editor->clear();
        // Keeps the emptied editor from counting as changed work.
        m_editor->setModified(false);
    };
    view.caption = [this](const QString &text) {
        setWindowTitle(text);
    };
    view.todaysWorkShown = [this] {
        setShown(Shown::TodaysWork);
    };
    const StudentDay day =
        studentDayOf(student, m_state.folders.dataFolder, m_state.preferences.longFileNames);
    // From now on closing the window writes the settings into this student's folder, in teacher
    // mode too.
    m_state.folders.studentFolder = day.studentFolder;
    openStudentsDay(day, m_state.clock->now().date(), view, *m_records, *m_state.dialogs);
}

// The index is a position in the classmate menu. The list may be absent and the position may match
// no entry; in both cases the current student stays open.
void TMainForm::openClassmate(int index)
{
    if (!m_state.session.teacherMode || !m_classmates || !askToSaveChanges()) {
        return;
    }
    const std::optional<StudentEntry> entry = classmateForMenuItem(*m_classmates, index);
    if (!entry) {
        return;
    }
    const QString className = m_classmates->className;
    openStudent({className, entry->name, entry->monogram, programTitleFor(entry->name, className)});
}

} // namespace kx
