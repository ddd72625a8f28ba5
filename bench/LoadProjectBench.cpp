// Loading a 50 km project (2,500 stations, 60 points per section) and computing its
// service note, against the floor of merely reading the same files line by line.
// Target: the load at most ten times the bare read.
//
// The project comes from the sample generator (tools/gerar_amostra.py --grande),
// written once into a temporary folder; set QUANT_GRANDE=DIR to reuse one that
// already holds projeto/Estrada-Grande.alg and telmira/.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/calc/ServiceNote.h"
#include "engine/startup/ProjectReader.h"
#include "doubles/RecordingInteraction.h"
#include "LargeProject.h"

namespace {

using benchdata::Project;
using benchdata::Ready;

void LoadAndServiceNote(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        engine::Session session;
        session.project.AlignmentFileName = Project().alignment;
        session.suiteDir = Project().suite;
        engine::RecordingInteraction ui;
        if (engine::LoadProject(session, ui) != engine::LoadOutcome::Loaded) {
            state.SkipWithError("projeto recusado");
            return;
        }
        engine::ComputeServiceNote(session);
        benchmark::DoNotOptimize(session.nota.sgnt.Cell(7, session.project.SectionCount));
        state.counters["estacas"] = session.project.StationCount;
        state.counters["secoes"] = session.project.SectionCount;
    }
}

// The baseline: every line of both files through std::getline, nothing else.
void ReadLinesOnly(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        std::size_t lines = 0, bytes = 0;
        for (const std::string& path : {Project().alignment, Project().sections}) {
            std::ifstream in(path, std::ios::binary);
            for (std::string line; std::getline(in, line);) {
                ++lines;
                bytes += line.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
        state.counters["linhas"] = static_cast<double>(lines);
    }
}

// Wall time is what the user waits; CPU is the whole process's (a large sections
// file is read by two threads).
BENCHMARK(LoadAndServiceNote)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(ReadLinesOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return benchdata::RunBenchmarks(argc, argv);
}
