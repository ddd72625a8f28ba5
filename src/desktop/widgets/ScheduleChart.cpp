/*
 * Draws the schedule as monthly total bars on a left R$ axis and the accumulated percentage as a
 * line on a right 0..100 axis, both sharing the month category axis. Each Show builds a new chart,
 * swaps it into the view and deletes the old one, so bars_ and curve_ always point into the chart
 * currently shown.
 */
#include "desktop/widgets/ScheduleChart.h"

#include <algorithm>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include "engine/budget/Schedule.h"
#include "reports/ScheduleColours.h"

namespace desktop {

ScheduleChart::ScheduleChart(QWidget* parent) : QChartView(parent) {
    setObjectName("graficoCronograma");
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(180);
    // Starting with an empty chart gives Show an old chart to delete and keeps Bars() and Curve()
    // null until the first Show.
    setChart(new QChart);
}

void ScheduleChart::Show(const engine::Session& session) {
    const engine::ScheduleTotals totals = engine::ReadScheduleTotals(session);
    auto* chart = new QChart;
    chart->setTitle(QString::fromUtf8("Valor de cada mês e valor acumulado"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));

    bars_ = new QBarSet(QString::fromUtf8("Total do mês (R$)"));
    bars_->setColor(reports::ScheduleBarColour());
    curve_ = new QLineSeries;
    curve_->setName(QString::fromUtf8("Acumulado (%)"));
    curve_->setPen(QPen(reports::ScheduleCurveColour(), 2.5));
    curve_->setPointsVisible(true);
    QStringList months;
    // Starting at 1 keeps the value axis a real range when there are no months or all totals are
    // 0. Example: a largest month of 50000 gives 0..55000 before the nice-number rounding.
    double top = 1;
    for (std::size_t m = 0; m < totals.month.size(); ++m) {
        bars_->append(double(totals.month[m]));
        // The line's x is the 0-based month index, matching the category positions of the bars,
        // while the label shown is m + 1.
        curve_->append(double(m), double(totals.accumulatedPercent[m]));
        months << QString::number(m + 1);
        top = std::max(top, double(totals.month[m]));
    }
    auto* barSeries = new QBarSeries;
    barSeries->append(bars_);
    barSeries->setBarWidth(0.6);
    chart->addSeries(barSeries);
    chart->addSeries(curve_);

    auto* monthAxis = new QBarCategoryAxis;
    monthAxis->append(months);
    monthAxis->setTitleText(QString::fromUtf8("Mês"));
    auto* valueAxis = new QValueAxis;
    valueAxis->setRange(0, top * 1.1);
    valueAxis->applyNiceNumbers();
    valueAxis->setLabelFormat("%.0f");
    valueAxis->setTitleText(QString::fromUtf8("R$"));
    auto* percentAxis = new QValueAxis;
    percentAxis->setRange(0, 100);
    percentAxis->setTickCount(6);
    percentAxis->setLabelFormat("%.0f");
    percentAxis->setTitleText(QString::fromUtf8("Acum. (%)"));
    chart->addAxis(monthAxis, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    chart->addAxis(percentAxis, Qt::AlignRight);
    barSeries->attachAxis(monthAxis);
    barSeries->attachAxis(valueAxis);
    curve_->attachAxis(monthAxis);
    curve_->attachAxis(percentAxis);

    // setChart releases the previous chart without deleting it, so it is fetched first and deleted
    // after the swap, taking the old bars_ and curve_ with it.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

}  // namespace desktop
