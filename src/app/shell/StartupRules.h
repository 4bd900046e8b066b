// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/Dialogs.h"

// The decisions of start-up, as functions of what was measured, so that each can be tried
// with any machine's answers.
namespace kx {

struct ProgramState;

struct StartupMessage
{
    MessageKind kind;
    QString text;
    bool operator==(const StartupMessage &) const = default;
};

QString withTrailingSlash(const QString &folder);

// The first 8 characters of the user name (up to a NUL), with the characters a file name
// cannot hold replaced by "_".
QString loginNameFrom(const QString &userName);

struct SetupSettings
{
    int repeatCount = 3;
    bool longFileNames = false;
    bool operator==(const SetupSettings &) const = default;
};

// KXSETUP.DAT: code page 1250 lines; any bytes are accepted, unknown text leaves the defaults.
SetupSettings parseSetupFile(const QByteArray &bytes);

// 12; 13 on a work area wider than 1023; 15 when that screen also has 96 DPI.
int editorFontHeightFor(int dpi, int workAreaWidth);

std::vector<StartupMessage> dpiCheck(int dpi);

struct DisplayVerdict
{
    std::vector<StartupMessage> messages;
    bool quit = false;
};

// There is no resolution dialog here, so the second measurement equals the first.
DisplayVerdict displayCheck(int workAreaWidth, int colourDepth);

// The warning for a system language that is not Hungarian; none for Hungarian.
std::vector<StartupMessage> languageCheck(const QString &languageName);
// The language name up to its first space.
QString languageShortName(const QString &languageName);

// "Nyomtató ?" without a printer, else the default printer's name cut before its second space.
QString printerNameFor(bool anyPrinter, const QString &defaultPrinterName);

// The four lines of the About box.
QStringList environmentSummary(const ProgramState &state);

// True when `folder` exists or could be made, and a file can be created and removed in it.
using FolderTest = std::function<bool(const QString &folder)>;

struct FolderChoice
{
    QString folder;
    std::vector<StartupMessage> messages;
    bool failed = false;
};

QString noAccessMessage(const QString &folder);

// The temporary folder: `tmp`, else TMPDIR, else the per-user folder that survives a reboot;
// when the first cannot be written the per-user folder is taken instead.
FolderChoice chooseTempFolder(const QString &tmpEnv,
                              const QString &tmpdirEnv,
                              const QString &perUserFolder,
                              const FolderTest &usable);

// The data folder: the folder named by KOPIREX_DATA, else the program's folder; when that
// cannot hold the workspace, the per-user data folder, then the temporary folder. The program's
// own folder being read-only is the normal case of an installed program and is not reported.
FolderChoice chooseDataFolder(const QString &namedFolder,
                              const QString &programFolder,
                              const QString &perUserFolder,
                              const QString &tempFolder,
                              const FolderTest &usable);

// A folder of installed programs ("…/bin"): the workspace never goes there, even when the
// user (root) could write it.
bool isInstalledProgramFolder(const QString &folder);

} // namespace kx
