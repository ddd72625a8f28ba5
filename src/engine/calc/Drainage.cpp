/*
 * Fills the drainage grid sgdren interval by interval from the station grid, the service-note grid
 * and the earthwork grid, then turns culvert marks into pipe lengths and volumes and sums the
 * columns into the tab's totals. RunDrainage writes each row's station, interval length, projected
 * culvert length, grade and ditch volume. ComputeCulvertQuantities reads that projected length
 * back, so RunDrainage must have run before it. DrainageTotals re-reads the cells as text, so hand
 * edits count. All three write into the same total fields of the tab, and the last call wins.
 */
#include "engine/calc/Drainage.h"

#include <cmath>
#include <cstdlib>

#include "engine/Errors.h"
#include "engine/calc/GridNumbers.h"
#include "engine/session/CountedRows.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// Compared exactly against the column title, with no trimming.
constexpr const char* kDitchTitle = "SARJETAS";

// Renders the full text of the number first, then fits it into the given width and decimals
// without fill.
std::string Fixed(long double v, int width, int decimals) {
    return FormatNumberText(NumberToText(v), width, kNoFill, decimals);
}


// A mark count or pipe length: blank and "*" (interval before a structure) are none.
long long Marks(const Grid& g, int col, int row) {
    // A cell with any other text that is no whole number raises ConversionError through
    // CellWholeNumber.
    const std::string t = CellTrimmed(g, col, row);
    if (t.empty() || t[0] == '*') return 0;
    return CellWholeNumber(g, col, row);
}

// The decimal counterpart of Marks, used for the volume columns, where fractions are allowed.
long double ShownOrZero(const Grid& g, int col, int row) {
    const std::string t = CellTrimmed(g, col, row);
    if (t.empty() || t[0] == '*') return 0;
    return CellNumber(g, col, row);
}

}  // namespace

// Version 2 files are checked at their one fixed column only. Later files are scanned from the
// first added column, and the first column titled SARJETAS wins.
int DitchColumn(const ProjectModel& p) {
    const Grid& vol = p.volgrid;
    // A version 2 file has its own added columns from column 18 on; its ditches stand
    // in column 30. Later files hold accumulated volumes there.
    if (!p.HasAccumulatedVolumes())
        return vol.ColCount() > kVolVersion2Ditch && vol.Title(kVolVersion2Ditch) == kDitchTitle ? kVolVersion2Ditch : -1;
    for (int c = p.FixedVolumeColumns; c < vol.ColCount(); ++c)
        if (vol.Title(c) == kDitchTitle) return c;
    return -1;
}

// Example: chainages 20 and 40 with grades 100.0 and 100.5 give 0.5 / 20 * 100 = 2.5.
std::string IntervalGradePercent(const Grid& est, int k) {
    const long double s1 = CellNumber(est, kStationChainage, k - 1), s2 = CellNumber(est, kStationChainage, k);
    const long double z1 = CellNumber(est, kStationGradeElevation, k - 1);
    const long double z2 = CellNumber(est, kStationGradeElevation, k);
    // Guards the division below; equal chainages would divide by zero.
    if (s2 == s1)
        throw ConversionError("Estacas do projeto: as estacas " + Trim(est.Cell(kStationName, k - 1)) + " e " +
                              Trim(est.Cell(kStationName, k)) +
                              " têm a mesma progressiva; a rampa do intervalo não existe.");
    return NumberToText((z2 - z1) / (s2 - s1) * 100);
}

void RunDrainage(CalcContext& ctx) {
    Session& s = ctx.session;
    Grid& g = s.drainage.sgdren;
    const Grid& nota = s.nota.sgnt;
    const Grid& est = s.project.estgrid;
    const Grid& vol = s.project.volgrid;

    // The last row L has no next station, so its length and grade get star fillers instead of
    // numbers.
    g.SetRowCount(vol.RowCount());
    const int L = g.RowCount() - 1;
    const int ditches = DitchColumn(s.project);
    for (int r = 1; r <= L; ++r) {
        g.SetCell(kDrainStation, r, vol.Cell(kVolStation, r));
        // Only the length cell of a structure row is written; the later columns of that row keep
        // what they held.
        if (nota.Cell(kNoteLeftOffsetElevation, r) == kStructureRow) {
            g.SetCell(kDrainLength, r, kStructureRow);
            continue;
        }
        // Example: chainages 20 and 40 give 20.000.
        g.SetCell(kDrainLength, r,
                  r < L ? Fixed(CellNumber(est, kStationChainage, r + 1) - CellNumber(est, kStationChainage, r), 15, 3)
                        : "********");

        // Where the offset lies at or above the edge (a cut side) the culvert ends at
        // the edge; where it lies below, it reaches the offset.
        const long double a =
            CellNumber(nota, kNoteLeftOffsetElevation, r) - CellNumber(nota, kNoteLeftEdgeElevation, r);
        // Example: left edge -3.5 with offset -7.2 below the edge gives a < 0 and left = 7.2; a
        // right edge at 3.5 with its offset above gives right = 3.5, for a projected length of
        // 10.700.
        const long double b =
            CellNumber(nota, kNoteRightOffsetElevation, r) - CellNumber(nota, kNoteRightEdgeElevation, r);
        const long double left = a >= 0 ? std::fabs(CellNumber(nota, kNoteLeftEdgeDistance, r))
                                        : std::fabs(CellNumber(nota, kNoteLeftOffsetDistance, r));
        const long double right =
            b >= 0 ? CellNumber(nota, kNoteRightEdgeDistance, r) : CellNumber(nota, kNoteRightOffsetDistance, r);
        g.SetCell(kDrainProjectedLength, r, Fixed(left + right, 15, 3));

        // The grade of row r is the grade of the interval ending at station r + 1, shown with one
        // decimal.
        g.SetCell(kDrainGrade, r, r < L ? FormatNumberText(IntervalGradePercent(est, r + 1), 15, kNoFill, 1) : "****");
        g.SetCell(kDrainDitch, r, ditches >= 0 ? vol.Cell(ditches, r) : "0.000");
    }
    // Sums only the rows CountedRows yields for drainage, reading back the text just written.
    long double ditchTotal = 0;
    for (int r : CountedRows(s, WorkItemId::Drainage)) ditchTotal += CellNumber(g, kDrainDitch, r);
    s.drainage.tvv = Fixed(ditchTotal, 10, 3);
    if (ditches < 0)
        ctx.ui.ShowMessage(
            "Drenagem",
            std::string("O projeto não tem volumes de sarjeta: ") +
                (!s.project.HasAccumulatedVolumes()
                     ? "a coluna 30 do arquivo de alinhamento (versão 2) não tem o título \"SARJETAS\""
                     : "nenhuma coluna adicional do arquivo de alinhamento tem o título \"SARJETAS\"") +
                ". O volume de vala lateral (Vol. Vala Lat) ficou 0.000 em todas as estacas.",
            MessageIcon::Information, true);
}

// nearbyintl follows the current rounding mode, which is round-to-nearest-even by default.
// Example: 10.7 + 0.49 = 11.19 gives 11.
long double CulvertLength(long double projectedLength) { return std::nearbyintl(projectedLength + 0.49L); }

void ComputeCulvertQuantities(Session& s) {
    Grid& g = s.drainage.sgdren;
    long double t40 = 0, t60 = 0, excavation = 0, backfill = 0;
    for (int r : CountedRows(s, WorkItemId::Drainage)) {
        long double m40 = static_cast<long double>(Marks(g, kDrainPipes40, r));
        long double m60 = static_cast<long double>(Marks(g, kDrainPipes60, r));
        // The projected length must be numeric here, even on rows without marks.
        const long double length = CellNumber(g, kDrainProjectedLength, r);
        // One pipe run per marked interval and diameter, whatever the number of marks.
        if (m40 != 0) m40 = CulvertLength(length);
        if (m60 != 0) m60 = CulvertLength(length);
        // Example: 11 m of 0.40 pipe gives 11 * 0.40 = 4.400 of excavation.
        const long double e = kExcavation40 * m40 + kExcavation60 * m60;
        const long double f = kBackfill40 * m40 + kBackfill60 * m60;
        excavation += e;
        backfill += f;
        t40 += m40;
        t60 += m60;
        g.SetCell(kDrainPipes40, r, Fixed(m40, 15, 0));
        g.SetCell(kDrainPipes60, r, Fixed(m60, 15, 0));
        g.SetCell(kDrainExcavation, r, Fixed(e, 15, 3));
        g.SetCell(kDrainBackfill, r, Fixed(f, 15, 3));
    }
    // These totals are now metres and volumes, replacing any mark count written to them earlier.
    s.drainage.tb4 = Fixed(t40, 15, 3);
    s.drainage.tb6 = Fixed(t60, 15, 3);
    s.drainage.tvb = Fixed(excavation, 15, 3);
    s.drainage.tvr = Fixed(backfill, 15, 3);
}

void DrainageTotals(Session& s) {
    const Grid& g = s.drainage.sgdren;
    // The columns from pipes 0.40 to ditch must be contiguous and in the order pipes 0.40, pipes
    // 0.60, excavation, backfill, ditch, because the indices 0 to 4 below rely on it.
    long double sums[kDrainDitch - kDrainPipes40 + 1] = {};  // the pipes to the ditch, in column order
    for (int r : CountedRows(s, WorkItemId::Drainage)) {
        for (int c = kDrainPipes40; c <= kDrainDitch; ++c) sums[c - kDrainPipes40] += ShownOrZero(g, c, r);
    }
    s.drainage.tb4 = Fixed(sums[0], 15, 3);
    s.drainage.tb6 = Fixed(sums[1], 15, 3);
    s.drainage.tvb = Fixed(sums[2], 15, 3);
    s.drainage.tvr = Fixed(sums[3], 15, 3);
    // Width 10, like RunDrainage's ditch total.
    s.drainage.tvv = Fixed(sums[4], 10, 3);
}

}  // namespace engine
