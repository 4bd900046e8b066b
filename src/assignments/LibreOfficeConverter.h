// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "assignments/DocumentLoading.h"

namespace kx {

class OfficeSession;

// The word-processor stand-in: a headless LibreOffice, started at the first conversion (or
// when one is expected) and kept running until this object ends. Its private profile lives in
// the temporary folder, so a Writer the teacher has open is never touched.
class LibreOfficeConverter : public DocumentConverter
{
public:
    explicit LibreOfficeConverter(QString tempFolder);
    ~LibreOfficeConverter() override;

    bool convert(const QString &source, const QString &targetRtf) override;
    bool
    convertFor(const QString &source, const QString &targetRtf, ConversionPurpose purpose) override;

    ConvertedDocument lastDocument() const override { return m_last; }

    QString lastError() const override { return m_error; }

    void prepare() override;

    // The session, for tests that stop LibreOffice behind its back.
    OfficeSession &session();

private:
    bool run(const QString &source, const QString &targetRtf, const QString &textPath, bool layout);

    QString m_tempFolder;
    std::unique_ptr<OfficeSession> m_session;
    ConvertedDocument m_last;
    QString m_error;
};

// The lines of a page header's text (paragraphs ended by "\n", the last one by the text's
// end): every paragraph is one line, also an empty one; none when all are empty.
QStringList pageHeaderLines(const QString &headerText);

// The font of a document's end sets it in typewriter layout: Courier New (or Liberation Mono,
// which stands in for it) at 12 points.
bool isTypewriterFont(const QString &fontName, double pointSize);

} // namespace kx
