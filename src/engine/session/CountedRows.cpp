/*
 * Picks, for each work item, the grid rows its totals add: on the station grids every interval not
 * marked as a structure's, on the speed-bump grid every row with all its counts and volumes
 * filled, and no rows for any other item.
 */
#include "engine/session/CountedRows.h"

#include "engine/grid/CellNumber.h"
#include "engine/session/Session.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// Every interval of a station grid that is not a structure's.
std::vector<int> Intervals(const Grid& g, int lengthCol) {
    std::vector<int> rows;
    // Rows 1 to RowCount()-2 are checked, leaving out the last row, the final station, which
    // begins no interval: a RowCount of 6 checks rows 1 to 4.
    for (int r = 1; r <= g.RowCount() - 2; ++r)
        if (g.Cell(lengthCol, r) != kStructureRow) rows.push_back(r);
    return rows;
}

}  // namespace

std::vector<int> CountedRows(const Session& s, WorkItemId item) {
    switch (item) {
        case WorkItemId::Crown: return Intervals(s.crown.sgab, kCrownLength);
        case WorkItemId::Clearing: return Intervals(s.clearing.sglimp, kClearingLength);
        case WorkItemId::Drainage: return Intervals(s.drainage.sgdren, kDrainLength);
        case WorkItemId::SpeedBumps: {
            const Grid& g = s.bumps.sglomb;
            std::vector<int> rows;
            for (int r = 1; r < g.RowCount(); ++r) {
                bool filled = true;
                // A row counts only when every column from kBumpCount to kBumpOutletVolume holds
                // more than blanks, and the loop stops at the first empty one; unlike the station
                // grids, the last row is checked too.
                for (int c = kBumpCount; c <= kBumpOutletVolume && filled; ++c) filled = !Trim(g.Cell(c, r)).empty();
                if (filled) rows.push_back(r);
            }
            return rows;
        }
        default: return {};
    }
}

}  // namespace engine
