/*
 * Walks the station grid once and collects each station with a chainage, the stretches whose
 * typical section is the structure marker, and the chainages where the bump or drainage grids show
 * a positive count.
 */
#include "engine/calc/LongitudinalProfile.h"

#include "engine/calc/GridNumbers.h"
#include "engine/session/Session.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {


// Rows past the other grid's end count as none, so those grids may be shorter.
bool Positive(const Grid& g, int col, int row) {
    if (row >= g.RowCount()) return false;
    const auto v = ParseNumber(g.Cell(col, row));
    return v && *v > 0;
}

}  // namespace

LongitudinalProfile ReadLongitudinalProfile(const Session& s) {
    LongitudinalProfile p;
    const Grid& est = s.project.estgrid;
    std::string section;  // carried down from the last row that names one
    bool inStructure = false;
    for (int row = 1; row < est.RowCount(); ++row) {
        const auto chainage = ParseNumber(est.Cell(kStationChainage, row));
        if (const std::string name = Trim(est.Cell(kStationTypicalSection, row)); !name.empty()) section = name;
        if (!chainage) continue;
        p.stations.push_back({row, *chainage, ParseNumber(est.Cell(kStationGroundElevation, row)), ParseNumber(est.Cell(kStationGradeElevation, row))});
        const bool structure = section == kStructureRow;
        // A run of structure stations becomes one pair. Example: rows at 100, 120 and 140 give
        // (100, 140).
        if (structure && !inStructure) p.structures.push_back({*chainage, *chainage});
        if (structure) p.structures.back().second = *chainage;
        inStructure = structure;
        if (Positive(s.bumps.sglomb, kBumpCount, row)) p.bumps.push_back(*chainage);
        if (Positive(s.drainage.sgdren, kDrainPipes40, row) || Positive(s.drainage.sgdren, kDrainPipes60, row))
            p.culverts.push_back(*chainage);
    }
    return p;
}

}  // namespace engine
