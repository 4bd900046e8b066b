// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/WorkDocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Dialogs.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

namespace kx {
namespace {

// GoogleTest makes a new fixture object for each test, so each one starts with an empty folder of
// its own, which QTemporaryDir removes at the end.
class WorkFiles : public testing::Test
{
protected:
    // Opening with WriteOnly empties an existing file, which lets the case tables write f.rtf
    // again and again. The file is closed on return, so the function under test finds all its
    // bytes on disk. The check is EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QByteArray read(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir;
};

TEST_F(WorkFiles, RtfTest)
{
    // A file counts as RTF from 11 bytes on, when it begins with the lower-case "{\rtf". The
    // version digit may be 1 or 9, so a marked work is still RTF. The upper-case and plain text
    // cases are longer than 11 bytes, so they fail by content and not by length.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool rtf;
    } cases[] = {
        {"11 bytes", "{\\rtf1 abcd", true},
        {"10 bytes", "{\\rtf1 abc", false},
        {"marked", "{\\rtf9\\ansi x}", true},
        {"upper case", "{\\RTF1 abcdefgh", false},
        {"text", "plain text file", false},
        {"empty", "", false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRtfFile(write(QStringLiteral("f.rtf"), c.bytes)), c.rtf);
    }
    // A file that does not exist is simply not RTF; the function has no other way to report it.
    EXPECT_FALSE(IsRtfFile(dir.filePath(QStringLiteral("missing.rtf"))));
}

TEST_F(WorkFiles, MarkTest)
{
    // The mark is the digit 9 as the sixth byte, right after "{\rtf". The shortest file that can
    // carry it has 10 bytes, one less than IsRtfFile asks for. In "{\rtf19999" the sixth byte is
    // 1, and the nines after it do not count.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool marked;
    } cases[] = {
        {"9 bytes with the mark", "{\\rtf9abc", false},
        {"10 bytes with the mark", "{\\rtf9abcd", true},
        {"10 bytes without", "{\\rtf1abcd", false},
        {"mark digit anywhere else", "{\\rtf19999", false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasWorkFileMark(write(QStringLiteral("f.rtf"), c.bytes)), c.marked);
    }
    EXPECT_FALSE(HasWorkFileMark(dir.filePath(QStringLiteral("missing.rtf"))));
}

TEST_F(WorkFiles, SettingTheMark)
{
    // Setting the mark overwrites the sixth byte and leaves the length alone. A file of 5 bytes or
    // fewer has no such byte: it stays as it is and the call still returns true. The later "1" in
    // "\ansi 1" shows that no other digit is touched.
    const struct
    {
        const char *name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"5 bytes stay", "{\\rtf", "{\\rtf"},
        {"6 bytes: the last one", "{\\rtf1", "{\\rtf9"},
        {"only the version digit", "{\\rtf1\\ansi 1}", "{\\rtf9\\ansi 1}"},
        {"empty", "", ""},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("f.rtf"), c.before);
        EXPECT_TRUE(SetWorkFileMark(path));
        EXPECT_EQ(read(path), c.after);
    }
    // Here even the folder is missing, so the file cannot be opened, and that is what gives false.
    EXPECT_FALSE(SetWorkFileMark(dir.filePath(QStringLiteral("missing/f.rtf"))));
}

TEST_F(WorkFiles, MarkedWorkStillReads)
{
    // The text is given as code page 1250 bytes: F5, FC and F6 are ő, ü and ö.
    rtf::Document document;
    document.appendText("\xF5r\xFCl\xF6k", rtf::CharFormat {});
    const QString path =
        write(QStringLiteral("work.rtf"), QByteArray::fromStdString(rtf::writeRtf(document)));
    ASSERT_TRUE(SetWorkFileMark(path));
    EXPECT_TRUE(HasWorkFileMark(path));
    EXPECT_TRUE(IsRtfFile(path));
    // The document read back equals the one written, so the reader must accept version digit 9 and
    // let nothing of it show in the result.
    EXPECT_EQ(rtf::readRtf(read(path).toStdString()).document, document);
}

TEST_F(WorkFiles, SavingAWork)
{
    const QString path = write(QStringLiteral("work.rtf"), "{\\rtf1 old work}");
    // The text goes in with version digit 1 and is on disk with 9: saveWorkFile sets the mark
    // itself, and the old content is gone completely.
    ASSERT_TRUE(saveWorkFile(path, "{\\rtf1\\ansi new work}"));
    EXPECT_EQ(read(path), "{\\rtf9\\ansi new work}");
    EXPECT_TRUE(HasWorkFileMark(path));
    QString error;
    EXPECT_FALSE(
        saveWorkFile(dir.filePath(QStringLiteral("missing/work.rtf")), "{\\rtf1 x}", &error));
    // The error text is optional, as the call above leaves it out; when a pointer is given, a
    // failed save must fill it.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(withWorkFileMark("{\\rtf"), "{\\rtf");
}

TEST_F(WorkFiles, Kinds)
{
    const QByteArray rtf = "{\\rtf1\\ansi text}";

    // The name decides first: .txt and .TXT are plain text even around RTF content. Any other
    // name, "a.Txt" included, leaves the choice to the content, so RTF bytes called a.doc are Rtf
    // and a zip body called a.rtf is OtherDocument.
    const struct
    {
        const char *name;
        QString file;
        QByteArray bytes;
        DocumentKind kind;
    } cases[] = {
        {"txt", QStringLiteral("a.txt"), rtf, DocumentKind::PlainText},
        {"TXT", QStringLiteral("a.TXT"), "x", DocumentKind::PlainText},
        {"mixed case is not text", QStringLiteral("a.Txt"), "x", DocumentKind::OtherDocument},
        {"RTF by content", QStringLiteral("a.doc"), rtf, DocumentKind::Rtf},
        {"rtf name, other content",
         QStringLiteral("a.rtf"),
         "PK\x03\x04 zip body",
         DocumentKind::OtherDocument},
        {"no extension", QStringLiteral("work"), rtf, DocumentKind::Rtf},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(documentKindOf(write(c.file, c.bytes)), c.kind);
    }
}

// Collects what WaitForFile asks of its hooks, so the tests can count waits and beeps without
// sleeping or making a sound.
struct WaitRecord
{
    std::vector<int> waits;
    int beeps = 0;
};

// The hooks keep a reference to `record`, which must therefore outlive them; `onWait` is copied
// into the lambda. It may be empty, and calling an empty std::function throws, hence the test
// before the call.
FileWaitHooks recordingHooks(WaitRecord &record, std::function<void()> onWait = {})
{
    return FileWaitHooks {[&record, onWait](int ms) {
                              record.waits.push_back(ms);
                              if (onWait) {
                                  onWait();
                              }
                          },
                          [&record] {
                              ++record.beeps;
                          }};
}

TEST_F(WorkFiles, WaitForFile)
{
    const QString present = write(QStringLiteral("present.rtf"), "x");
    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    {
        SCOPED_TRACE("available at once");
        ScriptedDialogs dialogs;
        WaitRecord record;
        EXPECT_TRUE(WaitForFile(present, dialogs, recordingHooks(record)));
        // An empty path counts as available: no wait and no question.
        EXPECT_TRUE(WaitForFile(QString(), dialogs, recordingHooks(record)));
        EXPECT_TRUE(record.waits.empty());
        EXPECT_TRUE(dialogs.shown.empty());
    }
    {
        SCOPED_TRACE("three tries, a beep and the question; No gives up");
        ScriptedDialogs dialogs;
        dialogs.answers = {Answer::No};
        WaitRecord record;
        EXPECT_FALSE(WaitForFile(missing, dialogs, recordingHooks(record)));
        // Three tries have two pauses between them, 100 ms each; the beep and the question come
        // after the last try.
        EXPECT_EQ(record.waits, (std::vector<int> {100, 100}));
        EXPECT_EQ(record.beeps, 1);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text,
                  missing + QStringLiteral("\r\nnem elérhető. Újabb próbálkozás?"));
        EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Information);
        EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    }
    {
        SCOPED_TRACE("Yes tries again");
        ScriptedDialogs dialogs;
        dialogs.answers = {Answer::Yes, Answer::No};
        WaitRecord record;
        EXPECT_FALSE(WaitForFile(missing, dialogs, recordingHooks(record)));
        // Yes starts a whole new round: two rounds of two waits give 4, with one beep and one
        // question for each round.
        EXPECT_EQ(record.waits.size(), 4u);
        EXPECT_EQ(record.beeps, 2);
        EXPECT_EQ(dialogs.shown.size(), 2u);
    }
    {
        SCOPED_TRACE("the file appears while waiting");
        ScriptedDialogs dialogs;
        WaitRecord record;
        const QString late = dir.filePath(QStringLiteral("late.rtf"));
        // The hook creates the file during the first wait, so the second try finds it. That leaves
        // one wait, no beep, and no need for a scripted answer.
        EXPECT_TRUE(WaitForFile(late, dialogs, recordingHooks(record, [&] {
                                    write(QStringLiteral("late.rtf"), "x");
                                })));
        EXPECT_EQ(record.waits.size(), 1u);
        EXPECT_EQ(record.beeps, 0);
    }
}

} // namespace
} // namespace kx
