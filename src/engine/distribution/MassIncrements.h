#pragma once
// The mass increments of the earthwork distribution, from the Bruckner ordinates of the
// volume grid and the chainages of the station grid. Volumes carry three decimals, so
// everything is counted in whole litres and chainages in whole millimetres: the plan
// is then exact, and its totals add up to the last digit shown.
#include <optional>
#include <string>
#include <vector>

#include "engine/project/ProjectModel.h"

namespace engine {

// One station with a non-zero increment: positive is cut available for longitudinal
// haul, negative is fill to be supplied.
struct MassPoint {
    int row = 0;               // station row of volgrid and estgrid
    long long chainageMm = 0;  // chainage of the station, mm
    long long litres = 0;      // increment of the ordinate, L
    int category = 1;          // material of a cut: 1st, 2nd or 3rd; a fill takes any
};

// The column of the volume grid that holds the ordinate.
inline constexpr int kBruckner = kVolBrucknerOrdinate;

// Whether the project's volume grid has ordinates (version 2 files have none).
bool HasOrdinates(const ProjectModel& project);
// Why the project gives no distribution, for the user: no ordinate column (version 2)
// or no station with an ordinate; empty when it gives one.
std::string MissingOrdinates(const ProjectModel& project);

// Increment of station r = ordinate of r - the last non-blank ordinate above it (0
// before the first). A blank ordinate contributes nothing. An ordinate that is no
// number, or a station with an increment and no chainage, raises ConversionError
// naming the station and the column title. Zero increments are left out.
std::vector<MassPoint> ReadMassIncrements(const ProjectModel& project);

// Splits each station's surplus m by that row's cut volumes v1, v2, v3 of the 1st, 2nd
// and 3rd categories ("Vol. Cor. 1C", "2C", "3C", in litres, blank 0), V = v1 + v2 + v3:
// c2 = floor(m v2 / V), c3 = floor(m v3 / V), c1 = m - c2 - c3; all of it 1st category
// when V = 0. One point per category with volume, in the order of the stations; fills
// as they were. A volume that is no number, or negative, raises ConversionError naming
// the station and the column title.
std::vector<MassPoint> SplitByCategory(const std::vector<MassPoint>& points, const ProjectModel& project);

// Whole units of 10^-decimals in a number text (rounded half away from zero);
// nullopt when the text is no number or too large to count.
std::optional<long long> ScaledWhole(const std::string& text, int decimals);

}  // namespace engine
