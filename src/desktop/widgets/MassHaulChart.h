#pragma once
// The mass-haul (Bruckner) diagram of the distribution tab: the ordinate against the
// chainage, each haul as its compensation segment in the colour of its band, borrow
// and waste marked at their stations; below it, the station and ordinate under the
// cursor.
#include <vector>

#include "desktop/widgets/CursorChart.h"

#include "engine/distribution/MassCurve.h"
#include "engine/session/Session.h"


namespace desktop {

class MassHaulChart : public CursorChart {
    Q_OBJECT
public:
    explicit MassHaulChart(QWidget* parent = nullptr);

    // Draws the session's ordinates and its last distribution afresh.
    void Show(const engine::Session& session);

    // Series drawn for hauls (one per haul), borrow and waste marks.
    int HaulSeriesCount() const { return haulSeries_; }

private:
    void Hover(QPointF value) override;

    std::vector<engine::MassCurvePoint> curve_;
    int haulSeries_ = 0;
};

}  // namespace desktop
