// The drawing held by the drawing workspace: culverts marked in plan and on the
// profile counted per interval; the bump symbols drawn at the last bump of each
// interval, the culvert blocks ahead of their stations (a block the drawing lacks
// comes from the suite's symbol folder), and what a missing block does.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/OutcomeOf.h"
#include "RoadFixture.h"
#include "engine/cad/dxf/DxfTestSupport.h"
#include "engine/cad/workspace/DrawingWorkspace.h"
#include "engine/cad/workspace/WorkspaceRegistration.h"
#include "engine/calc/Calculators.h"
#include "engine/calc/Clearing.h"
#include "engine/calc/Culverts.h"
#include "engine/calc/Drainage.h"
#include "engine/calc/SpeedBumps.h"
#include "engine/session/Sequence.h"

using namespace engine;
using namespace engine::cad;

namespace {

// The profile starts at (1000, 500) for chainage 0 and elevation 90, exaggerated 10
// times; the drawing defines LOMBADA and BSTC40 but not BSTC60.
std::string Drawing(const std::string& marks = "", bool withBstc60 = false) {
    return dxftest::Dxf(
    "0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|0|ENDSEC|"
    "0|SECTION|2|TABLES|0|TABLE|2|APPID|70|2|0|APPID|2|ACAD|70|0|0|APPID|2|PERFILALINTELMIRA|70|0|0|ENDTAB|0|ENDSEC|"
    "0|SECTION|2|BLOCKS|"
    "0|BLOCK|8|0|2|LOMBADA|70|0|10|0|20|0|30|0|3|LOMBADA|1||0|LINE|8|0|10|-1|20|0|30|0|11|1|21|0|31|0|0|ENDBLK|8|0|"
    "0|BLOCK|8|0|2|BSTC40|70|0|10|0|20|0|30|0|3|BSTC40|1||0|LINE|8|0|10|-1|20|0|30|0|11|1|21|0|31|0|0|ENDBLK|8|0|" +
    std::string(withBstc60 ? "0|BLOCK|8|0|2|BSTC60|70|0|10|0|20|0|30|0|3|BSTC60|1||0|ENDBLK|8|0|" : "") +
    "0|ENDSEC|"
    "0|SECTION|2|ENTITIES|"
    "0|LWPOLYLINE|8|GREIDE|90|2|70|0|10|1000|20|500|10|1300|20|400|"
    "1001|PERFILALINTELMIRA|1000|estrada.alg|1000|10|1000|90|1000|0|" +
    marks + "0|ENDSEC|0|EOF");
}

class OnDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Open(Drawing());
        RegisterDrawingWorkspace(road.rig.registry, workspace);
        road.rig.windows.byTitle[workspace->Caption()] = 5;
        road.s.suiteDir = dir.File("telmira");
        std::filesystem::create_directories(dir.File("telmira/simbolos"));
    }

    void Open(const std::string& text) {
        dxftest::WriteFile(dir.File("estrada.dxf"), text);
        workspace->Open(dir.File("estrada.dxf"));
    }

    // Insertion points of the block references added to the drawing, by block name.
    std::multiset<std::string> Added(const std::string& block) {
        std::multiset<std::string> out;
        for (const auto& e : workspace->Drawing()->Entities())
            if (e.type == "INSERT" && e.added && !e.deleted && e.blockName == block)
                out.insert(std::to_string(static_cast<int>(std::lround(e.p1.x * 10))) + "," +
                           std::to_string(static_cast<int>(std::lround(e.p1.y * 10))));
        return out;
    }

    dxftest::TempDir dir;
    roadtest::Road road;
    std::shared_ptr<DrawingWorkspace> workspace = DrawingWorkspace::Create();
};

TEST_F(OnDrawing, PlanMarksCountOncePerIntervalAndNotBeforeAStructure) {
    for (int i = 0; i < 4; ++i) road.Station(20 * i, 100);
    road.Station(80, 100, /*structure=*/true);
    road.Station(100, 100);
    Open(Drawing("0|POINT|8|BUEIRO2|10|10|20|0|30|0|"                                // interval 1
                 "0|POINT|8|BUEIRO|10|30|20|1|30|0|0|POINT|8|BUEIRO|10|30|20|-1|30|0|"  // two in interval 2
                 "0|POINT|8|BUEIRO2|10|70|20|0|30|0|0|POINT|8|BUEIRO|10|70|20|0|30|0|"  // before the bridge
                 "0|POINT|8|OUTRA|10|50|20|0|30|0|"));
    RunDrainage(road.ctx);  // 10 m from offset to offset; station 5 marked as a structure
    RunCulvertsInPlan(road.ctx);
    const Grid& g = road.s.drainage.sgdren;
    const char* want[4][4] = {{"10", "0", "4.000", "3.566"},
                              {"0", "10", "8.400", "7.244"},
                              {"0", "0", "0.000", "0.000"},
                              {"0", "0", "0.000", "0.000"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 4; c <= 7; ++c) EXPECT_EQ(g.Cell(c, r), want[r - 1][c - 4]) << "linha " << r << " coluna " << c;
    EXPECT_EQ(g.Cell(1, 5), "Obra de Arte");
    EXPECT_EQ(g.Cell(4, 5), "");
    EXPECT_EQ(road.s.drainage.tb4, "10.000");
    EXPECT_EQ(road.s.drainage.tb6, "10.000");
    EXPECT_EQ(road.rig.ui.Of("progress").back().text, "hide");
    EXPECT_EQ(road.rig.ui.Of("status").back().text,
              "Bueiros em planta: 1 intervalo com BSTC 0.40 e 1 intervalo com BSTC 0.60");
}

// The trees an interval counts, as entities of the drawing: the tree layer's points
// inside the cell, by the layer name as the selection takes it; a point of another
// layer, outside the cell or deleted is none of them.
TEST_F(OnDrawing, TreesOfAnIntervalAreThePointsItsCellHolds) {
    for (int i = 0; i < 3; ++i) road.Station(20 * i, 100);
    Open(Drawing("0|POINT|8|ARVORE|10|10|20|0|30|0|0|POINT|8|ARVORE|10|12|20|1|30|0|"  // interval 1
                 "0|POINT|8|ARVORE|10|30|20|0|30|0|"                                    // interval 2
                 "0|POINT|8|OUTRA|10|11|20|0|30|0|0|POINT|8|ARVORE|10|10|20|50|30|0|"
                 "0|POINT|8|ARVORE|10|14|20|2|30|0|"));
    dxf::DxfDrawing& drawing = *workspace->Drawing();
    auto at = [&](double x, double y) {
        for (const auto& e : drawing.Entities())
            if (e.type == "POINT" && e.layer == "ARVORE" && e.p1.x == x && e.p1.y == y) return e.id;
        return dxf::EntityId{0};
    };
    drawing.Delete(at(14, 2));
    struct Case {
        const char* layer;
        int row;
        std::vector<dxf::EntityId> trees;
    };
    for (const Case& c : {Case{"ARVORE", 1, {at(10, 0), at(12, 1)}}, Case{"ARVORE", 2, {at(30, 0)}},
                          Case{"arv*", 1, {at(10, 0), at(12, 1)}}, Case{"MATA", 1, {}}}) {
        road.s.clearing.Edit4 = c.layer;
        EXPECT_EQ(TreesOfInterval(road.s, drawing, c.row), c.trees) << c.layer << " linha " << c.row;
    }
}

// The culvert buttons count into the intervals "Calcular Drenagem" lays out: pressed
// before it, each says so and the drainage grid stays as it was.
TEST_F(OnDrawing, CulvertButtonsBeforeTheDrainageSayWhichToPressFirst) {
    for (int i = 0; i < 6; ++i) road.Station(20 * i, 100);
    Open(Drawing("0|POINT|8|BUEIRO2|10|10|20|0|30|0|"));
    road.s.drainage.b6 = "";  // this drawing marks no 0.60 m culverts
    Grid& g = road.s.drainage.sgdren;
    // As the desktop presses a button: the step, then its outcome's message.
    auto press = [this](const char* button) {
        const StepOutcome outcome = RunStep(ActionOfButton(button), road.ctx);
        ShowOutcome(road.rig.ui, outcome);
        return outcome.IsDone();
    };
    for (const char* button : {"Button2", "Button13", "Button14"}) {
        road.rig.ui.calls.clear();
        EXPECT_FALSE(press(button)) << button;
        ASSERT_EQ(road.rig.ui.Of("message").size(), 1u) << button;
        EXPECT_EQ(road.rig.ui.Of("message")[0].text, kNeedDrainage);
        EXPECT_NE(std::string(kNeedDrainage).find("\"Calcular Drenagem\""), std::string::npos);
        EXPECT_EQ(g.RowCount(), 5) << button;
        for (int r = 1; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c) EXPECT_EQ(g.Cell(c, r), "") << button;
    }
    EXPECT_FALSE(press("Button18"));
    EXPECT_EQ(road.rig.ui.Of("message").back().text, kNeedSpeedBumps);

    ASSERT_TRUE(press("Button8"));
    road.rig.ui.calls.clear();
    EXPECT_TRUE(press("Button2"));
    EXPECT_TRUE(road.rig.ui.Of("message").empty());
    EXPECT_EQ(g.Cell(4, 1), "10");
}

TEST_F(OnDrawing, ProfileBandCountsItsRightAndBottomEdges) {
    for (int i = 0; i < 4; ++i) road.Station(20 * i, 100);
    // The band of an interval spans y = -400 to 1600 (grade 100 +- 100 m, 10 times).
    Open(Drawing("0|INSERT|8|0|2|BSTC40|10|1020|20|1000|30|0|"   // station 2: right edge of interval 1
                 "0|INSERT|8|0|2|BSTC40|10|1050|20|1600|30|0|"   // top edge of interval 3
                 "0|INSERT|8|0|2|BSTC60|10|1050|20|-400|30|0|"   // bottom edge of interval 3
                 "0|INSERT|8|0|2|BSTC60|10|1000|20|1000|30|0|",  // station 1: left edge of interval 1
                 /*withBstc60=*/true));
    RunDrainage(road.ctx);
    RunCulvertsOnProfile(road.ctx);
    const Grid& g = road.s.drainage.sgdren;
    EXPECT_EQ(g.Cell(4, 1), "10");
    EXPECT_EQ(g.Cell(5, 1), "0");
    EXPECT_EQ(g.Cell(4, 2), "0");
    EXPECT_EQ(g.Cell(5, 2), "0");
    EXPECT_EQ(g.Cell(4, 3), "0");
    EXPECT_EQ(g.Cell(5, 3), "10");
    EXPECT_EQ(road.s.drainage.tb6, "10.000");
}

TEST_F(OnDrawing, OneBumpSymbolPerIntervalAtItsLastBumpOnTheStationsGrade) {
    road.Station(0, 95);
    for (int i = 0; i < 10; ++i) road.Station(20 + 20 * i, 100 - i);
    road.s.bumps.AlignEdit2 = "3";
    RunSpeedBumps(road.ctx);  // two bumps in the first interval (12 and 4 m), then 60, 100, 140, 180 m
    RunDrawSpeedBumps(road.ctx);
    // x = 1000 + chainage, y = 500 + 10 x (station grade - 90); coordinates x 10.
    EXPECT_EQ(Added("LOMBADA"), (std::multiset<std::string>{"10040,5500", "10600,5800", "11000,5600", "11400,5400",
                                                            "11800,5200"}));
    EXPECT_EQ(road.rig.ui.Of("progress").front().text, "show 12");
    EXPECT_EQ(road.rig.ui.Of("progress").back().text, "hide");
    EXPECT_TRUE(road.rig.ui.Of("message").empty());
    EXPECT_EQ(road.rig.ui.Of("status").back().text, "5 lombadas desenhadas no perfil");
}

TEST_F(OnDrawing, MissingBumpBlockCancelsTheDrawingWithOneMessage) {
    road.Station(0, 100);
    road.Station(100, 90);
    road.s.bumps.AlignEdit2 = "0";
    road.s.bumps.Edit13 = "QUEBRA_MOLAS";
    RunSpeedBumps(road.ctx);
    const StepOutcome outcome = OutcomeOf([&] { RunDrawSpeedBumps(road.ctx); });
    EXPECT_EQ(outcome.status, StepStatus::Cancelled);
    EXPECT_EQ(outcome.message->caption, "Bloco não encontrado");
    EXPECT_EQ(MessageOf(outcome).rfind("Lombada: o desenho não tem o bloco \"QUEBRA_MOLAS\". "
                                       "Blocos do desenho: BSTC40, LOMBADA.",
                                       0),
              0u)
        << MessageOf(outcome);
    EXPECT_TRUE(Added("QUEBRA_MOLAS").empty());
    EXPECT_TRUE(road.rig.ui.Of("message").empty()) << "the outcome carries the message; nothing is shown here";
    EXPECT_EQ(road.rig.ui.Of("progress").back().text, "hide");
}

// A culvert layer or block name the drawing does not have cancels the selection,
// naming the box and listing the drawing's layers (blocks); the grid keeps its marks.
TEST_F(OnDrawing, CulvertNamesTheDrawingDoesNotHaveCancelTheSelection) {
    for (int i = 0; i < 4; ++i) road.Station(20 * i, 100);
    Open(Drawing("0|POINT|8|BUEIRO2|10|10|20|0|30|0|0|POINT|8|BUEIRO|10|30|20|0|30|0|"));
    RunDrainage(road.ctx);
    struct Case {
        TextField DrainageTab::*field;
        const char* button;
        const char* want;
    };
    for (const Case& c : {
             Case{&DrainageTab::b4, "Button2",
                  "Layer dos Pontos BSTC0.40: o desenho não tem a camada (layer) \"NADA\". "
                  "Camadas do desenho: 0, BUEIRO, BUEIRO2, GREIDE."},
             Case{&DrainageTab::b6, "Button2", "Layer dos Pontos BSTC0.60: o desenho não tem a camada (layer) \"NADA\"."},
             Case{&DrainageTab::bl4, "Button13",
                  "Bloco BSTC0.40: o desenho não tem o bloco \"NADA\". Blocos do desenho: BSTC40, LOMBADA."},
             Case{&DrainageTab::bl6, "Button13", "Bloco BSTC0.60: o desenho não tem o bloco \"NADA\"."},
         }) {
        Session defaults;
        for (auto f : {&DrainageTab::b4, &DrainageTab::b6, &DrainageTab::bl4, &DrainageTab::bl6})
            road.s.drainage.*f = defaults.drainage.*f;
        road.s.drainage.bl6 = "BSTC40";  // the drawing defines no BSTC60
        road.s.drainage.*c.field = "NADA";
        road.s.drainage.sgdren.SetCell(4, 1, "marca");
        const StepOutcome outcome = RunStep(ActionOfButton(c.button), road.ctx);
        EXPECT_EQ(outcome.status, StepStatus::Cancelled) << c.want;
        EXPECT_EQ(MessageOf(outcome).rfind(c.want, 0), 0u) << MessageOf(outcome);
        EXPECT_EQ(road.s.drainage.sgdren.Cell(4, 1), "marca") << c.want;
    }
}

TEST_F(OnDrawing, CulvertBlocksComeFromTheSymbolFolderWhenTheDrawingLacksThem) {
    std::filesystem::copy_file(std::string(QUANT_FIXTURES_DIR) + "/dxf/simbolo_r12.dxf",
                               dir.File("telmira/simbolos/BSTC60.dxf"));
    for (int i = 0; i < 4; ++i) road.Station(20 * i, 100 + i);
    Grid& g = road.s.drainage.sgdren;
    g.SetRowCount(5);
    const char* marks[4][2] = {{"9", "0"}, {"0", "12"}, {"", ""}, {"7", "7"}};
    for (int r = 1; r <= 4; ++r) g.SetCell(4, r, marks[r - 1][0]), g.SetCell(5, r, marks[r - 1][1]);
    RunDrawCulverts(road.ctx);
    // 0.1 m ahead of the station, 1 m below its grade; the last station has no interval.
    EXPECT_EQ(Added("BSTC40"), (std::multiset<std::string>{"10001,5900"}));
    EXPECT_EQ(Added("BSTC60"), (std::multiset<std::string>{"10201,6000"}));
    EXPECT_TRUE(road.rig.ui.Of("message").empty());
    EXPECT_EQ(road.rig.ui.Of("status").back().text, "2 bueiros desenhados no perfil");
}

TEST_F(OnDrawing, StationsLeftOutOfTheDrawingAreCounted) {
    std::filesystem::copy_file(std::string(QUANT_FIXTURES_DIR) + "/dxf/simbolo_r12.dxf",
                               dir.File("telmira/simbolos/BSTC60.dxf"));
    for (int i = 0; i < 5; ++i) road.Station(20 * i, 100 + i);
    Grid& g = road.s.drainage.sgdren;
    g.SetRowCount(6);
    for (int r = 1; r <= 4; ++r) g.SetCell(4, r, "1");
    road.s.project.estgrid.SetCell(7, 2, "cota?");
    road.s.project.estgrid.SetCell(3, 3, "");
    EXPECT_TRUE(OutcomeOf([&] { RunDrawCulverts(road.ctx); }).IsDone());
    EXPECT_EQ(Added("BSTC40").size(), 2u);
    ASSERT_EQ(road.rig.ui.Of("message").size(), 1u);
    EXPECT_EQ(road.rig.ui.Of("message")[0].text.rfind("2 estacas ficaram sem desenho: ", 0), 0u)
        << road.rig.ui.Of("message")[0].text;
}

TEST_F(OnDrawing, CulvertBlockNeitherDefinedNorInTheFolderDrawsNothing) {
    for (int i = 0; i < 3; ++i) road.Station(20 * i, 100);
    Grid& g = road.s.drainage.sgdren;
    g.SetRowCount(4);
    g.SetCell(4, 1, "9");
    const StepOutcome outcome = OutcomeOf([&] { RunDrawCulverts(road.ctx); });
    EXPECT_TRUE(Added("BSTC40").empty());
    EXPECT_EQ(outcome.status, StepStatus::Cancelled);
    EXPECT_EQ(MessageOf(outcome),
              "Arquivo de bloco " + dir.File("telmira") + "/simbolos/BSTC60.dwg NÃO encontrado. Desenho cancelado!!!");
    EXPECT_TRUE(road.rig.ui.Of("message").empty());
}

}  // namespace
