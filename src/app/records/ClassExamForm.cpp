// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/ClassExamForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/records/TableExport.h"
#include "correction/CorrectionTables.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/SafeFile.h"
#include "students/FolderNames.h"

namespace kx {
namespace {

// Runs the correction of a whole class in one dialog, in two stages. search() turns the fields
// into settings, has an exam plan made and lists its students, one table row for each. correct()
// reads the user's changes in those rows back into the plan, corrects the ticked students one by
// one into m_results and shows the result sheet. The sheet on screen, the saved file and the
// printout are all built from m_results by sheet(). A table row and the student at the same index
// of m_plan belong together, so rows must not be sorted or removed on their own.
enum WorkColumn {
    kTick,
    kName,
    kClass,
    kWork,
    kNote,
    kWorkColumns
};

QString utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// Clears only the editable flag, so the item can still be selected. The table that receives it
// through setItem owns it.
QTableWidgetItem *readOnly(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

ClassExamForm::ClassExamForm(Dialogs &dialogs,
                             const QStringList &classes,
                             const ExamSettings &defaults,
                             QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_defaults(defaults)
    , m_tables(std::make_unique<CorrectionTables>())
    , m_etalon(new QLineEdit(defaults.etalonPath, this))
    , m_class(new QComboBox(this))
    , m_useClass(new QRadioButton(QStringLiteral(u"&Osztály:"), this))
    , m_useFolder(new QRadioButton(QStringLiteral(u"&Mappa:"), this))
    , m_folder(new QLineEdit(defaults.folder, this))
    , m_minutes(new QSpinBox(this))
    , m_pdf(new QCheckBox(QStringLiteral(u"A javítás PDF-ben is a dolgozat mellé"), this))
    , m_tabs(new QTabWidget(this))
    , m_works(new QTableWidget(0, kWorkColumns, this))
    , m_sheet(new QTableWidget(this))
    , m_status(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_correct(new QPushButton(QStringLiteral(u"&Javítás"), this))
    , m_cancel(new QPushButton(QStringLiteral(u"Mégse"), this))
{
    setObjectName(QStringLiteral("ClassExamForm"));
    setWindowTitle(QStringLiteral(u"Osztály dolgozatainak javítása"));
    m_etalon->setAccessibleName(QStringLiteral("Etalon"));
    m_class->addItems(classes);
    m_class->setAccessibleName(QStringLiteral(u"Osztály"));
    // A class that is not in the list gives -1, and the box then stays on its first entry.
    if (const int index = m_class->findText(defaults.className); index >= 0) {
        m_class->setCurrentIndex(index);
    }
    m_folder->setAccessibleName(QStringLiteral("Mappa"));
    (classes.isEmpty() ? m_useFolder : m_useClass)->setChecked(true);
    m_minutes->setRange(0, 600);
    // A default of 0 or less becomes 10 minutes. The user can still go down to 0, the lowest
    // value, which the box shows as "nincs megadva".
    m_minutes->setValue(defaults.minutes > 0 ? static_cast<int>(defaults.minutes) : 10);
    m_minutes->setSpecialValueText(QStringLiteral(u"nincs megadva"));
    m_minutes->setAccessibleName(QStringLiteral(u"Másolási idő (perc)"));
    m_pdf->setChecked(defaults.pdfBesideWork);

    auto *browseEtalonButton = new QPushButton(QStringLiteral(u"Tallózás..."), this);
    browseEtalonButton->setAccessibleName(QStringLiteral(u"Etalon tallózása"));
    auto *browseFolderButton = new QPushButton(QStringLiteral(u"Tallózás..."), this);
    browseFolderButton->setAccessibleName(QStringLiteral(u"Mappa tallózása"));
    auto *searchButton = new QPushButton(QStringLiteral(u"&Keresés"), this);
    connect(browseEtalonButton, &QPushButton::clicked, this, &ClassExamForm::browseEtalon);
    connect(browseFolderButton, &QPushButton::clicked, this, &ClassExamForm::browseFolder);
    connect(searchButton, &QPushButton::clicked, this, &ClassExamForm::search);
    connect(m_correct, &QPushButton::clicked, this, &ClassExamForm::correct);
    // One button serves both purposes: during a run it asks the loop in correct() to stop,
    // otherwise it closes the dialog.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_running) {
            cancel();
        } else {
            reject();
        }
    });

    auto *form = new QFormLayout;
    // A row that is a layout gets no buddy of its own: without one the label would show its
    // "&" instead of underlining the key.
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *made = new QLabel(text, this);
        made->setBuddy(buddy);
        return made;
    };
    auto *etalonRow = new QHBoxLayout;
    etalonRow->addWidget(m_etalon, 1);
    etalonRow->addWidget(browseEtalonButton);
    form->addRow(label(QStringLiteral(u"&Etalon:"), m_etalon), etalonRow);
    auto *classRow = new QHBoxLayout;
    classRow->addWidget(m_useClass);
    classRow->addWidget(m_class, 1);
    classRow->addWidget(m_useFolder);
    classRow->addWidget(m_folder, 2);
    classRow->addWidget(browseFolderButton);
    form->addRow(QStringLiteral(u"Dolgozatok:"), classRow);
    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(m_minutes);
    optionRow->addWidget(m_pdf, 1);
    optionRow->addWidget(searchButton);
    form->addRow(label(QStringLiteral(u"Másolási &idő (perc):"), m_minutes), optionRow);

    m_works->setHorizontalHeaderLabels({QString(),
                                        QStringLiteral(u"Név"),
                                        QStringLiteral(u"Osztály"),
                                        QStringLiteral(u"Dolgozat"),
                                        QStringLiteral(u"Megjegyzés")});
    m_works->setAccessibleName(QStringLiteral(u"Talált dolgozatok"));
    m_works->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_works->horizontalHeader()->setStretchLastSection(true);
    m_sheet->setAccessibleName(QStringLiteral(u"Dolgozatlap"));
    m_sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheet->setWordWrap(false);
    m_sheet->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *sheetPage = new QWidget(this);
    auto *sheetLayout = new QVBoxLayout(sheetPage);
    sheetLayout->addWidget(m_sheet, 1);
    auto *sheetButtons = new QHBoxLayout;
    const auto addSheetButton = [this, sheetButtons](const QString &text, auto slot) {
        auto *button = new QPushButton(text, this);
        connect(button, &QPushButton::clicked, this, slot);
        sheetButtons->addWidget(button);
    };
    // The lambdas swallow the checked flag that clicked sends; connected directly, it would arrive
    // as the xlsx or pdf argument.
    addSheetButton(QStringLiteral(u"Mentés &XLSX..."), [this] { saveSheet(true); });
    addSheetButton(QStringLiteral(u"Mentés &CSV..."), [this] { saveSheet(false); });
    addSheetButton(QStringLiteral(u"&Nyomtatás..."), [this] { printSheet(false); });
    addSheetButton(QStringLiteral(u"&PDF..."), [this] { printSheet(true); });
    sheetButtons->addStretch(1);
    sheetLayout->addLayout(sheetButtons);
    m_tabs->addTab(m_works, QStringLiteral(u"Dolgozatok"));
    m_tabs->addTab(sheetPage, QStringLiteral(u"Dolgozatlap"));

    m_progress->setAccessibleName(QStringLiteral(u"Javítás állapota"));
    // A range of 0 to 0 would make Qt show a busy bar, so the idle bar gets one step that is not
    // done.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    // There is nothing to correct until a search has found students.
    m_correct->setEnabled(false);
    auto *runRow = new QHBoxLayout;
    runRow->addWidget(m_status, 1);
    runRow->addWidget(m_progress, 1);
    runRow->addWidget(m_correct);
    runRow->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(runRow);
    resize(900, 560);
}

ClassExamForm::~ClassExamForm() = default;

ExamSettings ClassExamForm::settingsFromFields() const
{
    // Starting from the defaults keeps what has no field here, such as the data folder and the
    // program title. Either the class or the folder is filled, depending on the radio button, and
    // the other is left empty. Since correct() calls this again, minutes and the PDF choice
    // changed after the search still count.
    ExamSettings settings = m_defaults;
    settings.etalonPath = m_etalon->text().trimmed();
    settings.className = m_useClass->isChecked() ? m_class->currentText() : QString();
    settings.folder = m_useFolder->isChecked() ? m_folder->text().trimmed() : QString();
    settings.minutes = m_minutes->value();
    settings.pdfBesideWork = m_pdf->isChecked();
    // The pointer is set from outside after construction, so it is read at the time of use.
    settings.printing = printing;
    return settings;
}

void ClassExamForm::browseEtalon()
{
    // The picker starts at the folder of the present etalon, or at the data folder when the field
    // is empty. An empty answer leaves the field alone.
    const QString path = m_dialogs.openFileName(
        QStringLiteral(u"Etalon kijelölése"),
        m_etalon->text().isEmpty() ? m_defaults.dataFolder : QFileInfo(m_etalon->text()).path(),
        QStringLiteral(u"Minden fájl (*)"));
    if (!path.isEmpty()) {
        m_etalon->setText(QDir::toNativeSeparators(path));
    }
}

void ClassExamForm::browseFolder()
{
    // A file of the folder stands for it: the file pickers choose files.
    const QString path = m_dialogs.openFileName(QStringLiteral(u"Egy dolgozat a mappából"),
                                                m_folder->text().isEmpty() ? m_defaults.dataFolder
                                                                           : m_folder->text(),
                                                QStringLiteral(u"Minden fájl (*)"));
    if (!path.isEmpty()) {
        QDir folder = QFileInfo(path).dir();
        // A work in a student folder: the folder of the student folders is meant.
        folder.cdUp();
        // For example, D:/works/9A/student1/work.rtf lies in D:/works/9A/student1, and the step up
        // gives D:/works/9A.
        m_folder->setText(QDir::toNativeSeparators(folder.path()));
        // Without this the chosen folder would be ignored, because settingsFromFields() reads it
        // only when this button is checked.
        m_useFolder->setChecked(true);
    }
}

void ClassExamForm::search()
{
    // The old plan, results and both tables go first, so that a search that fails cannot leave the
    // previous class to be saved or printed as if it were the new one.
    m_plan = ExamPlan();
    m_results.clear();
    m_works->setRowCount(0);
    m_sheet->clear();
    m_sheet->setRowCount(0);
    const ExamSettings settings = settingsFromFields();
    if (settings.etalonPath.isEmpty()) {
        m_status->setText(QStringLiteral(u"Először az etalont kell kijelölni."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_plan = planExam(settings);
    // Override cursors are stacked, so each one set needs its restore; it comes before the message
    // box, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!m_plan.error.isEmpty()) {
        m_status->setText(m_plan.error);
        m_dialogs.message(MessageKind::Warning, MessageButtons::Ok, m_plan.error);
        m_correct->setEnabled(false);
        return;
    }
    fillWorks();
    m_tabs->setCurrentIndex(0);
    // A plan without an error can still be empty, and then there is nothing to run.
    m_correct->setEnabled(!m_plan.students.empty());
    m_status->setText(QString::number(m_plan.students.size()) + QStringLiteral(u" tanuló"));
}

void ClassExamForm::fillWorks()
{
    m_works->setRowCount(static_cast<int>(m_plan.students.size()));
    for (int row = 0; row < static_cast<int>(m_plan.students.size()); ++row) {
        const ExamStudent &student = m_plan.students[static_cast<std::size_t>(row)];
        auto *tick = new QTableWidgetItem;
        // Only the check box reacts in this cell; its text can be neither selected nor edited.
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(Qt::Checked);
        m_works->setItem(row, kTick, tick);
        auto *name = new QTableWidgetItem(student.name);
        // A name from the class list is fixed. Any other may be corrected by the user, and
        // correct() reads it back from this cell.
        if (student.listed) {
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        } else {
            name->setToolTip(QStringLiteral(u"A név a dolgozat fejlécéből; javítható."));
        }
        m_works->setItem(row, kName, name);
        m_works->setItem(row, kClass, readOnly(student.className));
        auto *works = new QComboBox(m_works);
        works->setAccessibleName(QStringLiteral(u"Dolgozat: ") + student.name);
        works->addItem(QStringLiteral(u"(nincs)"));
        for (const ExamWork &work : student.works) {
            // An unreadable work is marked as such whether or not it belongs to the etalon; only a
            // readable one can get the mark for a different text.
            const QString mark = !work.readError.isEmpty() ? QStringLiteral(u"  [nem olvasható]")
                : work.belongs                             ? QString()
                                                           : QStringLiteral(u"  [más szöveg]");
            works->addItem(QFileInfo(work.path).fileName() + mark);
        }
        // Entry 0 is "(nincs)", so work i stands at entry i + 1: chosen 0 selects entry 1, and
        // chosen -1, meaning no work, selects entry 0.
        works->setCurrentIndex(student.chosen + 1);
        m_works->setCellWidget(row, kWork, works);
        QString note;
        // The first reason that applies wins: a student who has no work and is not on the list
        // either gets only the note about the missing work.
        if (student.works.empty()) {
            note = utf8(std::string(kNoWorkReason));
        } else if (student.chosen < 0) {
            note = QStringLiteral(u"Nincs az etalonhoz tartozó dolgozat");
        } else if (!student.listed) {
            note = QStringLiteral(u"Nincs a névsorban");
        }
        m_works->setItem(row, kNote, readOnly(note));
    }
}

void ClassExamForm::setRunning(bool running)
{
    m_running = running;
    m_correct->setEnabled(!running);
    // The rows are read into the plan before the loop starts, so edits made during the run would
    // have no effect on it.
    m_works->setEnabled(!running);
    // Once a run has ended, the button says that it closes the window; there is nothing left to
    // cancel.
    m_cancel->setText(running ? QStringLiteral(u"Mégse") : QStringLiteral(u"Bezár"));
}

// Corrects the ticked students and tells whether the run went through to its end. False means that
// there was no plan, that a run was already going on or that the user cancelled; after a cancel
// the results so far are kept and shown.
bool ClassExamForm::correct()
{
    if (m_plan.students.empty() || m_running) {
        return false;
    }
    const ExamSettings settings = settingsFromFields();
    std::vector<std::size_t> ticked;
    for (int row = 0; row < m_works->rowCount(); ++row) {
        ExamStudent &student = m_plan.students[static_cast<std::size_t>(row)];
        if (const auto *box = qobject_cast<QComboBox *>(m_works->cellWidget(row, kWork))) {
            // Undoes the shift made in fillWorks(): entry 0 becomes -1, no work, and entry 2
            // becomes work 1.
            student.chosen = box->currentIndex() - 1;
        }
        if (!student.listed) {
            student.name = m_works->item(row, kName)->text().trimmed();
        }
        // Unticked rows are left out of the run, but their choice and name have already been
        // stored in the plan. A ticked row without a work is kept in.
        if (m_works->item(row, kTick)->checkState() == Qt::Checked) {
            ticked.push_back(static_cast<std::size_t>(row));
        }
    }
    m_results.clear();
    // Has to be cleared before the loop, or a cancel of the previous run would stop this one at
    // once.
    m_cancelled = false;
    setRunning(true);
    m_progress->setRange(0, static_cast<int>(ticked.size()));
    m_progress->setValue(0);
    for (std::size_t i = 0; i < ticked.size() && !m_cancelled; ++i) {
        const ExamStudent &student = m_plan.students[ticked[i]];
        m_status->setText(student.name.isEmpty() ? QStringLiteral(u"Javítás...") : student.name);
        // The window repaints and Cancel is heard between two works.
        QCoreApplication::processEvents();
        // Cancel may have been pressed while the events were handled; without this second look one
        // more work would be corrected.
        if (m_cancelled) {
            break;
        }
        // The same tables serve every student of the run. Results follow the order of the ticked
        // rows, so their index is not a table row.
        m_results.push_back(correctExamStudent(m_plan, student, settings, *m_tables));
        m_progress->setValue(static_cast<int>(i + 1));
    }
    setRunning(false);
    fillSheet();
    m_tabs->setCurrentIndex(1);
    // Problems are gathered and shown in one message after the loop, so a bad work does not hold
    // up the rest of the class.
    QStringList problems;
    for (const ExamResult &result : m_results) {
        if (!result.problem.isEmpty()) {
            problems << result.problem;
        }
    }
    // With 12 rows ticked and a cancel after 5, this reads "Megszakítva: 5 / 12 dolgozat".
    m_status->setText((m_cancelled ? QStringLiteral(u"Megszakítva: ") : QStringLiteral(u"Kész: "))
                      + QString::number(m_results.size()) + QStringLiteral(" / ")
                      + QString::number(ticked.size()) + QStringLiteral(u" dolgozat"));
    if (!problems.isEmpty()) {
        m_dialogs.message(
            MessageKind::Warning, MessageButtons::Ok, problems.join(QStringLiteral("\r\n")));
    }
    // Sent after a cancel too, with the results finished until then, and only after the warning
    // has been closed.
    Q_EMIT corrected();
    return !m_cancelled;
}

SpreadsheetTable ClassExamForm::sheet() const
{
    std::vector<ExamRow> rows;
    for (const ExamResult &result : m_results) {
        rows.push_back(result.row);
    }
    // In folder mode the class name is empty, and the table is then titled "Dolgozat".
    const QString className = settingsFromFields().className;
    return examTable(rows,
                     (className.isEmpty() ? QStringLiteral(u"Dolgozat") : className).toStdString());
}

void ClassExamForm::fillSheet()
{
    const SpreadsheetTable table = sheet();
    // This removes the header items as well as the cells, so the labels have to be set again
    // afterwards.
    m_sheet->clear();
    m_sheet->setColumnCount(static_cast<int>(table.header.size()));
    m_sheet->setRowCount(static_cast<int>(table.rows.size()));
    QStringList header;
    for (const std::string &title : table.header) {
        header << utf8(title);
    }
    m_sheet->setHorizontalHeaderLabels(header);
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const std::vector<TableCell> &cells = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            const TableCell &cell = cells[static_cast<std::size_t>(c)];
            auto *item = readOnly(utf8(cell.text));
            if (cell.number) {
                // The call replaces the whole alignment, so the vertical centring has to be given
                // along with the right edge.
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_sheet->setItem(r, c, item);
        }
    }
}

// Gathers what saving and printing both need: the table, a title and a suggested file path. The
// title carries the class name as it is, while the path takes it through ClassFolderName(). The
// path has no extension. The name is appended straight to exportFolder, which must therefore end
// with a slash.
TableExport ClassExamForm::sheetExport() const
{
    const QString className = settingsFromFields().className;
    return {m_dialogs,
            printing,
            sheet(),
            QStringLiteral(u"Dolgozatlap")
                + (className.isEmpty() ? QString() : QStringLiteral(" – ") + className)
                + QStringLiteral(" – ")
                + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd.")),
            exportFolder + QStringLiteral("Dolgozat_")
                + (className.isEmpty() ? QString() : ClassFolderName(className) + QLatin1Char('_'))
                + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
}

bool ClassExamForm::saveSheet(bool xlsx)
{
    // A search empties the results, so a sheet can be saved only after a correction that gave at
    // least one.
    if (m_results.empty()) {
        m_status->setText(QStringLiteral(u"Még nincs kijavított dolgozat."));
        return false;
    }
    const QString path = saveTable(sheetExport(), xlsx);
    // An empty path means that nothing was saved, and the status line keeps its former text.
    if (path.isEmpty()) {
        return false;
    }
    m_status->setText(QStringLiteral(u"Mentve: ") + QDir::toNativeSeparators(path));
    return true;
}

bool ClassExamForm::printSheet(bool pdf)
{
    // When printing is missing, that is what the user is told, even if there are no results
    // either.
    if (m_results.empty() || !printing) {
        m_status->setText(printing ? QStringLiteral(u"Még nincs kijavított dolgozat.")
                                   : QStringLiteral(u"A nyomtatás nem érhető el."));
        return false;
    }
    const QString done = printTable(sheetExport(), pdf);
    if (done.isEmpty()) {
        return false;
    }
    // For a PDF the returned text is a file path and is shown in native form; for paper it is
    // shown as it came.
    m_status->setText(pdf ? QStringLiteral(u"Mentve: ") + QDir::toNativeSeparators(done)
                          : QStringLiteral(u"Nyomtatva: ") + done);
    return true;
}

} // namespace kx
