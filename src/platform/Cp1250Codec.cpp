// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Cp1250Codec.h"

#include "core/Cp1250.h"

namespace kx {

// Converts between QString and code page 1250 by way of UTF-8, the form the cp1250 functions work
// in. Lengths are passed along explicitly, so a zero byte does not end the text.
QString fromCp1250(std::string_view bytes)
{
    const std::string utf8 = cp1250::toUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toCp1250(const QString &text)
{
    return cp1250::fromUtf8(text.toStdString());
}

QByteArray toCp1250Bytes(const QString &text)
{
    const std::string bytes = toCp1250(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace kx
