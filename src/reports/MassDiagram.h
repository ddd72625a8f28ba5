#pragma once
// The mass-haul (Bruckner) diagram of the earthwork distribution as vector items of a
// report band: the ordinate against the chainage, each haul as its compensation
// segment (from the origin to the destination at the origin's ordinate) in the colour
// of its band, borrow and waste marked at their stations, axes with their scales and
// the legend of the bands. The desktop's chart uses the same colours.
#include <QColor>
#include <QRectF>

#include "engine/session/Session.h"
#include "reports/Band.h"

namespace reports {

// The colour of haul band `band` out of `count` (cool for short hauls, warm for long),
// and of borrow and waste.
QColor HaulBandColour(int band, int count);
QColor BorrowColour();
QColor WasteColour();

// Adds the diagram into `area` of the band (points, band coordinates).
void AddMassDiagram(Band& band, const engine::Session& session, const QRectF& area);

}  // namespace reports
