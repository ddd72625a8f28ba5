#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "../cad/FakeCad.h"
#include "engine/OutcomeOf.h"
#include "engine/Errors.h"
#include "engine/calc/Clearing.h"
#include "engine/text/NumberText.h"

using namespace engine;

namespace {

std::string T(long double v) { return NumberToText(v); }

// A road in the session: stations along an axis given by points (east, north) with
// their chainages; designed edges `edge` m and offsets `offset` m either side,
// square to the local direction of the axis.
struct Road {
    Session& s;

    void Station(int r, long double chainage, long double east, long double north, long double dirE,
                 long double dirN, long double edge, long double offset, bool structure = false) {
        Grid& est = s.project.estgrid;
        Grid& vol = s.project.volgrid;
        Grid& nt = s.nota.sgnt;
        for (Grid* g : {&est, &vol, &nt})
            if (g->RowCount() <= r) g->SetRowCount(r + 1);
        est.SetCell(3, r, T(chainage));
        est.SetCell(4, r, T(north));
        est.SetCell(5, r, T(east));
        vol.SetCell(0, r, "E" + std::to_string(r - 1));
        if (structure) {
            nt.SetCell(1, r, "Obra de Arte");
            return;
        }
        nt.SetCell(1, r, "100.000");
        nt.SetCell(4, r, T(-edge));
        nt.SetCell(9, r, T(edge));
        // Left is the normal (-dirN, dirE) of the direction of travel.
        auto put = [&](int colNorth, int colEast, long double dist) {
            nt.SetCell(colNorth, r, T(north + dirE * dist));
            nt.SetCell(colEast, r, T(east - dirN * dist));
        };
        put(12, 13, offset);
        put(14, 15, edge);
        put(16, 17, 0);
        put(18, 19, -edge);
        put(20, 21, -offset);
    }
};

// Straight road north along x = 1000, stations every 20 m from chainage 0, edges at
// 4 m, offsets at 8 m. Existing road edges at x = 997 and 1003; a bush outline right
// of the road over y 5 to 25; trees inside and outside the cells.
class ClearingRun : public ::testing::Test {
protected:
    void SetUp() override {
        Road road{s};
        for (int r = 1; r <= 5; ++r) road.Station(r, 20 * (r - 1), 1000, 20 * (r - 1), 0, 1, 4, 8, r == 4);
        s.clearing.sglimp.SetRowCount(6);
        for (int r = 1; r <= 5; ++r)
            for (int c = 0; c < 6; ++c) s.clearing.sglimp.SetCell(c, r, "old");
        auto& d = rig.dwg();
        d.AddPolyline("BORDO", {997, -10, 997, 100});
        d.AddLineEntity("BORDO", {1003, -10, 0}, {1003, 100, 0});
        d.AddPolyline("MATA", {1002, 5, 1030, 5, 1030, 25, 1002, 25, 1002, 5});
        for (auto [x, y] : {std::pair{1001.0, 10.0}, {1010, 10}, {1000, 30}, {1000, 20}, {1000, 50}})
            d.AddPoint("ARVORE", x, y);
        d.AddPoint("OUTRA", 1000, 10);
    }
    std::vector<std::string> Row(int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 6; ++c) cells.push_back(s.clearing.sglimp.Cell(c, r));
        return cells;
    }
    int Drawn(const std::string& type) {
        int n = 0;
        for (const auto& e : rig.dwg().entities) n += e->type == type && e->layer.empty() == false;
        return n;
    }

    Session s;
    fakecad::Rig rig;
    CalcContext ctx{s, rig.ui, rig.bridge};
};

using Cells = std::vector<std::string>;

}  // namespace

TEST_F(ClearingRun, MeasuresBushCultivationAndTrees) {
    RunClearing(ctx);
    // Right bush: samples 5..19 meet it (15 m), each 8 - 3 = 5 m wide; strips 100 m2 a side.
    EXPECT_EQ(Row(1), (Cells{"E0", "20.000", "8.000", "125.000", "75.000", "1"}));
    // Samples 20..25: 30 m2 of bush; the tree on the boundary (1000, 20) counts here only.
    EXPECT_EQ(Row(2), (Cells{"E1", "20.000", "8.000", "170.000", "30.000", "2"}));
    EXPECT_EQ(Row(3), (Cells{"E2", "20.000", "8.000", "0.000", "0.000", "0"})) << "before a structure";
    EXPECT_EQ(Row(4), (Cells{"E3", "Obra de Arte", "old", "old", "old", "old"}));
    EXPECT_EQ(Row(5), (Cells{"E4", "********", "8.000", "********", "********", "*"}));
    EXPECT_EQ(s.clearing.edit5, "105");
    EXPECT_EQ(s.clearing.AlignEdit6, "295");
    EXPECT_EQ(s.clearing.edit6, "3");
    EXPECT_TRUE(rig.ui.Of("message").empty());
    ASSERT_EQ(rig.ui.Of("progress").size(), 2u);
    EXPECT_EQ(rig.ui.Of("progress")[0].text, "show 6");
    EXPECT_EQ(rig.ui.Of("progress")[1].text, "hide");
    EXPECT_EQ(rig.ui.progressPositions, (std::vector<int>{2, 1, 2, 3, 4, 5}));
}

TEST_F(ClearingRun, CheckBoxesDrawTheSearchGeometry) {
    s.clearing.cb1 = s.clearing.cb2 = s.clearing.cb3 = true;
    const std::size_t before = rig.dwg().entities.size();
    RunClearing(ctx);
    int lines = 0, polylines = 0;
    for (std::size_t i = before; i < rig.dwg().entities.size(); ++i) {
        lines += rig.dwg().entities[i]->type == "LINE";
        polylines += rig.dwg().entities[i]->type == "LWPOLYLINE";
    }
    EXPECT_EQ(lines, 2 * 20 + 2 * 20) << "one search line per metre and side, intervals 1 and 2";
    EXPECT_EQ(polylines, 4 + 2) << "two strips per interval, one tree cell per counted interval";
    EXPECT_EQ(Row(1)[3], "125.000") << "drawing changes no result";
}

TEST_F(ClearingRun, WithoutExistingEdgesTheStripsStartAtTheDesignedEdges) {
    // Empty boxes: the drawing has no existing road and no bush.
    s.clearing.edit12 = "";
    s.clearing.Edit7 = "";
    RunClearing(ctx);
    EXPECT_EQ(Row(1)[3], "160.000");
    EXPECT_EQ(Row(1)[4], "0.000");
    EXPECT_EQ(s.clearing.edit5, "0");
}

TEST_F(ClearingRun, WholeMetreSamplesOfAnInterval) {
    // Bush all along the right side; one search line is drawn per sample.
    std::vector<cad::PolylineRecord> bush(2), edges(2);
    bush[1] = {{1001, 1001}, {-100, 1000}, 2};
    edges[1] = {{1003, 1003}, {-100, 1000}, 2};
    std::vector<MarkPoint> trees(1);
    s.clearing.cb2 = true;
    struct Case {
        const char* s0;
        const char* s1;
        int samples;
    } cases[] = {{"10.4", "30.6", 21}, {"10.5", "12.5", 2}, {"11.5", "12.5", 0}, {"20", "20", 0}};
    for (const Case& c : cases) {
        s.project.estgrid.SetCell(3, 1, c.s0);
        s.project.estgrid.SetCell(3, 2, c.s1);
        ClearingMeasure measure(ctx, ClearingDrawing{trees, 0, edges, 1, bush, 1});
        rig.bridge.ConnectCad();
        const std::size_t before = rig.dwg().entities.size();
        measure.BushStripArea(1, RoadSide::Right);
        EXPECT_EQ(int(rig.dwg().entities.size() - before), c.samples) << c.s0 << " to " << c.s1;
    }
}

TEST_F(ClearingRun, SearchLineShorterThanTheOffsetMeasuresNothing) {
    s.clearing.lped = "6";  // meets the bush? no: it starts at 1002. Offsets at 8 m: not reached either.
    RunClearing(ctx);
    EXPECT_EQ(Row(1)[4], "0.000");
    s.clearing.lped = "7.5";  // meets the bush from 5 to 25, but not the offset
    RunClearing(ctx);
    EXPECT_EQ(Row(1)[4], "0.000");
}

TEST_F(ClearingRun, SearchLengthThatIsNoNumberStopsTheRun) {
    s.clearing.lped = "quarenta";
    EXPECT_THROW(RunClearing(ctx), ConversionError);
    EXPECT_EQ(Row(1)[0], "E0");
    EXPECT_EQ(Row(1)[3], "old");
    EXPECT_EQ(rig.ui.Of("progress").size(), 1u) << "pb1 stays shown";
}

TEST_F(ClearingRun, WithoutTheCadApplicationTheRunIsCancelledBeforeAnythingChanges) {
    RunClearing(ctx);
    rig.registry.Unregister(cad::kAutoCadIdentifier);
    s.clearing.sglimp.SetCell(3, 1, "x");
    const StepOutcome outcome = OutcomeOf([&] { RunClearing(ctx); });
    EXPECT_EQ(outcome.status, StepStatus::Cancelled);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->caption, "Erro: AutoCAD não encontrado!!!");
    EXPECT_EQ(Row(1)[3], "x") << "nothing was computed";
    EXPECT_TRUE(rig.ui.Of("message").empty());
    EXPECT_EQ(rig.ui.Of("progress").back().text, "hide") << "no progress bar is left showing";
}

// A layer name the drawing does not have is a slip, not an empty layer: the run is
// cancelled naming the box and the name, with the drawing's layers to choose from,
// before the grid changes. A layer that is there but holds nothing is measured as empty.
TEST_F(ClearingRun, LayerTheDrawingDoesNotHaveCancelsTheRunNamingItAndTheLayers) {
    struct Case {
        TextField ClearingTab::*field;
        const char* label;
    };
    for (const Case& c : {Case{&ClearingTab::Edit4, "Layer do Destocamento"},
                          Case{&ClearingTab::Edit7, "Layer da Limpeza"},
                          Case{&ClearingTab::edit12, "Layer do bordo existente"}}) {
        Session fresh;
        s.clearing.Edit4 = fresh.clearing.Edit4;
        s.clearing.Edit7 = fresh.clearing.Edit7;
        s.clearing.edit12 = fresh.clearing.edit12;
        s.clearing.*c.field = "MATAS";
        const StepOutcome outcome = OutcomeOf([&] { RunClearing(ctx); });
        EXPECT_EQ(outcome.status, StepStatus::Cancelled) << c.label;
        ASSERT_TRUE(outcome.message) << c.label;
        EXPECT_EQ(outcome.message->caption, "Camada não encontrada");
        const std::string& text = outcome.message->text;
        EXPECT_EQ(text.rfind(std::string(c.label) + ": o desenho não tem a camada (layer) \"MATAS\".", 0), 0u) << text;
        EXPECT_NE(text.find("Camadas do desenho: BORDO, MATA, ARVORE, OUTRA."), std::string::npos) << text;
        EXPECT_EQ(Row(1)[3], "old") << c.label << ": nothing was computed";
    }

    // Any case, as the selection reads it; an empty layer; an empty box.
    s.clearing.Edit4 = "arvore";
    rig.dwg().emptyLayers = {"MATA_VAZIA"};
    s.clearing.Edit7 = "MATA_VAZIA";
    s.clearing.edit12 = "";
    EXPECT_TRUE(OutcomeOf([&] { RunClearing(ctx); }).IsDone());
    EXPECT_EQ(s.clearing.edit6, "3");
    EXPECT_EQ(s.clearing.edit5, "0");
}

// The indexed searches against the literal walk, cell by cell, on random curved roads
// with random bush, edges and trees around them.
TEST(ClearingIdentity, IndexedRunMatchesTheLiteralWalk) {
    for (unsigned seed : {7u, 11u, 123u, 9001u, 271828u}) {
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        Session s;
        Road road{s};
        const int stations = 16;
        long double e = 500000, n = 7000000, heading = unit(rng) * 6.28, chainage = 1000.3;
        std::vector<std::pair<double, double>> axis;
        for (int r = 1; r <= stations; ++r) {
            road.Station(r, chainage, e, n, std::sin(heading), std::cos(heading), 3 + unit(rng), 7 + 6 * unit(rng),
                         r == 9);
            axis.emplace_back(double(e), double(n));
            const long double step = 15 + 10 * unit(rng);
            chainage += step + unit(rng) * 0.8;  // chainage and chord differ a little
            heading += (unit(rng) - 0.5) * 0.3;
            e += step * std::sin(heading), n += step * std::cos(heading);
        }
        // Edges wandering along the road either side, bush blobs, trees scattered.
        std::vector<cad::PolylineRecord> edges(1), bush(1);
        std::vector<MarkPoint> trees(1);
        auto wander = [&](double side) {
            cad::PolylineRecord rec;
            for (auto [x, y] : axis) {
                rec.X.push_back(x + side * (2 + 3 * unit(rng)) + unit(rng));
                rec.Y.push_back(y + side * (2 + 3 * unit(rng)) + unit(rng));
            }
            rec.VertexCount = int(rec.X.size());
            return rec;
        };
        // The outer edges come first in the list: the first met is not the nearest.
        for (double side : {-1.5, 1.5, -1.0, 1.0}) edges.push_back(wander(side));
        for (int b = 0; b < 30; ++b) {
            auto [x, y] = axis[rng() % axis.size()];
            cad::PolylineRecord rec;
            const double cx = x + 30 * (unit(rng) - 0.5), cy = y + 30 * (unit(rng) - 0.5), rad = 2 + 10 * unit(rng);
            for (int k = 0; k <= 12; ++k) {
                rec.X.push_back(cx + rad * std::cos(k * 0.5236) * (0.7 + 0.3 * unit(rng)));
                rec.Y.push_back(cy + rad * std::sin(k * 0.5236) * (0.7 + 0.3 * unit(rng)));
            }
            rec.VertexCount = 13;
            bush.push_back(rec);
        }
        for (int t = 0; t < 500; ++t) {
            auto [x, y] = axis[rng() % axis.size()];
            trees.push_back({x + 40 * (unit(rng) - 0.5), y + 40 * (unit(rng) - 0.5)});
        }
        const ClearingDrawing drawing{trees, 500, edges, 4, bush, 30};

        fakecad::Rig rig;
        CalcContext ctx{s, rig.ui, rig.bridge};
        s.clearing.sglimp.SetRowCount(stations + 1);
        ComputeClearing(ctx, drawing, ClearingMeasure::Literal);
        std::vector<std::string> literal;
        for (int r = 1; r <= stations; ++r)
            for (int c = 0; c < 6; ++c) literal.push_back(s.clearing.sglimp.Cell(c, r));
        const std::string totals = s.clearing.edit5 + "|" + s.clearing.AlignEdit6 + "|" + s.clearing.edit6;

        ComputeClearing(ctx, drawing, ClearingMeasure::Indexed);
        for (int r = 1, i = 0; r <= stations; ++r)
            for (int c = 0; c < 6; ++c, ++i)
                ASSERT_EQ(s.clearing.sglimp.Cell(c, r), literal[i]) << "seed " << seed << " row " << r << " col " << c;
        EXPECT_EQ(s.clearing.edit5 + "|" + s.clearing.AlignEdit6 + "|" + s.clearing.edit6, totals);
        EXPECT_NE(s.clearing.edit5, "0") << "seed " << seed << ": some bush measured";
        EXPECT_NE(s.clearing.edit6, "0") << "seed " << seed << ": some trees counted";
    }
}
