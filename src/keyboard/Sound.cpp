// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/Sound.h"

#include <QDir>
#include <QFileInfo>

namespace kx {

// Turns a sound choice into the one text stored for it and back, and lists the wave files of a
// folder. Both directions use the same two name functions, so a changed name would no longer match
// texts stored earlier.
QString systemBeepName()
{
    return QStringLiteral("PC hangszóró");
}

QString embeddedSoundName()
{
    return QStringLiteral("Alapértelmezett");
}

QString SoundChoice::storedText() const
{
    switch (kind) {
    case Kind::SystemBeep:
        return systemBeepName();
    case Kind::WaveFile:
        // A wave choice without a path is stored as the embedded sound.
        if (!wavePath.isEmpty()) {
            return wavePath;
        }
        break;
    case Kind::Embedded:
        break;
    }
    return embeddedSoundName();
}

SoundChoice SoundChoice::fromStoredText(const QString &text)
{
    if (text == embeddedSoundName()) {
        return embedded();
    }
    // The beep's name is ruled out before the disk is asked, so a file of that name cannot be
    // taken for a wave file.
    if (!text.isEmpty() && text != systemBeepName() && QFileInfo(text).isFile()) {
        return waveFile(text);
    }
    return systemBeep();
}

QStringList waveFileNames(const QString &folder)
{
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty()) {
        return {};
    }
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.wav")});
    // Without QDir::CaseSensitive the mask also matches "CLICK.WAV", as a teacher copying
    // files from another system would expect.
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

} // namespace kx
