#include "engine/calc/Crown.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Errors.h"
#include "engine/calc/PlanGeometry.h"
#include "engine/grid/CellNumber.h"
#include "engine/project/TypicalSectionFile.h"
#include "engine/interaction/StepOutcome.h"
#include "engine/session/CountedRows.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {


std::string Number(long double v) { return FormatNumberText(NumberToText(v), 15, kNoFill, 3); }

// Every typical section the stations name has its file in the suite folder; else the
// step is cancelled naming the first one missing, before the grid is touched.
void RequireTypicalSectionFiles(const Session& s) {
    const Grid& est = s.project.estgrid;
    const Grid& vol = s.project.volgrid;
    for (int r = 1; r < std::min(est.RowCount(), vol.RowCount()); ++r) {
        const std::string name = Trim(est.Cell(kStationTypicalSection, r));
        if (name.empty() || name == kStructureRow) continue;
        const std::string path = TypicalSectionPath(s.suiteDir, name);
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) continue;
        CancelStep({kTypicalSectionErrorCaption, "A seção tipo " + name + " da estaca " + Trim(vol.Cell(kVolStation, r)) +
                                                     " não tem arquivo: " + path +
                                                     " não existe. Abaulamento cancelado."});
    }
}

}  // namespace

void RunCrown(CalcContext& ctx) {
    Session& s = ctx.session;
    CrownTab& tab = s.crown;
    Grid& g = tab.sgab;
    const Grid& vol = s.project.volgrid;
    const Grid& est = s.project.estgrid;
    const Grid& sgnt = s.nota.sgnt;

    RequireTypicalSectionFiles(s);
    g.SetRowCount(vol.RowCount());
    std::string marker;        // typical section in effect, or "Obra de Arte"
    std::string width;         // surfacing width of the section in effect, as read
    std::string sectionName;   // the last section file read, for messages

    for (int r = 1; r <= g.RowCount() - 1; ++r) {
        const int L = g.RowCount() - 1;
        const std::string name = Trim(est.Cell(kStationTypicalSection, r));
        if (name == kStructureRow) {
            marker = name;
        } else if (!name.empty()) {
            marker = name;
            // The file is read again at every station that names it: the suite may
            // have changed it meanwhile.
            const TypicalSectionRead read = ParseTypicalSection(ReadWholeFile(TypicalSectionPath(s.suiteDir, name)));
            for (const PlatformLine& p : read.platforms) {
                tab.edit1 = p.thickness;
                width = p.width;
            }
            sectionName = name;
            if (read.blankPlatformLine)
                throw StepStopped(StepOutcome::Failed(
                    {kTypicalSectionErrorCaption, kTypicalSectionBlankPlatform, MessageIcon::Error, false, true}));
        }

        g.SetCell(kCrownStation, r, vol.Cell(kVolStation, r));
        if (marker == kStructureRow) {
            g.SetCell(kCrownLength, r, kStructureRow);
            continue;
        }

        if (!ParseNumber(tab.edit1))
            throw ConversionError("Seção tipo " + sectionName + ": a espessura do revestimento \"" +
                                  std::string(tab.edit1) + "\" " + NumberRefusal(tab.edit1) + ".");

        if (r < L)
            g.SetCell(kCrownLength, r,
                      Number(CellNumber(est, kStationChainage, r + 1) - CellNumber(est, kStationChainage, r)));
        else g.SetCell(kCrownLength, r, "********");
        g.SetCell(kCrownPlatformWidth, r,
                  Number(std::fabs(CellNumber(sgnt, kNoteLeftPlatformEdge, r)) +
                         CellNumber(sgnt, kNoteRightPlatformEdge, r)));
        // The crown area multiplies the values as shown, rounded to 3 decimals.
        if (r < L)
            g.SetCell(kCrownArea, r, Number(CellNumber(g, kCrownLength, r) * CellNumber(g, kCrownPlatformWidth, r)));
        else g.SetCell(kCrownArea, r, "******");
        g.SetCell(kCrownSurfacingWidth, r, FormatNumberText(width, 15, kNoFill, 3));

        if (r < L) {
            const std::string& volume = vol.Cell(kVolSurfacingVolume, r);
            g.SetCell(kCrownSurfacingVolume, r, Trim(volume).empty() ? std::string("0.000") : volume);
            const std::string half = Trim(vol.Cell(kVolHalfDistance, r));
            if (!half.empty() && half[0] != '*') {
                const long double h = CellNumber(vol, kVolHalfDistance, r);
                if (h != 0) g.SetCell(kCrownSurfacingArea, r, Number(CellNumber(g, kCrownSurfacingVolume, r) / h / 2));
            }
        } else {
            g.SetCell(kCrownSurfacingVolume, r, "********");
            // With a single station there is no row above to repeat, only the titles.
            if (L >= 2) g.SetCell(kCrownSurfacingArea, r, g.Cell(kCrownSurfacingArea, L - 1));
        }
    }

    // The totals add the values as shown.
    long double crownTotal = 0, surfacingTotal = 0;
    for (int r : CountedRows(s, WorkItemId::Crown)) {
        crownTotal += CellNumber(g, kCrownArea, r);
        surfacingTotal += CellNumber(g, kCrownSurfacingVolume, r);
    }
    tab.edit2 = Number(crownTotal);
    tab.edit3 = Number(surfacingTotal);
    tab.eao = Number(FootprintArea(BuildFootprint(sgnt)));
}

}  // namespace engine
