/*
 * A chart along the chainage in a zoom-and-pan view, with a label under it for hover text. A
 * subclass builds a picture with NewChart, then Attach for each series and AddStation for each
 * station, and ends with ShowChart. The chart is built off screen in chart_ and replaces the
 * view's chart only in ShowChart, which deletes the old one. Hover moves from the view to the
 * subclass's Hover, which can use NearestStation, a binary search over chainages_ that expects
 * stations in ascending order.
 */
#include "desktop/widgets/CursorChart.h"

#include <algorithm>

#include <QChart>
#include <QLabel>
#include <QValueAxis>
#include <QVBoxLayout>

#include "desktop/widgets/ZoomPanChartView.h"

namespace desktop {

CursorChart::CursorChart(const char* name, int minimumHeight, QWidget* parent) : QWidget(parent) {
    view_ = new ZoomPanChartView(this);
    view_->setObjectName(QString::fromUtf8(name) + "Chart");
    view_->setMinimumHeight(minimumHeight);
    cursor_ = new QLabel(this);
    cursor_->setObjectName(QString::fromUtf8(name) + "Cursor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(cursor_);
    view_->SetHover([this](QPointF v) { Hover(v); });
    // A blank chart, so that the view has one before the first ShowChart.
    view_->setChart(new QChart);
}

QChart* CursorChart::NewChart(const QString& title, const QString& valueTitle, const char* valueFormat) {
    chart_ = new QChart;
    chart_->setTitle(title);
    axisX_ = new QValueAxis;
    axisX_->setTitleText(QString::fromUtf8("Progressiva (m)"));
    axisX_->setLabelFormat("%.0f");
    axisY_ = new QValueAxis;
    axisY_->setTitleText(valueTitle);
    axisY_->setLabelFormat(valueFormat);
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    // Stations are cleared here, when building starts, not when the picture is shown.
    chainages_.clear();
    names_.clear();
    return chart_;
}

void CursorChart::Attach(QAbstractSeries* series) {
    // Needs a chart under construction: after ShowChart, chart_ is null until the next NewChart.
    chart_->addSeries(series);
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
}

void CursorChart::AddStation(double chainage, const QString& name) {
    chainages_.push_back(chainage);
    names_.push_back(name);
}

void CursorChart::ShowChart(double lowValue, double highValue) {
    axisY_->setRange(lowValue, highValue);
    axisY_->applyNiceNumbers();
    if (!chainages_.empty()) {
        // The x range runs from the first station to the last, which assumes they were added in
        // ascending order.
        axisX_->setRange(chainages_.front(), chainages_.back());
        axisX_->applyNiceNumbers();
    }
    QChart* old = view_->chart();
    view_->setChart(chart_);
    // QChartView::setChart does not delete the chart it replaces, so the old picture is deleted
    // here, after the view has let it go.
    delete old;
    chart_ = nullptr;
}

int CursorChart::NearestStation(double chainage) const {
    if (chainages_.empty()) return -1;
    auto it = std::lower_bound(chainages_.begin(), chainages_.end(), chainage);
    // Steps back to the lower neighbour when past the end or strictly nearer. With stations at 0,
    // 20 and 40: 25 gives index 1 (5 < 15), 30 gives index 2 (a tie keeps the upper one), 50 gives
    // index 2 and -5 gives index 0.
    if (it == chainages_.end() || (it != chainages_.begin() && chainage - *(it - 1) < *it - chainage)) --it;
    return static_cast<int>(it - chainages_.begin());
}

}  // namespace desktop
