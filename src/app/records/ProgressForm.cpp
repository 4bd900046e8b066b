// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/ProgressForm.h"

#include <algorithm>
#include <cmath>

#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeAxis>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>
#include <QValueAxis>
#include <QVariant>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/SafeFile.h"
#include "students/FolderNames.h"

namespace kx {
namespace {

// Shows a ProgressView as three charts over one time axis, lets the user pick a class and student,
// and prints the charts or saves them as PDF. The view holds either single works, drawn as a line,
// or the days of a class, drawn as a median line over a band. A choice in the combo boxes runs
// through chooseClass and chooseSubject to the viewOf callback and on to showView, which keeps a
// copy that tooltips and printing use later. The callbacks and the printing pointer are set from
// outside, and the callbacks must be in place before setClasses.
const QString kWholeClass = QStringLiteral(u"Az egész osztály");

// How one measure is shown: its chart title, the colour of line and band, and the decimals, which
// serve the tooltips and also choose the label format of the value axis.
struct MeasureLook
{
    const char16_t *title;
    QColor colour;
    int decimals;
};

// Indexed by ProgressMeasure, as are the charts and the value arrays of points and bands.
// Reordering the entries here alone would put titles and colours on the wrong data.
const std::array<MeasureLook, kProgressMeasures> kLooks = {{
    {u"Leütés percenként", QColor(30, 90, 200), 0},
    {u"Hiba ezrelékben (‰)", QColor(200, 40, 40), 2},
    {u"Nettó leütésszám", QColor(20, 140, 60), 0},
}};

// Fixed to Hungarian whatever the system locale, so 2.5 with two decimals reads "2,50".
QString number(double value, int decimals)
{
    return QLocale(QLocale::Hungarian).toString(value, 'f', decimals);
}

qint64 msOf(const QDateTime &when)
{
    return when.toMSecsSinceEpoch();
}

// Noon of a day, where a class's day is drawn.
QDateTime noonOf(const QDate &day)
{
    return QDateTime(day, QTime(12, 0));
}

// The index in `times` (ascending) nearest to `x`.
std::size_t nearest(const std::vector<qint64> &times, qreal x)
{
    // Finds the first time not before x, then compares it with its left neighbour. With times 100
    // and 200, x = 140 gives index 0, since 40 is less than 60, and x = 150 gives index 1, as a
    // tie goes to the later one. The list must not be empty, because size() - 1 would wrap round.
    const auto at = std::lower_bound(times.begin(), times.end(), static_cast<qint64>(x));
    // To the right of the last time there is nothing to compare with, so the last entry is the
    // nearest.
    if (at == times.end()) {
        return times.size() - 1;
    }
    if (at != times.begin() && x - static_cast<qreal>(*(at - 1)) < static_cast<qreal>(*at) - x) {
        return static_cast<std::size_t>(at - times.begin() - 1);
    }
    return static_cast<std::size_t>(at - times.begin());
}

QString bandText(const ProgressDayBand &band, ProgressMeasure measure)
{
    const auto m = static_cast<std::size_t>(measure);
    const int decimals = kLooks[m].decimals;
    return QStringLiteral(u"%1\n%2 tanuló, %3 munka\nMedián: %4\nKözépső fele: %5 – %6")
        .arg(band.day.toString(QStringLiteral("yyyy.MM.dd.")))
        .arg(band.students)
        .arg(band.works)
        .arg(number(band.median[m], decimals))
        .arg(number(band.low[m], decimals))
        .arg(number(band.high[m], decimals));
}

} // namespace

QString noProgressMessage(const QString &subject)
{
    return QStringLiteral(u"%1: még nincs javított munka, amelyből a fejlődés kirajzolható.\n"
                          u"A görbék az első javítás után jelennek meg.")
        .arg(subject);
}

QString progressPointText(const ProgressPoint &point)
{
    // The last place stands directly after the net figure because the grade brings its own line
    // break. A work without a grade then leaves no blank line at the end.
    return QStringLiteral(u"%1\n%2\n%3 leütés, %4 hiba\n%5 leütés/perc, %6 ‰, nettó %7%8")
        .arg(point.when.toString(QStringLiteral("yyyy.MM.dd. HH:mm")))
        .arg(point.etalon)
        .arg(point.keystrokes)
        .arg(point.errors)
        .arg(number(point.values[0], 0))
        .arg(number(point.values[1], 2))
        .arg(number(point.values[2], 0))
        .arg(point.grade.isEmpty() ? QString() : QStringLiteral("\n") + point.grade);
}

ProgressForm::ProgressForm(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_classes(new QComboBox(this))
    , m_subjects(new QComboBox(this))
    , m_chooser(new QWidget(this))
    , m_pages(new QStackedWidget(this))
    , m_message(new QLabel(this))
    , m_problems(new QLabel(this))
    , m_print(new QPushButton(QStringLiteral(u"&Nyomtatás..."), this))
    , m_pdf(new QPushButton(QStringLiteral(u"&PDF..."), this))
{
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(QStringLiteral(u"Fejlődés"));
    m_classes->setObjectName(QStringLiteral("ProgressClass"));
    m_subjects->setObjectName(QStringLiteral("ProgressSubject"));
    m_message->setObjectName(QStringLiteral("ProgressMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_problems->setWordWrap(true);
    m_problems->hide();

    auto *chooser = new QHBoxLayout(m_chooser);
    chooser->setContentsMargins(0, 0, 0, 0);
    chooser->addWidget(new QLabel(QStringLiteral(u"Osztály:"), m_chooser));
    chooser->addWidget(m_classes);
    chooser->addWidget(new QLabel(QStringLiteral(u"Tanuló:"), m_chooser));
    chooser->addWidget(m_subjects, 1);
    // Stays hidden until setClasses is called, so a window that is given just one view through
    // showView has no combo boxes.
    m_chooser->hide();
    // The activated signal comes from a choice by the user, not from filling the box in code.
    // Refilling a box therefore causes no nested reload, but the code has to call chooseClass or
    // chooseSubject itself afterwards.
    connect(m_classes, &QComboBox::activated, this, &ProgressForm::chooseClass);
    connect(m_subjects, &QComboBox::activated, this, &ProgressForm::chooseSubject);

    auto *charts = new QWidget(m_pages);
    auto *chartLayout = new QVBoxLayout(charts);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    // The charts start out with only a title. Series and axes are put in by buildCharts whenever a
    // view with data is shown.
    for (std::size_t m = 0; m < m_views.size(); ++m) {
        auto *chart = new QChart;
        chart->setTitle(QString::fromUtf16(kLooks[m].title));
        chart->legend()->hide();
        chart->setMargins(QMargins(4, 2, 4, 2));
        m_views[m] = new QChartView(chart, charts);
        m_views[m]->setRenderHint(QPainter::Antialiasing);
        m_views[m]->setObjectName(QStringLiteral("ProgressChart%1").arg(m));
        chartLayout->addWidget(m_views[m], 1);
    }
    // The order of adding sets the page numbers showView relies on: 0 is the message, 1 the
    // charts.
    m_pages->addWidget(m_message);
    m_pages->addWidget(charts);

    m_print->setObjectName(QStringLiteral("ProgressPrint"));
    m_pdf->setObjectName(QStringLiteral("ProgressPdf"));
    auto *close = new QPushButton(QStringLiteral(u"&Bezárás"), this);
    connect(m_print, &QPushButton::clicked, this, [this] { printCharts(false); });
    connect(m_pdf, &QPushButton::clicked, this, [this] { printCharts(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_pdf);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_chooser);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_problems);
    layout->addLayout(buttons);
    resize(900, 760);
}

ProgressForm::~ProgressForm() = default;

void ProgressForm::setClasses(const QStringList &classes)
{
    m_chooser->show();
    m_classes->clear();
    m_classes->addItems(classes);
    // Filling the box sends no activated signal, so the first class is loaded by hand. With no
    // classes at all an empty view is shown, which also clears what was there before.
    if (!classes.isEmpty()) {
        chooseClass();
    } else {
        showView({});
    }
}

void ProgressForm::chooseClass()
{
    m_subjects->clear();
    // The whole class takes row 0 ahead of the students. chooseSubject counts on this when it
    // turns a row into a student index.
    m_subjects->addItem(kWholeClass);
    if (studentsOf) {
        m_subjects->addItems(studentsOf(m_classes->currentText()));
    }
    chooseSubject();
}

void ProgressForm::chooseSubject()
{
    if (viewOf) {
        // Row 0 becomes -1, the whole class, and row 3 becomes student 2.
        showView(viewOf(m_classes->currentText(), m_subjects->currentIndex() - 1));
    }
}

void ProgressForm::showView(const ProgressView &view)
{
    // The copy is what buildCharts, the tooltips and printCharts work from, so it has to be set
    // before the charts are built.
    m_view = view;
    setWindowTitle(view.subject.isEmpty() ? QStringLiteral(u"Fejlődés")
                                          : QStringLiteral(u"Fejlődés – ") + view.subject);
    m_problems->setVisible(!view.problems.isEmpty());
    m_problems->setText(QStringLiteral(u"Nem olvasható nyilvántartás (kihagyva): ")
                        + view.problems.join(QStringLiteral(", ")));
    const bool empty = view.empty();
    m_print->setEnabled(!empty);
    m_pdf->setEnabled(!empty);
    // Returns before buildCharts, which needs at least one point or day. The charts of the
    // previous view may still exist, but they are on the page that isn't shown.
    if (empty) {
        m_message->setText(
            noProgressMessage(view.subject.isEmpty() ? QStringLiteral(u"Fejlődés") : view.subject));
        m_pages->setCurrentIndex(0);
        return;
    }
    buildCharts();
    m_pages->setCurrentIndex(1);
}

// Rebuilds all three charts from m_view, which must hold at least one point or day in ascending
// order, since the ends of the axis come from front() and back(). If there are points they are
// drawn and the days are ignored.
void ProgressForm::buildCharts()
{
    const bool byDay = m_view.points.empty();
    const QDate firstDay = byDay ? m_view.days.front().day : m_view.points.front().when.date();
    const QDate lastDay = byDay ? m_view.days.back().day : m_view.points.back().when.date();
    // The axis runs from the noon before the first day to the noon after the last, a tick at
    // every noon while the days are few: each day's label stands under its works.
    const qint64 first = msOf(noonOf(firstDay.addDays(-1)));
    const qint64 last = msOf(noonOf(lastDay.addDays(1)));
    // For 3 to 5 March dayCount is 3 and the axis runs from noon on the 2nd to noon on the 6th, so
    // 5 ticks fall on the five noons. From 15 days on there are 8 evenly spaced ticks, which need
    // not fall on a noon.
    const qint64 dayCount = firstDay.daysTo(lastDay) + 1;
    const int ticks = dayCount <= 14 ? static_cast<int>(dayCount + 2) : 8;

    for (std::size_t m = 0; m < m_views.size(); ++m) {
        const auto measure = static_cast<ProgressMeasure>(m);
        QChart *chart = m_views[m]->chart();
        // The chart deletes its series here but gives up ownership of an axis in removeAxis, so
        // the axes are deleted by hand. Without this, each new view would add its lines and scales
        // to the old ones.
        chart->removeAllSeries();
        for (QAbstractAxis *axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        QList<QPointF> points;
        QList<QPointF> lows;
        QList<QPointF> highs;
        double top = 0;
        if (byDay) {
            points.reserve(static_cast<qsizetype>(m_view.days.size()));
            for (const ProgressDayBand &band : m_view.days) {
                const auto x = static_cast<qreal>(msOf(noonOf(band.day)));
                points.append({x, band.median[m]});
                lows.append({x, band.low[m]});
                highs.append({x, band.high[m]});
                // Measured at the upper edge of the band, not at the median, so that the band fits
                // under the top of the chart.
                top = std::max(top, band.high[m]);
            }
        } else {
            points.reserve(static_cast<qsizetype>(m_view.points.size()));
            for (const ProgressPoint &point : m_view.points) {
                points.append({static_cast<qreal>(msOf(point.when)), point.values[m]});
                top = std::max(top, point.values[m]);
            }
        }
        auto *line = new QLineSeries(chart);
        // line() finds the series by this name, which tells it apart from the band in the same
        // chart.
        line->setObjectName(QStringLiteral("ProgressLine"));
        line->replace(points);
        QPen pen(kLooks[m].colour);
        pen.setWidthF(2);
        line->setPen(pen);
        line->setPointsVisible(true);
        line->setMarkerSize(7);
        // The band is added before the line so that the line is drawn over it. Its two edges are
        // not added to the chart as series of their own, or they would show up as extra lines.
        if (byDay) {
            auto *lower = new QLineSeries(chart);
            auto *upper = new QLineSeries(chart);
            lower->replace(lows);
            upper->replace(highs);
            auto *spread = new QAreaSeries(upper, lower);
            QColor fill = kLooks[m].colour;
            fill.setAlpha(50);
            spread->setBrush(fill);
            spread->setPen(Qt::NoPen);
            chart->addSeries(spread);
        }
        chart->addSeries(line);
        // The measure is captured by value, so each line reports hovering for its own chart after
        // the loop has ended.
        connect(line, &QLineSeries::hovered, this, [this, measure](const QPointF &at, bool state) {
            pointHovered(measure, at, state);
        });

        auto *days = new QDateTimeAxis(chart);
        days->setFormat(QStringLiteral("MM.dd."));
        days->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
        days->setTickCount(ticks);
        auto *values = new QValueAxis(chart);
        // Leaves a tenth of headroom: a highest value of 200 gives an axis up to 220. If every
        // value is 0 the axis runs to 1, because a range from 0 to 0 would have no height.
        values->setRange(0, top > 0 ? top * 1.1 : 1);
        values->setLabelFormat(kLooks[m].decimals > 0 ? QStringLiteral("%.1f")
                                                      : QStringLiteral("%d"));
        chart->addAxis(days, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        // An axis can be attached only to a series in the same chart, so this comes after both
        // have been added. The loop takes in the band too, which would otherwise be drawn on a
        // different scale from the line.
        for (QAbstractSeries *series : chart->series()) {
            series->attachAxis(days);
            series->attachAxis(values);
        }
    }
}

QChart *ProgressForm::chart(ProgressMeasure measure) const
{
    return m_views[static_cast<std::size_t>(measure)]->chart();
}

// Gives null until buildCharts has run for the first time, as the charts have no series before
// that.
QLineSeries *ProgressForm::line(ProgressMeasure measure) const
{
    for (QAbstractSeries *series : chart(measure)->series()) {
        if (series->objectName() == QLatin1String("ProgressLine")) {
            return qobject_cast<QLineSeries *>(series);
        }
    }
    return nullptr;
}

QString ProgressForm::pointText(ProgressMeasure measure, const QPointF &point) const
{
    // The times are worked out just as in buildCharts, the work's own time or the noon of the day,
    // so that a place on the chart leads back to its entry. The line can be hovered between two
    // markers as well, hence the search for the nearest entry instead of an equal one.
    std::vector<qint64> times;
    if (!m_view.points.empty()) {
        times.reserve(m_view.points.size());
        for (const ProgressPoint &work : m_view.points) {
            times.push_back(msOf(work.when));
        }
        return progressPointText(m_view.points[nearest(times, point.x())]);
    }
    if (m_view.days.empty()) {
        return {};
    }
    for (const ProgressDayBand &band : m_view.days) {
        times.push_back(msOf(noonOf(band.day)));
    }
    return bandText(m_view.days[nearest(times, point.x())], measure);
}

void ProgressForm::pointHovered(ProgressMeasure measure, const QPointF &point, bool state)
{
    if (!state) {
        QToolTip::hideText();
        return;
    }
    // The text is kept as well as shown, so the last tooltip remains available after it has
    // disappeared.
    m_lastTip = pointText(measure, point);
    QToolTip::showText(QCursor::pos(), m_lastTip, m_views[static_cast<std::size_t>(measure)]);
}

QImage ProgressForm::chartsImage(int width) const
{
    // Each chart as it is shown, one under the other; a window not yet laid out draws them at
    // the page's width.
    std::array<QPixmap, kProgressMeasures> shots;
    int height = 0;
    for (std::size_t m = 0; m < m_views.size(); ++m) {
        QChartView *view = m_views[m];
        // A chart that isn't on screen may not have a useful size yet, so it is given one: a width
        // of 900 makes it 360 high. Charts already visible keep their size, and the window doesn't
        // jump while printing.
        if (!view->isVisible() || view->width() < 100) {
            view->resize(width, width * 2 / 5);
        }
        shots[m] = view->grab();
        // Scales the height along with the width: a shot of 600 by 240 becomes 360 high at a width
        // of 900. The max keeps an empty shot from dividing by zero.
        height += shots[m].height() * width / std::max(1, shots[m].width());
    }
    QImage image(width, std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int top = 0;
    for (const QPixmap &shot : shots) {
        // Must stay the same integer formula as in the first loop, rounding included, so that the
        // three charts fill exactly the height given to the image.
        const int h = shot.height() * width / std::max(1, shot.width());
        painter.drawPixmap(QRect(0, top, width, h), shot);
        top += h;
    }
    return image;
}

// Both ways out share one document: the charts as a picture under a heading. False covers a
// cancelled dialog, which shows no message, as well as failures, which do.
bool ProgressForm::printCharts(bool pdf)
{
    if (m_view.empty() || printing == nullptr) {
        m_dialogs.message(MessageKind::Warning,
                          MessageButtons::Ok,
                          printing == nullptr ? QStringLiteral(u"A nyomtatás nem érhető el.")
                                              : noProgressMessage(m_view.subject));
        return false;
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd."));
    QTextDocument document;
    const QImage picture = chartsImage(900);
    // The picture is registered under the same address the img tag uses, so the document finds it
    // in memory instead of looking for a file. The two texts have to be changed together.
    document.addResource(QTextDocument::ImageResource,
                         QUrl(QStringLiteral("kopirex://charts")),
                         QVariant::fromValue(picture));
    // The title contains the name of the student or class, so it is escaped to keep characters
    // such as '<' or '&' from being read as markup.
    document.setHtml(
        QStringLiteral("<h3>%1 – %2</h3><p>%3</p><img src='kopirex://charts' width='640'>")
            .arg(windowTitle().toHtmlEscaped(),
                 today,
                 m_view.points.empty()
                     ? QStringLiteral(u"Naponként a medián, sávban a középső fele.")
                     : QStringLiteral(u"%1 javított munka.").arg(m_view.points.size())));
    PrintJob job;
    job.marginsPt = QMarginsF(centimetresToPoints(kReportLeftMarginCm),
                              centimetresToPoints(1.5),
                              centimetresToPoints(kReportRightMarginCm),
                              centimetresToPoints(1.5));
    job.title = windowTitle();
    if (pdf) {
        // The folder and file name are simply joined, so exportFolder has to end with a separator
        // for the proposal to lie inside it.
        const QString path = m_dialogs.saveFileName(
            QStringLiteral(u"Fejlődés PDF-ben"),
            exportFolder + QStringLiteral(u"Fejlodes_")
                + ClassFolderName(m_view.subject).replace(QLatin1Char(' '), QLatin1Char('_'))
                + QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                + QStringLiteral(".pdf"),
            QStringLiteral(u"PDF-fájl (*.pdf)"));
        if (path.isEmpty()) {
            return false;
        }
        const QByteArray bytes = printing->pdf(document, job);
        QString error;
        // An empty result counts as a failure before anything is written, so a file already at
        // that path is left alone. In that case error is empty and the message ends with the path.
        if (bytes.isEmpty() || !writeFileAtomically(path, bytes, &error)) {
            m_dialogs.message(MessageKind::Error,
                              MessageButtons::Ok,
                              QStringLiteral(u"A PDF nem menthető: ") + path
                                  + QStringLiteral("\r\n") + error);
            return false;
        }
        return true;
    }
    const QStringList printers = printing->printerNames();
    if (printers.isEmpty()) {
        m_dialogs.message(
            MessageKind::Warning, MessageButtons::Ok, QStringLiteral(u"Nincs nyomtató beállítva."));
        return false;
    }
    // indexOf gives -1 when the default printer is not in the list, and max turns that into the
    // first printer.
    int chosen = std::max(0, static_cast<int>(printers.indexOf(printing->defaultPrinterName())));
    if (m_dialogs.choose(MessageKind::Confirmation,
                         MessageButtons::OkCancel,
                         QStringLiteral(u"A fejlődés nyomtatása ezen a nyomtatón:"),
                         printers,
                         chosen)
        != Answer::Ok) {
        return false;
    }
    job.printerName = printers.value(chosen);
    QString error;
    if (!printing->print(document, job, &error)) {
        m_dialogs.message(MessageKind::Error, MessageButtons::Ok, error);
        return false;
    }
    return true;
}

} // namespace kx
