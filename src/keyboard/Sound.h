// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kx {

// What the program sounds on its own. Lasts for the run only; 0 at start.
enum class SoundMode {
    None = 0, // "  Nincs": even Beep is silent
    KeyClick = 1, // "  Billenyűzet": a click on every key
    Metronome = 2 // "  Ütemezés": a beat every beat interval
};

// The one sound that signals, key clicks and beats play. Remembered per student as line 3
// of TANULO.DAT (storedText / fromStoredText); the system beep at start.
struct SoundChoice
{
    enum class Kind {
        SystemBeep, // offered as "PC hangszóró"
        Embedded, // the program's own click, offered as "Alapértelmezett"
        WaveFile // a "*.wav" file, by full path
    };

    Kind kind = Kind::SystemBeep;
    QString wavePath; // only for Kind::WaveFile

    static SoundChoice systemBeep() { return {}; }

    static SoundChoice embedded() { return {Kind::Embedded, {}}; }

    static SoundChoice waveFile(const QString &path) { return {Kind::WaveFile, path}; }

    // Line 3 of TANULO.DAT: "PC hangszóró", "Alapértelmezett" or the wave file's path.
    QString storedText() const;
    // Reads line 3 back: "Alapértelmezett" is the embedded sound, the path of an existing
    // file is that wave file, anything else (empty, "PC hangszóró", a vanished file) is the
    // system beep.
    static SoundChoice fromStoredText(const QString &text);

    bool operator==(const SoundChoice &) const = default;
};

// The names the sound choice list shows and TANULO.DAT stores.
QString systemBeepName(); // "PC hangszóró"
QString embeddedSoundName(); // "Alapértelmezett"

// Metronome pace in beats per minute and the beat timer's interval.
inline constexpr int MinPace = 30;
inline constexpr int MaxPace = 200;
inline constexpr int DefaultBeatIntervalMs = 1000; // pace 60

constexpr bool isValidPace(int pace)
{
    return pace >= MinPace && pace <= MaxPace;
}

// 60000 / pace, whole milliseconds (pace 70 gives 857). `pace` must be valid.
constexpr int beatIntervalForPace(int pace)
{
    return 60000 / pace;
}

// The pace the pace dialog starts with: 60000 / interval.
constexpr int paceForBeatInterval(int intervalMs)
{
    return intervalMs > 0 ? 60000 / intervalMs : 60;
}

// File names (without folder) of the "*.wav" files in `folder`, the extension matched in
// any case, sorted by name ignoring case. Empty when the folder is missing or unreadable.
QStringList waveFileNames(const QString &folder);

} // namespace kx
