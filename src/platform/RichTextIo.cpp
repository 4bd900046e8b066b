// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Interim reader and writer until the full RTF codec is in: it keeps plain text and paragraph
// breaks only, which is enough to start the program and round-trip its own files.
#include "platform/RichTextIo.h"

#include <string>

#include <QTextBlock>
#include <QTextDocument>

#include "platform/Cp1250Codec.h"

namespace kx {

bool readRtfInto(const QByteArray &rtf, QTextDocument &document, QString *error)
{
    if (!rtf.startsWith("{\\rtf")) {
        if (error) {
            *error = QStringLiteral("not RTF");
        }
        return false;
    }
    QString text;
    int depth = 0;
    int skipDepth = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            if (i + 2 < rtf.size() && rtf[i + 1] == '\\' && rtf[i + 2] == '*' && skipDepth < 0) {
                skipDepth = depth;
            }
            continue;
        }
        if (c == '}') {
            if (depth == skipDepth) {
                skipDepth = -1;
            }
            --depth;
            continue;
        }
        if (c == '\\') {
            qsizetype j = i + 1;
            if (j < rtf.size() && rtf[j] == '\'' && j + 2 < rtf.size()) {
                bool ok = false;
                const int code = rtf.mid(j + 1, 2).toInt(&ok, 16);
                if (ok && skipDepth < 0) {
                    text += fromCp1250(QByteArray(1, static_cast<char>(code)));
                }
                i = j + 2;
                continue;
            }
            if (j < rtf.size() && !std::isalpha(static_cast<unsigned char>(rtf[j]))) {
                if (skipDepth < 0 && (rtf[j] == '\\' || rtf[j] == '{' || rtf[j] == '}')) {
                    text += QChar::fromLatin1(rtf[j]);
                }
                i = j;
                continue;
            }
            qsizetype k = j;
            while (k < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[k]))) {
                ++k;
            }
            const QByteArray word = rtf.mid(j, k - j);
            while (k < rtf.size()
                   && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
                ++k;
            }
            if (k < rtf.size() && rtf[k] == ' ') {
                ++k;
            }
            if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info") {
                skipDepth = depth;
            } else if (skipDepth < 0 && (word == "par" || word == "line")) {
                text += QLatin1Char('\n');
            } else if (skipDepth < 0 && word == "tab") {
                text += QLatin1Char('\t');
            }
            i = k - 1;
            continue;
        }
        if (c == '\r' || c == '\n' || skipDepth >= 0 || depth == 0) {
            continue;
        }
        text += fromCp1250(QByteArray(1, c));
    }
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    document.setPlainText(text);
    return true;
}

QByteArray writeRtfFrom(const QTextDocument &document)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n";
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const std::string bytes = toCp1250(block.text());
        for (const char c : bytes) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += c;
            } else if (u >= 128 || u < 32) {
                out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
            } else {
                out += c;
            }
        }
        if (block.next().isValid()) {
            out += "\\par\n";
        }
    }
    out += "}\n";
    return out;
}

void readPlainTextInto(const QByteArray &cp1250, QTextDocument &document)
{
    QString text = fromCp1250(cp1250);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document.setPlainText(text);
}

} // namespace kx
