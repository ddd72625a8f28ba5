// Drawing on the longitudinal profile of a drawing held by the drawing workspace: the
// bump symbols at the last bump of each interval, the culvert blocks ahead of their
// stations (a block the drawing lacks comes from the suite's symbol folder), and what
// a missing block does.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "RoadFixture.h"
#include "engine/cad/dxf/DxfTestSupport.h"
#include "engine/cad/workspace/DrawingWorkspace.h"
#include "engine/cad/workspace/WorkspaceRegistration.h"
#include "engine/calc/Culverts.h"
#include "engine/calc/SpeedBumps.h"

using namespace engine;
using namespace engine::cad;

namespace {

// The profile starts at (1000, 500) for chainage 0 and elevation 90, exaggerated 10
// times; the drawing defines LOMBADA and BSTC40 but not BSTC60.
const std::string kDrawing = dxftest::Dxf(
    "0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|0|ENDSEC|"
    "0|SECTION|2|TABLES|0|TABLE|2|APPID|70|2|0|APPID|2|ACAD|70|0|0|APPID|2|PERFILALINTELMIRA|70|0|0|ENDTAB|0|ENDSEC|"
    "0|SECTION|2|BLOCKS|"
    "0|BLOCK|8|0|2|LOMBADA|70|0|10|0|20|0|30|0|3|LOMBADA|1||0|LINE|8|0|10|-1|20|0|30|0|11|1|21|0|31|0|0|ENDBLK|8|0|"
    "0|BLOCK|8|0|2|BSTC40|70|0|10|0|20|0|30|0|3|BSTC40|1||0|LINE|8|0|10|-1|20|0|30|0|11|1|21|0|31|0|0|ENDBLK|8|0|"
    "0|ENDSEC|"
    "0|SECTION|2|ENTITIES|"
    "0|LWPOLYLINE|8|GREIDE|90|2|70|0|10|1000|20|500|10|1300|20|400|"
    "1001|PERFILALINTELMIRA|1000|estrada.alg|1000|10|1000|90|1000|0|"
    "0|ENDSEC|0|EOF");

class ProfileDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        dxftest::WriteFile(dir.File("estrada.dxf"), kDrawing);
        RegisterDrawingWorkspace(road.rig.registry, workspace);
        workspace->Open(dir.File("estrada.dxf"));
        road.rig.windows.byTitle[workspace->Caption()] = 5;
        road.s.suiteDir = dir.File("telmira");
        std::filesystem::create_directories(dir.File("telmira/simbolos"));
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

TEST_F(ProfileDrawing, OneBumpSymbolPerIntervalAtItsLastBumpOnTheStationsGrade) {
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
}

TEST_F(ProfileDrawing, MissingBumpBlockCancelsTheDrawingWithOneMessage) {
    road.Station(0, 100);
    road.Station(100, 90);
    road.s.bumps.AlignEdit2 = "0";
    road.s.bumps.Edit13 = "QUEBRA_MOLAS";
    RunSpeedBumps(road.ctx);
    RunDrawSpeedBumps(road.ctx);
    ASSERT_EQ(road.rig.ui.Of("message").size(), 1u);
    EXPECT_EQ(road.rig.ui.Of("message")[0].text, "Bloco QUEBRA_MOLAS não encontrado. Desenho cancelado");
    EXPECT_EQ(road.rig.ui.Of("progress").back().text, "hide");
}

TEST_F(ProfileDrawing, CulvertBlocksComeFromTheSymbolFolderWhenTheDrawingLacksThem) {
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
}

TEST_F(ProfileDrawing, CulvertBlockNeitherDefinedNorInTheFolderDrawsNothing) {
    for (int i = 0; i < 3; ++i) road.Station(20 * i, 100);
    Grid& g = road.s.drainage.sgdren;
    g.SetRowCount(4);
    g.SetCell(4, 1, "9");
    RunDrawCulverts(road.ctx);
    EXPECT_TRUE(Added("BSTC40").empty());
    ASSERT_EQ(road.rig.ui.Of("message").size(), 1u);
    EXPECT_EQ(road.rig.ui.Of("message")[0].text,
              "Arquivo de bloco " + dir.File("telmira") + "/simbolos/BSTC60.dwg NÃO encontrado. Desenho cancelado!!!");
}

}  // namespace
