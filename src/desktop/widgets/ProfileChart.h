#pragma once
// The longitudinal profile of the volume tab: ground and grade at the axis against
// the chainage, structure stretches shaded, speed bumps and culverts marked once their
// tabs have computed them; below it, the station and elevations under the cursor.
#include <QWidget>

#include "engine/calc/LongitudinalProfile.h"
#include "engine/session/Session.h"

class QLabel;

namespace desktop {

class ZoomPanChartView;

class ProfileChart : public QWidget {
    Q_OBJECT
public:
    explicit ProfileChart(QWidget* parent = nullptr);

    void Show(const engine::Session& session);

    ZoomPanChartView* view() const { return view_; }
    QLabel* cursorLabel() const { return cursor_; }

private:
    void Hover(QPointF value);

    ZoomPanChartView* view_;
    QLabel* cursor_;
    engine::LongitudinalProfile profile_;
    std::vector<QString> names_;
};

}  // namespace desktop
