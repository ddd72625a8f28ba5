#pragma once
// The 50 km project (2,500 stations, 60 points per section) that the benchmarks run
// on, made by the sample generator (tools/gerar_amostra.py --grande) once into a
// temporary folder; set QUANT_GRANDE=DIR to reuse one that already holds
// projeto/Estrada-Grande.alg and telmira/. RunBenchmarks() removes it at the end.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace benchdata {

struct LargeProject {
    std::string alignment, sections, suite;
    std::string problem;  // why there is none
    fs::path owned;       // temporary folder to remove at the end
};

inline LargeProject Generate() {
    LargeProject p;
    fs::path dir;
    if (const char* given = std::getenv("QUANT_GRANDE"); given && *given) {
        dir = given;
    } else {
        const fs::path tool = fs::path(QUANT_SOURCE_DIR) / "tools" / "gerar_amostra.py";
        if (!fs::exists(tool)) {
            p.problem = "gerador " + tool.string() + " não encontrado";
            return p;
        }
        dir = fs::temp_directory_path() / ("quant-bench-grande-" + std::to_string(::getpid()));
        std::string cmd = "/usr/bin/python3 '" + tool.string() + "' --grande '" + dir.string() + "' >/dev/null";
        if (std::system(cmd.c_str()) != 0) {
            p.problem = "o gerador falhou: " + cmd;
            fs::remove_all(dir);
            return p;
        }
        p.owned = dir;
    }
    p.alignment = (dir / "projeto" / "Estrada-Grande.alg").string();
    p.sections = (dir / "projeto" / "Estrada-Grande-Projeto.scc").string();
    p.suite = (dir / "telmira").string();
    if (!fs::exists(p.alignment) || !fs::exists(p.sections)) p.problem = "projeto grande incompleto em " + dir.string();
    return p;
}

inline LargeProject& Project() {
    static LargeProject p = Generate();
    return p;
}

inline bool Ready(benchmark::State& state) {
    if (Project().problem.empty()) return true;
    state.SkipWithError(("sem projeto grande: " + Project().problem).c_str());
    return false;
}

inline void RemoveLargeProject() {
    if (!Project().owned.empty()) fs::remove_all(Project().owned);
}

// The main of every benchmark program over the large project: runs the benchmarks named
// on the command line, then removes the project.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveLargeProject();
    return 0;
}

}  // namespace benchdata
