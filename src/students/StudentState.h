// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include "keyboard/Sound.h"

// `TANULO.DAT` in the student folder: last work path, last etalon path, sound choice and the
// "Mindent mutat" choice, carried from one run to the next.
namespace kx {

struct StudentSettings
{
    QString workPath;
    QString etalonPath;
    QString workDialogFolder; // where the work open dialog starts
    QString etalonDialogFolder; // where the etalon open dialog starts
    SoundChoice sound; // line 3: SoundChoice::storedText()
    bool showAll = true;
};

QString studentStatePath(const QString &studentFolder);

// The settings of a student without a state file: the dialogs start in ETALON and DOLGOZAT
// of the data folder, the paths are those folders + "/Névtelen".
StudentSettings defaultStudentSettings(const QString &dataFolder);

struct StudentStateRead
{
    StudentSettings settings;
    bool found = false;
    // path + " fájl nem hozzáférhető!" when the file exists but cannot be read; the
    // settings are then the defaults.
    std::optional<QString> error;
};

// The settings the bytes of a state file give; `isFile` tells whether a wave file exists.
StudentSettings studentSettingsFromBytes(const QByteArray &bytes,
                                         const std::function<bool(const QString &)> &isFile);

// Any bytes give settings: lines past the fourth are ignored, missing lines give the
// system beep and "Mindent mutat" on. A wave file that no longer exists gives the beep.
StudentStateRead ReadStudentState(const QString &studentFolder, const QString &dataFolder);

// Rewrites the file atomically; returns path + " fájl nem hozzáférhető!" on failure.
std::optional<QString> WriteStudentState(const QString &studentFolder,
                                         const StudentSettings &settings);

} // namespace kx
