// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kx {

// Opens documents in the office suite's word processor for the user (LibreOffice Writer).
class OfficeLauncher
{
public:
    virtual ~OfficeLauncher() = default;

    // True when the word processor can be started at all.
    virtual bool available() const = 0;
    // Starts the word processor on `path` (an empty path: a new empty document), detached;
    // false (with `error`) when it could not be started.
    virtual bool openInWriter(const QString &path, QString *error = nullptr) = 0;
};

// LibreOffice's `soffice` from PATH, started as `soffice --writer FILE` with a private
// profile under `tempFolder`, so a profile in use or damaged elsewhere cannot stop it.
class SofficeLauncher : public OfficeLauncher
{
public:
    explicit SofficeLauncher(QString tempFolder);

    bool available() const override;
    bool openInWriter(const QString &path, QString *error = nullptr) override;

    // The arguments given to soffice for `path`.
    QStringList arguments(const QString &path) const;

private:
    QString m_tempFolder;
};

} // namespace kx
