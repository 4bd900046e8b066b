// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tools/TextToolCommands.h"

#include <algorithm>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTextCursor>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/RichEditor.h"
#include "app/editor/SelectionEditorHost.h"
#include "app/records/ProgressCommands.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkDocument.h"
#include "core/CodeDecoding.h"
#include "core/Cp1250.h"
#include "core/HeaderRule.h"
#include "keyboard/TBtnForm.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/OfficeLauncher.h"
#include "platform/RichDocument.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/SafeFile.h"
#include "tools/HelpPages.h"
#include "tools/TextTools.h"
#include "tools/TSzotagForm.h"

namespace kx {
namespace {

// Runs the text tools of the main form: statistics, the two supplements, code decoding, posture
// help, the guide and the keyboard window. The constructor ties one menu action to each command.
// Statistics and the supplements first have the user pick a work through loadFile, then compute
// from the editor and from the work table that the load filled, so nothing may read that table
// before loadFile succeeds. Statistics appends its report to the editor, while the supplements go
// through exportDocuments to LibreOffice or, failing that, into the editor. Settings, folders,
// dialogs and buffers are all reached through the shared program state.
const QString kExported =
    QStringLiteral(u"Az exportálás LibreOffice-ba befejeződött, a tálcán elérhető\r\n");

QString fromCp(const std::string &text)
{
    return fromCp1250(text);
}

} // namespace

// The form is also the QObject parent, so Qt deletes this object together with the form whose
// reference it holds.
TextToolCommands::TextToolCommands(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    // A new command needs a row here and an action of the same name in the form. The members take
    // no argument; Qt lets a slot drop the checked flag that triggered carries.
    const std::pair<Act, void (TextToolCommands::*)()> commands[] = {
        {Act::Statistics, &TextToolCommands::statistics},
        {Act::SyllableSupplement, &TextToolCommands::syllableSupplement},
        {Act::KeystrokeSupplement, &TextToolCommands::keystrokeSupplement},
        {Act::Decode, &TextToolCommands::decode},
        {Act::Posture, &TextToolCommands::postureHelp},
        {Act::Guide, &TextToolCommands::guide},
        {Act::Keyboard, &TextToolCommands::keyboard},
    };
    for (const auto &[name, command] : commands) {
        connect(m_form.action(name), &QAction::triggered, this, command);
    }
    // The help pages are for everyone; the tools follow the mode (teacher only).
    for (const Act name : {Act::Posture, Act::Guide, Act::Keyboard}) {
        m_form.action(name)->setEnabled(true);
    }
}

TextToolCommands::~TextToolCommands() = default;

// The form is built on first use and then kept, with the main form as its Qt parent, which deletes
// it. Callers must load the settings before each showing, since the same window comes back with
// whatever it last held.
TSzotagForm &TextToolCommands::syllableForm()
{
    if (m_syllableForm == nullptr) {
        m_syllableForm = new TSzotagForm(&m_form);
    }
    return *m_syllableForm;
}

// A launcher set from outside in office wins and is not owned here. Without one, a SofficeLauncher
// working in the temporary folder is made at the first call and reused until this object goes.
OfficeLauncher &TextToolCommands::officeLauncher()
{
    if (office != nullptr) {
        return *office;
    }
    if (!m_ownOffice) {
        m_ownOffice = std::make_unique<SofficeLauncher>(m_state.folders.tempFolder);
    }
    return *m_ownOffice;
}

// Borrows the ordinary work selection in file mode and reports whether a work really arrived. True
// also promises that the buffers exist, which workTableLines and statistics rely on when they
// dereference them without a test.
bool TextToolCommands::loadFile()
{
    m_state.work.fileMode = true;
    // Set to cancelled beforehand, so a selection that ends early without touching the flag counts
    // as a failure.
    m_state.work.selectionCancelled = true;
    m_form.workSelection().DolgBetoltClick();
    // File mode must last for this one selection only; left on, the next ordinary selection would
    // run in it too.
    m_state.work.fileMode = false;
    // Only a load that went through names the editor's content a work.
    return !m_state.work.selectionCancelled && m_form.shown() == Shown::Work
        && m_form.editor().textLength() > 0 && m_state.buffers;
}

// The limit is on display lines, so a long paragraph that wraps onto three lines counts as three.
// Exactly maxLines is accepted. A text over the limit is refused with a message but stays in the
// editor.
bool TextToolCommands::loadFileOfAtMost(int maxLines)
{
    if (!loadFile()) {
        return false;
    }
    if (m_form.editor().displayLineCount() > maxLines) {
        m_state.dialogs->message(MessageKind::Warning,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"\r\nA betöltött szöveg több mint %1 sort "
                                                u"tartalmaz!\r\n")
                                     .arg(maxLines));
        return false;
    }
    return true;
}

// Copies the table into strings of its own, so a caller can drop lines without touching the table.
// Slots count from 1 to count() inclusive, and the result from 0. The buffers must exist, so call
// it after a successful loadFile.
std::vector<std::string> TextToolCommands::workTableLines() const
{
    std::vector<std::string> lines;
    const LineTable &table = m_state.buffers->tables().work;
    for (int slot = 1; slot <= table.count(); ++slot) {
        lines.emplace_back(table.line(slot));
    }
    return lines;
}

// Works in the order clean, ask, compute, append. The note has to leave the editor before the
// figures are taken, and the report must be added after them, or it would be counted as part of
// the text.
void TextToolCommands::statistics()
{
    if (!loadFile()) {
        return;
    }
    RichEditor &editor = m_form.editor();
    Dialogs &dialogs = *m_state.dialogs;

    // A work saved elsewhere carries a note at its end; it is no part of the text.
    const QString note = QStringLiteral(u"Nem a Kopirexban készült");
    const int at = static_cast<int>(editor.text().indexOf(note));
    if (at >= 0) {
        // The two characters before the note go with it. With the note of 24 characters at 500,
        // the selection starts at 498 and is 26 long; with the note at 0 or 1 the start is held at
        // 0.
        const int from = std::max(at - 2, 0);
        editor.setSelection(from, at + static_cast<int>(note.size()) - from);
        editor.replaceSelection(QString());
    }
    if (FindHeaderEnd(m_state.buffers->tables().work, 1, statisticsHeaderLimits()) > 1
        && dialogs.message(MessageKind::Confirmation,
                           MessageButtons::YesNo,
                           QStringLiteral(u"A statisztika a fejléc adatait is\r\ntartalmazni "
                                          u"fogja.\r\n\r\nFolytatja?"))
            != Answer::Yes) {
        return;
    }

    std::vector<std::string> displayLines;
    for (const QString &line : editor.displayLines()) {
        displayLines.push_back(toCp1250(line));
    }
    // The note left the editor; its words are no part of the text either.
    std::vector<std::string> tableLines = workTableLines();
    const std::string noteLine = toCp1250(note);
    // The table was filled by the load, before the note was cut from the editor, so the copy has
    // to be cleaned separately. Only a line equal to the whole note is dropped, and the others
    // keep their order.
    tableLines.erase(std::remove(tableLines.begin(), tableLines.end(), noteLine), tableLines.end());
    // The calculation gets three forms of the same work: the running text, the lines as displayed
    // and the lines of the work table. All three must be without the note, or their figures would
    // disagree.
    const TextStatistics statistics =
        computeTextStatistics(editorText(editor), displayLines, tableLines);
    const std::string report =
        statisticsReportFor(statistics, toCp1250(QFileInfo(m_state.files.workPath).fileName()));

    // This wraps the editor's own document, so the report appears in the editor directly. The old
    // length is kept in end because it is both the insertion point and the start of the
    // formatting: with 1000 characters before and 1400 after, the font change covers the last 400
    // and leaves the work's own formatting alone.
    RichDocument document(*editor.document());
    const int end = document.length();
    document.replace(end, 0, report);
    CharFormatChange font;
    font.font = toCp1250(m_state.preferences.editorFontName);
    // The format change counts in half points, so a height of 12 becomes 24.
    font.halfPoints = m_state.preferences.editorFontHeight * 2;
    font.bold = false;
    font.italic = false;
    font.underline = false;
    document.changeCharFormat(end, document.length() - end, font);
    m_form.setShown(Shown::Statistics);
    // Appending the report changed the document; clearing the flag last keeps that from counting
    // as an unsaved edit of the user.
    editor.setModified(false);
}

// Loads a work, asks for the settings, computes, and hands one or two documents to
// exportDocuments. The settings live in syllableSettings between calls, so the dialog opens with
// the last accepted ones.
void TextToolCommands::syllableSupplement()
{
    if (!loadFileOfAtMost(kSyllableSupplementMaxLines)) {
        return;
    }
    Dialogs &dialogs = *m_state.dialogs;
    TSzotagForm &form = syllableForm();
    form.load(syllableSettings);
    if (m_form.execDialog(form) != QDialog::Accepted) {
        return;
    }
    // Taken over only after acceptance, so a cancelled dialog changes nothing. They are stored
    // before the calculation and therefore stay even if the user turns back at the long-line
    // question.
    syllableSettings = form.settings();

    // The kx:: is needed: inside this class the bare name would find the member function and hide
    // the free one. The same holds for keystrokeSupplement.
    const SyllableSupplement supplement =
        kx::syllableSupplement(workTableLines(), syllableSettings);
    if (supplement.refusal != SupplementRefusal::None) {
        return;
    }
    // A line exactly as long as the limit passes without a question. Above it the user may still
    // go on, unlike in keystrokeSupplement, where a line that is too long ends the command.
    if (supplement.longest > kSyllableLongLineWarning
        && dialogs.message(MessageKind::Warning,
                           MessageButtons::OkCancel,
                           QStringLiteral("A leghosszab sor ") + QString::number(supplement.longest)
                               + QStringLiteral(u" karaktert tartalmaz!\r\n\r\nBiztosan folytatni "
                                                u"akarja?"))
            != Answer::Ok) {
        return;
    }
    std::vector<std::pair<SupplementDocument, QString>> documents;
    // The rewrapped text goes first, so it is opened or shown before the syllable count made with
    // the same settings.
    if (syllableSettings.rewrap) {
        documents.emplace_back(supplement.wrapped, QStringLiteral("Tordelt"));
    }
    documents.emplace_back(supplement.document, QStringLiteral("Szotagszam"));
    exportDocuments(documents);
}

// Has no settings to ask for: the work table goes straight into the calculation, and a result that
// was not refused is exported as a single document.
void TextToolCommands::keystrokeSupplement()
{
    if (!loadFileOfAtMost(kKeystrokeSupplementMaxLines)) {
        return;
    }
    Dialogs &dialogs = *m_state.dialogs;
    const KeystrokeSupplement supplement = kx::keystrokeSupplement(workTableLines());
    if (supplement.refusal == SupplementRefusal::LineTooLong) {
        dialogs.message(MessageKind::Warning,
                        MessageButtons::Ok,
                        QStringLiteral(u"A leghosszabb sor több mint 70 karaktert tartalmaz:\r\n"
                                       u"            (")
                            + QString::number(supplement.longest) + QStringLiteral(")"));
        return;
    }
    if (supplement.refusal != SupplementRefusal::None) {
        return;
    }
    exportDocuments({{supplement.document, QStringLiteral("Leutesszam")}});
}

// Each document is turned into RTF once, and the same bytes serve both ways out: a file in the
// temporary folder opened in Writer, or the editor with an offer to save. The first failure
// switches the rest of the list to the editor.
void TextToolCommands::exportDocuments(
    const std::vector<std::pair<SupplementDocument, QString>> &documents)
{
    Dialogs &dialogs = *m_state.dialogs;
    OfficeLauncher &launcher = officeLauncher();
    // Taken once, so the files of one export share a stamp and differ by their name part.
    const QString stamp = m_state.clock->now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // Stays true only while every document so far has opened in Writer; the closing message
    // depends on it. Once false, the launcher is not tried again, and the user sees one error
    // rather than one for each document.
    bool opened = launcher.available();
    for (const auto &[document, name] : documents) {
        const rtf::Document model =
            supplementRtf(document, m_state.page.pageMargins.top, m_state.page.pageMargins.bottom);
        const std::string rtfText = rtf::writeRtf(model);
        const QByteArray bytes(rtfText.data(), static_cast<qsizetype>(rtfText.size()));
        if (opened) {
            const QString path =
                QDir(m_state.folders.tempFolder)
                    .absoluteFilePath(name + QLatin1Char('-') + stamp + QStringLiteral(".rtf"));
            QString error;
            // The order matters: the launcher is asked only after the whole file is on disk. Both
            // steps fill the same error text, so the message shows the reason of whichever failed.
            if (!writeFileAtomically(path, bytes, &error) || !launcher.openInWriter(path, &error)) {
                dialogs.message(MessageKind::Error,
                                MessageButtons::Ok,
                                QStringLiteral(u"\r\nA LibreOffice nem nyitotta meg a "
                                               u"dokumentumot:\r\n")
                                    + error);
                opened = false;
            } else {
                continue;
            }
        }
        // No word processor: the document is shown here and can be saved.
        if (!m_form.askToSaveChanges()) {
            return;
        }
        RichEditor &editor = m_form.editor();
        // An earlier view, such as the guide, may have left the editor read-only.
        editor.setReadOnly(false);
        editor.loadRtf(bytes);
        m_form.setFileName(name + QStringLiteral(".rtf"));
        m_form.setShown(Shown::Nothing);
        editor.setModified(false);
        const QString target = dialogs.saveFileName(QStringLiteral(u"A dokumentum mentése"),
                                                    m_state.folders.openFolder,
                                                    QStringLiteral(u"RTF dokumentum (*.rtf)"));
        // An empty name means the save dialog was cancelled; the document then stays in the editor
        // under its suggested name. Otherwise the generated bytes are written, not the editor's
        // content, and the caption takes the new path only after the write succeeded.
        if (!target.isEmpty()) {
            QString error;
            if (writeFileAtomically(target, bytes, &error)) {
                m_form.setFileName(target);
            } else {
                dialogs.message(MessageKind::Error,
                                MessageButtons::Ok,
                                QStringLiteral(u"\r\nA mentés nem sikerült:\r\n") + error);
            }
        }
    }
    if (opened) {
        dialogs.message(MessageKind::Information, MessageButtons::Ok, kExported);
    }
}

// Needs teacher mode, an existing daily work file and a selection that holds the code. Without the
// file it just puts the caret at the start; without a valid code it tells the user what to select.
void TextToolCommands::decode()
{
    if (!m_state.session.teacherMode) {
        return;
    }
    RichEditor &editor = m_form.editor();
    if (m_state.files.dailyWorkFile.isEmpty() || !QFileInfo::exists(m_state.files.dailyWorkFile)) {
        editor.setCaret(0);
        return;
    }
    const std::optional<DecodedCode> decoded =
        decodeIdentificationCode(toCp1250(editor.selectedPlainText()));
    Dialogs &dialogs = *m_state.dialogs;
    if (!decoded) {
        dialogs.message(MessageKind::Warning,
                        MessageButtons::Ok,
                        QStringLiteral(u"\r\nJelölje ki a \"Kód:...\" kezdetű "
                                       u"szövegrészt\r\na tanuló munkájában!\r\n"));
        return;
    }
    const QString parts =
        fromCp(decoded->computer) + QStringLiteral("\r\n") + fromCp(decoded->user);
    // The decoded parts are shown either way. The mark in the work file decides whether they come
    // as plain information or under a warning that the file was changed in LibreOffice.
    if (HasWorkFileMark(m_state.files.dailyWorkFile)) {
        dialogs.message(
            MessageKind::Information, MessageButtons::Ok, QStringLiteral("\r\n") + parts);
    } else {
        dialogs.message(MessageKind::Warning,
                        MessageButtons::Ok,
                        QStringLiteral(u"LibreOffice-ban módosítva!\r\n\r\n") + parts);
    }
}

void TextToolCommands::postureHelp()
{
    // The window lives on the stack, which works because execDialog returns only after it is
    // closed.
    TWebForm help(&m_form);
    // The help is sized from the form's client area and the screen's resolution; the whole form
    // and 96 dpi stand in when there is no central widget or screen.
    const QSize client =
        m_form.centralWidget() != nullptr ? m_form.centralWidget()->size() : m_form.size();
    const qreal dpi = m_form.screen() != nullptr ? m_form.screen()->logicalDotsPerInch() : 96.0;
    help.resize(TWebForm::sizeFor(client, dpi, help.size()));
    m_form.execDialog(help);
}

// The file is read in full before newDocument clears the editor, so a missing or unreadable guide
// leaves the current document in place.
void TextToolCommands::guide()
{
    if (!m_form.askToSaveChanges()) {
        return;
    }
    const QString path =
        QDir(m_state.folders.dataFolder).absoluteFilePath(QStringLiteral("INF_KX.rtf"));
    // A data folder without the guide gets the program's own copy.
    if (!QFileInfo::exists(path)) {
        // The result is not checked here: if the write fails, the file is still absent and the
        // read below reports it as missing.
        writeFileAtomically(path, builtInGuide());
    }
    const FileRead read = readDataFile(path, FileKind::Document);
    if (read.status == OpenResult::Missing) {
        m_state.dialogs->message(MessageKind::Warning,
                                 MessageButtons::Ok,
                                 QStringLiteral(u"Egy fájl hiányzik:\r\n\r\n")
                                     + QDir::toNativeSeparators(path));
        return;
    }
    if (!read.ok()) {
        m_state.dialogs->message(MessageKind::Warning, MessageButtons::Ok, read.error);
        return;
    }
    const QByteArray &bytes = read.bytes;
    m_form.newDocument();
    RichEditor &editor = m_form.editor();
    // A guide that cannot be read as RTF is shown as plain text from the same bytes.
    if (!editor.loadRtf(bytes)) {
        editor.loadPlainText(bytes);
    }
    editor.setCaret(0);
    editor.setReadOnly(true);
    m_state.window.viewing = true;
    m_form.setWindowTitle(QStringLiteral(u"Ismertető"));
    editor.setModified(false);
}

void TextToolCommands::keyboard()
{
    TBtnForm keys(*m_state.dialogs, &m_form);
    // The callback captures this and is held by a window local to this method, so it cannot
    // outlive the object.
    keys.beep = [this] {
        Beep(m_state);
    };
    // Has to come before execDialog, which blocks until the window is closed.
    m_form.progress().offerWeakKeys(keys);
    m_form.execDialog(keys);
}

} // namespace kx
