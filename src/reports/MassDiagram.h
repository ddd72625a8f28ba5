#pragma once
// The mass-haul (Bruckner) diagram of the earthwork distribution as vector items of a
// report band: the ordinate against the chainage, each haul as its compensation
// segment (from the origin to the destination at the origin's ordinate) in the colour
// of its band, borrow and waste marked at their stations, axes with their scales and
// the legend of the bands. The desktop's chart uses the same colours.
#include <QColor>
#include <QRectF>

#include <vector>

#include "engine/session/Session.h"
#include "reports/Band.h"

namespace reports {

// The colour of haul band `band` out of `count` (cool for short hauls, warm for long),
// and of borrow and waste.
QColor HaulBandColour(int band, int count);
// The colour of band `band` of a distribution: by its place among the bands of its
// category, so that the 1st category's keep their colours beside the others'.
QColor HaulBandColour(const engine::DistributionResult& result, int band);
// The line of a category's hauls: solid (1st), dashed (2nd), dotted (3rd); and its
// legend text.
Qt::PenStyle CategoryStyle(int category);
QString CategoryLegend(int category);
// The categories whose line styles the legend explains: those hauled, when more than the
// 1st was; none otherwise.
std::vector<int> LegendCategories(const engine::DistributionResult& result);
QColor BorrowColour();
QColor WasteColour();

// Adds the diagram into `area` of the band (points, band coordinates).
void AddMassDiagram(Band& band, const engine::Session& session, const QRectF& area);

}  // namespace reports
