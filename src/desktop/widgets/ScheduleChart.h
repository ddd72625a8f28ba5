#pragma once
// The chart of the schedule's tab: a bar for each month's total (R$, scale at the left)
// and the accumulated share as an S curve (%, scale at the right).
#include <QChartView>

#include "engine/session/Session.h"

class QBarSet;
class QLineSeries;

namespace desktop {

class ScheduleChart : public QChartView {
    Q_OBJECT
public:
    explicit ScheduleChart(QWidget* parent = nullptr);

    // Draws the session's schedule afresh; empty while it has no totals.
    void Show(const engine::Session& session);

    const QBarSet* Bars() const { return bars_; }
    const QLineSeries* Curve() const { return curve_; }

private:
    QBarSet* bars_ = nullptr;
    QLineSeries* curve_ = nullptr;
};

}  // namespace desktop
