// The bridge against the drawing workspace on a small DXF drawing: connection, points by
// layer, block references by name, a layer's polylines and lines, drawing back, and the
// reference profile bound from its tag, picked, tagged, saved and found again.
#include <gtest/gtest.h>

#include "FakeCad.h"
#include "engine/cad/ProfileBinding.h"
#include "engine/cad/dxf/DxfTestSupport.h"
#include "engine/cad/workspace/DrawingWorkspace.h"
#include "engine/cad/workspace/WorkspaceRegistration.h"

using namespace fakecad;

namespace {

using dxftest::Dxf;

// Two trees and a bush point, a bush outline and a line of the same layer, the tagged
// profile polyline (of another project) and a reference of the block LOMBADA.
const std::string kDrawing = Dxf(
    "0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|9|$CLAYER|8|0|0|ENDSEC|"
    "0|SECTION|2|TABLES|0|TABLE|2|APPID|70|2|0|APPID|2|ACAD|70|0|0|APPID|2|PERFILALINTELMIRA|70|0|0|ENDTAB|0|ENDSEC|"
    "0|SECTION|2|BLOCKS|0|BLOCK|8|0|2|LOMBADA|70|0|10|0|20|0|30|0|3|LOMBADA|1||"
    "0|LINE|8|0|10|-1|20|0|30|0|11|1|21|0|31|0|0|ENDBLK|8|0|0|ENDSEC|"
    "0|SECTION|2|ENTITIES|"
    "0|POINT|8|ARVORE|10|10.5|20|20.25|30|0|"
    "0|POINT|8|ARVORE|10|-3|20|4|30|0|"
    "0|POINT|8|MATA|10|99|20|99|30|0|"
    "0|LWPOLYLINE|8|MATA|90|3|70|1|10|0|20|0|10|50|20|0|10|50|20|30|"
    "0|LINE|8|MATA|10|5|20|6|30|0|11|7|21|8|31|0|"
    "0|LWPOLYLINE|8|PERFIL|90|3|70|0|10|1000|20|500|10|1020|20|503|10|1040|20|498|"
    "1001|PERFILALINTELMIRA|1000|/outro/projeto.est|1000|10|1000|800|1000|0|"
    "0|INSERT|8|0|2|LOMBADA|10|200|20|300|30|0|"
    "0|ENDSEC|0|EOF");

// Every Pick returns the preset answer whatever the prompt; std::nullopt plays an empty selection.
class FakePicker : public PickProvider {
public:
    std::optional<dxf::EntityId> answer;
    std::optional<dxf::EntityId> Pick(const std::string&) override { return answer; }
};

class BridgeOnWorkspace : public ::testing::Test {
protected:
    // Writes the drawing to a temporary file, registers the workspace as the running application
    // and opens the file; the caption is then mapped to window 21, which ConnectCad reports as
    // AcadWindow, and row 1 of the grid gets "0.00" in column 3 and "801.20" in column 6, the
    // values the profile question offers when the profile is picked.
    void SetUp() override {
        path = dir.File("estrada.dxf");
        dxftest::WriteFile(path, kDrawing);
        RegisterDrawingWorkspace(registry, workspace);
        workspace->SetPickProvider(&picker);
        workspace->Open(path);
        windows.byTitle[workspace->Caption()] = 21;
        project.AlignmentFileName = "/home/projetos/estrada.est";
        project.estgrid.SetRowCount(2);
        project.estgrid.SetCell(3, 1, "0.00");
        project.estgrid.SetCell(6, 1, "801.20");
    }
    // The picker is destroyed before the shared workspace is released, so the pointer is cleared
    // to keep the workspace from holding a dead picker.
    void TearDown() override { workspace->SetPickProvider(nullptr); }

    // The first model-space entity of a type on a layer.
    dxf::EntityId Find(const std::string& type, const std::string& layer) {
        // Returns id 0 after recording a failure, so a missing entity fails the test without
        // stopping it.
        for (const auto& e : workspace->Drawing()->Entities())
            if (e.type == type && e.layer == layer && e.space == dxf::Space::Model) return e.id;
        ADD_FAILURE() << type << " " << layer;
        return 0;
    }
    std::size_t Count(const std::string& type) {
        std::size_t n = 0;
        // Deleted entities stay in Entities() with a flag, so they are skipped, as are entities
        // outside model space.
        for (const auto& e : workspace->Drawing()->Entities())
            n += e.type == type && !e.deleted && e.space == dxf::Space::Model;
        return n;
    }

    dxftest::TempDir dir;
    std::string path;
    std::shared_ptr<DrawingWorkspace> workspace = DrawingWorkspace::Create();
    FakePicker picker;
    ApplicationRegistry registry;
    FakeWindows windows;
    RecordingInteraction ui;
    FakeClock clock;
    // Declared after registry, windows, ui and clock, which it takes by reference, so they exist
    // when it is built.
    CadBridge bridge{registry, windows, ui, clock};
    ProjectModel project;
    std::vector<MarkPoint> positions;
    int positionCount = 0;
    std::vector<PolylineRecord> polylines;
    int polylineCount = 0;
};

TEST_F(BridgeOnWorkspace, ConnectsOnlyWhileADrawingIsOpen) {
    bridge.ConnectCad();
    EXPECT_EQ(bridge.CadConnection.AcadWindow, 21);
    EXPECT_EQ(bridge.CadConnection.AcadMajorVersion, 23);
    EXPECT_EQ(bridge.CadConnection.SelectionSetName.size(), 12u);
    EXPECT_TRUE(ui.calls.empty());

    // With the drawing closed the workspace no longer counts as a running application, and the
    // refusal is the not-found one.
    workspace->Close();
    const StepOutcome refused = Connect(bridge);
    EXPECT_EQ(refused.status, StepStatus::Cancelled);
    ASSERT_TRUE(refused.message);
    EXPECT_EQ(refused.message->caption, "Erro: AutoCAD não encontrado!!!");
}

TEST_F(BridgeOnWorkspace, ReadsPointsBlocksPolylinesAndLines) {
    // Results start at index 1; the MATA point is not on ARVORE and is left out.
    bridge.SelectEntityPositions("POINT", "ARVORE", positions, positionCount);
    ASSERT_EQ(positionCount, 2);
    EXPECT_EQ(positions[1].X, 10.5L);
    EXPECT_EQ(positions[1].Y, 20.25L);
    EXPECT_EQ(positions[2].X, -3.0L);

    bridge.SelectEntityPositions("INSERT", "LOMBADA", positions, positionCount);
    ASSERT_EQ(positionCount, 1);
    EXPECT_EQ(positions[1].X, 200.0L);
    EXPECT_EQ(positions[1].Y, 300.0L);

    // The polyline comes first with its three vertices and no closing vertex added, the MATA line
    // second as a two-vertex record; the MATA point is not read.
    bridge.ReadLayerPolylines("MATA", polylines, polylineCount);
    ASSERT_EQ(polylineCount, 2);
    EXPECT_EQ(polylines[1].VertexCount, 3);
    EXPECT_EQ(polylines[1].X, (std::vector<double>{0, 50, 50}));
    EXPECT_EQ(polylines[1].Y, (std::vector<double>{0, 0, 30}));
    EXPECT_EQ(polylines[2].VertexCount, 2);
    EXPECT_EQ(polylines[2].X, (std::vector<double>{5, 7}));
    EXPECT_EQ(polylines[2].Y, (std::vector<double>{6, 8}));

    // A layer absent from the drawing still leaves two entries.
    bridge.ReadLayerPolylines("BORDO", polylines, polylineCount);
    EXPECT_EQ(polylineCount, 0);
    EXPECT_EQ(polylines.size(), 2u);
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(BridgeOnWorkspace, DrawsIntoTheDrawing) {
    bridge.ConnectCad();
    const std::size_t inserts = Count("INSERT"), lines = Count("LINE");
    EntityPtr block = bridge.InsertBlockAt("LOMBADA", 112, 65);
    EXPECT_EQ(Count("INSERT"), inserts + 1);
    EXPECT_EQ(block->InsertionPoint().x, 112);
    EXPECT_EQ(block->InsertionPoint().y, 65);
    EXPECT_THROW(bridge.InsertBlockAt("NAO_EXISTE", 0, 0), CadError);
    bridge.DeleteEntity(block);
    EXPECT_EQ(Count("INSERT"), inserts);

    // DrawPolyline adds an LWPOLYLINE, so only DrawLine raises the LINE count.
    bridge.DrawLine(0, 0, 10, 10);
    bridge.DrawPolyline({{0, 0}, {5, 0}, {5, 5}});
    bridge.RefreshCad();
    EXPECT_EQ(Count("LINE"), lines + 1);
    bridge.SelectEntityPositions("INSERT", "LOMBADA", positions, positionCount);
    EXPECT_EQ(positionCount, 1);
    // Both new entities are read from layer 0, while the LINE inside the LOMBADA block definition,
    // also on layer 0, is not counted.
    bridge.ReadLayerPolylines("0", polylines, polylineCount);
    EXPECT_EQ(polylineCount, 2);  // the new polyline, then the new line
    EXPECT_EQ(polylines[1].VertexCount, 3);
}

// The tag names another project's alignment file and still binds: X0 and Y0 come from the
// polyline's first vertex (1000, 500), then exaggeration 10, elevation 800 and chainage 0 from the
// tag's values in that order.
TEST_F(BridgeOnWorkspace, BindsTheTaggedProfileWithoutQuestions) {
    BindReferenceProfile(bridge, project);
    EXPECT_EQ(bridge.Profile.X0, 1000.0L);
    EXPECT_EQ(bridge.Profile.Y0, 500.0L);
    EXPECT_EQ(bridge.Profile.ExaggerationText, "10");
    EXPECT_EQ(bridge.Profile.InitialElevationText, "800");
    EXPECT_EQ(bridge.Profile.InitialChainageText, "0");
    EXPECT_TRUE(ui.calls.empty());
    // Chainage 12 lands at 1000 + 12 = 1012; elevation 801.5 is 1.5 above 800, times exaggeration
    // 10, so Y is 500 + 15 = 515.
    MarkPoint m = ProfilePoint(bridge.Profile, 12, 801.5L);
    EXPECT_DOUBLE_EQ(double(m.X), 1012);
    EXPECT_DOUBLE_EQ(double(m.Y), 515);
}

TEST_F(BridgeOnWorkspace, APickedProfileIsTaggedAndFoundAgainAfterSaving) {
    // Strip the tag: the profile must be picked.
    const dxf::EntityId profile = Find("LWPOLYLINE", "PERFIL");
    // Only the application-name group is left, with no values after it, so the tag no longer
    // binds.
    workspace->Drawing()->SetXData(profile, {{1001, kProfileApplication}});

    picker.answer = std::nullopt;
    EXPECT_EQ(MessageOf(OutcomeOf([&] { BindReferenceProfile(bridge, project); })),
              "Nada selecionado. Processo abortado.");

    picker.answer = profile;
    // The queued answers are elevation, chainage and exaggeration; the question offers 801.20 and
    // 0.00 from the grid SetUp filled, and 10.
    ui.profileAnswers.push_back({"801.20", "0.00", "5"});
    ui.calls.clear();
    BindReferenceProfile(bridge, project);
    ASSERT_EQ(ui.Of("profile").size(), 1u);
    EXPECT_EQ(ui.Of("profile")[0].text, "801.20|0.00|10");
    EXPECT_EQ(bridge.Profile.X0, 1000.0L);
    EXPECT_EQ(bridge.Profile.ExaggerationText, "5");
    // The tag is written in the order the tagged profile is read: alignment file, exaggeration,
    // elevation, chainage.
    EXPECT_EQ(workspace->Drawing()->XDataOf(profile, kProfileApplication),
              (GroupList{{1001, kProfileApplication},
                         {1000, project.AlignmentFileName},
                         {1000, "5"},
                         {1000, "801.20"},
                         {1000, "0.00"}}));

    // Saved and opened again, the tag binds without a question.
    workspace->Save();
    // Reopening reads the saved file from disk, and clearing Profile makes every value come from
    // the tag.
    workspace->Open(path);
    ui.calls.clear();
    bridge.Profile = {};
    BindReferenceProfile(bridge, project);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(bridge.Profile.ExaggerationText, "5");
    EXPECT_EQ(bridge.Profile.InitialElevationText, "801.20");
    EXPECT_EQ(bridge.Profile.Y0, 500.0L);
}

}  // namespace
