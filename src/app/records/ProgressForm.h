// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QPushButton;
class QStackedWidget;

namespace kx {

class Dialogs;
class Printing;

// The three figures the window draws, one chart each.
enum class ProgressMeasure {
    PerMinute, // keystrokes per minute
    PerMille, // errors per thousand keystrokes
    Net, // net keystrokes
};

inline constexpr int kProgressMeasures = 3;

// One corrected work: a point on each chart.
struct ProgressPoint
{
    QDateTime when;
    QString etalon;
    QString grade;
    int keystrokes = 0;
    int errors = 0;
    std::array<double, kProgressMeasures> values = {};
};

// One day of a class: the median of its works and the spread around it.
struct ProgressDayBand
{
    QDate day;
    int works = 0;
    int students = 0;
    std::array<double, kProgressMeasures> median = {};
    std::array<double, kProgressMeasures> low = {}; // lower quartile
    std::array<double, kProgressMeasures> high = {}; // upper quartile
};

// What the window shows for one student (points) or a class (days).
struct ProgressView
{
    QString subject;
    std::vector<ProgressPoint> points; // in time order
    std::vector<ProgressDayBand> days; // in day order; a class
    QStringList problems; // record files that could not be read, told under the charts

    bool empty() const { return points.empty() && days.empty(); }
};

// The message shown when there is nothing to draw.
QString noProgressMessage(const QString &subject);
// The tooltip of one work.
QString progressPointText(const ProgressPoint &point);

// "Fejlődés": keystrokes per minute, error ‰ and net keystrokes over the days, one chart each.
// A teacher picks a class and one of its students or the whole class.
class ProgressForm : public QDialog
{
    Q_OBJECT

public:
    ProgressForm(Dialogs &dialogs, QWidget *parent = nullptr);
    ~ProgressForm() override;

    // Teacher mode: the classes to choose from and each class's students; the figures of a
    // student (index into the class's list) or of the whole class (-1).
    std::function<QStringList(const QString &className)> studentsOf;
    std::function<ProgressView(const QString &className, int student)> viewOf;
    void setClasses(const QStringList &classes);

    // Shows `view` (a student's own, or the one chosen).
    void showView(const ProgressView &view);

    // Where the PDF is proposed, and the printing it goes to (null: no printing).
    QString exportFolder;
    Printing *printing = nullptr;
    bool printCharts(bool pdf);
    // The three charts as one picture `width` pixels wide, for the printed page.
    QImage chartsImage(int width) const;

    QComboBox *classBox() const { return m_classes; }

    QComboBox *subjectBox() const { return m_subjects; }

    QLabel *message() const { return m_message; }

    QChart *chart(ProgressMeasure measure) const;
    // The drawn line of a chart (a student's works, or a class's medians).
    QLineSeries *line(ProgressMeasure measure) const;

    const ProgressView &view() const { return m_view; }

    // The text the pointer at `point` of a chart's line shows.
    QString pointText(ProgressMeasure measure, const QPointF &point) const;

    QString lastTip() const { return m_lastTip; }

private:
    void chooseClass();
    void chooseSubject();
    void buildCharts();
    void pointHovered(ProgressMeasure measure, const QPointF &point, bool state);

    Dialogs &m_dialogs;
    QComboBox *m_classes;
    QComboBox *m_subjects;
    QWidget *m_chooser;
    QStackedWidget *m_pages;
    QLabel *m_message;
    QLabel *m_problems;
    std::array<QChartView *, kProgressMeasures> m_views = {};
    QPushButton *m_print;
    QPushButton *m_pdf;
    ProgressView m_view;
    QString m_lastTip;
};

} // namespace kx
