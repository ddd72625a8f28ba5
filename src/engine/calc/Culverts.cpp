#include "engine/calc/Culverts.h"

#include <filesystem>

#include "engine/Errors.h"
#include "engine/calc/GridNumbers.h"
#include "engine/calc/ProfileRun.h"

namespace engine {
namespace {

// A probe reference of the block at the origin, deleted at once, so that only the
// definition stays. A drawing that lacks the block gets it from the symbol drawing of
// the suite folder. False (the user told) when neither has it.
bool EnsureBlock(CalcContext& ctx, const std::string& block) {
    cad::CadBridge& cad = ctx.cad;
    try {
        cad.CadObject = cad.InsertBlockAt(block, 0, 0);
    } catch (const CadError&) {
        const std::string file =
            (std::filesystem::path(ctx.session.suiteDir) / "simbolos" / (block + ".dwg")).string();
        try {
            cad.CadObject = cad.InsertBlockAt(file, 0, 0);
        } catch (const CadError&) {
            ctx.ui.ShowMessage("", "Arquivo de bloco " + file + " NÃO encontrado. Desenho cancelado!!!",
                               MessageIcon::None, true);
            return false;
        }
    }
    cad.DeleteEntity(std::get<cad::EntityPtr>(cad.CadObject));
    return true;
}

bool HasCulvert(const Grid& g, int col, int row) {
    const std::string t = CellTrimmed(g, col, row);
    return !t.empty() && t != "0";
}

}  // namespace

void RunDrawCulverts(CalcContext& ctx) {
    Session& s = ctx.session;
    const DrainageTab& t = s.drainage;
    const Grid& g = t.sgdren;
    const Grid& est = s.project.estgrid;
    if (!ctx.cad.ConnectCad()) return;
    ProgressBar progress(ctx.ui, "pb2", s.project.volgrid.RowCount());
    if (!BindProfileForRun(ctx)) return;

    const std::string bl4 = t.bl4, bl6 = t.bl6;
    if (EnsureBlock(ctx, bl4) && EnsureBlock(ctx, bl6)) {
        for (int r = 1; r <= est.RowCount() - 2; ++r) {
            progress.Set(r);
            try {
                const cad::MarkPoint at = cad::ProfilePoint(ctx.cad.Profile, CellNumber(est, 3, r) + 0.1L,
                                                            CellNumber(est, 7, r) - 1);
                const double x = static_cast<double>(at.X), y = static_cast<double>(at.Y);
                // One block per diameter and row, whatever the number in the cell.
                if (HasCulvert(g, 4, r)) ctx.cad.InsertBlockAt(bl4, x, y);
                if (HasCulvert(g, 5, r)) ctx.cad.InsertBlockAt(bl6, x, y);
            } catch (const EngineError&) {
                // A row that cannot be drawn is left out; the others still are.
            }
        }
    }
    ctx.cad.RefreshCad();
}

}  // namespace engine
