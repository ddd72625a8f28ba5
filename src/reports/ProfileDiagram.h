#pragma once
// The longitudinal profile as vector items of a report band: ground and grade at the
// axis against the chainage, structures shaded, speed bumps and culverts marked.
#include <QColor>
#include <QRectF>

#include "engine/session/Session.h"
#include "reports/Band.h"

namespace reports {

// The colours of the profile, shared with the desktop's chart.
struct ProfilePalette {
    QColor ground{140, 90, 40}, grade{200, 0, 0}, structure{215, 215, 215}, bump{0, 140, 60}, culvert{0, 110, 200};
};

void AddProfileDiagram(Band& band, const engine::Session& session, const QRectF& area);

}  // namespace reports
