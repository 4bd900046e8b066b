// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QDateTime>
#include <QLocale>

namespace kx {

// The program speaks Hungarian whatever the system's language: its dates and numbers
// follow the Hungarian conventions.
QLocale programLocale();

// Makes Qt's own dialogs and standard buttons speak Hungarian (Qt's translations, package
// qt6-translations-l10n) and the Hungarian locale the default. False when the translations
// are not installed: the dialogs then stay in English.
bool installHungarianLanguage();

// A date and time as reports and headers show them: the Hungarian short date and the time
// to the second ("2026. 12. 15. 22:15:32"), in code page 1250.
std::string dateTimeText(const QDateTime &when);

} // namespace kx
