// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include "display/Margins.h"

namespace kx {

class Clock;
class Dialogs;
class DocumentConverter;
struct WorkBuffers;

// Texts the program uses as names and titles.
namespace names {
inline const QString kUnnamed = QStringLiteral(u"Névtelen");
inline const QString kNoClass = QStringLiteral(u"Noname");
inline const QString kProgram = QStringLiteral(u"Kopirex");
inline const QString kVersion = QStringLiteral(u"1.7.6.0");
inline const QString kTeacherTitle = QStringLiteral(u" Kopirex - 1.7.6.0");
} // namespace names

// What the first stage of start-up learns from the machine.
struct SystemFacts
{
    QString userName;
    QString tmpEnv; // "tmp"
    QString tmpdirEnv; // "TMPDIR"
    QString dataEnv; // "KOPIREX_DATA"
    QString programFolder;
    QString perUserDataFolder; // XDG data home + "Kopirex"
    QString perUserTempFolder; // XDG state home + "Kopirex/tmp": survives a reboot
    int dpi = 96;
    int workAreaWidth = 1024;
    int workAreaHeight = 768;
    int colourDepth = 24;
    int refreshRateHz = 60;
    QString osName;
    QString languageName;
    bool officeAvailable = false;
};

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
    // The word-processor stand-in, made at its first use (see programConverter).
    std::shared_ptr<DocumentConverter> converter;

    // Editor and screen.
    QString editorFontName = QStringLiteral("Courier New");
    int editorFontHeight = 12;
    // What the first stage of start-up learnt from the machine (screen, system, folders).
    SystemFacts system;
    QString languageName; // the short form the about box shows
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
    bool updatingToolbar = false;
    bool closing = false;
    QSize startSize;
    bool internetTextInUse = false;
    QString internetTextName;
    QDateTime downloadTime; // of the internet text in use
    QString competitionCategory; // the class typed for the internet text's header
    bool copyingMode = false;
    bool copyWithEnters = true;

    // Typing (the keystroke filter keeps these; a new document resets them).
    bool correctionKeys = false;
    int typedKeystrokes = 0;
    int lineSyllables = 0;
    int correctionPresses = 0; // Backspace and Delete with the correction keys on
    QString acceptedText;
    bool acceptedTextValid = false;
    QDateTime firstKeystrokeTime; // null until the first printable key of a copy
    QDateTime lastKeystrokeTime;
    bool liveWordCheck = false; // internet text with spelling help
    // The keystroke filter's own bookkeeping (a new document resets it too).
    int furthestCaret = 0; // one past the furthest caret position reached
    int markedWords = 0; // words the live word check marked
    int lastMarkedLine = 0;
    QList<QPair<int, QString>> markedWordList; // (line, word), in the order they were marked

    // The chosen etalon (the etalon selection sets these; the display lines, the etalon
    // table and the continuous etalon live in the work buffers).
    bool plainTextEtalon = false; // a .TXT etalon: the text window follows the caret
    bool etalonUsesEnters = true; // copied with an Enter at every line end
    bool shortLineEtalon = true; // its longest body line has at most 72 characters
    int etalonLineCount = 0;
    int firstBodyLineLength = 0;
    int longestEtalonLine = 0;
    bool seriesMode = false;
    QString exerciseId;
    bool rightIndentZeroOnFirstKey = false;

    // Text that was in the editor before the copy and kept above it: the caret's line + 1
    // and its length; the text itself waits in the work view copy (EditorD).
    int keptTextLine = 0;
    int keptTextLength = 0;

    // Stopwatch.
    bool timedCopyingArmed = false;
    bool stopwatchRunning = false;
    QDateTime stopwatchStart;
    QDateTime endTime; // the last keystroke, or the moment the time was up
    qint64 typingDurationMs = 0;

    // The work to correct. The stored-work flag: the editor holds a work loaded from file for
    // correction, not typed in it.
    bool storedWork = false;
    bool workViewCopyPresent = false;
    bool lineModeGuess = false;
    int enterCount = 0;
    int longestWorkLine = 0;
    bool gradedWithCorrectionKeys = false;
    bool fileMode = false; // the work loader was called by a text tool
    bool selectionCancelled = false;
    bool resultsHandOver = false; // a results list waits for the last correction

    // The correction run. Results recording (the results list) makes a stored work corrected
    // as loaded due for the list; the offsets mark the last report in the daily work
    // document; the exercise figures are the pass test of an exercise series.
    bool resultsRecording = false;
    int dailyWorkStart = 0;
    int dailyWorkEnd = 0;
    int exerciseCharacters = 0;
    int exerciseLines = 0;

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
