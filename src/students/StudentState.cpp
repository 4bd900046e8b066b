// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/StudentState.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/Cp1250Codec.h"
#include "platform/SafeFile.h"
#include "students/TextFiles.h"

namespace kx {
namespace {

// Keeps a student's last paths, sound and display choice in a small text file of four lines in the
// student's folder. ReadStudentState() starts from the defaults and replaces them with
// studentSettingsFromBytes() only when the file could be read; WriteStudentState() stores the same
// lines in the same order. These two words are the stored form of the show-all setting, so
// changing them would alter how existing files are read.
const QString kShow = QStringLiteral("Mutat");
const QString kHide = QStringLiteral("Rejt");

// Four path lines are small; anything bigger is read only up to here.
constexpr qint64 kStateMaxBytes = 64 * 1024;

QString notAccessible(const QString &path)
{
    return path + QStringLiteral(" fájl nem hozzáférhető!");
}

// The part before the last slash: "/a/b/Névtelen" gives "/a/b", and a bare file name gives ".". An
// empty path stays empty.
QString folderOf(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).path();
}

} // namespace

QString studentStatePath(const QString &studentFolder)
{
    return textfile::withSlash(studentFolder) + QStringLiteral("TANULO.DAT");
}

StudentSettings defaultStudentSettings(const QString &dataFolder)
{
    const QString data = textfile::withSlash(dataFolder);
    StudentSettings settings;
    // The paths below are built from these folders, so each default file lies in the folder its
    // dialog opens.
    settings.etalonDialogFolder = data + QStringLiteral("ETALON");
    settings.workDialogFolder = data + QStringLiteral("DOLGOZAT");
    settings.etalonPath = settings.etalonDialogFolder + QStringLiteral("/Névtelen");
    settings.workPath = settings.workDialogFolder + QStringLiteral("/Névtelen");
    return settings;
}

StudentSettings studentSettingsFromBytes(const QByteArray &bytes,
                                         const std::function<bool(const QString &)> &isFile)
{
    const QStringList lines = textfile::splitLines(fromCp1250(bytes));
    // A file with fewer than four lines is accepted; a missing line reads as empty.
    auto line = [&lines](qsizetype i) {
        return i < lines.size() ? lines[i] : QString();
    };
    StudentSettings s;
    s.workPath = line(0);
    s.etalonPath = line(1);
    s.workDialogFolder = folderOf(s.workPath);
    s.etalonDialogFolder = folderOf(s.etalonPath);
    const QString sound = line(2);
    if (sound == embeddedSoundName()) {
        s.sound = SoundChoice::embedded();
    } else if (sound != systemBeepName() && !sound.isEmpty() && isFile(sound)) {
        s.sound = SoundChoice::waveFile(sound);
    }
    // Only the exact hide word turns this off, so a missing or unknown fourth line shows
    // everything.
    s.showAll = line(3) != kHide;
    return s;
}

StudentStateRead ReadStudentState(const QString &studentFolder, const QString &dataFolder)
{
    StudentStateRead result;
    result.settings = defaultStudentSettings(dataFolder);
    const QString path = studentStatePath(studentFolder);
    const FileRead read = readDataFile(path, FileKind::StudentState);
    // A missing file is no error: the defaults come back with `found` unset. A file that exists
    // but cannot be read also keeps the defaults, with `found` and `error` set.
    if (read.status == OpenResult::Missing) {
        return result;
    }
    result.found = true;
    if (!read.ok()) {
        result.error = notAccessible(path);
        return result;
    }
    result.settings = studentSettingsFromBytes(read.bytes, [](const QString &p) {
        // The null character is tested first, so such a path never reaches QFileInfo.
        return !p.contains(QChar(u'\0')) && QFileInfo(p).isFile();
    });
    return result;
}

std::optional<QString> WriteStudentState(const QString &studentFolder,
                                         const StudentSettings &settings)
{
    // The order is the file format: studentSettingsFromBytes() reads these lines by index 0 to 3.
    // The dialog folders are not stored, because reading derives them from the two paths.
    const QStringList lines = {settings.workPath,
                               settings.etalonPath,
                               settings.sound.storedText(),
                               settings.showAll ? kShow : kHide};
    const QString path = studentStatePath(studentFolder);
    if (!writeFileAtomically(path, textfile::joinLinesCrLf(lines))) {
        return notAccessible(path);
    }
    return std::nullopt;
}

} // namespace kx
