// The earthwork distribution of the 50 km project (2,500 stations) with the built-in
// bands, the whole step as the button runs it, beside the project load it must not
// exceed; and the haul plan alone of a 500 km road (25,000 stations) priced by one band
// of 110 km, the case where every cut reaches thousands of fills. Peak memory:
//   /usr/bin/time -v build/bench/DistributionBench --benchmark_filter=OneLongBand
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/distribution/Distribution.h"
#include "engine/distribution/HaulPlanner.h"
#include "engine/distribution/HaulPricing.h"
#include "engine/catalogue/ServiceCatalogue.h"
#include "engine/text/NumberText.h"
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

// The same with bands of the 2nd and 3rd categories of their own (1.6 and 4 times the
// 1st's prices): every cut splits into up to three sources.
void DistributionByCategory(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::Session session;
    if (!Load(session, state)) return;
    engine::Grid& g = session.config.sgcf;
    const auto& services = engine::DefaultHaulServices();
    g.SetRowCount(1);
    for (const auto& [factor, prefix] : {std::pair{1.0, "$dmt"}, {1.6, "$dmt2c"}, {4.0, "$dmt3c"}})
        for (const auto& sv : services) {
            const std::string variable = sv.variable;
            if (variable.rfind("$dmt", 0) != 0 && factor != 1.0) continue;
            const int row = g.RowCount();
            g.SetRowCount(row + 1);
            g.SetCell(engine::kServiceVariable, row,
                      variable.rfind("$dmt", 0) == 0 ? prefix + variable.substr(4) : variable);
            g.SetCell(engine::kServicePrice, row, engine::FixedText(std::stold(sv.price) * factor, 2));
        }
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

// Stations every 20 m; the mass curve waves over cuts and fills of a few hundred metres
// to a few kilometres, with station-to-station noise; where the wave is low the
// section balances within itself and the station moves nothing.
std::vector<engine::MassPoint> LongRoad(int stations) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<long long> noise(-40'000, 40'000);
    std::vector<engine::MassPoint> points;
    for (int r = 1; r <= stations; ++r) {
        const double x = 20.0 * r;
        const double wave = 900'000 * std::sin(x / 700.0) + 500'000 * std::sin(x / 2900.0 + 1.0);
        const long long litres = std::fabs(wave) < 280'000 ? 0 : std::llround(wave) + noise(rng);
        if (litres != 0) points.push_back({r, 20'000LL * r, litres});
    }
    return points;
}

void OneLongBand(benchmark::State& state) {
    const std::vector<engine::MassPoint> points = LongRoad(25'000);
    engine::HaulPricing pricing;
    pricing.bands = {{110'000, 154'000, "até 110000 m"}};
    pricing.borrowPrice = 169'000;
    pricing.wastePrice = 54'000;
    engine::HaulPlan plan;
    for (auto _ : state) {
        plan = engine::PlanHauls(points, pricing);
        benchmark::DoNotOptimize(plan.cost);
    }
    // The pairs of cut and fill within the band's reach.
    double pairs = 0;
    std::vector<long long> fills;
    for (const auto& p : points)
        if (p.litres < 0) fills.push_back(p.chainageMm);
    for (const auto& p : points)
        if (p.litres > 0)
            pairs += static_cast<double>(std::upper_bound(fills.begin(), fills.end(), p.chainageMm + 110'000'000) -
                                         std::lower_bound(fills.begin(), fills.end(), p.chainageMm - 110'000'000));
    state.counters["pares"] = pairs;
    state.counters["transportes"] = static_cast<double>(plan.hauls.size());
    state.counters["custo"] = static_cast<double>(plan.cost);
    state.counters["momento"] = static_cast<double>(plan.moment);
}

BENCHMARK(Distribution)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DistributionByCategory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LoadOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(OneLongBand)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return benchdata::RunBenchmarks(argc, argv);
}
