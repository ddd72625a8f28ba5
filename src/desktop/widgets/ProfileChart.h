#pragma once
// The longitudinal profile of the volume tab: ground and grade at the axis against
// the chainage, structure stretches shaded, speed bumps and culverts marked once their
// tabs have computed them; below it, the station and elevations under the cursor.
#include "desktop/widgets/CursorChart.h"

#include "engine/calc/LongitudinalProfile.h"
#include "engine/session/Session.h"


namespace desktop {

class ProfileChart : public CursorChart {
    Q_OBJECT
public:
    explicit ProfileChart(QWidget* parent = nullptr);

    void Show(const engine::Session& session);

private:
    void Hover(QPointF value) override;

    engine::LongitudinalProfile profile_;
};

}  // namespace desktop
