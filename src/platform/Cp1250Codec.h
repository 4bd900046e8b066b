// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

// The one place where code page 1250 text meets Qt's Unicode strings.
namespace kx {

// Every byte maps to one character (the undefined ones to the C1 control of the same number),
// so any file can be read and written back unchanged.
QString fromCp1250(std::string_view bytes);

inline QString fromCp1250(const QByteArray &bytes)
{
    return fromCp1250(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Characters code page 1250 lacks become "?".
std::string toCp1250(const QString &text);
QByteArray toCp1250Bytes(const QString &text);

} // namespace kx
