#pragma once
// "Drenagem": per station interval the projected length of a transverse culvert, the
// grade, the culverts marked in the drawing (0.40 m and 0.60 m), their excavation and
// backfill, and the lateral-ditch volume of the earthwork file, into sgdren.
#include <string>

#include "engine/calc/CalcContext.h"
#include "engine/grid/Grid.h"
#include "engine/project/ProjectModel.h"

namespace engine {

// Per metre of pipe: excavation and backfill, 1.3 x (excavation - pipe section).
inline constexpr long double kExcavation40 = 0.40L;
inline constexpr long double kExcavation60 = 0.84L;
inline constexpr long double kBackfill40 = 0.3566371820133307516L;
inline constexpr long double kBackfill60 = 0.7244336595299941912L;

// Grade of the interval that ends at station row k (k >= 2), in percent, from the
// chainages (column 3) and grade elevations (column 7) of the station grid, as the
// full text of the number. ConversionError when a cell holds no number or the two
// stations share one chainage.
std::string IntervalGradePercent(const Grid& estgrid, int k);

// The earthwork grid's column of lateral-ditch volumes, titled "SARJETAS": in a
// version 2 file column 30, in later files the added column of that title, wherever
// it stands. -1 when the project has none.
int DitchColumn(const ProjectModel& project);

// "Calcular Drenagem" (Button8): columns 0 to 3 and 8 of every row, structure rows
// marked, and the lateral-ditch total tvv; a project without ditch volumes is told so
// (every ditch 0.000). The sequence check is the caller's.
void RunDrainage(CalcContext& ctx);

// Turns the culvert marks of columns 4 and 5 into pipe lengths (one run of the
// projected length rounded up to whole metres per marked interval and diameter) and
// volumes, and writes tb4, tb6, tvb and tvr.
void ComputeCulvertQuantities(Session& session);

// Culvert length of an interval with marks: projected length + 0.49 rounded to the
// nearest whole number, halves to even (8.3 -> 9, 9 -> 9, 8.005 -> 8).
long double CulvertLength(long double projectedLength);

// After the user edits a cell: the five totals again from the cells as displayed
// (blank and "*" cells count 0; structure rows and the last row are left out).
void DrainageTotals(Session& session);

}  // namespace engine
