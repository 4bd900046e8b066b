// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RichTextIo.h"

#include <QTextDocument>

#include "platform/RichDocument.h"
#include "platform/rtf/RtfWriter.h"

namespace kx {

bool readRtfInto(const QByteArray &rtf, QTextDocument &document, QString *error)
{
    return RichDocument(document).loadRtf(rtf, error);
}

QByteArray writeRtfFrom(const QTextDocument &document)
{
    return QByteArray::fromStdString(rtf::writeRtf(toModel(document)));
}

void readPlainTextInto(const QByteArray &cp1250, QTextDocument &document)
{
    RichDocument(document).loadPlainText(cp1250);
}

} // namespace kx
