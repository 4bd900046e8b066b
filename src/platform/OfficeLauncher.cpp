// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OfficeLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/OfficeSession.h"

namespace kx {
// Starts LibreOffice Writer as a separate program for the user to work in. The launcher keeps only
// the temporary folder; the soffice path is looked up anew at each call, and the argument list,
// built in one place, points Writer at a profile under that folder.
SofficeLauncher::SofficeLauncher(QString tempFolder)
    : m_tempFolder(std::move(tempFolder))
{
}

bool SofficeLauncher::available() const
{
    return !sofficeProgram().isEmpty();
}

QStringList SofficeLauncher::arguments(const QString &path) const
{
    const QString profile = officeProfileFolder(m_tempFolder, QStringLiteral("lo-writer-profile"));
    QStringList arguments = {QStringLiteral("-env:UserInstallation=")
                                 + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                             QStringLiteral("--writer")};
    // An absolute path never begins with "-", so no file name is read as an option.
    if (!path.isEmpty()) {
        arguments << QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    }
    return arguments;
}

bool SofficeLauncher::openInWriter(const QString &path, QString *error)
{
    const QString program = sofficeProgram();
    if (program.isEmpty()) {
        if (error != nullptr) {
            *error = QStringLiteral("LibreOffice nincs telepítve");
        }
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments(path));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Detached, Writer outlives both this local QProcess and the program. Success means only that
    // the process was launched, not that the document opened.
    if (!process.startDetached()) {
        if (error != nullptr) {
            *error = process.errorString();
        }
        return false;
    }
    return true;
}

} // namespace kx
