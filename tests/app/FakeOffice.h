// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "platform/OfficeLauncher.h"

namespace kx::test {

// A word processor that records what it was asked to open, or refuses to start.
class FakeOffice : public OfficeLauncher
{
public:
    bool installed = true;
    bool starts = true;
    QStringList opened;

    bool available() const override { return installed; }

    bool openInWriter(const QString &path, QString *error) override
    {
        if (!starts) {
            *error = QStringLiteral("nem indul");
            return false;
        }
        opened << path;
        return true;
    }
};

} // namespace kx::test
