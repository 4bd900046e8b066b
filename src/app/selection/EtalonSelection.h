// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QObject>
#include <QString>

namespace kx {

class DocumentConverter;
class TMainForm;
struct ProgramState;

// Where the etalon picker opens: the folder the last etalon file came from while it exists,
// else the data folder's ETALON. An internet text or a series exercise is no file to start
// from.
QString etalonDialogFolder(const QString &lastEtalonFolder, const QString &dataFolder);

// Takes over an etalon that was recognised as an exercise series (it is loaded in the
// editor and the series mode is on).
class ExerciseSeriesEntry
{
public:
    virtual ~ExerciseSeriesEntry() = default;
    virtual void start(const QString &etalonPath) = 0;
};

// The Etalon menu: choosing the text to copy (and the copying set-up after it), and viewing
// it again.
class EtalonSelection : public QObject
{
    Q_OBJECT

public:
    EtalonSelection(TMainForm &form, ProgramState &state);

    // "&Kijelöl" (Ctrl+E); also the first keystroke of an armed timed copy without etalon.
    void EtlKijelolClick();
    // Takes `path` as the etalon, as if it had been chosen in "&Kijelöl": checked, loaded,
    // shown, and the copying set up after it.
    void openEtalon(const QString &path);
    // "&Megnéz".
    void EtlMegnezClick();
    // The etalon of an interrupted copy is chosen again without a question and the copy
    // set up for it, with the settings it had; the caller starts the new document. False
    // when the file is no longer an etalon (an exercise series is not taken up again).
    bool restoreForCopying(const QString &path);

    // Where exercise series go. Without one an etalon is never taken for a series.
    ExerciseSeriesEntry *seriesEntry = nullptr;
    // Turns documents other than RTF and plain text into RTF; none: they cannot be loaded.
    DocumentConverter *converter = nullptr;
    // The folder the last etalon file came from (the student's settings give the first);
    // empty: ETALON.
    QString lastEtalonFolder;

private:
    // The converter in use: the one given, else the program's.
    DocumentConverter *activeConverter();
    // Loads the chosen file into the editor; false when it is refused or cannot be loaded.
    bool loadEtalon(const QString &path);
    // Steps after the etalon is in the editor; false when an exercise series took over.
    bool prepareEtalon(const QString &path);
    // A file etalon replaces whatever was copied before: no internet text, series or kept text.
    void startNewEtalon();
    // Loads and prepares the etalon and shows it read-only; false as loadEtalon/prepareEtalon.
    bool showEtalon(const QString &path);
    bool isExerciseSeries(const QString &path,
                          const std::string &firstLine,
                          const std::string &secondLine);
    void repeatShortTask(bool usesEnters, int bodyLine, int lineCount);
    void buildEtalonTables();
    // The questions that lead into copying (student mode).
    void setUpCopying();
    void proposeMargins();
    void focusFontBoxThenEditor();

    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx
