// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "app/records/TableExport.h"
#include "exam/ClassExam.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace kx {

class Dialogs;
class Printing;
struct CorrectionTables;

// "Osztály dolgozatainak javítása": the etalon and a class (or any folder), the works found
// there one row per student, their correction with a progress bar, and the exam sheet,
// saved as XLSX or CSV and printed as a table.
class ClassExamForm : public QDialog
{
    Q_OBJECT

public:
    ClassExamForm(Dialogs &dialogs,
                  const QStringList &classes,
                  const ExamSettings &defaults,
                  QWidget *parent = nullptr);
    ~ClassExamForm() override;

    // Where the sheet is proposed to be saved, and the printing it goes to.
    QString exportFolder;
    Printing *printing = nullptr;

    // Finds the works for the etalon and class (or folder) now in the fields.
    void search();
    // Corrects the ticked rows; false when cancelled or nothing could start.
    bool correct();

    void cancel() { m_cancelled = true; }

    const ExamPlan &plan() const { return m_plan; }

    const std::vector<ExamResult> &results() const { return m_results; }

    SpreadsheetTable sheet() const;

    // Saving and printing the sheet; false (with a message shown) when it failed.
    bool saveSheet(bool xlsx);
    bool printSheet(bool pdf);

    QLineEdit *etalonEdit() const { return m_etalon; }

    QComboBox *classBox() const { return m_class; }

    QRadioButton *folderChoice() const { return m_useFolder; }

    QLineEdit *folderEdit() const { return m_folder; }

    QSpinBox *minutesBox() const { return m_minutes; }

    QCheckBox *pdfBox() const { return m_pdf; }

    QTableWidget *worksTable() const { return m_works; }

    QTableWidget *sheetTable() const { return m_sheet; }

    QProgressBar *progress() const { return m_progress; }

    QPushButton *correctButton() const { return m_correct; }

    QPushButton *cancelButton() const { return m_cancel; }

    QTabWidget *tabs() const { return m_tabs; }

Q_SIGNALS:
    // The sheet is complete (or cut short by Cancel) with these results.
    void corrected();

private:
    TableExport sheetExport() const;
    ExamSettings settingsFromFields() const;
    void fillWorks();
    void fillSheet();
    void browseEtalon();
    void browseFolder();
    void setRunning(bool running);

    Dialogs &m_dialogs;
    ExamSettings m_defaults;
    ExamPlan m_plan;
    std::vector<ExamResult> m_results;
    std::unique_ptr<CorrectionTables> m_tables;
    bool m_cancelled = false;
    bool m_running = false;

    QLineEdit *m_etalon;
    QComboBox *m_class;
    QRadioButton *m_useClass;
    QRadioButton *m_useFolder;
    QLineEdit *m_folder;
    QSpinBox *m_minutes;
    QCheckBox *m_pdf;
    QTabWidget *m_tabs;
    QTableWidget *m_works;
    QTableWidget *m_sheet;
    QLabel *m_status;
    QProgressBar *m_progress;
    QPushButton *m_correct;
    QPushButton *m_cancel;
};

} // namespace kx
