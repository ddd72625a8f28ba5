// Speed bumps along the grade line: where they land on falling and rising stretches,
// what a bridge, a flat grade and the five-character cells do to them, the boxes and
// outlets that follow them, the totals, and the values refused before a run.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RoadFixture.h"
#include "engine/Errors.h"
#include "engine/calc/SpeedBumps.h"
#include "engine/text/ValueNotes.h"

using namespace engine;
using roadtest::Road;

namespace {

// "row:count@chainage" for every row with bumps, in row order.
std::string Bumps(const Road& road) {
    const Grid& g = road.s.bumps.sglomb;
    std::string out;
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.Cell(5, r) != "0" && !g.Cell(5, r).empty())
            out += (out.empty() ? "" : " ") + std::to_string(r) + ":" + g.Cell(5, r) + "@" + g.Cell(11, r);
    return out;
}

struct Profile {
    const char* what;
    std::vector<std::pair<long double, long double>> stations;  // chainage, grade elevation
    const char* H;
    const char* Dmin;
    std::vector<int> structures;
    const char* bumps;
};

class Placement : public ::testing::TestWithParam<Profile> {};

TEST_P(Placement, BumpsLandWhereTheGradeHasDroppedH) {
    const Profile& p = GetParam();
    Road road;
    for (auto [s, z] : p.stations) road.Station(s, z);
    for (int r : p.structures) road.s.nota.sgnt.SetCell(1, r, "Obra de Arte");
    road.s.bumps.AlignEdit1 = p.H;
    road.s.bumps.AlignEdit2 = p.Dmin;
    RunSpeedBumps(road.ctx);
    EXPECT_EQ(Bumps(road), p.bumps) << p.what;
}

// Stations every 20 m falling 1 m each from `z` on, starting at chainage `s`.
std::vector<std::pair<long double, long double>> Falling(long double s, long double z, int n) {
    std::vector<std::pair<long double, long double>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(s + 20 * i, z - i);
    return out;
}

std::vector<std::pair<long double, long double>> Join(std::vector<std::pair<long double, long double>> a,
                                                      const std::vector<std::pair<long double, long double>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, Placement,
    ::testing::Values(
        // Crest at 100.00 m (station 3): bumps at 98, 96, 94, 92 m; 90 m lies at the low end.
        Profile{"crista a 100 m", Join({{0, 98}, {20, 99}}, Falling(40, 100, 11)), "2.00", "35.00", {},
                "5:1@80.00 7:1@120.0 9:1@160.0 11:1@200.0"},
        // The bump at 200 m stands 40 m before the low end: too near with Dmin = 45.
        Profile{"distância mínima", Join({{0, 98}, {20, 99}}, Falling(40, 100, 11)), "2.00", "45.00", {},
                "5:1@80.00 7:1@120.0 9:1@160.0"},
        // The interval rising to the crest climbs 5 m: its two bumps come from the rising
        // stretch; the falling stretch starts at the crest and places none behind it.
        Profile{"crista íngreme", Join({{0, 95}}, Falling(20, 100, 10)), "2.00", "3.00", {},
                "1:2@4.000 4:1@60.00 6:1@100.0 8:1@140.0 10:1@180.0"},
        Profile{"greide plano", {{0, 100}, {20, 100}, {40, 100}, {60, 100}}, "2.00", "0.00", {}, ""},
        // 0.04 % shows as 0.0 and is flat: the rising stretch starts at station 2, so
        // bumps stop 35 m after it (140 m) instead of reaching 120 and 100 m.
        Profile{"0,04 % é plano", {{0, 100}, {100, 100.04L}, {200, 110.04L}}, "2.00", "35.00", {}, "2:3@140.0"},
        // The 96 m target falls on the bridge interval (station 5): passed over.
        Profile{"ponte", Falling(0, 100, 11), "2.00", "10.00", {5}, "3:1@40.00 7:1@120.0 9:1@160.0"},
        // Four bumps in one interval past 1000 m: the chainage keeps five characters.
        Profile{"cinco caracteres", {{1000, 100}, {1100, 90}}, "2.00", "5.00", {}, "1:4@1080."}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST(SpeedBumps, FiveCharacterCellsAndTwoBumpsInOneInterval) {
    Road road;
    road.Station(1000, 100);
    road.Station(1100, 90);
    road.Sides(1, "101", "100", "100", "101");  // both edges below the offsets: outlets
    road.s.bumps.AlignEdit2 = "5";
    road.s.bumps.AlignEdit5 = "123.45";
    RunSpeedBumps(road.ctx);
    const Grid& g = road.s.bumps.sglomb;
    EXPECT_EQ(g.Cell(5, 1), "4");
    EXPECT_EQ(g.Cell(6, 1), "98.00");  // four bumps of (6 + 1) x 3.5 m3
    EXPECT_EQ(g.Cell(13, 1), "123.4");
    EXPECT_EQ(g.Cell(9, 1), "8");
    EXPECT_EQ(g.Cell(10, 1), "987.200");  // the outlet volume as the five-character cell holds it
    EXPECT_EQ(g.Cell(1, 1), "100.000");
    EXPECT_EQ(g.Cell(2, 1), "6.000");
    EXPECT_EQ(g.Cell(3, 1), "-10.0");
    EXPECT_EQ(g.Cell(1, 2), "********");
    EXPECT_EQ(g.Cell(3, 2), "****");
    EXPECT_EQ(road.s.bumps.ed1, "4");
    EXPECT_EQ(road.s.bumps.ed6, "987.200");
}

// The cells a bump writes keep five characters and the totals ten, but a value that
// reads back as another number is told once at the end of the run, naming the cell or
// total and the whole value; a cut that only drops a trailing zero ("35.000" kept as
// "35.00") is no loss and is not told.
TEST(SpeedBumps, CutCellsAndTotalsAreToldWithTheirValues) {
    struct Case {
        const char *area, *outlet;
        std::vector<const char*> told;
    };
    const Case cases[] = {
        {"3.50", "35.00", {}},
        {"3.50", "123.45", {"estaca 0, volume de um bigode (Vol.): 123.450 ficou 123.4"}},
        {"4.123", "35.00",
         {"estaca 0, coluna Volume Lombadas: 28.861 ficou 28.86",
          "estaca 0, coluna Volume Lombadas: 115.441 ficou 115.4"}},
    };
    for (const Case& c : cases) {
        Road road;
        road.Station(1000, 100);
        road.Station(1100, 90);
        road.s.bumps.AlignEdit2 = "5";
        road.s.bumps.AlignEdit3 = c.area;
        road.s.bumps.AlignEdit5 = c.outlet;
        RunSpeedBumps(road.ctx);
        ASSERT_EQ(road.s.bumps.sglomb.Cell(5, 1), "4");
        const auto messages = road.rig.ui.Of("message");
        ASSERT_EQ(messages.size(), c.told.empty() ? 0u : 1u) << c.area << " " << c.outlet;
        if (c.told.empty()) continue;
        EXPECT_EQ(messages[0].caption, "Lombadas");
        EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
        for (const char* place : c.told) EXPECT_NE(messages[0].text.find(place), std::string::npos) << messages[0].text;
    }

    // A total over its ten characters, after a typed cell.
    Road road;
    road.Station(0, 100);
    road.Station(100, 95);
    RunSpeedBumps(road.ctx);
    road.s.bumps.sglomb.SetCell(10, 1, "1234567.891");
    ValueNotes notes;
    SpeedBumpTotals(road.s, &notes);
    EXPECT_EQ(road.s.bumps.ed6, "1234567.89");
    EXPECT_NE(notes.Text("").find("\"Volume dos bigodes\" (ed6): 1234567.891 ficou 1234567.89"), std::string::npos)
        << notes.Text("");
}

TEST(SpeedBumps, BoxOnEachSideAboveTheOffsetOutletOnTheOthers) {
    struct Case {
        const char *leftOffset, *leftEdge, *rightEdge, *rightOffset;
        const char *boxes, *boxVolume, *outlets, *outletVolume;
    };
    const Case cases[] = {
        {"99", "100", "100", "99", "2", "4.000", "0", "0.000"},
        {"100", "100", "100", "100", "0", "0.000", "2", "70.000"},  // at the offset: an outlet
        {"101", "100", "100", "99", "1", "2.000", "1", "35.000"},
    };
    for (const Case& c : cases) {
        Road road;
        road.Station(0, 100);
        road.Station(100, 95);  // one bump, at 40 m
        road.Sides(1, c.leftOffset, c.leftEdge, c.rightEdge, c.rightOffset);
        RunSpeedBumps(road.ctx);
        const Grid& g = road.s.bumps.sglomb;
        ASSERT_EQ(Bumps(road), "1:1@40.00");
        EXPECT_EQ(g.Cell(7, 1), c.boxes) << c.leftOffset << " " << c.rightOffset;
        EXPECT_EQ(g.Cell(8, 1), c.boxVolume);
        EXPECT_EQ(g.Cell(9, 1), c.outlets);
        EXPECT_EQ(g.Cell(10, 1), c.outletVolume);
    }
}

TEST(SpeedBumps, ClearedBumpSwitchKeepsBoxesAndOutlets) {
    Road road;
    road.Station(0, 100);
    road.Station(100, 95);
    road.s.bumps.CheckBox1 = false;
    RunSpeedBumps(road.ctx);
    const Grid& g = road.s.bumps.sglomb;
    EXPECT_EQ(g.Cell(5, 1), "0");
    EXPECT_EQ(g.Cell(6, 1), "0.000");
    EXPECT_EQ(g.Cell(7, 1), "2");
    EXPECT_EQ(g.Cell(11, 1), "40.00");
    EXPECT_EQ(road.s.bumps.ed1, "0");
    EXPECT_EQ(road.s.bumps.ed3, "2");
}

TEST(SpeedBumps, TotalsFollowAnEditedCellAndSkipIncompleteRows) {
    Road road;
    for (auto [s, z] : Falling(0, 100, 11)) road.Station(s, z);
    road.s.bumps.AlignEdit2 = "10";
    RunSpeedBumps(road.ctx);
    ASSERT_EQ(road.s.bumps.ed1, "4");
    Grid& g = road.s.bumps.sglomb;
    g.SetCell(5, 3, "3");
    SpeedBumpTotals(road.s);
    EXPECT_EQ(road.s.bumps.ed1, "6");
    g.SetCell(9, 3, " ");
    SpeedBumpTotals(road.s);
    EXPECT_EQ(road.s.bumps.ed1, "3");
    EXPECT_EQ(road.s.bumps.ed4, "12.000");  // two boxes of 2 m3 on each of rows 5, 7 and 9
    g.SetCell(6, 5, "muito");
    EXPECT_THROW(SpeedBumpTotals(road.s), ConversionError);
}

TEST(SpeedBumps, RefusedValuesChangeNothingAndNameTheField) {
    struct Case {
        std::string H, Dmin, field;
    };
    const Case cases[] = {{"0", "35", "Desnível Padrão: o valor \"0\" deve ser maior que 0"},
                          {"-2", "35", "Desnível Padrão"},
                          {"2", "-0.5", "Distância Mínima: o valor \"-0.5\" deve ser maior ou igual a 0"},
                          {"dois", "35", "Desnível Padrão: o valor \"dois\" não é um número"},
                          // So small that the walk could not move on, or would place
                          // hundreds of thousands of bumps over four metres of drop.
                          {"1e-300", "35", "Desnível Padrão"},
                          {"0.00001", "0", "Desnível Padrão"},
                          // A control byte of a configuration file is shown, not sent raw.
                          {std::string("2\0\x1b", 3), "35", "2\\0\\x1B"}};
    for (const Case& c : cases) {
        Road road;
        for (auto [s, z] : Falling(0, 100, 5)) road.Station(s, z);
        road.s.bumps.AlignEdit1 = c.H;
        road.s.bumps.AlignEdit2 = c.Dmin;
        road.s.bumps.ed1 = "antes";
        const int rowsBefore = road.s.bumps.sglomb.RowCount();
        try {
            RunSpeedBumps(road.ctx);
            ADD_FAILURE() << c.H << " " << c.Dmin << " foi aceito";
        } catch (const EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("AlignEdit"), std::string::npos) << e.what();
        }
        EXPECT_EQ(road.s.bumps.sglomb.RowCount(), rowsBefore);
        EXPECT_EQ(road.s.bumps.ed1, "antes");
    }
}

// A small standard difference that is still accepted ends at once with every bump,
// on falling and rising stretches alike.
TEST(SpeedBumps, SmallStepEndsWithEveryBump) {
    for (const bool rising : {false, true}) {
        Road road;
        for (int i = 0; i < 3; ++i) road.Station(20 * i, rising ? 98 + i : 100 - i);
        road.s.bumps.AlignEdit1 = "0.001";
        road.s.bumps.AlignEdit2 = "0";
        RunSpeedBumps(road.ctx);
        const long double bumps = TextToNumber(road.s.bumps.ed1);
        EXPECT_GE(bumps, 1998) << rising;
        EXPECT_LE(bumps, 2000) << rising;
    }
}

TEST(SpeedBumps, WalksStartWithTheSegmentHoldingTheStart) {
    Road road;
    road.Station(0, 95);
    road.Station(20, 100);
    road.Station(40, 99);
    const Grid& est = road.s.project.estgrid;
    // Forward from the crest: the falling segment, not the rising one behind it.
    EXPECT_EQ(FindChainageAtElevation(est, WalkDirection::Forward, 20, 99.5L), 30);
    // Backward from inside the falling segment: that segment's part before s0 counts.
    EXPECT_EQ(FindChainageAtElevation(est, WalkDirection::Backward, 35, 99.5L), 30);
    EXPECT_EQ(FindChainageAtElevation(est, WalkDirection::Backward, 20, 97.5L), 10);
    EXPECT_EQ(FindChainageAtElevation(est, WalkDirection::Forward, 40, 98), std::nullopt);
    EXPECT_EQ(FindChainageAtElevation(est, WalkDirection::Backward, 0, 97), std::nullopt);
    EXPECT_EQ(FindChainageAtElevation(est, WalkDirection::Forward, 0, 90), std::nullopt);
}

}  // namespace
