#include "engine/calc/LongitudinalProfile.h"

#include "engine/calc/GridNumbers.h"
#include "engine/session/Session.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// Station grid columns.
constexpr int kChainage = 3, kGround = 6, kGrade = 7, kSectionName = 8;
// Result grid columns that count what a station holds.
constexpr int kBumpCount = 5;              // sglomb "Qtde Lombadas"
constexpr int kCulvert40 = 4, kCulvert60 = 5;  // sgdren "BSTC 0.40", "BSTC 0.60"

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
        const auto chainage = ParseNumber(est.Cell(kChainage, row));
        if (const std::string name = Trim(est.Cell(kSectionName, row)); !name.empty()) section = name;
        if (!chainage) continue;
        p.stations.push_back({row, *chainage, ParseNumber(est.Cell(kGround, row)), ParseNumber(est.Cell(kGrade, row))});
        const bool structure = section == kStructureRow;
        if (structure && !inStructure) p.structures.push_back({*chainage, *chainage});
        if (structure) p.structures.back().second = *chainage;
        inStructure = structure;
        if (Positive(s.bumps.sglomb, kBumpCount, row)) p.bumps.push_back(*chainage);
        if (Positive(s.drainage.sgdren, kCulvert40, row) || Positive(s.drainage.sgdren, kCulvert60, row))
            p.culverts.push_back(*chainage);
    }
    return p;
}

}  // namespace engine
