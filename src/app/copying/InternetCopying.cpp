// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/InternetCopying.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/copying/KeystrokeFilter.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/editor/RichEditor.h"
#include "app/editor/SelectionEditorHost.h"
#include "app/shell/TMainForm.h"
#include "assignments/InternetAddresses.h"
#include "assignments/PackedText.h"
#include "assignments/TESForm.h"
#include "assignments/TFejlecForm.h"
#include "assignments/WorkDocument.h"
#include "assignments/WorkHeader.h"
#include "core/ContinuousEtalon.h"
#include "core/Cp1250.h"
#include "core/EtalonPreparation.h"
#include "core/InternetText.h"
#include "core/LineTable.h"
#include "core/SpellingWords.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

// Turns a text from a web server into the etalon of a timed copy, and checks the typed copy
// against that text's words. LClick runs one step after another: options, connection test, list,
// choice, packed text, unpacking, takeover, start. The editor is cleared only in the takeover, so
// a download or unpacking that fails leaves its content alone. The network steps share one
// downloader and report in status panel 4. The word table built in the takeover links the two
// halves: the keystroke filter gets it for the live check, and SpellingCheck refuses to run
// without it.
constexpr qreal kViewFontHeight = 11;
// Where the spelling check leaves the caret: past the end of any text a student types.
constexpr int kCaretAfterCheck = 32000;

const QString kConnecting = QStringLiteral("Kapcsolódás az internethez..");
const QString kConnected = QStringLiteral("Kapcsolódás az internethez sikeres");
const QString kNotConnected = QStringLiteral("Kapcsolódás az internethez - sikertelen");
const QString kFetchingEtalon = QStringLiteral("Etalon letöltése az internetről..");
const QString kDownloading = QStringLiteral("Letöltés...");
const QString kDownloadFailed = QStringLiteral("Letöltés sikertelen");
const QString kDownloaded = QStringLiteral("Letöltés sikeres");
const QString kListFailed = QStringLiteral("Lista letöltése sikertelen");
const QString kNoChoice = QStringLiteral("Hiba történt");

// Runs `action` when the scope ends, however it ends.
template <typename Action>
class ScopeExit
{
public:
    explicit ScopeExit(Action action)
        : m_action(std::move(action))
    {
    }

    // The action also runs while an exception unwinds the stack, so it must not throw itself: that
    // would end the program.
    ~ScopeExit() { m_action(); }

    // A copy would run the action a second time when its own scope ended.
    ScopeExit(const ScopeExit &) = delete;
    ScopeExit &operator=(const ScopeExit &) = delete;

private:
    Action m_action;
};

// Esc anywhere in the program stops the download under way.
class EscapeStopsDownload : public QObject
{
public:
    explicit EscapeStopsDownload(HttpDownloader &downloader)
        : m_downloader(downloader)
    {
        // An application-wide filter sees the key before the focused widget does, so Esc works
        // wherever the focus is. The callers keep the object alive for one fetch only.
        qApp->installEventFilter(this);
    }

    ~EscapeStopsDownload() override { qApp->removeEventFilter(this); }

    EscapeStopsDownload(const EscapeStopsDownload &) = delete;
    EscapeStopsDownload &operator=(const EscapeStopsDownload &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Outside a running download Esc goes on to its usual receiver. During one it is consumed
        // by returning true, so the same key press does not also hide the text window or close
        // something else.
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && m_downloader.busy()) {
            m_downloader.cancel();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HttpDownloader &m_downloader;
};

QString failureReason(const DownloadResult &result)
{
    // There is no default case, so a compiler can warn when a new failure kind has no text here;
    // the return after the switch covers a value outside the enumeration.
    switch (result.failure) {
    case DownloadFailure::None:
        return {};
    case DownloadFailure::BadAddress:
        return QStringLiteral("nem http vagy https cím: ") + result.detail;
    case DownloadFailure::Network:
        return result.detail;
    case DownloadFailure::TimedOut:
        return QStringLiteral("a kiszolgáló nem válaszolt időben");
    case DownloadFailure::TooLarge:
        return QStringLiteral("a letöltendő fájl túl nagy");
    case DownloadFailure::Cancelled:
        return QStringLiteral("megszakítva");
    }
    return {};
}

QString withExtension(const QString &path, const QString &extension)
{
    // completeBaseName drops only the last suffix: "/tmp/a.b.rtf" with ".dat" becomes
    // "/tmp/a.b.dat".
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + extension;
}

QByteArray linesWithBreaks(const std::vector<std::string> &lines)
{
    // The breaks stand between lines, not after the last one: "ab" and "c" give "ab\r\nc", and an
    // empty vector gives no bytes.
    QByteArray bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            bytes += "\r\n";
        }
        bytes += QByteArray::fromStdString(lines[i]);
    }
    return bytes;
}

} // namespace

InternetCopying::InternetCopying(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    wait = waitProcessingEvents;

    QAction *download = m_form.action(Act::Download);
    download->setEnabled(true);
    connect(download, &QAction::triggered, this, &InternetCopying::LClick);

    QAction *spelling = m_form.action(Act::Spelling);
    spelling->setEnabled(true);
    connect(spelling, &QAction::triggered, this, &InternetCopying::SpellingCheck);

    connect(m_form.action(Act::InternetAddresses),
            &QAction::triggered,
            this,
            &InternetCopying::addressesCommand);
    // The download item says when no server is set, as the menu opens.
    for (QObject *owner : download->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(owner)) {
            connect(menu, &QMenu::aboutToShow, download, [this, download] {
                // The setting is read again at each opening of the menu, so addresses saved by
                // addressesCommand show the next time without a restart.
                const bool set = readInternetAddresses(m_state.folders.dataFolder).isSet();
                download->setText(set ? QStringLiteral("&Letöltés az internetről")
                                      : QStringLiteral("&Letöltés az internetről (nincs "
                                                       "beállítva szövegkiszolgáló)"));
            });
        }
    }
}

InternetCopying::~InternetCopying() = default;

HttpDownloader &InternetCopying::downloader()
{
    if (!m_downloader) {
        // Owned through the QObject parent. Later calls get the same object, so a limit changed on
        // it stays changed until someone puts it back, as connectToServer does.
        m_downloader = new HttpDownloader(this);
        connect(m_downloader, &HttpDownloader::progress, this, &InternetCopying::showProgress);
    }
    return *m_downloader;
}

QString InternetCopying::listFile() const
{
    return withExtension(m_state.files.scratchRtf, QStringLiteral(".dat"));
}

QString InternetCopying::packedFile() const
{
    return withExtension(m_state.files.scratchRtf, QStringLiteral(".bin"));
}

QString InternetCopying::unpackedFile() const
{
    return withExtension(m_state.files.scratchRtf, QStringLiteral(".kzb"));
}

QString InternetCopying::readableFile() const
{
    // Takes only the folder from the scratch path; the file name is fixed, while the other three
    // follow the scratch file's base name.
    return QFileInfo(m_state.files.scratchRtf).path() + QStringLiteral("/Internet.txt");
}

void InternetCopying::status(const QString &text)
{
    m_form.setPanelText(4, text);
}

void InternetCopying::showProgress(qint64 received, qint64 total)
{
    // Sizes are rounded up to whole kB: 1 byte and 1024 bytes show as 1, 1025 bytes as 2. The text
    // is rebuilt from the stored prefix each time, so the numbers replace the earlier ones and do
    // not pile up.
    QString text = m_statusBeforeProgress + QStringLiteral(" %1 kB").arg((received + 1023) / 1024);
    // Without a known total only the received amount is shown, for example "Letöltés... 3 kB";
    // with one it becomes "Letöltés... 3 kB / 12 kB".
    if (total > 0) {
        text += QStringLiteral(" / %1 kB").arg((total + 1023) / 1024);
    }
    status(text);
}

void InternetCopying::setCancelShown(bool shown)
{
    // The button is made at the first call, even if that call hides it; later calls only change
    // its visibility.
    if (!m_cancelButton) {
        m_cancelButton = new QPushButton(QStringLiteral("Mégse"), &m_form);
        m_cancelButton->setObjectName(QStringLiteral("DownloadCancel"));
        m_cancelButton->setToolTip(QStringLiteral("A letöltés megszakítása (Esc)"));
        // Hidden before it joins the status bar, so that it appears only through the setVisible
        // call below.
        m_cancelButton->hide();
        connect(m_cancelButton, &QPushButton::clicked, this, [this] { downloader().cancel(); });
        m_form.statusBar()->addPermanentWidget(m_cancelButton);
    }
    m_cancelButton->setVisible(shown);
}

int InternetCopying::runDialog(QDialog &dialog)
{
    const int result = m_form.execDialog(dialog);
    // Stores the result in the dialog as well, so that dialog.result() agrees with the returned
    // value however execDialog came by it.
    dialog.setResult(result);
    return result;
}

void InternetCopying::LClick()
{
    // The command runs nested event loops for its menu and dialogs, so the action can be triggered
    // again before the first run has ended. The second call leaves at once.
    if (m_busy) {
        return;
    }
    // takeOverText dereferences the buffers without a check, so they must exist before the command
    // goes on.
    if (!m_state.buffers) {
        m_state.buffers = WorkBuffers::allocate();
        if (!m_state.buffers) {
            return;
        }
    }
    const InternetAddresses addresses = readInternetAddresses(m_state.folders.dataFolder);
    if (!addresses.isSet()) {
        m_state.dialogs->message(
            MessageKind::Information,
            MessageButtons::Ok,
            QStringLiteral("\r\nNincs beállítva szövegkiszolgáló.\r\n\r\nA tanár a "
                           "Beállítások ▸ Internetes szövegek címe menüpontban adhatja meg.\r\n"));
        return;
    }
    // The editor is emptied for the new text: what was typed in it is saved first, or kept
    // when the student cancels.
    if (!m_form.askToSaveChanges()) {
        return;
    }
    // Set only here, because the returns above have nothing to undo; from this point the scope
    // guard clears it on each way out.
    m_busy = true;
    const ScopeExit done([this] { m_busy = false; });

    // 1. The stopwatch's length, another one from its menu.
    const Answer length = m_state.dialogs->message(
        MessageKind::Confirmation,
        MessageButtons::YesNo,
        QStringLiteral("\r\nA stopper beállítása az internetes másolószöveghez: ")
            + QString::number(m_state.preferences.stopwatchMinutes)
            + QStringLiteral(" perc.\r\n\r\nMegfelel?"));
    if (length != Answer::Yes) {
        m_form.stopwatch().openMenu();
        QMenu *menu = m_form.stopwatch().menu();
        // openMenu may return while the menu is still open, so a local loop waits for it to hide
        // before the next dialog comes. The visibility test matters: for a menu already closed
        // aboutToHide would not arrive, and the loop would not end.
        if (menu->isVisible()) {
            QEventLoop loop;
            connect(menu, &QMenu::aboutToHide, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    wait(50);
    if (m_form.textWindow().isShown()) {
        m_form.textWindow().hideWindow();
    }

    // 2. The student's data and the options.
    if (!m_fejlecForm) {
        // The dialog is made once and kept as a child of the form; prepare fills in the current
        // student at each run.
        m_fejlecForm = new TFejlecForm(&m_form);
    }
    m_fejlecForm->prepare(m_state.session.studentName, m_state.session.className);
    const int answer = runDialog(*m_fejlecForm);
    takeOverOptions(m_fejlecForm->data());
    if (answer != QDialog::Accepted) {
        return;
    }

    // 4. Options.
    m_state.window.clockChanged = false;
    // Correction keys follow the option: on when allowed, and off when the box was cleared.
    if (m_correctionKeysAllowed != m_state.typing.correctionKeys) {
        // The call flips the state and takes no target value, hence the comparison first: without
        // it a second run with the same option would turn the keys the wrong way.
        m_form.toggleCorrectionKeys();
    }
    QAction *showEtalon = m_form.action(Act::ShowEtalon);
    // This sets the menu's check mark; takeOverText opens the window at its end, under the same
    // flag.
    showEtalon->setChecked(m_showTextWindow);

    // 5. Connecting: one test of the server stands for dialling.
    BusyCursor busy;
    // The result decides only about the busy cursor. After a failed test the list is still
    // requested, and that download decides whether the command goes on.
    if (!connectToServer(QUrl(addresses.list))) {
        busy.release();
    }

    // 6. The list.
    const std::optional<QByteArray> list =
        download(QUrl(addresses.list), qint64(internet::kMaxListBytes));
    // Released before the choice dialog and before the early returns, so that the student does not
    // work under a busy cursor.
    busy.release();
    if (!list) {
        return;
    }
    // The titles are parsed from the bytes in memory, not from this file, yet a failed write still
    // ends the command.
    if (!writeFileAtomically(listFile(), *list)) {
        status(kDownloadFailed);
        return;
    }
    const std::vector<std::string> titles =
        internet::listTitles(std::string_view(list->constData(), std::size_t(list->size())));
    if (titles.empty()) {
        status(kListFailed);
        return;
    }

    // 7. The choice.
    if (!m_taskForm) {
        m_taskForm = new TESForm(&m_form);
    }
    QStringList shownTitles;
    // The shown titles keep the order and the count of the parsed ones, so one task number fits
    // both lists.
    for (const std::string &title : titles) {
        shownTitles << fromCp1250(std::string_view(title));
    }
    m_taskForm->setTitles(shownTitles);
    runDialog(*m_taskForm);
    const int task = m_taskForm->chosenTask();
    // The dialog's own result is not looked at: chosenTask alone tells the choice, counted from 1.
    // With three titles, 3 picks shownTitles[2], while 0 or 4 ends here.
    if (task < 1 || task > static_cast<int>(titles.size())) {
        status(kNoChoice);
        return;
    }

    // 8. The text.
    const QString title = shownTitles[task - 1];
    BusyCursor fetching;
    const QUrl textAddress(
        QString::fromStdString(internet::taskAddress(addresses.text.toStdString(), task)));
    const std::optional<QByteArray> packed =
        download(textAddress, qint64(internet::kMaxPackedBytes));
    if (!packed) {
        return;
    }

    // 9.–10. Unpacking and the check.
    const std::optional<std::vector<std::string>> lines = unpackDownloadedText(*packed);
    // Released first, so that the error message does not come up under a busy cursor.
    fetching.release();
    if (!lines) {
        Beep(m_state);
        m_state.dialogs->message(
            MessageKind::Error, MessageButtons::Ok, QStringLiteral("A letöltött fájl sérült"));
        return;
    }

    // 11.–12.
    takeOverText(title, *lines);
    startCopying();
}

void InternetCopying::takeOverOptions(const FejlecData &data)
{
    // The same choice goes to two places: the etalon's flag decides in takeOverText whether
    // display lines get a closing space, the typing flag belongs to the student's copy.
    m_state.etalon.etalonUsesEnters = data.copyWithEnters;
    m_state.typing.copyWithEnters = data.copyWithEnters;
    // Only remembered here. LClick compares it with the typing state after the dialog was
    // accepted, so a cancelled dialog does not switch the keys.
    m_correctionKeysAllowed = data.correctionKeys;
    m_form.action(Act::Follows)->setChecked(data.textWindowFollows);
    m_state.internet.liveWordCheck = data.spellingCheck;
    m_showTextWindow = data.showTextWindow;
    m_form.action(Act::ShowAll)->setChecked(data.showAll);
    m_state.preferences.showAll = data.showAll;

    StudentHeaderData header;
    header.name = toCp1250(data.name);
    header.className = toCp1250(data.className);
    header.school = toCp1250(data.school);
    header.address = toCp1250(data.address);
    header.teacher = toCp1250(data.teacher);
    QStringList &memo = m_form.fejlecMemo();
    // Rebuilt from nothing at each run, otherwise the lines of an earlier student would stay;
    // takeOverText later appends the download time.
    memo.clear();
    for (std::string line : studentHeaderLines(header, {})) {
        // The minimum matters: resize with a larger number would pad a short line with null
        // characters.
        line.resize(std::min<std::size_t>(line.size(), kSlotChars));
        memo << fromCp1250(std::string_view(line));
    }
    m_state.internet.competitionCategory = data.className;
}

bool InternetCopying::connectToServer(const QUrl &address)
{
    status(kConnecting);
    HttpDownloader &net = downloader();
    // The downloader is shared with the real downloads, so its limits are saved here and put back
    // after the test.
    const int total = net.totalTimeoutMs;
    const int stall = net.stallTimeoutMs;
    // The test can only tighten a limit: with connectionTestMs at 5000, a limit of 60000 becomes
    // 5000 and one of 2000 stays.
    net.totalTimeoutMs = std::min(total, connectionTestMs);
    net.stallTimeoutMs = std::min(stall, connectionTestMs);
    setCancelShown(true);
    // The lambda bounds the life of the Esc filter: it is removed as soon as fetch returns, before
    // the result is handled.
    const DownloadResult reached = [&] {
        const EscapeStopsDownload escape(net);
        return net.fetch(address, 0, true);
    }();
    setCancelShown(false);
    net.totalTimeoutMs = total;
    net.stallTimeoutMs = stall;
    if (!reached.ok()) {
        status(kNotConnected);
        // The panel has room for a short notice, so the reason goes into the status bar's tooltip,
        // where it stays until a later download succeeds or fails with another reason.
        m_form.statusBar()->setToolTip(failureReason(reached));
        return false;
    }
    status(kConnected);
    status(kFetchingEtalon);
    return true;
}

std::optional<QByteArray> InternetCopying::download(const QUrl &address, qint64 maxBytes)
{
    // Set before the fetch, because showProgress builds its text from this prefix while data
    // arrives.
    m_statusBeforeProgress = kDownloading;
    status(kDownloading);
    HttpDownloader &net = downloader();
    setCancelShown(true);
    DownloadResult result = [&] {
        const EscapeStopsDownload escape(net);
        return net.fetch(address, maxBytes);
    }();
    setCancelShown(false);
    if (!result.ok()) {
        status(kDownloadFailed);
        m_form.statusBar()->setToolTip(failureReason(result));
        // The panel and the tooltip already tell of the failure, so LClick just returns on an
        // empty result and shows no message.
        return std::nullopt;
    }
    status(kDownloaded);
    m_form.statusBar()->setToolTip(QString());
    // The bytes are a member of a local object, which a return does not move by itself; hence the
    // explicit move.
    return std::move(result.bytes);
}

std::optional<std::vector<std::string>>
InternetCopying::unpackDownloadedText(const QByteArray &packed)
{
    // The packed and the unpacked file go whatever happens.
    const ScopeExit cleanUp([this] {
        QFile::remove(unpackedFile());
        QFile::remove(packedFile());
    });
    if (!writeFileAtomically(packedFile(), packed)) {
        return std::nullopt;
    }
    // The inflated text is written to the unpacked file and serves as a first check. The lines
    // handed back come from unpackText, which starts from the packed bytes again.
    const std::optional<std::string> plain = internet::inflateCapped(
        std::string_view(packed.constData(), static_cast<std::size_t>(packed.size())));
    if (!plain) {
        return std::nullopt;
    }
    if (!writeFileAtomically(unpackedFile(), QByteArray::fromStdString(*plain))) {
        return std::nullopt;
    }
    return internet::unpackText(
        std::string_view(packed.constData(), static_cast<std::size_t>(packed.size())));
}

void InternetCopying::takeOverText(const QString &title, const std::vector<std::string> &lines)
{
    // The editor serves as a workbench here: the text is loaded into it, copied to the etalon
    // view, read back for the continuous etalon, and only then cleared for the student. Moving the
    // last clear earlier would leave the view and the continuous etalon empty. The buffers must
    // have been allocated by LClick.
    RichEditor &editor = m_form.editor();
    WorkBuffers &buffers = *m_state.buffers;

    // 1. A fresh document for copying in free flow.
    m_state.typing.keptTextLine = 0;
    m_state.typing.keptTextLength = 0;
    m_form.textWindow().resetLinePointer();
    m_state.etalon.seriesMode = false;
    editor.setReadOnly(false);
    editor.clear();
    editor.setModified(false);
    m_state.typing.copyingMode = true;
    m_form.newDocument();
    // Stays off while the etalon is being prepared; startCopying turns it on again.
    m_form.action(Act::Correct)->setEnabled(false);

    // 2. The display lines, and the text into the editor through the readable file.
    LineTable &display = buffers.etalonDisplay;
    display.clear();
    std::vector<std::string> shown;
    for (const std::string &line : lines) {
        if (static_cast<int>(shown.size()) == kMaxLines) {
            break;
        }
        shown.push_back(line.substr(0, static_cast<std::size_t>(kSlotChars)));
        // Slots count from 1 and the line has just been appended, so the new size is its slot: the
        // first line goes to slot 1.
        display.store(static_cast<int>(shown.size()), shown.back());
    }
    display.setCount(static_cast<int>(shown.size()));
    // Built from the full lines, not from the display lines, so the limits on line count and line
    // length do not shorten what the editor, the view and the continuous etalon receive.
    const QByteArray readable = linesWithBreaks(lines);
    // When the file cannot be written or read back, the same bytes are loaded from memory, so
    // trouble with the disk does not stop the copy.
    if (writeFileAtomically(readableFile(), readable)) {
        const FileRead read = readDataFile(readableFile(), FileKind::Document);
        editor.loadPlainText(read.ok() ? read.bytes : readable);
        QFile::remove(readableFile());
    } else {
        editor.loadPlainText(readable);
    }
    m_state.etalon.etalonLineCount = display.count();

    // 3. The words, for the live word check and the spelling check.
    m_words = std::make_shared<const internet::WordTable>(internet::WordTable::fromLines(shown));
    m_form.typing().setWordList(m_words);
    status(QStringLiteral("A letöltött szöveg %1 szót tartalmaz")
               .arg(m_words->distinctWords().size()));

    // 4. The name and the download time.
    m_state.internet.internetTextName = title;
    // The text has no file that stays on disk, so its title takes the place of a path; the form
    // gets it as file name further down.
    m_state.files.etalonPath = title;
    m_state.internet.downloadTime = m_state.clock->now();
    std::string downloaded =
        "Let\xF6lt\xE9s id\xF5pontja: " + headerDateTime(m_state.internet.downloadTime);
    // The literal is in code page 1250, one byte for each letter (F6 is ö, E9 is é, F5 is ő), so
    // the cut counts characters and cannot split one.
    downloaded.resize(std::min<std::size_t>(downloaded.size(), kSlotChars));
    m_form.fejlecMemo() << fromCp1250(std::string_view(downloaded));

    // 5.–6.
    m_state.etalon.plainTextEtalon = true;
    m_state.window.etalonChosen = true;
    m_state.internet.internetTextInUse = true;
    wait(100);
    editor.hide();
    if (!m_state.etalon.etalonUsesEnters) {
        // Where the copy is typed without Enters, a space has to part one line from the next.
        // "alma" becomes "alma ", "alma " stays as it is, and an empty line becomes a single
        // space. The new string is made before store overwrites the slot that the view points
        // into.
        for (int slot = 1; slot <= display.count(); ++slot) {
            const std::string_view line = display.line(slot);
            if (line.empty() || line.back() != ' ') {
                display.store(slot, std::string(line) + ' ');
            }
        }
    }
    // Measured on the separate copy of the lines, so the spaces just added to the table do not
    // lengthen the result.
    int longest = 0;
    for (const std::string &line : shown) {
        longest = std::max(longest, etalonLineLength(line));
    }
    m_state.etalon.longestEtalonLine = longest;
    m_state.etalon.shortLineEtalon = isShortLineEtalon(longest);
    m_state.etalon.firstBodyLineLength = firstBodyLineLength(shown);

    // 7. The etalon view copy.
    RichEditor &view = m_form.editorE();
    copyEditorContent(editor, view);
    view.selectAllText();
    // Applied to the view alone; the editor keeps its own size.
    view.applyPointSize(kViewFontHeight);
    view.setCaret(0);
    m_form.action(Act::EtalonView)->setEnabled(true);
    editor.setCaret(0);
    editor.show();

    // 8. The continuous etalon.
    buffers.continuousEtalon = buildContinuousEtalon(textAfterFirstStar(editorText(editor)));

    // 9. An empty editor to copy into.
    editor.clear();
    editor.show();
    m_form.setFileName(m_state.files.etalonPath);
    // Loading and clearing count as changes. Without this the empty document would pass for
    // unsaved work, and the filter's silent check, which skips an unmodified editor, would not be
    // held back.
    editor.setModified(false);
    if (m_showTextWindow) {
        m_form.textWindow().showEtalon();
    }
}

void InternetCopying::startCopying()
{
    m_form.stopwatch().countdown();
    // While viewing is set the keystroke filter ignores keys, so it must be off before the student
    // types.
    m_state.window.viewing = false;
    m_form.action(Act::Download)->setEnabled(false);
    // The filter's startTimedCopy looks at this flag at a typed character, but starts the
    // stopwatch only when it is not running, so the start below is not repeated.
    m_state.stopwatch.timedCopyingArmed = true;
    m_form.action(Act::Correct)->setEnabled(true);
    m_form.stopwatch().start();
    // Setting the focus on a widget that already has it does nothing; going through the font box
    // first makes the editor really receive it.
    if (QComboBox *box = m_form.fontBox()) {
        box->setFocus();
    }
    m_form.editor().setFocus();
}

void InternetCopying::addressesCommand()
{
    if (!m_state.session.teacherMode) {
        Beep(m_state);
        return;
    }
    if (!m_addressForm) {
        m_addressForm = new TInternetForm(&m_form);
    }
    m_addressForm->setAddresses(readInternetAddresses(m_state.folders.dataFolder));
    // After a refused address the same dialog opens again with what was typed, since the stored
    // addresses are loaded only once, before the loop. Cancelling leaves the setting untouched.
    while (runDialog(*m_addressForm) == QDialog::Accepted) {
        const InternetAddresses addresses = m_addressForm->addresses();
        if (!isAcceptableAddress(addresses.list) || !isAcceptableAddress(addresses.text)) {
            m_state.dialogs->message(MessageKind::Warning,
                                     MessageButtons::Ok,
                                     QStringLiteral("\r\nCsak http:// vagy https:// kezdetű, "
                                                    "kiszolgálót megnevező cím adható meg.\r\n"));
            continue;
        }
        QString error;
        // A failed write is reported and ends the command as a successful one does; the dialog
        // does not come back.
        if (!writeInternetAddresses(m_state.folders.dataFolder, addresses, &error)) {
            m_state.dialogs->message(MessageKind::Error,
                                     MessageButtons::Ok,
                                     QStringLiteral("\r\nA beállítás nem menthető:\r\n") + error);
        }
        return;
    }
}

void InternetCopying::SpellingCheck()
{
    RichEditor &editor = m_form.editor();
    KeystrokeFilter &typing = m_form.typing();
    const WordList *list = typing.wordList();
    // CheckWord dereferences the filter's list unchecked, so a null list has to be refused here,
    // along with an empty editor, an empty word table and viewing mode.
    if (editor.textLength() == 0 || list == nullptr || !m_words || m_words->words().empty()
        || m_state.window.viewing) {
        Beep(m_state);
        m_state.dialogs->message(
            MessageKind::Information,
            MessageButtons::Ok,
            QStringLiteral("\r\nA helyesírás ellenőrzés csak internetes feladatok írása közben "
                           "működik.\r\n"));
        return;
    }
    // Drops the marks and counts of the live check; the colours in the text are set anew word by
    // word below.
    typing.clearWordMarks();
    // One byte for each character, so that offsets in this string can be used as editor positions.
    const std::string text = toCp1250(editor.text());
    int wrong = 0;
    for (const SpellingWord &word : spellingWords(text)) {
        const int endLength = static_cast<int>(word.length);
        // The space that ended a word belongs to its span but is not to be coloured: "alma " has
        // endLength 5 and length 4.
        const int length = endLength - (word.endsAtSpace ? 1 : 0);
        if (!CheckWord(text.substr(word.start, word.length),
                       static_cast<int>(word.start),
                       length,
                       endLength)) {
            ++wrong;
        }
    }
    // Checking leaves colours behind, so the caret goes to the end and the typing format is reset;
    // otherwise text typed after a marked last word would go on blue and italic.
    editor.setCaret(std::min(kCaretAfterCheck, editor.textLength()));
    editor.applyColour(Qt::black);
    editor.applyItalic(false);
    if (wrong == 0) {
        m_state.dialogs->message(MessageKind::Information,
                                 MessageButtons::Ok,
                                 QStringLiteral("\r\n Hibátlan szöveg \r\n"));
    } else {
        m_state.dialogs->message(MessageKind::Warning,
                                 MessageButtons::Ok,
                                 QStringLiteral("\r\nHibás szavak száma: %1\r\n").arg(wrong));
    }
}

bool InternetCopying::CheckWord(const std::string &word, int start, int length, int endLength)
{
    const bool found = wordFound(*m_form.typing().wordList(), word);
    // Found: plain through the character that ended it; not found: marked without it.
    m_form.typing().showMarked(start, found ? endLength : length, !found);
    // Only the colours and mark bits were changed; SpellingCheck counts the wrong words itself,
    // and markedWords stays at zero.
    return found;
}

} // namespace kx
