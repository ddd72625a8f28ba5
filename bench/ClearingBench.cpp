// Clearing and stump removal on the 50 km project against a detailed drawing: about
// 1,000,000 polyline vertices (existing road edges and bush outlines along the road)
// and 100,000 tree points, generated here from a fixed seed. Set
// QUANT_DESENHO_LIMPEZA=FILE to keep the generated drawing (to open it in the program).
//
//  - ClearingRun50km: the button's whole run, reading the three layers from the open
//    drawing through the CAD bridge, building the searches and filling the grid.
//  - ClearingCompute50km: the same from the lists already read (no drawing reads).
//  - ClearingCut5km/literal:0 and /literal:1: the first 5 km of the same road and drawing,
//    with the searches and with the full walk that tests every segment and tree for
//    every sample; "ns_por_amostra" compares the two per one-metre search line.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include "LargeProject.h"
#include "engine/cad/CadBridge.h"
#include "engine/cad/NoWindowSystem.h"
#include "engine/cad/workspace/WorkspaceCad.h"
#include "engine/calc/Clearing.h"
#include "engine/calc/ServiceNote.h"
#include "engine/grid/CellNumber.h"
#include "engine/startup/ProjectReader.h"
#include "doubles/RecordingInteraction.h"
#include "engine/text/NumberText.h"

using benchdata::Project;
using namespace engine;

namespace {

constexpr int kCutStations = 251;  // 5 km at 20 m

// The drawing as the bridge would read it, plus the station interval each entity
// was made for (to cut the first 5 km out of it).
struct Drawing {
    std::vector<cad::PolylineRecord> edges{1}, bush{1};
    std::vector<cad::MarkPoint> trees{1};
    std::vector<int> edgeRow{0}, bushRow{0}, treeRow{0};
    long vertices = 0;
};

std::unique_ptr<Session> LoadedSession() {
    auto s = std::make_unique<Session>();
    s->project.AlignmentFileName = Project().alignment;
    s->suiteDir = Project().suite;
    RecordingInteraction ui;
    if (LoadProject(*s, ui) != LoadOutcome::Loaded) return nullptr;
    ComputeServiceNote(*s);
    return s;
}

// Edges 3 to 4 m either side of the axis with a vertex every half metre, in pieces
// of 400 m; bush outlines of 64 vertices, 4 to 20 m across, one every 4 m of road
// on alternate sides 4 to 35 m out; two trees a metre of road within 40 m of the axis.
Drawing Generate(const Session& s) {
    Drawing d;
    std::mt19937_64 rng(20240607);
    std::uniform_real_distribution<double> unit(0, 1);
    const Grid& est = s.project.estgrid;
    const int stations = s.project.StationCount;
    cad::PolylineRecord edge[2];
    int edgeStart[2] = {1, 1};
    double sinceBush = 0, sinceTree = 0;
    for (int r = 1; r < stations; ++r) {
        const double n0 = double(CellNumber(est, 4, r)), e0 = double(CellNumber(est, 5, r));
        const double n1 = double(CellNumber(est, 4, r + 1)), e1 = double(CellNumber(est, 5, r + 1));
        const double len = std::hypot(n1 - n0, e1 - e0);
        if (len == 0) continue;
        const double tn = (n1 - n0) / len, te = (e1 - e0) / len;  // along; left normal is (te, -tn) in (n, e)
        auto at = [&](double along, double left) {
            return std::pair{e0 + te * along - tn * left, n0 + tn * along + te * left};
        };
        for (double a = 0; a < len; a += 0.5) {
            for (int side = 0; side < 2; ++side) {
                auto [x, y] = at(a, (side ? -1 : 1) * (3 + unit(rng)));
                edge[side].X.push_back(x), edge[side].Y.push_back(y);
                if (edge[side].X.size() == 800) {
                    edge[side].VertexCount = 800;
                    d.edges.push_back(edge[side]), d.edgeRow.push_back(edgeStart[side]);
                    d.vertices += 800;
                    edge[side] = {};
                    edge[side].X.push_back(x), edge[side].Y.push_back(y);
                    edgeStart[side] = r;
                }
            }
        }
        for (sinceBush += len; sinceBush >= 4; sinceBush -= 4) {
            const double side = d.bush.size() % 2 ? 1 : -1;
            auto [cx, cy] = at(unit(rng) * len, side * (4 + 31 * unit(rng)));
            const double radius = 2 + 8 * unit(rng);
            cad::PolylineRecord blob;
            for (int k = 0; k < 64; ++k) {
                const double t = k * 6.283185307179586 / 63, rr = radius * (0.75 + 0.25 * unit(rng));
                blob.X.push_back(k == 63 ? blob.X[0] : cx + rr * std::cos(t));
                blob.Y.push_back(k == 63 ? blob.Y[0] : cy + rr * std::sin(t));
            }
            blob.VertexCount = 64;
            d.bush.push_back(std::move(blob)), d.bushRow.push_back(r);
            d.vertices += 64;
        }
        for (sinceTree += len; sinceTree >= 0.5; sinceTree -= 0.5) {
            auto [x, y] = at(unit(rng) * len, 80 * (unit(rng) - 0.5));
            d.trees.push_back({x, y}), d.treeRow.push_back(r);
        }
    }
    for (int side = 0; side < 2; ++side)
        if (edge[side].X.size() >= 2) {
            edge[side].VertexCount = int(edge[side].X.size());
            d.vertices += edge[side].VertexCount;
            d.edges.push_back(edge[side]), d.edgeRow.push_back(edgeStart[side]);
        }
    return d;
}

// The entities made for the stations of the cut.
Drawing Cut(const Drawing& d, int lastRow) {
    Drawing c;
    for (std::size_t i = 1; i < d.edges.size(); ++i)
        if (d.edgeRow[i] < lastRow) c.edges.push_back(d.edges[i]), c.edgeRow.push_back(d.edgeRow[i]);
    for (std::size_t i = 1; i < d.bush.size(); ++i)
        if (d.bushRow[i] < lastRow) c.bush.push_back(d.bush[i]), c.bushRow.push_back(d.bushRow[i]);
    for (std::size_t i = 1; i < d.trees.size(); ++i)
        if (d.treeRow[i] < lastRow) c.trees.push_back(d.trees[i]), c.treeRow.push_back(d.treeRow[i]);
    for (const auto& p : c.edges) c.vertices += p.VertexCount;
    for (const auto& p : c.bush) c.vertices += p.VertexCount;
    return c;
}

void WriteDxf(const Drawing& d, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    char buf[64];
    auto xy = [&](double x, double y) {
        std::snprintf(buf, sizeof buf, "10\n%.3f\n20\n%.3f\n", x, y);
        out << buf;
    };
    out << "0\nSECTION\n2\nENTITIES\n";
    auto polylines = [&](const std::vector<cad::PolylineRecord>& list, const char* layer) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            out << "0\nLWPOLYLINE\n8\n" << layer << "\n90\n" << list[i].VertexCount << "\n70\n0\n";
            for (int j = 0; j < list[i].VertexCount; ++j) xy(list[i].X[j], list[i].Y[j]);
        }
    };
    polylines(d.edges, "BORDO");
    polylines(d.bush, "MATA");
    for (std::size_t i = 1; i < d.trees.size(); ++i) {
        out << "0\nPOINT\n8\nARVORE\n";
        xy(double(d.trees[i].X), double(d.trees[i].Y));
        out << "30\n0.0\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
}

// Search lines of a run: two per whole metre of every interval that is measured.
long Samples(const Session& s) {
    const Grid& est = s.project.estgrid;
    const Grid& nt = s.nota.sgnt;
    long n = 0;
    const int L = s.clearing.sglimp.RowCount() - 1;
    for (int r = 1; r < L; ++r) {
        if (nt.Cell(1, r) == "Obra de Arte" || nt.Cell(1, r + 1) == "Obra de Arte") continue;
        n += 2 * long(std::nearbyint(CellNumber(est, 3, r + 1)) - std::nearbyint(CellNumber(est, 3, r)));
    }
    return n;
}

struct Fixture {
    std::unique_ptr<Session> full, cut;
    Drawing drawing, cutDrawing;
    std::string dxf;
    std::string problem;

    Fixture() {
        if (!Project().problem.empty()) {
            problem = Project().problem;
            return;
        }
        full = LoadedSession();
        cut = LoadedSession();
        if (!full || !cut) {
            problem = "projeto recusado";
            return;
        }
        drawing = Generate(*full);
        cutDrawing = Cut(drawing, kCutStations);
        for (Grid* g : {&cut->project.volgrid, &cut->project.estgrid, &cut->nota.sgnt}) g->SetRowCount(kCutStations + 1);
        if (const char* keep = std::getenv("QUANT_DESENHO_LIMPEZA"); keep && *keep) {
            dxf = keep;
            kept = true;
        } else {
            dxf = (Project().owned.empty() ? fs::temp_directory_path() : Project().owned) /
                  ("limpeza-" + std::to_string(::getpid()) + ".dxf");
        }
        WriteDxf(drawing, dxf);
    }
    ~Fixture() {
        if (!kept) std::remove(dxf.c_str());
    }
    bool kept = false;
};

Fixture& Data() {
    static Fixture f;
    return f;
}

bool Ready(benchmark::State& state) {
    if (Data().problem.empty()) return true;
    state.SkipWithError(("sem dados: " + Data().problem).c_str());
    return false;
}

void ClearingRun50km(benchmark::State& state) {
    if (!Ready(state)) return;
    Session& s = *Data().full;
    cad::NoWindowSystem windows;
    RecordingInteraction ui;
    cad::WorkspaceCad cad(windows, ui);
    cad.Workspace()->Open(Data().dxf);
    CalcContext ctx{s, ui, cad.Bridge()};
    for (auto _ : state) RunClearing(ctx);
    const long samples = Samples(s);
    state.counters["estacas"] = s.project.StationCount;
    state.counters["vertices"] = double(Data().drawing.vertices);
    state.counters["arvores"] = double(s.clearing.treeCount);
    state.counters["amostras"] = double(samples);
    state.counters["ns_por_amostra"] = benchmark::Counter(
        double(samples) * state.iterations() * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["mato_m2"] = double(TextToNumber(s.clearing.edit5));
    state.counters["cultura_m2"] = double(TextToNumber(s.clearing.AlignEdit6));
    state.counters["destocamento"] = double(TextToNumber(s.clearing.edit6));
}

// The computation alone over the same 50 km, from the lists as read.
// The generated drawing as the clearing reads it from the CAD application.
ClearingDrawing AsClearingDrawing(const Drawing& d) {
    return {d.trees, int(d.trees.size()) - 1, d.edges, int(d.edges.size()) - 1, d.bush, int(d.bush.size()) - 1};
}

void ClearingCompute50km(benchmark::State& state) {
    if (!Ready(state)) return;
    Session& s = *Data().full;
    const Drawing& d = Data().drawing;
    cad::ApplicationRegistry registry;
    cad::NoWindowSystem windows;
    RecordingInteraction ui;
    cad::CadBridge bridge(registry, windows, ui);
    CalcContext ctx{s, ui, bridge};
    const ClearingDrawing drawing = AsClearingDrawing(d);
    s.clearing.sglimp.SetRowCount(s.project.volgrid.RowCount());
    for (auto _ : state) ComputeClearing(ctx, drawing);
    const long samples = Samples(s);
    state.counters["amostras"] = double(samples);
    state.counters["ns_por_amostra"] = benchmark::Counter(
        double(samples) * state.iterations() * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ClearingCut5km(benchmark::State& state) {
    if (!Ready(state)) return;
    Session& s = *Data().cut;
    const Drawing& d = Data().cutDrawing;
    const auto mode = state.range(0) ? ClearingMeasure::Literal : ClearingMeasure::Indexed;
    cad::ApplicationRegistry registry;
    cad::NoWindowSystem windows;
    RecordingInteraction ui;
    cad::CadBridge bridge(registry, windows, ui);
    CalcContext ctx{s, ui, bridge};
    const ClearingDrawing drawing = AsClearingDrawing(d);
    s.clearing.sglimp.SetRowCount(kCutStations + 1);
    for (auto _ : state) ComputeClearing(ctx, drawing, mode);
    const long samples = Samples(s);
    state.counters["vertices"] = double(d.vertices);
    state.counters["amostras"] = double(samples);
    state.counters["ns_por_amostra"] = benchmark::Counter(
        double(samples) * state.iterations() * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["mato_m2"] = double(TextToNumber(s.clearing.edit5));
    state.counters["destocamento"] = double(TextToNumber(s.clearing.edit6));
}

BENCHMARK(ClearingRun50km)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClearingCompute50km)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClearingCut5km)->ArgName("literal")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClearingCut5km)->ArgName("literal")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return benchdata::RunBenchmarks(argc, argv);
}
