// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RichTextIo.h"

#include <QTextDocument>

#include "core/TextFile.h"
#include "platform/RichDocument.h"
#include "platform/rtf/RtfWriter.h"

namespace kx {

// Bridges RTF or plain-text bytes and a QTextDocument, and words the warning for what a read
// noticed. Both readers wrap the caller's document in a temporary RichDocument, which holds only a
// reference, so the loaded content outlives the wrapper. ReadNotes filled by a read can then go to
// readNotesWarning.
bool readRtfInto(const QByteArray &rtf, QTextDocument &document, QString *error, ReadNotes *notes)
{
    return RichDocument(document).loadRtf(rtf, error, notes);
}

QByteArray writeRtfFrom(const QTextDocument &document)
{
    // The document goes through the rtf::Document model first; the writer sees only that model, so
    // formatting toModel does not carry cannot reach the bytes.
    return QByteArray::fromStdString(rtf::writeRtf(toModel(document)));
}

void readPlainTextInto(const QByteArray &bytes, QTextDocument &document, ReadNotes *notes)
{
    RichDocument(document).loadPlainText(bytes, notes);
}

// Both parts can appear, the cut-off one first; each opens and closes with CR LF, which leaves a
// blank line between them. The utf8 flag alone adds nothing.
QString readNotesWarning(const ReadNotes &notes)
{
    QString warning;
    if (notes.cutOff) {
        warning += QStringLiteral(u"\r\nA dokumentum sérült: a fájl a vége előtt megszakad.\r\n"
                                  u"Csak az addig olvasható szöveg látható,\r\n"
                                  u"az eredeti fájlt a program nem írja felül.\r\n");
    }
    // The count guards the firstUnheld fields, which keep their zero defaults until such a
    // character is found.
    if (notes.unheldCount > 0) {
        warning += QStringLiteral(u"\r\nA fájlban ") + QString::number(notes.unheldCount)
            + QStringLiteral(u" olyan karakter van, amely a közép-európai (1250-es)\r\n"
                             u"kódlapon nem írható le; a helyükön kérdőjel (?) áll.\r\n"
                             u"Az első: ")
            + QString::fromStdString(describeCodePoint(notes.firstUnheld)) + QStringLiteral(" (")
            + QString::fromUcs4(&notes.firstUnheld, 1) + QStringLiteral(")")
            + QStringLiteral(u", a(z) ") + QString::number(notes.firstUnheldLine)
            + QStringLiteral(u". sorban.\r\n");
    }
    return warning;
}

} // namespace kx
