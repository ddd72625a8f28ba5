#include "engine/calc/Culverts.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Errors.h"
#include "engine/cad/CadBridge.h"
#include "engine/calc/Drainage.h"
#include "engine/calc/GridNumbers.h"
#include "engine/calc/PlanGeometry.h"
#include "engine/calc/ProfileRun.h"
#include "engine/interaction/StepOutcome.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// A probe reference of the block at the origin, deleted at once, so that only the
// definition stays. A drawing that lacks the block gets it from the symbol drawing of
// the suite folder. When neither has it the step is cancelled.
void EnsureBlock(CalcContext& ctx, const std::string& block) {
    cad::CadBridge& cad = ctx.cad;
    try {
        cad.CadObject = cad.InsertBlockAt(block, 0, 0);
    } catch (const CadError&) {
        const std::string file =
            (std::filesystem::path(ctx.session.suiteDir) / "simbolos" / (block + ".dwg")).string();
        try {
            cad.CadObject = cad.InsertBlockAt(file, 0, 0);
        } catch (const CadError&) {
            CancelStep({"", "Arquivo de bloco " + file + " NÃO encontrado. Desenho cancelado!!!"});
        }
    }
    cad.DeleteEntity(std::get<cad::EntityPtr>(cad.CadObject));
}

bool HasCulvert(const Grid& g, int col, int row) {
    const std::string t = CellTrimmed(g, col, row);
    return !t.empty() && t != "0";
}


// What a selection found: the intervals marked for each diameter.
std::string CulvertStatus(const Grid& g, const char* where) {
    long long n40 = 0, n60 = 0;
    for (int r = 1; r < g.RowCount() - 1; ++r) {
        if (IsStructureInterval(g, r)) continue;
        n40 += HasCulvert(g, kDrainPipes40, r);
        n60 += HasCulvert(g, kDrainPipes60, r);
    }
    return "Bueiros " + std::string(where) + ": " + CountOf(n40, "intervalo", "intervalos") + " com BSTC 0.40 e " +
           CountOf(n60, "intervalo", "intervalos") + " com BSTC 0.60";
}

std::string Count(long long n) { return FormatNumberText(std::to_string(n), 10, kNoFill, 0); }

// The positions of the entities of one type in the drawing, held for counting per
// interval. When the CAD application cannot be reached the step is cancelled, so that
// no run counts marks it did not read.
// A name the drawing has no layer or block of cancels the step, naming the box.
MarkPositions SelectMarks(cad::CadBridge& cad, const char* type, const TextField& box) {
    std::vector<MarkPoint> positions;
    int count = 0;
    cad.SelectEntityPositions(type, box, positions, count, box.Declaration().Label());
    return MarkPositions(positions, count);
}

}  // namespace

void RunCulvertsInPlan(CalcContext& ctx) {
    Session& s = ctx.session;
    DrainageTab& t = s.drainage;
    Grid& g = t.sgdren;
    // The drawing is read first: a cancelled read leaves the grid without rows it would
    // not fill.
    const MarkPositions marks40 = SelectMarks(ctx.cad, "POINT", t.b4);
    const MarkPositions marks60 = SelectMarks(ctx.cad, "POINT", t.b6);
    g.SetRowCount(s.project.volgrid.RowCount());
    const int L = g.RowCount() - 1;
    ProgressBar progress(ctx.ui, ctx.progressBar, g.RowCount());
    progress.Set(static_cast<int>(std::lround(g.RowCount() * 0.05)));

    {
        const MarkPositions& marks = marks40;
        long long count = 0;
        for (int r = 1; r <= L; ++r) {
            if (IsStructureInterval(g, r)) continue;
            progress.Set(r);
            const bool searched = r < L && !IsStructureInterval(g, r + 1);
            const std::string n = searched ? CountMarksInInterval(s, ctx.cad, marks, r, CellMode::Plan) : "0";
            g.SetCell(kDrainPipes40, r, n != "0" ? "1" : "0");
            if (r < L) count += CellWholeNumber(g, kDrainPipes40, r);
        }
        t.tb4 = Count(count);
    }

    {
        const MarkPositions& marks = marks60;
        long long count = 0;
        for (int r = 1; r <= L - 1; ++r) {
            if (IsStructureInterval(g, r)) continue;
            progress.Set(r);
            if (IsStructureInterval(g, r + 1)) {
                g.SetCell(kDrainPipes60, r, "*");
                continue;
            }
            g.SetCell(kDrainPipes60, r, CountMarksInInterval(s, ctx.cad, marks, r, CellMode::Plan));
            count += CellWholeNumber(g, kDrainPipes60, r);
        }
        t.tb6 = Count(count);
    }
    ComputeCulvertQuantities(s);
    ctx.ui.ShowStatus(CulvertStatus(g, "em planta"));
}

void RunCulvertsOnProfile(CalcContext& ctx) {
    Session& s = ctx.session;
    DrainageTab& t = s.drainage;
    Grid& g = t.sgdren;
    // The profile and the drawing first: a cancelled binding or read leaves the grid
    // without rows it would not fill.
    BindProfileForRun(ctx);
    const MarkPositions marks40 = SelectMarks(ctx.cad, "INSERT", t.bl4);
    const MarkPositions marks60 = SelectMarks(ctx.cad, "INSERT", t.bl6);
    g.SetRowCount(s.project.volgrid.RowCount());
    const int L = g.RowCount() - 1;
    ProgressBar progress(ctx.ui, ctx.progressBar, g.RowCount());
    progress.Set(static_cast<int>(std::lround(g.RowCount() * 0.05)));

    struct Diameter {
        const MarkPositions& marks;
        int col;
        std::string& total;
    };
    for (const Diameter& d : {Diameter{marks40, kDrainPipes40, t.tb4}, Diameter{marks60, kDrainPipes60, t.tb6}}) {
        const MarkPositions& marks = d.marks;
        long long count = 0;
        for (int r = 1; r <= L - 1; ++r) {
            progress.Set(r);
            if (IsStructureInterval(g, r) || IsStructureInterval(g, r + 1)) continue;
            g.SetCell(d.col, r, CountMarksInInterval(s, ctx.cad, marks, r, CellMode::Profile));
            count += CellWholeNumber(g, d.col, r);
        }
        d.total = Count(count);
    }
    ComputeCulvertQuantities(s);
    ctx.ui.ShowStatus(CulvertStatus(g, "no perfil"));
}

void RunDrawCulverts(CalcContext& ctx) {
    Session& s = ctx.session;
    const DrainageTab& t = s.drainage;
    const Grid& g = t.sgdren;
    const Grid& est = s.project.estgrid;
    ctx.cad.ConnectCad();
    ProgressBar progress(ctx.ui, ctx.progressBar, s.project.volgrid.RowCount());
    BindProfileForRun(ctx);

    const std::string bl4 = t.bl4, bl6 = t.bl6;
    EnsureBlock(ctx, bl4);
    EnsureBlock(ctx, bl6);
    int leftOut = 0;
    long long drawn = 0;
    for (int r = 1; r <= est.RowCount() - 2; ++r) {
        progress.Set(r);
        const bool pipe40 = HasCulvert(g, kDrainPipes40, r), pipe60 = HasCulvert(g, kDrainPipes60, r);
        if (!pipe40 && !pipe60) continue;
        try {
            const cad::MarkPoint at =
                cad::ProfilePoint(ctx.cad.Profile, CellNumber(est, kStationChainage, r) + 0.1L,
                                  CellNumber(est, kStationGradeElevation, r) - 1);
            const double x = static_cast<double>(at.X), y = static_cast<double>(at.Y);
            // One block per diameter and row, whatever the number in the cell.
            if (pipe40) ctx.cad.InsertBlockAt(bl4, x, y), ++drawn;
            if (pipe60) ctx.cad.InsertBlockAt(bl6, x, y), ++drawn;
        } catch (const EngineError&) {
            ++leftOut;  // a row that cannot be drawn is left out; the others still are
        }
    }
    ctx.cad.RefreshCad();
    ctx.ui.ShowStatus(CountOf(drawn, "bueiro desenhado", "bueiros desenhados") + " no perfil");
    TellStationsLeftOut(ctx.ui, leftOut, "as suas células não dão a posição do bueiro no perfil, ou o bloco não "
                                         "pôde ser inserido.");
}

}  // namespace engine
