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

// Every full date and time the program shows people (headers, reports, summaries, exports,
// the command-line tools): "2026. 12. 15. 22:15:32", whatever the system's language.
std::string dateTimeText(const QDateTime &when);

} // namespace kx
