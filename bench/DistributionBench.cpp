// The earthwork distribution of the 50 km project (2,500 stations) with the built-in
// bands, the whole step as the button runs it, beside the project load it must not
// exceed.
#include <benchmark/benchmark.h>

#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/distribution/Distribution.h"
#include "engine/startup/ProjectReader.h"
#include "doubles/RecordingInteraction.h"
#include "LargeProject.h"

namespace {

using benchdata::Project;
using benchdata::Ready;

bool Load(engine::Session& session, benchmark::State& state) {
    session.project.AlignmentFileName = Project().alignment;
    session.suiteDir = Project().suite;
    engine::RecordingInteraction ui;
    if (engine::LoadProject(session, ui) == engine::LoadOutcome::Loaded) return true;
    state.SkipWithError("projeto recusado");
    return false;
}

void Distribution(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::Session session;
    if (!Load(session, state)) return;
    engine::UseSystemCatalogue(session.config);  // no band: the built-in table
    for (auto _ : state) {
        engine::ComputeDistribution(session);
        benchmark::DoNotOptimize(session.distribution.edist6);
    }
    state.counters["estacas"] = session.project.StationCount;
    state.counters["transportes"] = static_cast<double>(session.distribution.result.hauls.size());
}

void LoadOnly(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        engine::Session session;
        if (!Load(session, state)) return;
        benchmark::DoNotOptimize(session.project.volgrid.RowCount());
    }
}

BENCHMARK(Distribution)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LoadOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return benchdata::RunBenchmarks(argc, argv);
}
