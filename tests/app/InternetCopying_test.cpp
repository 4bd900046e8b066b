// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/InternetCopying.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/copying/KeystrokeFilter.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/copying/TVidd.h"
#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "assignments/InternetAddresses.h"
#include "assignments/PackedText.h"
#include "assignments/TESForm.h"
#include "assignments/TFejlecForm.h"
#include "core/Cp1250.h"
#include "core/InternetText.h"
#include "LocalHttpServer.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "SharedFixtures.h"

namespace kx {
namespace {

using Server = test::LocalHttpServer;

// Encodes UTF-8 literals into the one-byte-per-letter cp1250 strings that the packer takes and the
// line tables hold. Expected values have to pass through the same conversion, or accented letters
// such as those in "Gyümölcsök" would not compare equal.
std::vector<std::string> cp(const std::vector<const char *> &utf8Lines)
{
    std::vector<std::string> lines;
    for (const char *line : utf8Lines) {
        lines.push_back(cp1250::fromUtf8(line));
    }
    return lines;
}

// Copies by length, not up to a zero byte, so compressed data with zeros inside reaches the server
// whole.
QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

// The text of task 2, whose shape the expectations depend on: five lines, an empty third one, and
// a fourth that opens the paragraph with '*'. It has 13 distinct words, since "Az", "alma" and "a"
// each occur twice. Changing a line means recounting these in the first test.
const std::vector<std::string> kText = cp({
    "Az alma",
    "Gyümölcsök",
    "",
    "*Az alma piros, a körte sárga. Ősszel érik",
    "a szőlő is; szüret: ünnep!",
});

// Runs the real main window against a local HTTP server, with dialogs and messages answered by
// script. A test sets up routes, chosenRow or onHeader, calls download(), and then reads the
// shared state, the window and the server's request log. The defaults lead to a successful
// download of the second task.
class InternetRoad : public ::testing::Test
{
protected:
    // The order matters: the state and its buffers are ready before the window is built on them,
    // the dialog script is in place before start-up runs, and the records are cleared after it.
    // Routes and addresses come last, so each test can replace them.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(server.listening());
        test::prepareTestState(state, clock, dialogs, beeps, m_dir.path());
        state.buffers = WorkBuffers::allocate();

        form = std::make_unique<TMainForm>(state);
        // Stands in for running a dialog: it notes the object name, fills in the fields and
        // returns the result code at once, so no test waits for a user. Dialogs other than the
        // header and the task list, such as CForm, are simply accepted.
        form->execDialog = [this](QDialog &dialog) {
            shownDialogs << dialog.objectName();
            if (auto *header = qobject_cast<TFejlecForm *>(&dialog)) {
                // The class is typed with a closing full stop on purpose: the work's header drops
                // it ("9.a") while competitionCategory keeps it ("9.a.").
                header->Edit2->setText(QStringLiteral("9.a."));
                header->Edit5->setText(QStringLiteral(u"Petőfi Gimnázium"));
                // The hook runs after the default fields are filled, so it can overwrite them and
                // decide the result.
                if (onHeader) {
                    return onHeader(*header);
                }
                // The cast gives every return of the lambda the type int; with the bare enum value
                // the deduced return types would differ and the lambda would not compile.
                return int(QDialog::Accepted);
            }
            if (auto *tasks = qobject_cast<TESForm *>(&dialog)) {
                offered.clear();
                for (int i = 0; i < tasks->list()->count(); ++i) {
                    offered << tasks->list()->item(i)->text();
                }
                // A negative row stands for cancelling the task list. Otherwise the row counts
                // from 0 and the tasks from 1, so row 1 leads to /szoveg02.kzt.
                if (chosenRow < 0) {
                    return int(QDialog::Rejected);
                }
                tasks->list()->setCurrentRow(chosenRow);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Accepted);
        };
        scriptCancelledLogin(*form);
        form->resize(1000, 700);
        form->show();
        // The second stage of start-up (the login) is over before the student starts.
        form->keyboardLanguageProbe = [] {
            return QStringLiteral("Hungarian");
        };
        // Showing the window may already have carried out the second stage, so it is run by hand
        // only if still pending.
        if (!form->deferredStartupDone()) {
            form->runDeferredStartup();
        }
        // Messages and dialogs of the start-up are dropped here, so that tests can count from the
        // first entry of their own actions.
        dialogs.shown.clear();
        shownDialogs.clear();
        test::placeStudent(
            state, QStringLiteral("9a"), QStringLiteral("KA"), QStringLiteral("1215"));
        state.session.studentName = QStringLiteral("Kiss Anna");
        state.session.className = QStringLiteral("9a");

        InternetCopying &internet = form->internetCopying();
        // Pauses requested through wait return at once, so a test spends no real time in them.
        internet.wait = [](int) {
        };
        // Short limits keep the failure tests quick: a server that falls silent is given up after
        // 400 ms, and a transfer that keeps going is bounded by 1500 ms in total.
        internet.connectionTestMs = 400;
        internet.downloader().totalTimeoutMs = 1500;
        internet.downloader().stallTimeoutMs = 400;

        // The two texts differ in length, three lines against five, so fetching the wrong task
        // would show up in the line counts.
        publish({bytes(cp1250::fromUtf8("Első szöveg")), bytes(cp1250::fromUtf8("Az alma"))},
                {internet::packText(cp({"Első", "", "*Egy kettő."})), internet::packText(kText)});
        setAddresses(server.url(QStringLiteral("/lista.txt")),
                     server.url(QStringLiteral("/szoveg.kzt")));
    }

    // The window goes first, while the state, dialogs and server it works with still exist. Being
    // the last member, form would also be destroyed before them; keep that order when adding
    // members.
    void TearDown() override { form.reset(); }

    void setAddresses(const QString &list, const QString &text)
    {
        ASSERT_TRUE(writeInternetAddresses(state.folders.dataFolder, {list, text}));
    }

    // The list of these titles and the packed texts of tasks 1, 2, … .
    void publish(const QList<QByteArray> &titles, const std::vector<std::string> &packed)
    {
        // Titles stand one per line with CRLF, the last one closed too: "Első szöveg\r\nAz
        // alma\r\n".
        server.route(QStringLiteral("/lista.txt"), titles.join("\r\n") + "\r\n");
        for (std::size_t i = 0; i < packed.size(); ++i) {
            // The stored text address is a pattern into which the two-digit task number goes
            // before the extension: i = 1 gives task 2, and "/szoveg.kzt" becomes "/szoveg02.kzt".
            const std::string name = internet::taskAddress("/szoveg.kzt", int(i) + 1);
            server.route(QString::fromStdString(name), bytes(packed[i]));
        }
    }

    // Searches all messages recorded since the list was last cleared, so clear dialogs.shown first
    // when an earlier message could match.
    bool wasShown(const QString &piece) const
    {
        for (const ShownMessage &message : dialogs.shown) {
            if (message.text.contains(piece)) {
                return true;
            }
        }
        return false;
    }

    // Returns only when the command has run to its end, so results can be checked on the next
    // line. A disabled action ignores trigger(), therefore a second download in the same test
    // needs the action enabled.
    void download() { form->action(Act::Download)->trigger(); }

    // Nothing of an earlier etalon was touched and no temporary file is left but the list.
    void expectNothingTakenOver()
    {
        // Holds only in a test that has not completed a download before, because it expects an
        // empty etalon table and a stopped stopwatch. The command must also stay enabled, so that
        // the student can try again.
        EXPECT_FALSE(state.internet.internetTextInUse);
        EXPECT_FALSE(state.window.etalonChosen);
        EXPECT_FALSE(state.stopwatch.stopwatchRunning);
        EXPECT_TRUE(form->action(Act::Download)->isEnabled());
        EXPECT_EQ(state.buffers->etalonDisplay.count(), 0);
        const InternetCopying &internet = form->internetCopying();
        EXPECT_FALSE(QFileInfo::exists(internet.packedFile()));
        EXPECT_FALSE(QFileInfo::exists(internet.unpackedFile()));
        EXPECT_FALSE(QFileInfo::exists(internet.readableFile()));
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    Server server;
    int beeps = 0;
    // Zero-based row to pick in the task list; a negative value rejects the dialog.
    int chosenRow = 1;
    QStringList shownDialogs;
    QStringList offered;
    std::function<int(TFejlecForm &)> onHeader;
    std::unique_ptr<TMainForm> form;
};

TEST_F(InternetRoad, FromTheMenuToTheCountdownAndTheFirstKeystroke)
{
    download();

    EXPECT_EQ(dialogs.shown.front().text,
              QStringLiteral(u"\r\nA stopper beállítása az internetes másolószöveghez: 10 perc."
                             u"\r\n\r\nMegfelel?"));
    EXPECT_EQ(shownDialogs,
              (QStringList {QStringLiteral("TFejlecForm"),
                            QStringLiteral("TESForm"),
                            QStringLiteral("CForm")}));
    // The exact list shows that the titles are fetched first and that only the chosen task's text
    // is requested after them.
    EXPECT_EQ(server.requested,
              (QStringList {QStringLiteral("/lista.txt"), QStringLiteral("/szoveg02.kzt")}));

    // The text is the etalon, in free flow, with the words for the checks.
    EXPECT_TRUE(state.internet.internetTextInUse);
    EXPECT_TRUE(state.window.etalonChosen);
    EXPECT_TRUE(state.etalon.plainTextEtalon);
    EXPECT_FALSE(state.etalon.etalonUsesEnters);
    EXPECT_FALSE(state.etalon.seriesMode);
    EXPECT_EQ(state.files.etalonPath, QStringLiteral("Az alma"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Az alma - Kiss Anna"));
    const LineTable &display = state.buffers->etalonDisplay;
    ASSERT_EQ(display.count(), 5);
    // Table lines count from 1 and each ends with an added space, so the empty third line reads "
    // ". The fourth, kText[3], keeps its '*' here.
    EXPECT_EQ(display.line(1), "Az alma ");
    EXPECT_EQ(display.line(3), " ");
    EXPECT_EQ(display.line(4), kText[3] + ' ');
    EXPECT_FALSE(state.buffers->continuousEtalon.empty());
    // The continuous text begins at the starred line, with the star removed. Searching backwards
    // from position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(state.buffers->continuousEtalon.rfind(cp1250::fromUtf8("Az alma piros"), 0), 0u);
    EXPECT_EQ(form->editorE().text().split(QStringLiteral("\r\n")).size(), 5);
    const auto words = form->internetCopying().wordTable();
    ASSERT_TRUE(words);
    EXPECT_EQ(words->distinctWords().size(), 13u);

    // The header of the work: the class without its closing full stop, the download time.
    const QStringList &header = form->fejlecMemo();
    // The third line, with the download time, exists only after a download; a cancelled header
    // leaves two.
    ASSERT_EQ(header.size(), 3);
    EXPECT_EQ(header[0], QStringLiteral("Kiss Anna, 9.a"));
    EXPECT_EQ(header[1], QStringLiteral(u"Petőfi Gimnázium"));
    EXPECT_TRUE(header[2].startsWith(QStringLiteral(u"Letöltés időpontja: ")));
    EXPECT_EQ(state.internet.competitionCategory, QStringLiteral("9.a."));
    EXPECT_EQ(state.internet.downloadTime, clock.now());

    // Only the list stays on disk.
    const InternetCopying &internet = form->internetCopying();
    EXPECT_TRUE(QFileInfo::exists(internet.listFile()));
    EXPECT_FALSE(QFileInfo::exists(internet.packedFile()));
    EXPECT_FALSE(QFileInfo::exists(internet.unpackedFile()));
    EXPECT_FALSE(QFileInfo::exists(internet.readableFile()));

    // The time runs from the countdown's end; the command is done for this run.
    EXPECT_TRUE(state.stopwatch.stopwatchRunning);
    EXPECT_TRUE(state.internet.liveWordCheck);
    EXPECT_FALSE(form->action(Act::Download)->isEnabled());
    EXPECT_TRUE(form->action(Act::Correct)->isEnabled());
    EXPECT_TRUE(form->textWindow().isShown());
    EXPECT_EQ(form->editor().textLength(), 0);
    EXPECT_FALSE(form->editor().isReadOnly());

    // The first keystroke of an internet text is a capital.
    test::typeKeys(form->editor(), QStringLiteral("az"));
    EXPECT_EQ(form->editor().text(), QStringLiteral("Az"));
}

TEST_F(InternetRoad, CopiedTextIsCorrectedAsAnInternetWorkAndSpellChecked)
{
    download();
    ASSERT_TRUE(state.stopwatch.stopwatchRunning);
    // "Ösze" is the one word here that kText lacks (it has "Ősszel"), so the count below must be
    // 1. The closing space ends the word.
    test::typeKeys(form->editor(), QStringLiteral(u"Az alma piros, a körte sárga. Ösze "));

    // Ctrl+H: one word is not in the text.
    dialogs.shown.clear();
    form->action(Act::Spelling)->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral(u"\r\nHibás szavak száma: 1\r\n"));
    const int wrong = static_cast<int>(form->editor().text().indexOf(QStringLiteral(u"Ösze")));
    // The mark belongs to the start of the wrong word, while the correct "Az" at position 0
    // carries none.
    EXPECT_TRUE(form->typing().marked(0, wrong));
    EXPECT_FALSE(form->typing().marked(0, 0));

    // The correction run takes the internet branch: the header above the work, the download
    // time as the etalon's time.
    for (int s = 0; s < 11 * 60 && state.stopwatch.stopwatchRunning; ++s) {
        // Each round is one simulated second. The ten minutes set at the download need about 600
        // rounds; the limit of 660 leaves a margin and ends the loop even if the stopwatch does
        // not stop.
        clock.advanceMs(1000);
        form->clockWindow().tick();
    }
    // By now the correction report has replaced the typed text in the editor.
    const QString report = form->editor().text();
    EXPECT_TRUE(report.contains(QStringLiteral("Kiss Anna, 9.a"))) << report.toStdString();
    // The download time reads as the header's date and time, whatever the system's language.
    EXPECT_TRUE(state.internet.downloadTime.date() == QDate(2026, 3, 2));
    EXPECT_TRUE(report.contains(QStringLiteral(u"Etalon letöltve: 2026. 03. 02. ")
                                + state.internet.downloadTime.toString(QStringLiteral("HH:mm:ss"))))
        << report.toStdString();
    EXPECT_FALSE(state.files.scratchText.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(state.files.scratchText));
}

TEST_F(InternetRoad, SpellingCheckNeedsAnInternetText)
{
    test::typeKeys(form->editor(), QStringLiteral("Alma fa "));
    form->action(Act::Spelling)->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral(u"\r\nA helyesírás ellenőrzés csak internetes feladatok írása "
                             u"közben működik.\r\n"));
    // The counter is not reset after start-up, so 1 also means that nothing beeped before this
    // refusal.
    EXPECT_EQ(beeps, 1);
}

TEST_F(InternetRoad, SoundTextWithoutWrongWords)
{
    download();
    test::typeKeys(form->editor(), QStringLiteral("Az alma\r"));
    // The download itself puts up a message, the stopwatch question, which would otherwise be
    // counted below.
    dialogs.shown.clear();
    form->internetCopying().SpellingCheck();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("\r\n Hibátlan szöveg \r\n"));
}

TEST_F(InternetRoad, ListOfThreeTitlesAndTaskSeven)
{
    QList<QByteArray> titles;
    std::vector<std::string> packed;
    for (int i = 1; i <= 7; ++i) {
        titles << "Feladat " + QByteArray::number(i);
        packed.push_back(internet::packText({"Feladat " + std::to_string(i), "*Egy ketto."}));
    }
    // Seven texts are on the server but only three titles in the list: the offer must follow the
    // list.
    publish(titles.mid(0, 3), packed);
    chosenRow = -1;
    download();
    EXPECT_EQ(offered,
              (QStringList {QStringLiteral("Feladat 1"),
                            QStringLiteral("Feladat 2"),
                            QStringLiteral("Feladat 3")}));
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Hiba történt"));
    expectNothingTakenOver();

    publish(titles, packed);
    // Row 6 is task 7, hence /szoveg07.kzt below.
    chosenRow = 6;
    form->action(Act::Download)->setEnabled(true);
    download();
    EXPECT_EQ(server.requested.last(), QStringLiteral("/szoveg07.kzt"));
    EXPECT_EQ(state.files.etalonPath, QStringLiteral("Feladat 7"));
}

TEST_F(InternetRoad, FailuresChangeNothing)
{
    const std::string sound = internet::packText(kText);
    std::string wrongCheck = internet::packedLines(kText);
    // Changes just the last character of the packed lines, to '2' if it was '1' and to '1'
    // otherwise, so it always differs. The result still decompresses properly and only the check
    // value can give it away.
    wrongCheck.back() = wrongCheck.back() == '1' ? '2' : '1';

    struct Case
    {
        const char *name;
        Server::Answer answer;
        std::string body;
        QString status; // panel 4 afterwards
        bool damagedMessage;
    };

    // The first four bodies arrive in full and must be refused when unpacked; the other four fail
    // during the transfer. The 20 MiB of one repeated letter compress to a small fraction of that,
    // so the size shows only on unpacking. An empty status means that the panel is not checked.
    const Case cases[] = {
        {"wrong check value", Server::Answer::Body, internet::deflateBytes(wrongCheck), {}, true},
        {"not zlib", Server::Answer::Body, "<html>Not here</html>", {}, true},
        {"cut short", Server::Answer::Body, sound.substr(0, sound.size() / 2), {}, true},
        {"zip bomb",
         Server::Answer::Body,
         internet::deflateBytes(std::string(20u * 1024u * 1024u, 'a')),
         {},
         true},
        {"stalls", Server::Answer::Stall, {}, QStringLiteral("Letöltés sikertelen"), false},
        {"announces 2 MB", Server::Answer::Huge, {}, QStringLiteral("Letöltés sikertelen"), false},
        {"never ends", Server::Answer::Endless, {}, QStringLiteral("Letöltés sikertelen"), false},
        {"redirects outside the web",
         Server::Answer::Redirect,
         "file:///etc/passwd",
         QStringLiteral("Letöltés sikertelen"),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        // Only the second task's route is replaced; the list stays good, so each case gets as far
        // as the text.
        server.route(QStringLiteral("/szoveg02.kzt"), c.answer, bytes(c.body));
        download();
        // Compared both ways: a damaged file must bring the message, and a failed transfer must
        // not.
        EXPECT_EQ(wasShown(QStringLiteral(u"A letöltött fájl sérült")), c.damagedMessage);
        if (!c.status.isEmpty()) {
            EXPECT_EQ(form->panelText(4), c.status);
        }
        expectNothingTakenOver();
        EXPECT_TRUE(form->isEnabled());
    }
}

// An empty list is a completed answer and has its own status text, whereas a stalled or endless
// one counts as a failed download. In each case the header has been accepted but the task list
// must not appear.
TEST_F(InternetRoad, ListFailures)
{
    struct Case
    {
        const char *name;
        Server::Answer answer;
        QByteArray body;
        QString status;
    };

    const Case cases[] = {
        {"empty list", Server::Answer::Body, {}, QStringLiteral(u"Lista letöltése sikertelen")},
        {"stalling server", Server::Answer::Stall, {}, QStringLiteral(u"Letöltés sikertelen")},
        {"endless list", Server::Answer::Endless, {}, QStringLiteral(u"Letöltés sikertelen")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.route(QStringLiteral("/lista.txt"), c.answer, c.body);
        shownDialogs.clear();
        download();
        EXPECT_EQ(form->panelText(4), c.status);
        EXPECT_EQ(shownDialogs, QStringList {QStringLiteral("TFejlecForm")});
        expectNothingTakenOver();
    }
    // No server at all.
    setAddresses(QStringLiteral("http://127.0.0.1:1/lista.txt"),
                 QStringLiteral("http://127.0.0.1:1/szoveg.kzt"));
    download();
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Letöltés sikertelen"));
    expectNothingTakenOver();
}

TEST_F(InternetRoad, EscOrMegseStopsADownload)
{
    // A server that never answers, and a time limit far away: only the student ends the wait.
    server.route(QStringLiteral("/szoveg02.kzt"), Server::Answer::Stall);
    // With the fixture's 400 ms stall limit the download would end by itself, with the same panel
    // text, before the student's stop was tried.
    form->internetCopying().downloader().totalTimeoutMs = 60000;
    form->internetCopying().downloader().stallTimeoutMs = 60000;
    const std::function<void()> stops[] = {
        [this] {
            auto *button = form->findChild<QPushButton *>(QStringLiteral("DownloadCancel"));
            ASSERT_TRUE(button && button->isVisible());
            button->click();
        },
        [this] { QTest::keyClick(&form->editor(), Qt::Key_Escape); },
    };
    for (const auto &stop : stops) {
        // download() does not return while the transfer is pending, so the stop has to come from a
        // timer that fires during the wait.
        auto *timer = new QTimer(form.get());
        QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, &stop] {
            // Two requests mean that the list has arrived and the text is being waited for;
            // stopping earlier would test the wrong stage.
            if (form->internetCopying().downloader().busy() && server.requested.size() >= 2) {
                // Stopped before acting, so that a later tick cannot repeat the click or key
                // press.
                timer->stop();
                stop();
            }
        });
        timer->start(20);
        // Without this the second round would start with two old requests counted, and the stop
        // could fire while the list is still loading.
        server.requested.clear();
        download();
        timer->deleteLater();
        EXPECT_EQ(form->panelText(4), QStringLiteral(u"Letöltés sikertelen"));
        // The tooltip gives the reason, which tells a stop by the student from other failures
        // under the same panel text.
        EXPECT_EQ(form->statusBar()->toolTip(), QStringLiteral("megszakítva"));
        EXPECT_FALSE(form->findChild<QPushButton *>(QStringLiteral("DownloadCancel"))->isVisible());
        expectNothingTakenOver();
    }
}

TEST_F(InternetRoad, CancelledHeaderKeepsItsOptionsAndDownloadsNothing)
{
    // The dialog's fields are changed and then rejected: the three options and the header lines
    // are still taken over, and the cleared Edit1 turns into "Névtelen".
    onHeader = [](TFejlecForm &header) {
        header.CheckBoxMozgat->setChecked(false);
        header.CheckBoxMutat->setChecked(false);
        header.HelyesirasItem->setChecked(false);
        header.Edit1->clear();
        return int(QDialog::Rejected);
    };
    download();
    EXPECT_TRUE(server.requested.isEmpty());
    EXPECT_FALSE(form->action(Act::Follows)->isChecked());
    EXPECT_FALSE(form->action(Act::ShowAll)->isChecked());
    EXPECT_FALSE(state.preferences.showAll);
    EXPECT_FALSE(state.internet.liveWordCheck);
    EXPECT_EQ(
        form->fejlecMemo(),
        (QStringList {QStringLiteral(u"Névtelen, 9.a"), QStringLiteral(u"Petőfi Gimnázium")}));
    expectNothingTakenOver();
}

TEST_F(InternetRoad, UnsavedTypingIsAskedAboutFirst)
{
    test::typeKeys(form->editor(), QStringLiteral("Fontos munka"));
    ASSERT_TRUE(form->editor().isModified());
    // Cancelling the save question must end the command there: the stopwatch question, the header
    // dialog and the server are not reached.
    dialogs.answers = {Answer::Cancel};
    download();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral(u"dokumentum megváltozott, menti?")));
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_EQ(form->editor().text(), QStringLiteral("Fontos munka"));
    EXPECT_TRUE(server.requested.isEmpty());
}

TEST_F(InternetRoad, WithoutAServerTheCommandSaysSo)
{
    // With both addresses empty the command stops at a single message, before any dialog.
    setAddresses({}, {});
    download();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(
        dialogs.shown[0].text.contains(QStringLiteral(u"Nincs beállítva szövegkiszolgáló")));
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(InternetRoad, TeacherSetsTheAddressesInTheSharedSettingsFile)
{
    auto *item = form->findChild<QAction *>(QStringLiteral("actInternetAddresses"));
    ASSERT_TRUE(item);
    state.session.teacherMode = true;
    // One list address for each run of the dialog: the refused ftp one brings the dialog up again,
    // and the second run takes the https one. A third run would find the list empty.
    QStringList typed = {QStringLiteral("ftp://host/lista.txt"),
                         QStringLiteral("https://iskola.example/gepiras/lista.txt")};
    form->execDialog = [&typed](QDialog &dialog) {
        // The fields come in the order of the dialog's children: the list address first, then the
        // text address.
        const QList<QLineEdit *> edits = dialog.findChildren<QLineEdit *>();
        edits[0]->setText(typed.takeFirst());
        edits[1]->setText(QStringLiteral("https://iskola.example/gepiras/szoveg.kzt"));
        return int(QDialog::Accepted);
    };
    item->trigger();
    // The ftp address was refused once, then the https one written.
    EXPECT_TRUE(wasShown(QStringLiteral("Csak http:// vagy https://")));
    const InternetAddresses stored = readInternetAddresses(state.folders.dataFolder);
    EXPECT_EQ(stored.list, QStringLiteral("https://iskola.example/gepiras/lista.txt"));
    EXPECT_EQ(stored.text, QStringLiteral("https://iskola.example/gepiras/szoveg.kzt"));
    // The raw file is read as well, because reading back through readInternetAddresses alone would
    // not show that the values stand under the [internet] section.
    QFile ini(internetSettingsPath(state.folders.dataFolder));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("[internet]"));
}

} // namespace
} // namespace kx
