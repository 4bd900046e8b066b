// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// The keyboard-layout and font checks of the deferred start-up.
namespace kx {

// "Courier New betűkészlet nem elérhető!" when no family name contains "Courier New".
std::optional<QString> editorFontMessage(const QStringList &fontFamilies);
// The same check against the installed fonts (QFontDatabase; needs a GUI application).
std::optional<QString> checkEditorFont();

// The first layout of `setxkbmap -query` output ("layout:     hu,us" gives "hu").
QString xkbLayoutFromQuery(const QString &queryOutput);
// The English language name of an XKB layout code ("hu" gives "Hungarian", "us" "English").
QString languageOfXkbLayout(const QString &layout);

// The English name of the active keyboard layout's language: from setxkbmap on X11, else from
// the input method's locale. Empty when the platform tells nothing.
QString activeKeyboardLanguage();

// The question to ask when the layout is not Hungarian (Yes switches), none when it is or
// when nothing is known.
std::optional<QString> keyboardLayoutQuestion(const QString &languageName);

// Switches the X11 keyboard to the Hungarian layout; false when that is not possible.
bool switchToHungarianLayout();

} // namespace kx
