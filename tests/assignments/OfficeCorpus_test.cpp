// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Documents as teachers get them: comments, tracked changes, text boxes, frames, notes,
// tables, columns, fields, headers and footers, each written by LibreOffice itself as .docx,
// .doc, .odt and .rtf, convert and give the text the program loads.

#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "../support/Cp1250Literal.h"
#include "assignments/LibreOfficeConverter.h"
#include "assignments/WorkFileNames.h"
#include "platform/OfficeSession.h"
#include "platform/rtf/RtfReader.h"

namespace kx {
namespace {

using kx::test::cp;

constexpr int kMakeCorpusMs = 180000;

std::string readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

// The document text as the program loads it: code page 1250, CR LF between paragraphs, no
// empty paragraphs at the end.
std::string loadedText(const std::string &rtf)
{
    std::string text = rtf::readRtf(rtf).document.plainText();
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

struct CorpusCase
{
    const char *name; // the document's name in the corpus
    const char *text; // UTF-8; paragraphs joined by CR LF
    QStringList header;
};

// Comments, footnote and endnote texts and footers are not text to copy; the page header
// goes apart; the text of text boxes and frames follows the paragraph they are anchored
// in; tracked changes as they print.
const CorpusCase kCases[] = {
    {"comments", "Az első mondat. A második mondat.", {}},
    {"comments-picture", "Kép előtt  kép után.", {}},
    {"tracked-changes", "Marad a régi szöveg, itt. Beszúrt mondat.", {}},
    {"text-box",
     "Első bekezdés.\r\nMásodik bekezdés.\r\nSzöveg a dobozban.\r\nHarmadik bekezdés.",
     {}},
    {"frame",
     "Első bekezdés.\r\nMásodik bekezdés.\r\nSzöveg a keretben.\r\nHarmadik bekezdés.",
     {}},
    {"notes", "Lábjegyzet itt, végjegyzet itt.", {}},
    {"table", "A táblázat előtt.\r\nalma\tkörte\t\r\nszilva\tbarack\t\r\nA táblázat után.", {}},
    {"columns",
     "Egy hasábos bevezetés.\r\nKét hasábos szöveg, amely a szakaszban áll.\r\nÚjra egy hasáb.",
     {}},
    {"field", "Készítette: Kovács Anna.", {}},
    {"header-footer", "A törzsszöveg.", {QStringLiteral(u"Fejléc szövege")}},
};

const char *const kFormats[] = {".docx", ".doc", ".odt", ".rtf"};

// One LibreOffice writes the corpus, one converts it: starting them is what takes long.
class OfficeCorpus : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
        if (!OfficeSession::available()) {
            return;
        }
        s_folder = std::make_unique<QTemporaryDir>();
        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(officePython(),
                   {QStringLiteral(KOPIREX_TEST_DATA "/office/make-corpus.py"),
                    officeHelperPath(),
                    sofficeProgram(),
                    s_folder->filePath(QStringLiteral("make-profile")),
                    corpusFolder()});
        const bool made = make.waitForFinished(kMakeCorpusMs)
            && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
        s_makeOutput = QString::fromUtf8(make.readAll());
        if (!made) {
            make.kill();
            make.waitForFinished();
            return;
        }
        s_converter = std::make_unique<LibreOfficeConverter>(s_folder->path() + QLatin1Char('/'));
    }

    static void TearDownTestSuite()
    {
        s_converter.reset();
        s_folder.reset();
    }

    void SetUp() override
    {
        if (!s_folder) {
            GTEST_SKIP() << "LibreOffice (soffice) or its Python UNO bridge (python3-uno) is "
                            "not installed";
        }
        ASSERT_TRUE(s_converter) << "LibreOffice did not write the corpus:\n"
                                 << s_makeOutput.toStdString();
    }

    static QString corpusFolder() { return s_folder->filePath(QStringLiteral("corpus")); }

    static std::unique_ptr<QTemporaryDir> s_folder;
    static std::unique_ptr<LibreOfficeConverter> s_converter;
    static QString s_makeOutput;
};

std::unique_ptr<QTemporaryDir> OfficeCorpus::s_folder;
std::unique_ptr<LibreOfficeConverter> OfficeCorpus::s_converter;
QString OfficeCorpus::s_makeOutput;

TEST_F(OfficeCorpus, EveryDocumentConvertsToItsText)
{
    const QString target = convertedRtfPath(s_folder->path() + QLatin1Char('/'));
    for (const CorpusCase &c : kCases) {
        for (const char *format : kFormats) {
            const QString name = QLatin1String(c.name) + QLatin1String(format);
            SCOPED_TRACE(name.toStdString());
            const QString source = QDir(corpusFolder()).filePath(name);
            ASSERT_TRUE(QFile::exists(source));
            QFile::remove(target);
            ASSERT_TRUE(s_converter->convertFor(source, target, ConversionPurpose::Etalon))
                << s_converter->lastError().toStdString();
            EXPECT_EQ(loadedText(readBytes(target)), cp(c.text));
            EXPECT_EQ(s_converter->lastDocument().headerLines, c.header);
        }
        // An RTF document is loaded as it is, without LibreOffice: the same text.
        const QString rtf =
            QDir(corpusFolder()).filePath(QLatin1String(c.name) + QLatin1String(".rtf"));
        EXPECT_EQ(loadedText(readBytes(rtf)), cp(c.text)) << c.name << ".rtf read directly";
    }
}

TEST_F(OfficeCorpus, AWorkWithCommentsGetsTheLinesOfItsLayout)
{
    // The lines of the layout need a view of the document, which its comments once killed
    // LibreOffice in.
    const QString target = convertedRtfPath(s_folder->path() + QLatin1Char('/'));
    for (const char *format : kFormats) {
        SCOPED_TRACE(format);
        const QString source =
            QDir(corpusFolder()).filePath(QStringLiteral("comments") + QLatin1String(format));
        ASSERT_TRUE(s_converter->convertFor(source, target, ConversionPurpose::Work))
            << s_converter->lastError().toStdString();
        ASSERT_TRUE(s_converter->lastDocument().plainTextWritten);
        EXPECT_EQ(readBytes(s_folder->filePath(QStringLiteral("tmp.txt"))),
                  "Az els\xC5\x91 mondat. A m\xC3\xA1sodik mondat.\r\n");
    }
}

TEST_F(OfficeCorpus, AWebPageOrPlainTextUnderAWordName)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {"web.doc",
         "<html><body><p>Weboldal \xC3\xA1ll itt.</p></body></html>",
         "Weboldal áll itt."},
        {"plain.doc", "Sima sz\xC3\xB6veg.\n", "Sima szöveg."},
    };

    const QString target = convertedRtfPath(s_folder->path() + QLatin1Char('/'));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = s_folder->filePath(QLatin1String(c.name));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ASSERT_TRUE(s_converter->convertFor(source, target, ConversionPurpose::Etalon))
            << s_converter->lastError().toStdString();
        EXPECT_EQ(loadedText(readBytes(target)), cp(c.text));
    }
}

} // namespace
} // namespace kx
