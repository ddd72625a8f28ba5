/*
 * Builds the drawn mass-haul curve from the station rows present in both the volume and station
 * grids, skipping row 0, which holds the titles. A row whose ordinate or chainage does not parse
 * as a number is left out without a word.
 */
#include "engine/distribution/MassCurve.h"

#include "engine/distribution/MassIncrements.h"
#include "engine/project/ProjectModel.h"
#include "engine/text/NumberText.h"

namespace engine {

std::vector<MassCurvePoint> MassCurve(const ProjectModel& p) {
    std::vector<MassCurvePoint> curve;
    if (!HasOrdinates(p)) return curve;
    for (int row = 1; row < p.volgrid.RowCount() && row < p.estgrid.RowCount(); ++row) {
        const auto ordinate = ParseNumber(p.volgrid.Cell(kBruckner, row));
        const auto chainage = ParseNumber(p.estgrid.Cell(kStationChainage, row));
        if (ordinate && chainage) curve.push_back({row, *chainage, *ordinate});
    }
    return curve;
}

}  // namespace engine
