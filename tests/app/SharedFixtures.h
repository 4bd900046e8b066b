// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "app/common/ProgramState.h"
#include "assignments/LibreOfficeConverter.h"
#include "platform/OfficeSession.h"

// What several window tests share: the etalon they copy, a student's folders, and a real
// LibreOffice for the suites that read word-processor documents.
namespace kx::test {

// A two-line header, an empty line and seven lines about the Danube.
inline const QString kDanubeEtalon =
    QStringLiteral(u"Gépírás gyakorló szöveg\r\n"
                   u"Tizedik évfolyam\r\n"
                   u"\r\n"
                   u"*A Duna Európa második leghosszabb folyója. A Fekete-erdőben ered,\r\n"
                   u"és tíz országon át jut el a Fekete-tengerig. Magyarországon\r\n"
                   u"Szobnál fordul dél felé, ahol a hegyek között szűk völgyben\r\n"
                   u"kanyarog, majd Budapesten kettészeli a fővárost. A hidak közül a\r\n"
                   u"legrégebbi a Széchenyi lánchíd, amelyet a tizenkilencedik század\r\n"
                   u"közepén építettek. A folyó partján sétálva jól látszik a Parlament\r\n"
                   u"épülete és a budai Vár.\r\n");

// Makes the logged-in student's private and shared folders (`classFolder`/`monogram`/ below
// the temporary and the data folder) and names the scratch file and the daily work file of
// the day `mmdd` in them.
inline void placeStudent(ProgramState &state,
                         const QString &classFolder,
                         const QString &monogram,
                         const QString &mmdd)
{
    const QString student = classFolder + QLatin1Char('/') + monogram + QLatin1Char('/');
    state.folders.privateWorkFolder =
        state.folders.tempFolder + QStringLiteral("Kopirex/") + student;
    state.folders.studentFolder = state.folders.dataFolder + QStringLiteral("DOLGOZAT/") + student;
    QDir().mkpath(state.folders.privateWorkFolder);
    QDir().mkpath(state.folders.studentFolder);
    state.files.scratchText = state.folders.tempFolder + QStringLiteral("Temp.txt");
    const QString daily = mmdd + monogram + QStringLiteral(".RTF");
    state.files.privateDailyWorkCopy = state.folders.privateWorkFolder + daily;
    state.files.dailyWorkFile = state.folders.studentFolder + daily;
}

// A real LibreOffice shared by the tests of a suite (start it in SetUpTestSuite, stop it in
// TearDownTestSuite): one private profile and one converter, or none when LibreOffice or its
// Python UNO bridge is not installed.
class SuiteOffice
{
public:
    static void start()
    {
        qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
        if (OfficeSession::available()) {
            s_profile = std::make_unique<QTemporaryDir>();
            s_converter =
                std::make_unique<LibreOfficeConverter>(s_profile->path() + QLatin1Char('/'));
        }
    }

    static void stop()
    {
        s_converter.reset();
        s_profile.reset();
    }

    static LibreOfficeConverter *converter() { return s_converter.get(); }

private:
    static inline std::unique_ptr<QTemporaryDir> s_profile;
    static inline std::unique_ptr<LibreOfficeConverter> s_converter;
};

} // namespace kx::test
