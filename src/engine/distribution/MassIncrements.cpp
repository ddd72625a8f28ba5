/*
 * Turns the Bruckner ordinates of the volume grid into per-station increments in whole litres,
 * each with its chainage in whole millimetres. SplitByCategory then splits each cut increment
 * among the three material categories. It takes ReadMassIncrements' points and rereads the same
 * rows by their row number. Every text goes through ScaledWhole, and a bad cell is reported by the
 * station's name.
 */
#include "engine/distribution/MassIncrements.h"

#include <cmath>

#include "engine/Errors.h"
#include "engine/distribution/HaulPricing.h"
#include "engine/project/ProjectModel.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// Far beyond any road: 10^15 litres or millimetres still leaves the plan's products
// of volume by price or distance inside 64 bits after the checks of the solver.
constexpr long double kLargest = 1e15L;

// A station with a blank name is called by its row, so a message still points somewhere: row 7
// reads "da linha 7".
std::string StationName(const ProjectModel& p, int row) {
    const std::string name = Trim(p.volgrid.Cell(kVolStation, row));
    return name.empty() ? "da linha " + std::to_string(row) : name;
}

}  // namespace

std::optional<long long> ScaledWhole(const std::string& text, int decimals) {
    const std::optional<long double> v = ParseNumber(text);
    if (!v) return std::nullopt;
    // With three decimals, "12.3456" m3 becomes 12345.6 and llroundl gives 12346 litres; the
    // kLargest bound keeps that within long long.
    const long double scaled = *v * std::pow(10.0L, decimals);
    if (!std::isfinite(scaled) || std::fabs(scaled) > kLargest) return std::nullopt;
    return std::llroundl(scaled);
}

bool HasOrdinates(const ProjectModel& project) { return project.FixedVolumeColumns > kBruckner; }

std::string MissingOrdinates(const ProjectModel& p) {
    if (!HasOrdinates(p))
        return "O projeto não tem ordenadas de Bruckner (arquivo de alinhamento da versão 2): "
               "a distribuição de terraplenagem não foi calculada.";
    // An ordinate that is no number is told by ReadMassIncrements, naming its station.
    for (int row = 1; row < p.volgrid.RowCount(); ++row)
        if (!Trim(p.volgrid.Cell(kBruckner, row)).empty()) return {};
    // Reached only when the column exists but every station's ordinate is blank; the column is
    // named by its title in row 0.
    return "Nenhuma estaca do projeto tem ordenada na coluna \"" + Trim(p.volgrid.Cell(kBruckner, 0)) +
           "\" do Volume de Terraplenagem: a distribuição de terraplenagem não foi calculada.";
}

std::vector<MassPoint> ReadMassIncrements(const ProjectModel& p) {
    std::vector<MassPoint> points;
    const Grid& vol = p.volgrid;
    const std::string& title = vol.Cell(kBruckner, 0);
    long long previous = 0;
    for (int row = 1; row < vol.RowCount(); ++row) {
        const std::string text = Trim(vol.Cell(kBruckner, row));
        if (text.empty()) continue;
        const std::optional<long long> ordinate = ScaledWhole(text, 3);
        if (!ordinate)
            throw ConversionError("A estaca " + StationName(p, row) + " tem \"" + VisibleText(text) +
                                  "\" na coluna \"" + title + "\", que " + NumberRefusal(text) + ".");
        // Increments are differences between consecutive non-blank ordinates, so blank rows take
        // no share: ordinates 100, blank and 250 m3 give 100000 and 150000 litres, at the first
        // and third stations.
        const long long litres = *ordinate - previous;
        previous = *ordinate;
        if (litres == 0) continue;
        // The chainage is read only for a non-zero increment, so a station whose ordinate does not
        // change needs none; a row beyond the station grid reads as blank and fails.
        const std::string chainageText = Trim(row < p.estgrid.RowCount() ? p.estgrid.Cell(kStationChainage, row) : "");
        const std::optional<long long> chainage = ScaledWhole(chainageText, 3);
        if (!chainage)
            throw ConversionError("A estaca " + StationName(p, row) + " não tem progressiva válida (\"" +
                                  VisibleText(chainageText) + "\") para a coluna \"" + title + "\".");
        points.push_back({row, *chainage, litres});
    }
    return points;
}

std::vector<MassPoint> SplitByCategory(const std::vector<MassPoint>& points, const ProjectModel& p) {
    std::vector<MassPoint> split;
    split.reserve(points.size());
    const Grid& vol = p.volgrid;
    for (const MassPoint& m : points) {
        if (m.litres <= 0) {
            split.push_back(m);
            continue;
        }
        long long v[kCategories] = {0, 0, 0}, total = 0;
        for (int c = 0; c < kCategories; ++c) {
            // The category columns are two apart: 1C, 2C and 3C sit at kVolCutVolume1C, +2 and +4.
            const int column = kVolCutVolume1C + 2 * c;
            const std::string text = Trim(vol.Cell(column, m.row));
            if (text.empty()) continue;
            const std::optional<long long> litres = ScaledWhole(text, 3);
            if (!litres || *litres < 0)
                throw ConversionError("A estaca " + StationName(p, m.row) + " tem \"" + VisibleText(text) +
                                      "\" na coluna \"" + Trim(vol.Cell(column, 0)) + "\", que " +
                                      (litres ? std::string("é negativo") : NumberRefusal(text)) + ".");
            v[c] = *litres;
            total += *litres;
        }
        long long of[kCategories] = {m.litres, 0, 0};
        if (total > 0) {
            for (int c = 1; c < kCategories; ++c) {
                // The product goes through 128 bits because litres times litres can pass 64. The
                // division floors, and the remainder falls to the 1st category: m 1000 with
                // volumes 1, 1, 1 gives 333 and 333, leaving 334 for the 1st.
                of[c] = static_cast<long long>(static_cast<__int128>(m.litres) * v[c] / total);
                of[0] -= of[c];
            }
        }
        // A category left with nothing is skipped, so a cut station yields one to three points.
        for (int c = 0; c < kCategories; ++c)
            if (of[c] > 0) split.push_back({m.row, m.chainageMm, of[c], c + 1});
    }
    return split;
}

}  // namespace engine
