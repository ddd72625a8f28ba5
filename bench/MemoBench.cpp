// The calculation memo of the 50 km project (2,500 stations) beside the budget step
// that makes it: crown, drainage and the earthwork distribution computed from the
// project, and every interval of the clearing and the speed bumps given a quantity,
// so that every budget quantity has a line per interval (the memo's largest case).
//
//  - BudgetStep: "Calcular Orçamento" as the button runs it, the memo included.
//  - MemoOnly: "Calcular Memória" over the budget made.
// The budget without its memo takes the difference.
#include <benchmark/benchmark.h>

#include "LargeProject.h"
#include "doubles/RecordingInteraction.h"
#include "engine/budget/Budget.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/budget/CalculationMemo.h"
#include "engine/cad/ApplicationRegistry.h"
#include "engine/cad/CadBridge.h"
#include "engine/cad/NoWindowSystem.h"
#include "engine/calc/CalcContext.h"
#include "engine/calc/Crown.h"
#include "engine/calc/Drainage.h"
#include "engine/calc/ServiceNote.h"
#include "engine/calc/SpeedBumps.h"
#include "engine/startup/ProjectReader.h"

using benchdata::Project;
using namespace engine;

namespace {

std::unique_ptr<Session> PricedSession(benchmark::State& state) {
    auto s = std::make_unique<Session>();
    s->project.AlignmentFileName = Project().alignment;
    s->suiteDir = Project().suite;
    RecordingInteraction ui;
    if (LoadProject(*s, ui) != LoadOutcome::Loaded) {
        state.SkipWithError("projeto recusado");
        return nullptr;
    }
    ComputeServiceNote(*s);
    cad::ApplicationRegistry registry;
    cad::NoWindowSystem windows;
    cad::CadBridge bridge(registry, windows, ui);
    CalcContext ctx{*s, ui, bridge};
    RunCrown(ctx);
    RunDrainage(ctx);
    // A culvert every 200 m, as a selection would mark them.
    for (int r = 1; r < s->drainage.sgdren.RowCount() - 1; r += 10) s->drainage.sgdren.SetCell(kDrainPipes40, r, "1");
    ComputeCulvertQuantities(*s);
    // Quantities in every interval of the tabs that need a drawing.
    const int rows = s->project.volgrid.RowCount();
    Grid& clearing = s->clearing.sglimp;
    Grid& bumps = s->bumps.sglomb;
    clearing.SetRowCount(rows);
    bumps.SetRowCount(rows);
    for (int r = 1; r < rows - 1; ++r) {
        clearing.SetCell(kClearingStation, r, s->project.volgrid.Cell(kVolStation, r));
        clearing.SetCell(kClearingLength, r, "20.000");
        clearing.SetCell(kClearingCultivatedArea, r, "120.500");
        clearing.SetCell(kClearingBushArea, r, "30.250");
        clearing.SetCell(kClearingTrees, r, "2");
        bumps.SetCell(kBumpStation, r, s->project.volgrid.Cell(kVolStation, r));
        for (int c = kBumpCount; c <= kBumpOutletVolume; ++c) bumps.SetCell(c, r, (c - kBumpCount) % 2 ? "1.250" : "1");
    }
    s->clearing.AlignEdit6 = s->clearing.edit5 = s->clearing.edit6 = "0";
    SpeedBumpTotals(*s);
    LoadDefaultConfiguration(*s);
    ComputeBudget(*s);
    return s;
}

void BudgetStep(benchmark::State& state) {
    if (!benchdata::Ready(state)) return;
    auto s = PricedSession(state);
    if (!s) return;
    for (auto _ : state) {
        ComputeBudget(*s);
        benchmark::DoNotOptimize(s->memo.sgmem.RowCount());
    }
    state.counters["estacas"] = s->project.StationCount;
    state.counters["linhas"] = s->memo.sgmem.RowCount() - 1;
}

void MemoOnly(benchmark::State& state) {
    if (!benchdata::Ready(state)) return;
    auto s = PricedSession(state);
    if (!s) return;
    for (auto _ : state) {
        ComputeMemo(*s);
        benchmark::DoNotOptimize(s->memo.sgmem.RowCount());
    }
    state.counters["linhas"] = s->memo.sgmem.RowCount() - 1;
}

BENCHMARK(BudgetStep)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(MemoOnly)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return benchdata::RunBenchmarks(argc, argv); }
