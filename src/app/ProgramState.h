// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QSize>
#include <QString>

#include "display/Margins.h"

namespace kx {

class Clock;
class Dialogs;
struct WorkBuffers;

// Texts the program uses as names and titles.
namespace names {
inline const QString kUnnamed = QStringLiteral(u"Névtelen");
inline const QString kNoClass = QStringLiteral(u"Noname");
inline const QString kProgram = QStringLiteral(u"Kopirex");
inline const QString kVersion = QStringLiteral(u"1.7.6.0");
inline const QString kTeacherTitle = QStringLiteral(u" Kopirex - 1.7.6.0");
} // namespace names

// The state of one run of the program. The application owns the one instance and hands it by
// reference to the windows and commands that read or change it. Folder paths end with "/".
struct ProgramState
{
    // Folders.
    QString dataFolder;
    QString tempFolder;
    QString privateWorkFolder;
    QString studentFolder;
    bool folderFailure = false;

    // The current student.
    QString className = names::kNoClass;
    QString studentName = names::kUnnamed;
    QString monogram = QStringLiteral("WW");
    QString programTitle = names::kProgram;
    QString loginName;

    // Files.
    QString workPath;
    QString etalonPath;
    QString scratchRtf;
    QString scratchText;
    QString resultsExportFile;
    QString dailyWorkFile;
    QString privateDailyWorkCopy;
    QString openFolder; // where the open and save dialogs start

    // Settings file.
    int repeatCount = 3;
    bool longFileNames = false;

    bool teacherMode = false;
    bool wordAvailable = false;

    // Editor and screen.
    QString editorFontName = QStringLiteral("Courier New");
    int editorFontHeight = 12;
    int screenDpi = 96;
    int workAreaWidth = 0;
    int workAreaHeight = 0;
    int colourDepth = 0;
    int refreshRateHz = 0;
    QString osName;
    QString languageName;
    QString printerName = QStringLiteral(u"Nyomtató ?");
    QString wordStatus = QStringLiteral(u"telepítve");

    bool showAll = true;
    bool textWindowFollows = true;
    int stopwatchMinutes = 10;

    // Right indents of the editor, in the editor's indent units (see RichEditor).
    int pageIndent = 100;
    int currentIndent = 100;
    int centimetreStep = 33;
    int copyingIndent = 0;
    PageMargins pageMargins {2.5, 2, 2, 2};
    PageMargins defaultPageMargins {2.5, 2, 2, 2};
    PageMargins wordExportMargins {2.5, 2, 2.5, 2.5};

    bool clockChanged = false;
    int correctionRuns = 0;

    // Main window.
    QString currentFileName = names::kUnnamed;
    bool viewing = false;
    bool etalonChosen = false;
    bool correctedWorkLoaded = false;
    bool updatingToolbar = false;
    bool closing = false;
    QSize startSize;
    bool internetTextInUse = false;
    QString internetTextName;
    bool copyingMode = false;
    bool copyWithEnters = true;

    // Typing.
    bool correctionKeys = false;
    int typedKeystrokes = 0;
    QString acceptedText;
    bool acceptedTextValid = false;

    // The one signal every command plays on an error or refusal (the main window's sound
    // player unless something else was set first).
    std::function<void()> beepHook;

    // Services the commands use.
    Clock *clock = nullptr;
    Dialogs *dialogs = nullptr;
    std::shared_ptr<WorkBuffers> buffers;
};

// The error and refusal signal.
void Beep(ProgramState &state);

} // namespace kx
