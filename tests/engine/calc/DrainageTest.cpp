// Drainage: the per-interval columns of the drainage run, the lateral ditches of the
// earthwork file, and culvert marks turned into pipe lengths and volumes.
#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "engine/calc/Drainage.h"

using namespace engine;
using roadtest::Road;

namespace {

TEST(Drainage, CulvertLengthRoundsUpWholeMetresButDropsAboutACentimetre) {
    const std::pair<long double, long double> cases[] = {{8.3L, 9}, {9, 9}, {8.005L, 8}, {8.51L, 9}, {0.2L, 1}};
    for (auto [projected, pipe] : cases) EXPECT_EQ(CulvertLength(projected), pipe) << static_cast<double>(projected);
}

TEST(Drainage, RunWritesIntervalsLengthsGradesAndDitches) {
    Road road;
    road.Station(0, 100);
    road.Station(20, 101);
    road.Station(40, 100, /*structure=*/true);
    road.Station(60, 99.5L);
    // Station 1: left offset exactly at the edge (a cut side, the culvert ends at the
    // edge, 3 m), right offset below the edge (it reaches the offset, 5 m).
    road.Sides(1, "100", "100", "100", "99");
    // Station 2: both offsets above the edges: 3 m + 3 m.
    road.Sides(2, "101", "100", "100", "101");
    Grid& vol = road.s.project.volgrid;
    vol.SetColCount(35);
    vol.SetCell(33, 0, "SARJETAS");
    vol.SetCell(33, 1, "1.250");
    vol.SetCell(33, 2, "2.5");
    vol.SetCell(33, 4, "");  // the last station has no interval
    RunDrainage(road.ctx);
    const Grid& g = road.s.drainage.sgdren;
    ASSERT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cell(1, 1), "20.000");
    EXPECT_EQ(g.Cell(2, 1), "8.000");
    EXPECT_EQ(g.Cell(3, 1), "5.0");
    EXPECT_EQ(g.Cell(8, 1), "1.250");
    EXPECT_EQ(g.Cell(2, 2), "6.000");
    EXPECT_EQ(g.Cell(1, 3), "Obra de Arte");
    EXPECT_EQ(g.Cell(2, 3), "");
    EXPECT_EQ(g.Cell(1, 4), "********");
    EXPECT_EQ(g.Cell(3, 4), "****");
    EXPECT_EQ(road.s.drainage.tvv, "3.750");
}

// The ditch column is found by its title: in a version 3 file among the added
// columns, wherever it stands (never the fixed column 30, "V Acum Corte"); in a
// version 2 file in column 30. Without one every ditch is 0.000, and the run says so.
TEST(Drainage, DitchVolumesComeFromTheColumnTitledSarjetas) {
    struct Case {
        int fixed;        // fixed volume columns: 32 (version 3) or 18 (version 2)
        int col;          // where the title stands
        const char* title;
        const char* ditch;  // column 8 of the first interval
    };
    const Case cases[] = {
        {32, 32, "SARJETAS", "7.000"},
        {32, 36, "SARJETAS", "7.000"},
        {32, 30, "SARJETAS", "0.000"},  // the accumulated cut of a version 3 file
        {32, 33, "Sarjetas", "0.000"},
        {32, 33, " SARJETAS", "0.000"},
        {18, 30, "SARJETAS", "7.000"},
        {18, 32, "SARJETAS", "0.000"},
        {18, 30, "V Acum Corte", "0.000"},
        {18, 30, "", "0.000"},
    };
    for (const Case& c : cases) {
        Road road;
        road.Station(0, 100);
        road.Station(20, 101);
        road.Station(40, 102);
        road.s.project.FixedVolumeColumns = c.fixed;
        Grid& vol = road.s.project.volgrid;
        vol.SetColCount(37);
        vol.SetCell(c.col, 0, c.title);
        vol.SetCell(c.col, 1, "7.000");
        vol.SetCell(c.col, 2, "1.000");
        RunDrainage(road.ctx);
        const std::string at = std::to_string(c.fixed) + " fixas, coluna " + std::to_string(c.col) + " \"" + c.title + "\"";
        EXPECT_EQ(road.s.drainage.sgdren.Cell(8, 1), c.ditch) << at;
        const bool none = std::string(c.ditch) == "0.000";
        EXPECT_EQ(road.s.drainage.tvv, none ? "0.000" : "8.000") << at;
        const auto messages = road.rig.ui.Of("message");
        ASSERT_EQ(messages.size(), none ? 1u : 0u) << at;
        if (none) EXPECT_NE(messages[0].text.find("\"SARJETAS\""), std::string::npos) << messages[0].text;
    }
}

TEST(Drainage, MarksBecomeOnePipeRunPerIntervalAndDiameter) {
    Road road;
    for (int i = 0; i < 5; ++i) road.Station(20 * i, 100);
    RunDrainage(road.ctx);  // projected length 10 m (offset to offset) on every row
    Grid& g = road.s.drainage.sgdren;
    g.SetCell(2, 2, "8.3");
    g.SetCell(4, 1, "1");
    g.SetCell(5, 1, "0");
    g.SetCell(4, 2, "3");  // several marks, one run of the rounded length
    g.SetCell(5, 2, "2");
    g.SetCell(4, 3, "0");
    g.SetCell(5, 3, "*");  // the interval before a structure
    g.SetCell(4, 4, "");
    g.SetCell(5, 4, "");
    ComputeCulvertQuantities(road.s);
    EXPECT_EQ(g.Cell(4, 1), "10");
    EXPECT_EQ(g.Cell(5, 1), "0");
    EXPECT_EQ(g.Cell(6, 1), "4.000");
    EXPECT_EQ(g.Cell(7, 1), "3.566");
    EXPECT_EQ(g.Cell(4, 2), "9");
    EXPECT_EQ(g.Cell(5, 2), "9");
    EXPECT_EQ(g.Cell(6, 2), "11.160");  // 9 x 0.40 + 9 x 0.84
    EXPECT_EQ(g.Cell(7, 2), "9.730");   // 9 x 0.35664 + 9 x 0.72443
    EXPECT_EQ(g.Cell(4, 3), "0");
    EXPECT_EQ(g.Cell(5, 3), "0");
    EXPECT_EQ(g.Cell(6, 3), "0.000");
    const DrainageTab& t = road.s.drainage;
    EXPECT_EQ(t.tb4, "19.000");
    EXPECT_EQ(t.tb6, "9.000");
    EXPECT_EQ(t.tvb, "15.160");
    EXPECT_EQ(t.tvr, "13.296");

    // An edited cell: the totals again from the cells as shown.
    g.SetCell(4, 1, "12");
    g.SetCell(7, 2, "10");
    DrainageTotals(road.s);
    EXPECT_EQ(t.tb4, "21.000");
    EXPECT_EQ(t.tvb, "15.160");
    EXPECT_EQ(t.tvr, "13.566");
}

}  // namespace
