// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace kx {

// The menu items and toolbar buttons of the main window. Each has one row in the action table
// (app/shell/ActionTable.cpp), which gives its object name, caption, shortcut and place.
enum class Act {
    // Fájl
    New,
    Open,
    Save,
    SaveAs,
    SaveAsText,
    Print,
    Count,
    Quit,
    // Beállítások
    Sounds,
    SoundTest,
    Margins,
    CorrectionKeys,
    ShowEtalon,
    ShowAll,
    Follows,
    InternetAddresses,
    // Dolgozat
    WorkChoose,
    WorkView,
    Correct,
    // Etalon
    EtalonChoose,
    EtalonView,
    BackToSeries,
    Download,
    PracticeText,
    // Előzmények
    Today,
    Earlier,
    Series,
    ClassDay,
    Progress,
    SummarySave,
    SummaryPrint,
    SummaryPdf,
    // Eszközök
    Stopwatch,
    EditInOffice,
    KeystrokeSupplement,
    SyllableSupplement,
    Statistics,
    ClassExam,
    Results,
    Classes,
    ChooseStudent,
    Decode,
    Spelling,
    // Súgó
    Keyboard,
    Posture,
    Guide,
    About,
    // The editor's pop-up menus
    PopWork,
    PopCorrect,
    PopChangeClass,
    // The toolbar
    BtnNew,
    BtnOpen,
    BtnSave,
    BtnPrint,
    BtnSound,
    BtnCount,
    BtnCorrect,
    BtnCorrectionKeys,
    BtnBold,
    BtnItalic,
    BtnUnderline,
    BtnAlignLeft,
    BtnAlignCentre,
    BtnAlignRight,
    BtnBullets,
    BtnStopwatch,
    BtnChooseStudent,
};

inline constexpr std::size_t kActCount = static_cast<std::size_t>(Act::BtnChooseStudent) + 1;

constexpr std::size_t actIndex(Act act)
{
    return static_cast<std::size_t>(act);
}

} // namespace kx
