// Opening large drawings, in UTM-like coordinates: one of 10,000 lightweight polylines
// of 100 vertices (1,000,000 vertices) and 100,000 points; and a survey drawing of
// about 200 MB: contour lines (3,000 polylines of 2,000 vertices at their elevation),
// 100,000 surveyed points and 20,000 references of a tree block.
//
//   DxfOpenBench                        Google Benchmark of the open of the first (made
//                                       in a temporary folder first)
//   DxfOpenBench --gerar FILE           writes the first drawing
//   DxfOpenBench --gerar-curvas FILE    writes the survey drawing
//   DxfOpenBench --abrir FILE           opens a drawing once and prints wall and CPU
//                                       time and peak memory
//
// bench/dxf_open_compare.sh runs the last three beside ezdxf reading the same files.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/cad/dxf/DxfDrawing.h"
#include "engine/text/AtomicFile.h"
#include "LargeDrawing.h"

namespace {

using benchdata::LargeDrawing;
using benchdata::SurveyDrawing;

const std::string& BenchFile() {
    static const std::string path = [] {
        std::string p =
            (std::filesystem::temp_directory_path() / ("dxf-open-bench-" + std::to_string(::getpid()) + ".dxf"))
                .string();
        engine::WriteFileAtomically(p, LargeDrawing());
        std::atexit([] { std::filesystem::remove(BenchFile()); });
        return p;
    }();
    return path;
}

void BM_OpenLargeDrawing(benchmark::State& state) {
    const std::string& path = BenchFile();
    std::size_t vertices = 0;
    for (auto _ : state) {
        auto drawing = engine::dxf::DxfDrawing::Open(path);
        vertices = 0;
        for (const auto& e : drawing->Entities()) vertices += e.coords.size() / 2;
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_OpenLargeDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int OpenOnce(const char* path) {
    const double cpuStart = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    auto drawing = engine::dxf::DxfDrawing::Open(path);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    std::size_t vertices = 0, points = 0;
    for (const auto& e : drawing->Entities()) {
        vertices += e.coords.size() / 2;
        points += e.type == "POINT";
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("entidades %zu, vértices %zu, pontos %zu, tempo %.2f s (CPU %.2f s), memória máxima %.0f MB\n",
                drawing->Entities().size(), vertices, points, seconds, cpu, usage.ru_maxrss / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--gerar") == 0) {
        engine::WriteFileAtomically(argv[2], LargeDrawing());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--gerar-curvas") == 0) {
        engine::WriteFileAtomically(argv[2], SurveyDrawing());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--abrir") == 0) return OpenOnce(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
