#include "engine/calc/Drainage.h"

#include <cmath>
#include <cstdlib>

#include "engine/Errors.h"
#include "engine/calc/GridNumbers.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr const char* kDitchTitle = "SARJETAS";

std::string Fixed(long double v, int width, int decimals) {
    return FormatNumberText(NumberToText(v), width, kNoFill, decimals);
}

bool IsStructure(const Grid& g, int row) { return g.Cell(1, row) == kStructureRow; }

// A mark count or pipe length: blank and "*" (interval before a structure) are none.
long long Marks(const Grid& g, int col, int row) {
    const std::string t = CellTrimmed(g, col, row);
    if (t.empty() || t[0] == '*') return 0;
    return CellWholeNumber(g, col, row);
}

long double ShownOrZero(const Grid& g, int col, int row) {
    const std::string t = CellTrimmed(g, col, row);
    if (t.empty() || t[0] == '*') return 0;
    return CellNumber(g, col, row);
}

}  // namespace

std::string IntervalGradePercent(const Grid& est, int k) {
    const long double s1 = CellNumber(est, 3, k - 1), s2 = CellNumber(est, 3, k);
    const long double z1 = CellNumber(est, 7, k - 1), z2 = CellNumber(est, 7, k);
    if (s2 == s1)
        throw ConversionError("Estacas do projeto: as estacas " + Trim(est.Cell(1, k - 1)) + " e " +
                              Trim(est.Cell(1, k)) + " têm a mesma progressiva; a rampa do intervalo não existe.");
    return NumberToText((z2 - z1) / (s2 - s1) * 100);
}

void RunDrainage(CalcContext& ctx) {
    Session& s = ctx.session;
    Grid& g = s.drainage.sgdren;
    const Grid& nota = s.nota.sgnt;
    const Grid& est = s.project.estgrid;
    const Grid& vol = s.project.volgrid;

    g.SetRowCount(vol.RowCount());
    const int L = g.RowCount() - 1;
    const bool ditches = vol.Title(30) == kDitchTitle;
    long double ditchTotal = 0;
    for (int r = 1; r <= L; ++r) {
        g.SetCell(0, r, vol.Cell(0, r));
        if (nota.Cell(1, r) == kStructureRow) {
            g.SetCell(1, r, kStructureRow);
            continue;
        }
        g.SetCell(1, r, r < L ? Fixed(CellNumber(est, 3, r + 1) - CellNumber(est, 3, r), 15, 3) : "********");

        // Where the offset lies at or above the edge (a cut side) the culvert ends at
        // the edge; where it lies below, it reaches the offset.
        const long double a = CellNumber(nota, 1, r) - CellNumber(nota, 3, r);
        const long double b = CellNumber(nota, 10, r) - CellNumber(nota, 8, r);
        const long double left = a >= 0 ? std::fabs(CellNumber(nota, 4, r)) : std::fabs(CellNumber(nota, 2, r));
        const long double right = b >= 0 ? CellNumber(nota, 9, r) : CellNumber(nota, 11, r);
        g.SetCell(2, r, Fixed(left + right, 15, 3));

        g.SetCell(3, r, r < L ? FormatNumberText(IntervalGradePercent(est, r + 1), 15, kNoFill, 1) : "****");
        g.SetCell(8, r, ditches ? vol.Cell(30, r) : "0.000");
        if (r < L) ditchTotal += CellNumber(g, 8, r);
    }
    s.drainage.tvv = Fixed(ditchTotal, 10, 3);
}

long double CulvertLength(long double projectedLength) { return std::nearbyintl(projectedLength + 0.49L); }

void ComputeCulvertQuantities(Session& s) {
    Grid& g = s.drainage.sgdren;
    const int L = g.RowCount() - 1;
    long double t40 = 0, t60 = 0, excavation = 0, backfill = 0;
    for (int r = 1; r <= L - 1; ++r) {
        if (IsStructure(g, r)) continue;
        long double m40 = static_cast<long double>(Marks(g, 4, r));
        long double m60 = static_cast<long double>(Marks(g, 5, r));
        const long double length = CellNumber(g, 2, r);
        // One pipe run per marked interval and diameter, whatever the number of marks.
        if (m40 != 0) m40 = CulvertLength(length);
        if (m60 != 0) m60 = CulvertLength(length);
        const long double e = kExcavation40 * m40 + kExcavation60 * m60;
        const long double f = kBackfill40 * m40 + kBackfill60 * m60;
        excavation += e;
        backfill += f;
        t40 += m40;
        t60 += m60;
        g.SetCell(4, r, Fixed(m40, 15, 0));
        g.SetCell(5, r, Fixed(m60, 15, 0));
        g.SetCell(6, r, Fixed(e, 15, 3));
        g.SetCell(7, r, Fixed(f, 15, 3));
    }
    s.drainage.tb4 = Fixed(t40, 15, 3);
    s.drainage.tb6 = Fixed(t60, 15, 3);
    s.drainage.tvb = Fixed(excavation, 15, 3);
    s.drainage.tvr = Fixed(backfill, 15, 3);
}

void DrainageTotals(Session& s) {
    const Grid& g = s.drainage.sgdren;
    const int L = g.RowCount() - 1;
    long double sums[5] = {0, 0, 0, 0, 0};  // columns 4 to 8
    for (int r = 1; r <= L - 1; ++r) {
        if (IsStructure(g, r)) continue;
        for (int c = 4; c <= 8; ++c) sums[c - 4] += ShownOrZero(g, c, r);
    }
    s.drainage.tb4 = Fixed(sums[0], 15, 3);
    s.drainage.tb6 = Fixed(sums[1], 15, 3);
    s.drainage.tvb = Fixed(sums[2], 15, 3);
    s.drainage.tvr = Fixed(sums[3], 15, 3);
    s.drainage.tvv = Fixed(sums[4], 10, 3);
}

}  // namespace engine
