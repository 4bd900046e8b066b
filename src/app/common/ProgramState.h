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

#include "core/Version.h"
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
inline const QString kVersion = QLatin1String(kProgramVersion);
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
    // Folders (each path ends with "/"), and where the open and save dialogs start.
    struct Folders
    {
        QString dataFolder;
        QString tempFolder;
        QString privateWorkFolder;
        QString studentFolder;
        bool folderFailure = false;
        QString openFolder; // where the open and save dialogs start
    } folders;

    // Who is logged in.
    struct Session
    {
        QString className = names::kNoClass;
        QString studentName = names::kUnnamed;
        QString monogram = QStringLiteral("WW");
        QString programTitle = names::kProgram;
        QString loginName;
        bool teacherMode = false;
    } session;

    // The files the commands work on.
    struct Files
    {
        QString workPath;
        QString etalonPath;
        QString scratchRtf;
        QString scratchText;
        QString resultsExportFile;
        QString dailyWorkFile;
        QString privateDailyWorkCopy;
        QString currentFileName = names::kUnnamed;
    } files;

    // What the settings file and the options dialogs choose.
    struct Preferences
    {
        int repeatCount = 3;
        bool longFileNames = false;
        QString editorFontName = QStringLiteral("Courier New");
        int editorFontHeight = 12;
        bool showAll = true;
        bool textWindowFollows = true;
        int stopwatchMinutes = 10;
    } preferences;

    // The word processor and the printer.
    struct Office
    {
        bool wordAvailable = false;
        std::shared_ptr<DocumentConverter> converter;
        QString wordStatus = QStringLiteral(u"telepítve");
        QString printerName = QStringLiteral(u"Nyomtató ?");
    } office;

    // Right indents of the editor, in the editor's indent units (see RichEditor), and the
    // page margins.
    struct Page
    {
        int pageIndent = 100;
        int currentIndent = 100;
        int centimetreStep = 33;
        int copyingIndent = 0;
        PageMargins pageMargins {2.5, 2, 2, 2};
        PageMargins defaultPageMargins {2.5, 2, 2, 2};
        PageMargins wordExportMargins {2.5, 2, 2.5, 2.5};
    } page;

    // The main window's own flags.
    struct Window
    {
        bool viewing = false;
        bool etalonChosen = false;
        bool updatingToolbar = false;
        bool closing = false;
        QSize startSize;
        bool clockChanged = false;
    } window;

    // The internet text in use.
    struct Internet
    {
        bool internetTextInUse = false;
        QString internetTextName;
        QDateTime downloadTime; // of the internet text in use
        QString competitionCategory; // the class typed for the internet text's header
        bool liveWordCheck = false; // internet text with spelling help
    } internet;

    // Typing: the keystroke filter keeps these; a new document resets them. The kept text
    // was in the editor before the copy and stays above it (its line + 1 and length; the text
    // itself waits in the work view copy).
    struct Typing
    {
        bool copyingMode = false;
        bool copyWithEnters = true;
        bool correctionKeys = false;
        int typedKeystrokes = 0;
        int lineSyllables = 0;
        int correctionPresses = 0; // Backspace and Delete with the correction keys on
        QString acceptedText;
        bool acceptedTextValid = false;
        QDateTime firstKeystrokeTime; // null until the first printable key of a copy
        QDateTime lastKeystrokeTime;
        int furthestCaret = 0; // one past the furthest caret position reached
        int markedWords = 0; // words the live word check marked
        int lastMarkedLine = 0;
        QList<QPair<int, QString>> markedWordList; // (line, word), in the order they were marked
        int keptTextLine = 0;
        int keptTextLength = 0;
        bool rightIndentZeroOnFirstKey = false;
    } typing;

    // The chosen etalon (the display lines, the etalon table and the continuous etalon live
    // in the work buffers).
    struct Etalon
    {
        bool plainTextEtalon = false; // a .TXT etalon: the text window follows the caret
        bool etalonUsesEnters = true; // copied with an Enter at every line end
        bool shortLineEtalon = true; // its longest body line has at most 72 characters
        int etalonLineCount = 0;
        int firstBodyLineLength = 0;
        int longestEtalonLine = 0;
        bool seriesMode = false;
        QString exerciseId;
    } etalon;

    // The stopwatch.
    struct Stopwatch
    {
        bool timedCopyingArmed = false;
        bool stopwatchRunning = false;
        QDateTime stopwatchStart;
        QDateTime endTime; // the last keystroke, or the moment the time was up
        qint64 typingDurationMs = 0;
    } stopwatch;

    // The work to correct. `storedWork`: the editor holds a work loaded from file for
    // correction, not typed in it.
    struct Work
    {
        bool storedWork = false;
        bool workViewCopyPresent = false;
        bool lineModeGuess = false;
        int enterCount = 0;
        int longestWorkLine = 0;
        bool gradedWithCorrectionKeys = false;
        bool fileMode = false; // the work loader was called by a text tool
        bool selectionCancelled = false;
        bool resultsHandOver = false; // a results list waits for the last correction
    } work;

    // The correction run. Results recording makes a stored work corrected as loaded due for
    // the results list; the offsets mark the last report in the daily work document; the
    // exercise figures are the pass test of an exercise series.
    struct Correction
    {
        bool resultsRecording = false;
        int dailyWorkStart = 0;
        int dailyWorkEnd = 0;
        int exerciseCharacters = 0;
        int exerciseLines = 0;
        int correctionRuns = 0;
    } correction;

    // What the first stage of start-up learnt from the machine (screen, system, folders).
    SystemFacts system;
    QString languageName; // the short form the about box shows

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
