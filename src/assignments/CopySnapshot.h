// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/StopwatchRules.h"

namespace kx {

// How far a copy had got, kept beside its recovery file so that an interrupted copy goes on
// as if nothing had happened: the etalon, the copying settings, the stopwatch and the
// figures the correction needs. Times are durations, so they do not depend on the clock of
// the run that wrote them.
struct CopySnapshot
{
    QString etalonPath; // empty when the copy had no etalon file
    bool timedCopy = false; // the stopwatch was armed or running
    bool running = false;
    int minutes = 10;
    qint64 elapsedMs = 0; // of the stopwatch
    qint64 typingMs = -1; // since the first keystroke; -1 before it
    int typedKeystrokes = 0;
    int correctionPresses = 0;
    bool correctionKeys = false;
    bool copyWithEnters = true;
    int editorFontHeight = 12;
    int currentIndent = 100;
    int copyingIndent = 0;
    double leftMargin = 2.5;
    double rightMargin = 2;
    ProgressMarks marks {};
};

// A snapshot is a few hundred bytes; anything much larger is not one.
inline constexpr qint64 kCopySnapshotMaxBytes = 64 * 1024;
// The longest stopwatch time a snapshot holds: 100 minutes and the minute of the time-up.
inline constexpr qint64 kCopySnapshotLongestMs = 101LL * 60 * 1000;

QByteArray copySnapshotBytes(const CopySnapshot &snapshot);
// The snapshot in `bytes`, or nothing when they are not one (any bytes are read safely;
// values out of their range make the whole snapshot void).
std::optional<CopySnapshot> readCopySnapshot(const QByteArray &bytes);
// The snapshot's file beside a recovery file: the same name with ".json".
QString copySnapshotPath(const QString &recoveryPath);

} // namespace kx
