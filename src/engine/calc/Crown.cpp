#include "engine/calc/Crown.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Errors.h"
#include "engine/calc/PlanGeometry.h"
#include "engine/grid/CellNumber.h"
#include "engine/project/TypicalSectionFile.h"
#include "engine/session/StepOutcome.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr const char* kStructure = "Obra de Arte";

std::string Number(long double v) { return FormatNumberText(NumberToText(v), 15, kNoFill, 3); }

// Every typical section the stations name has its file in the suite folder; else the
// step is cancelled naming the first one missing, before the grid is touched.
void RequireTypicalSectionFiles(const Session& s) {
    const Grid& est = s.project.estgrid;
    const Grid& vol = s.project.volgrid;
    for (int r = 1; r < std::min(est.RowCount(), vol.RowCount()); ++r) {
        const std::string name = Trim(est.Cell(8, r));
        if (name.empty() || name == kStructure) continue;
        const std::string path = TypicalSectionPath(s.suiteDir, name);
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) continue;
        CancelStep({kTypicalSectionErrorCaption, "A seção tipo " + name + " da estaca " + Trim(vol.Cell(0, r)) +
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
    long double crownTotal = 0, surfacingTotal = 0;
    std::string marker;        // typical section in effect, or "Obra de Arte"
    std::string width;         // surfacing width of the section in effect, as read
    std::string sectionName;   // the last section file read, for messages

    for (int r = 1; r <= g.RowCount() - 1; ++r) {
        const int L = g.RowCount() - 1;
        const std::string name = Trim(est.Cell(8, r));
        if (name == kStructure) {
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

        g.SetCell(0, r, vol.Cell(0, r));
        if (marker == kStructure) {
            g.SetCell(1, r, kStructure);
            continue;
        }

        if (!ParseNumber(tab.edit1))
            throw ConversionError("Seção tipo " + sectionName + ": a espessura do revestimento \"" +
                                  std::string(tab.edit1) + "\" não é um número válido.");

        if (r < L) g.SetCell(1, r, Number(CellNumber(est, 3, r + 1) - CellNumber(est, 3, r)));
        else g.SetCell(1, r, "********");
        g.SetCell(2, r, Number(std::fabs(CellNumber(sgnt, 22, r)) + CellNumber(sgnt, 23, r)));
        // The crown area multiplies the values as shown, rounded to 3 decimals.
        if (r < L) g.SetCell(3, r, Number(CellNumber(g, 1, r) * CellNumber(g, 2, r)));
        else g.SetCell(3, r, "******");
        g.SetCell(4, r, FormatNumberText(width, 15, kNoFill, 3));

        if (r < L) {
            const std::string& volume = vol.Cell(34, r);
            g.SetCell(6, r, Trim(volume).empty() ? std::string("0.000") : volume);
            const std::string half = Trim(vol.Cell(16, r));
            if (!half.empty() && half[0] != '*') {
                const long double h = CellNumber(vol, 16, r);
                if (h != 0) g.SetCell(5, r, Number(CellNumber(g, 6, r) / h / 2));
            }
            crownTotal += CellNumber(g, 3, r);
            surfacingTotal += CellNumber(g, 6, r);
        } else {
            g.SetCell(6, r, "********");
            // With a single station there is no row above to repeat, only the titles.
            if (L >= 2) g.SetCell(5, r, g.Cell(5, L - 1));
        }
    }

    tab.edit2 = Number(crownTotal);
    tab.edit3 = Number(surfacingTotal);
    tab.eao = Number(FootprintArea(BuildFootprint(sgnt)));
}

}  // namespace engine
