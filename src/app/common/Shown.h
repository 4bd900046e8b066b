// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kx {

// What the editor holds. Status panel 3 says it in a word; the main window keeps the value and
// writes the word (TMainForm::setShown), every command reads the value.
enum class Shown {
    Nothing, // a document of the user's own, or nothing yet
    Work, // "Dolgozat": a stored work loaded for correction
    Etalon, // "Etalon": the etalon shown for reading
    Report, // "Javítás": the correction report
    TodaysWork, // "Mai munka"
    DailyWork, // "Napi munka": a student's daily work file
    Series, // "FELADATSOR": the results of an exercise series
    ClassWork, // "Osztály": the class overview
    Results, // "Eredmények": the results list
    Statistics, // "Statisztika": the text tools' statistics
    Rtf, // "RTF": the report's RTF form
    WordDocument, // "Word dokumentum": a converted word-processor document
    Converting, // "LibreOffice indítása...": while the word processor converts
    Counting, // " ": while the keystrokes of the document are counted
};

// The word status panel 3 shows for `shown`.
inline QString shownWord(Shown shown)
{
    switch (shown) {
    case Shown::Nothing:
        return {};
    case Shown::Work:
        return QStringLiteral("Dolgozat");
    case Shown::Etalon:
        return QStringLiteral("Etalon");
    case Shown::Report:
        return QStringLiteral(u"Javítás");
    case Shown::TodaysWork:
        return QStringLiteral("Mai munka");
    case Shown::DailyWork:
        return QStringLiteral("Napi munka");
    case Shown::Series:
        return QStringLiteral("FELADATSOR");
    case Shown::ClassWork:
        return QStringLiteral(u"Osztály");
    case Shown::Results:
        return QStringLiteral(u"Eredmények");
    case Shown::Statistics:
        return QStringLiteral("Statisztika");
    case Shown::Rtf:
        return QStringLiteral("RTF");
    case Shown::WordDocument:
        return QStringLiteral("Word dokumentum");
    case Shown::Converting:
        return QStringLiteral(u"LibreOffice indítása...");
    case Shown::Counting:
        return QStringLiteral(" ");
    }
    return {};
}

} // namespace kx
