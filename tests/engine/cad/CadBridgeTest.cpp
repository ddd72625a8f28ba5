/*
 * Tests the CAD bridge against fake applications: finding a running application through the
 * registry's ordered identifiers, the probe that fills the connection record, retries of calls
 * rejected as busy, selection-set names and their deletion, reading positions and layer polylines
 * into lists indexed from 1, drawing into model space, and bringing windows forward. Each test
 * builds a Rig whose script injects failures and busy rejections and logs every call, and whose
 * clock records the waits. A failed connection reaches the caller as a cancelled StepOutcome
 * carrying a message box, while failures of sets, selections and drawing calls are thrown as
 * CadError.
 */
#include <gtest/gtest.h>

#include <set>

#include "FakeCad.h"
#include "engine/cad/NoWindowSystem.h"

using namespace fakecad;

namespace {

// The not-found pair is used when no identifier answers; the busy pair below is used for any
// failure of the probe once an application has answered.
const std::string kNotFoundCaption = "Erro: AutoCAD não encontrado!!!";
const std::string kNotFoundText = "O AutoCAD deve estar aberto para que o sistema possa funcionar.";
const std::string kBusyCaption = "Erro no AutoCAD !!!";
// The \r splits the message into two lines in the box.
const std::string kBusyText = "Existe um comando ativo no Autocad.\rFinalize o comando e execute esta função novamente.";

// A refused connection: the main window comes forward, and the step is cancelled with
// the box for the user.
void ExpectRefused(const RecordingInteraction& ui, const StepOutcome& outcome, const std::string& caption,
                   const std::string& text) {
    // Raising the main window is the only interaction; the box itself is not shown here but handed
    // back in the outcome, owned by the main window.
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0].kind, "raise");
    EXPECT_EQ(outcome.status, StepStatus::Cancelled);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->caption, caption);
    EXPECT_EQ(outcome.message->text, text);
    EXPECT_TRUE(outcome.message->ownedByMainWindow);
}

// ---- Finding the application --------------------------------------------------------

TEST(CadConnect, TriesTheIdentifiersInOrderAndStopsAtTheFirstThatAnswers) {
    struct Case {
        std::set<std::string> running;
        // The cases fix the relative order: with two applications running, the search stops at the
        // one asked first and no later identifier is asked.
        std::string expectedLast;  // the last identifier asked
        bool bricscad, gstarcad;
    };
    const std::vector<Case> cases{
        {{"BricscadApp.AcadApplication"}, "BricscadApp.AcadApplication", true, false},
        {{"GstarCad.Application"}, "GstarCad.Application", false, true},
        {{"AutoCAD.Application.18"}, "AutoCAD.Application.18", false, false},
        {{"AutoCAD.Application.25"}, "AutoCAD.Application.25", false, false},
        {{"AutoCAD.Application", "BricscadApp.AcadApplication"}, "AutoCAD.Application", false, false},
        {{"GstarCad.Application", "AutoCAD.Application.15"}, "GstarCad.Application", false, true},
    };
    const auto order = ApplicationRegistry::ConnectionOrder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedLast);
        Rig rig;
        // Drops the registration each Rig starts with, so only the recording providers below can
        // answer.
        rig.registry.Unregister(kAutoCadIdentifier);
        std::vector<std::string> asked;
        for (const auto& id : order)
            rig.registry.Register(id, ApplicationRegistry::Provider([&, id]() -> ApplicationPtr {
                asked.push_back(id);
                return c.running.count(id) ? rig.app : nullptr;
            }));
        // A previous connection to the other kind must not leave its flag behind.
        rig.bridge.CadConnection.IsBricscad = !c.bricscad;
        rig.bridge.CadConnection.IsGstarcad = !c.gstarcad;

        rig.bridge.ConnectCad();
        std::vector<std::string> expected;
        // The expected calls are the prefix of the order up to and including the identifier that
        // answered.
        for (const auto& id : order) {
            expected.push_back(id);
            if (id == c.expectedLast) break;
        }
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(rig.bridge.CadConnection.AcadApp, rig.app);
        EXPECT_EQ(rig.bridge.CadConnection.IsBricscad, c.bricscad);
        EXPECT_EQ(rig.bridge.CadConnection.IsGstarcad, c.gstarcad);
        EXPECT_TRUE(rig.ui.calls.empty());
    }
}

TEST(CadConnect, IdentifiersMatchWithoutRegardToCaseAndTheOrderIsComplete) {
    auto order = ApplicationRegistry::ConnectionOrder();
    // The order has 15 identifiers; index 3 holds the version .14 and the last, index 14, the
    // version .25.
    ASSERT_EQ(order.size(), 15u);
    EXPECT_EQ(order[3], "AutoCAD.Application.14");
    EXPECT_EQ(order[14], "AutoCAD.Application.25");

    ApplicationRegistry registry;
    auto app = std::make_shared<FakeApplication>();
    // Registered in lower case and found in mixed case; a versioned identifier is a different key
    // and finds nothing, and unregistering in upper case removes the entry.
    registry.Register("autocad.application", app);
    EXPECT_EQ(registry.GetActiveObject("AutoCAD.Application"), app);
    EXPECT_EQ(registry.GetActiveObject("AutoCAD.Application.16"), nullptr);
    registry.Unregister("AUTOCAD.APPLICATION");
    EXPECT_EQ(registry.GetActiveObject("AutoCAD.Application"), nullptr);
}

TEST(CadConnect, NothingRunningTellsTheUserAndForgetsTheOldApplication) {
    Rig rig;
    // A first, successful connection leaves an application behind for the refusal to clear.
    rig.bridge.ConnectCad();
    rig.ui.calls.clear();
    rig.registry.Unregister(kAutoCadIdentifier);
    // A provider that raises counts as not running, like one that answers nothing.
    rig.registry.Register("AutoCAD.Application.20",
                          ApplicationRegistry::Provider([]() -> ApplicationPtr { throw CadError("não registrado"); }));

    ExpectRefused(rig.ui, Connect(rig.bridge), kNotFoundCaption, kNotFoundText);
    // With AcadApp cleared, a later call such as RefreshCad throws CadError instead of reaching
    // the old application.
    EXPECT_EQ(rig.bridge.CadConnection.AcadApp, nullptr);
    EXPECT_THROW(rig.bridge.RefreshCad(), CadError);
}

// ---- The probe ------------------------------------------------------------------------

TEST(CadConnect, ProbeFillsTheConnectionRecord) {
    Rig rig;
    // A set that exists before connecting; the probe deletes every selection set, this one
    // included.
    rig.dwg().AddUserSet("DO_USUARIO");
    rig.bridge.ConnectCad();
    const tAcadParams& c = rig.bridge.CadConnection;
    EXPECT_EQ(c.AcadVersion, "16.2s (LMS Tech)");
    EXPECT_EQ(c.AcadFullName, rig.app->fullName);
    // The major version is read from the leading digits, 16 from "16.2s (LMS Tech)", the rest of
    // the text being ignored.
    EXPECT_EQ(c.AcadMajorVersion, 16);
    EXPECT_EQ(c.AcadWindow, 77);
    // These are filled through GetVariable calls, as the script keys such as GetVariable VSMIN and
    // VIEWCTR show.
    EXPECT_EQ(c.ViewSize, (VariableValue{250}));
    EXPECT_EQ(c.ViewCtr, (VariableValue{10, 20, 0}));
    EXPECT_EQ(c.VsMax, (VariableValue{1000, 800, 0}));
    EXPECT_EQ(c.VsMin, (VariableValue{-1000, -800, 0}));
    EXPECT_EQ(c.SelectionSetName, "SELECAO00042");
    EXPECT_TRUE(rig.dwg().selectionSets.empty());  // the user's set is gone too
    // The window handle is asked, and with a drawing already open no document is added.
    EXPECT_TRUE(rig.script().Logged("Hwnd"));
    EXPECT_FALSE(rig.script().Logged("AddDocument"));
}

TEST(CadConnect, VersionDecidesTheWindowHandleProbe) {
    // Version 14 connects without asking the window handle, 15 asks it; "R15" has no leading
    // number, so its major is 0 and the connection is refused, which the loop checks as connected
    // exactly when major is not 0.
    for (auto [version, major, hwnd] : {std::tuple{"14.01", 14, false}, std::tuple{"15.0", 15, true},
                                        std::tuple{"R15", 0, false}}) {
        SCOPED_TRACE(version);
        Rig rig;
        rig.app->version = version;
        bool connected = Connect(rig.bridge).IsDone();
        EXPECT_EQ(connected, major != 0);
        if (connected) {
            EXPECT_EQ(rig.bridge.CadConnection.AcadMajorVersion, major);
        }
        EXPECT_EQ(rig.script().Logged("Hwnd"), hwnd);
    }
}

TEST(CadConnect, WithoutAnOpenDrawingADrawingIsAdded) {
    Rig rig;
    // No drawing open: the probe adds exactly one document and goes on without any interaction.
    rig.app->drawingOpen = false;
    rig.bridge.ConnectCad();
    EXPECT_TRUE(rig.app->drawingOpen);
    EXPECT_EQ(rig.script().Count("AddDocument"), 1);
    EXPECT_TRUE(rig.ui.calls.empty());
}

TEST(CadConnect, AnyProbeFailureRefusesWithTheActiveCommandMessage) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> arrange;
    };
    // Version texts without a leading number and a major version of 9 are refused alike, as are
    // failing calls, a failed Add, sets that cannot be deleted and a call rejected as busy on
    // every try; all give the busy message, not the not-found one, since an application did
    // answer.
    const std::vector<Case> cases{
        {"versão R2", [](Rig& r) { r.app->version = "R2"; }},
        {"versão ab", [](Rig& r) { r.app->version = "ab"; }},
        {"versão vazia", [](Rig& r) { r.app->version = ""; }},
        {"versão 9.", [](Rig& r) { r.app->version = "9.0"; }},
        {"Version falha", [](Rig& r) { r.script().failures["Version"] = kAlways; }},
        {"Caption falha", [](Rig& r) { r.script().failures["Caption"] = kAlways; }},
        {"nenhum desenho e Add falha",
         [](Rig& r) {
             r.app->drawingOpen = false;
             r.script().failures["AddDocument"] = kAlways;
         }},
        {"Hwnd falha", [](Rig& r) { r.script().failures["Hwnd"] = kAlways; }},
        {"VSMIN falha", [](Rig& r) { r.script().failures["GetVariable VSMIN"] = kAlways; }},
        {"conjuntos não se apagam", [](Rig& r) {
             // The deletion fails, so the user's set stays and the probe cannot finish.
             r.dwg().AddUserSet("X");
             r.script().failures["Delete"] = kAlways;
         }},
        {"ocupado para sempre", [](Rig& r) { r.script().busy["Name"] = kAlways; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        c.arrange(rig);
        ExpectRefused(rig.ui, Connect(rig.bridge), kBusyCaption, kBusyText);
    }
}

TEST(CadConnect, BusyRejectionsAreRetriedUntilTheCallGoesThrough) {
    Rig rig;
    // Version is rejected three times and answered on the fourth call; VIEWCTR twice: each
    // rejection costs one 99 ms wait, so 3 + 2 = 5 waits.
    rig.script().busy["Version"] = 3;
    rig.script().busy["GetVariable VIEWCTR"] = 2;
    rig.bridge.ConnectCad();
    EXPECT_EQ(rig.script().Count("Version"), 4);
    EXPECT_EQ(rig.clock.sleeps, (std::vector<int>{99, 99, 99, 99, 99}));
    EXPECT_TRUE(rig.ui.calls.empty());

    // A call rejected for 7.5 s is given up: 76 waits of 99 ms, then the refusal.
    Rig stuck;
    stuck.script().busy["Caption"] = kAlways;
    const StepOutcome refused = Connect(stuck.bridge);
    // 75 waits add up to 7425 ms, still under 7.5 s; the 76th reaches 7524 ms and the call is not
    // tried again.
    EXPECT_EQ(stuck.clock.sleeps.size(), 76u);
    ExpectRefused(stuck.ui, refused, kBusyCaption, kBusyText);
}

// ---- Selection sets and their names -------------------------------------------------

TEST(CadSelectionSets, AllSetsAreDeletedFromTheLastDown) {
    Rig rig;
    rig.bridge.ConnectCad();
    for (const char* n : {"A", "B", "C"}) rig.dwg().AddUserSet(n);
    // Clearing the log leaves only the calls made by DeleteAllSelectionSets.
    rig.script().log.clear();
    rig.bridge.DeleteAllSelectionSets();
    EXPECT_TRUE(rig.dwg().selectionSets.empty());
    std::vector<std::string> deletions;
    for (const auto& l : rig.script().log)
        if (l.rfind("Delete ", 0) == 0) deletions.push_back(l);
    // The sets go in reverse order of creation, C first and A last.
    EXPECT_EQ(deletions, (std::vector<std::string>{"Delete C", "Delete B", "Delete A"}));
}

TEST(CadSelectionSets, NamesAreSelecaoAndFiveDigitsFrom1To9999) {
    Rig rig;
    rig.bridge.ConnectCad();
    // Every draw is bounded by 10000 and a 0 is drawn again, so {0, 0, 42} takes three draws and
    // gives 42, padded to five digits after SELECAO; 9999 and 1 are the ends of the range.
    for (auto [answers, name] : {std::pair{std::vector<int>{0, 0, 42}, "SELECAO00042"},
                                 std::pair{std::vector<int>{9999}, "SELECAO09999"},
                                 std::pair{std::vector<int>{1}, "SELECAO00001"}}) {
        rig.random.answers = answers;
        rig.random.next = 0;
        rig.random.bounds.clear();
        // Making a name also deletes every selection set, including one the user added.
        rig.dwg().AddUserSet("DO_USUARIO");
        EXPECT_EQ(rig.bridge.NewSelectionSetName(), name);
        EXPECT_TRUE(rig.dwg().selectionSets.empty());
        // One bound of 10000 is recorded per draw, three draws for {0, 0, 42}.
        EXPECT_EQ(rig.random.bounds, std::vector<int>(answers.size(), 10000));
    }

    // The clock-seeded source keeps to the same shape.
    ApplicationRegistry registry;
    registry.Register(kAutoCadIdentifier, rig.app);
    NoWindowSystem windows;
    RecordingInteraction ui;
    // NoWindowSystem gives no window, so the record keeps handle 0 while the rest of the probe
    // still succeeds.
    CadBridge real(registry, windows, ui, rig.clock);
    real.ConnectCad();
    EXPECT_EQ(real.CadConnection.AcadWindow, 0);
    for (int i = 0; i < 200; ++i) {
        std::string name = real.NewSelectionSetName();
        ASSERT_EQ(name.size(), 12u);
        ASSERT_EQ(name.substr(0, 7), "SELECAO");
        int number = std::stoi(name.substr(7));
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 9999);
    }
}

// ---- Entity positions -----------------------------------------------------------------

TEST(CadSelectPositions, PointsByLayerAndBlockReferencesByName) {
    Rig rig;
    rig.dwg().AddPoint("ARVORE", 1.5, 2.5);
    rig.dwg().AddPoint("OUTRA", 9, 9);
    rig.dwg().AddPoint("arvore", 3.25, -4);  // the layer comparison is the application's
    rig.dwg().AddInsert("BSTC40", 100, 200);
    rig.dwg().AddInsert("BSTC60", 300, 400);
    rig.dwg().AddLineEntity("ARVORE", {0, 0, 0}, {1, 1, 0});  // not a point

    std::vector<MarkPoint> CadPositions;
    int CadPositionCount = 0;
    // The call connects on its own and selects through the set TEMP, kept in WorkSelection;
    // results start at index 1 and the list holds count plus two entries, here 4.
    rig.bridge.SelectEntityPositions("POINT", "ARVORE", CadPositions, CadPositionCount);
    auto& b = rig.bridge;
    EXPECT_EQ(CadPositionCount, 2);
    ASSERT_EQ(CadPositions.size(), 4u);
    EXPECT_EQ(CadPositions[1].X, 1.5L);
    EXPECT_EQ(CadPositions[1].Y, 2.5L);
    EXPECT_EQ(CadPositions[2].X, 3.25L);
    EXPECT_EQ(CadPositions[2].Y, -4.0L);
    ASSERT_TRUE(b.WorkSelection);
    EXPECT_EQ(b.WorkSelection->Name(), "TEMP");

    // Block references are matched by their block name, not by layer.
    b.SelectEntityPositions("INSERT", "BSTC60", CadPositions, CadPositionCount);
    EXPECT_EQ(CadPositionCount, 1);
    ASSERT_EQ(CadPositions.size(), 3u);
    EXPECT_EQ(CadPositions[1].X, 300.0L);
    EXPECT_EQ(CadPositions[1].Y, 400.0L);

    // Nothing matches: the count drops to 0 and the list keeps its two entries.
    b.SelectEntityPositions("POINT", "NADA", CadPositions, CadPositionCount);
    EXPECT_EQ(CadPositionCount, 0);
    EXPECT_EQ(CadPositions.size(), 2u);
}

TEST(CadSelectPositions, AFailedConnectionLeavesTheListAsItWas) {
    Rig rig;
    rig.dwg().AddPoint("ARVORE", 1, 2);
    std::vector<MarkPoint> CadPositions;
    int CadPositionCount = 0;
    rig.bridge.SelectEntityPositions("POINT", "ARVORE", CadPositions, CadPositionCount);
    // The next call's own connection now fails; the refusal comes back as a cancelled outcome, and
    // the count and list from the first read stay as they were.
    rig.app->version = "xx";
    EXPECT_EQ(OutcomeOf([&] { rig.bridge.SelectEntityPositions("POINT", "ARVORE", CadPositions, CadPositionCount); })
                  .status,
              StepStatus::Cancelled);
    EXPECT_EQ(CadPositionCount, 1);
    EXPECT_EQ(CadPositions.size(), 3u);
}

TEST(CadSelectPositions, FailuresOfTheSetReachTheCallerButFailedDeletionsDoNot) {
    {
        Rig rig;
        std::vector<MarkPoint> CadPositions;
        int CadPositionCount = 0;
        // Creating the work set fails; this is thrown, not turned into a cancelled outcome.
        rig.script().failures["Add TEMP"] = kAlways;
        EXPECT_THROW(rig.bridge.SelectEntityPositions("POINT", "ARVORE", CadPositions, CadPositionCount), CadError);
    }
    {
        Rig rig;
        std::vector<MarkPoint> CadPositions;
        int CadPositionCount = 0;
        rig.script().failures["Select"] = kAlways;
        EXPECT_THROW(rig.bridge.SelectEntityPositions("POINT", "ARVORE", CadPositions, CadPositionCount), CadError);
    }
    {
        // The deletion of the connection goes through, the one of the selection fails.
        Rig rig;
        std::vector<MarkPoint> CadPositions;
        int CadPositionCount = 0;
        rig.dwg().AddPoint("ARVORE", 1, 2);
        // Only the second call of Sets.Count fails, so the swallowed failure comes after the point
        // was read and the count of 1 stands.
        rig.script().failNth["Sets.Count"] = {2};
        rig.bridge.SelectEntityPositions("POINT", "ARVORE", CadPositions, CadPositionCount);
        EXPECT_EQ(rig.script().Count("Sets.Count"), 2);
        EXPECT_EQ(CadPositionCount, 1);
    }
}

// ---- Layer polylines ------------------------------------------------------------------

TEST(CadLayerPolylines, PolylinesFirstThenLinesAsTwoVertexPolylines) {
    Rig rig;
    std::vector<PolylineRecord> ClearingPolylines;
    int ClearingPolylineCount = 0;
    // The line comes first in the drawing, still it ends up after every polyline.
    rig.dwg().AddLineEntity("MATA", {1, 2, 0}, {3, 4, 0});
    std::vector<double> seven;
    // Seven vertices (10 + j, 20 − j) for j from 0 to 6, so the last is (16, 14).
    for (int j = 0; j < 7; ++j) seven.insert(seven.end(), {10.0 + j, 20.0 - j});
    rig.dwg().AddPolyline("MATA", seven);
    // The BORDO polyline and the MATA point must both be left out.
    rig.dwg().AddPolyline("BORDO", {0, 0, 5, 5});
    rig.dwg().AddPoint("MATA", 7, 7);
    rig.dwg().AddPolyline("MATA", {-1, -2, -3, -4, -5, -6});

    auto& b = rig.bridge;
    b.ReadLayerPolylines("MATA", ClearingPolylines, ClearingPolylineCount);
    // Two polylines and the line give count 3 and a list of 5 entries.
    ASSERT_EQ(ClearingPolylineCount, 3);
    ASSERT_EQ(ClearingPolylines.size(), 5u);
    const PolylineRecord& first = ClearingPolylines[1];
    EXPECT_EQ(first.VertexCount, 7);
    EXPECT_EQ(first.X[6], 16.0);
    EXPECT_EQ(first.Y[6], 14.0);
    EXPECT_EQ(ClearingPolylines[2].VertexCount, 3);
    EXPECT_EQ(ClearingPolylines[2].Y[2], -6.0);
    const PolylineRecord& line = ClearingPolylines[3];
    EXPECT_EQ(line.VertexCount, 2);
    EXPECT_EQ(line.X, (std::vector<double>{1, 3}));
    EXPECT_EQ(line.Y, (std::vector<double>{2, 4}));
}

TEST(CadLayerPolylines, EmptyLayerGivesCountZeroAndTwoEntries) {
    Rig rig;
    std::vector<PolylineRecord> EdgePolylines;
    int EdgePolylineCount = 0;
    auto& b = rig.bridge;
    // A stale count is overwritten, not added to.
    EdgePolylineCount = 9;
    b.ReadLayerPolylines("BORDO", EdgePolylines, EdgePolylineCount);
    EXPECT_EQ(EdgePolylineCount, 0);
    EXPECT_EQ(EdgePolylines.size(), 2u);
}

TEST(CadLayerPolylines, EntriesPastTheCountKeepTheirContents) {
    Rig rig;
    std::vector<PolylineRecord> EdgePolylines;
    int EdgePolylineCount = 0;
    auto& b = rig.bridge;
    PolylineRecord old;
    old.X = {99};
    old.Y = {98};
    old.VertexCount = 1;
    // Six old entries; after one polyline is read the list is cut to count plus two, 3 entries,
    // where only entry 1 is written and entries 0 and 2 keep the old contents.
    EdgePolylines.assign(6, old);
    EdgePolylineCount = 5;
    rig.dwg().AddPolyline("BORDO", {0, 0, 1, 1});
    b.ReadLayerPolylines("BORDO", EdgePolylines, EdgePolylineCount);
    EXPECT_EQ(EdgePolylineCount, 1);
    ASSERT_EQ(EdgePolylines.size(), 3u);
    EXPECT_EQ(EdgePolylines[1].VertexCount, 2);
    EXPECT_EQ(EdgePolylines[0].X, std::vector<double>{99});
    EXPECT_EQ(EdgePolylines[2].X, std::vector<double>{99});

    // A refused connection leaves list and count alone.
    rig.app->version = "??";
    EXPECT_EQ(OutcomeOf([&] { b.ReadLayerPolylines("BORDO", EdgePolylines, EdgePolylineCount); }).status,
              StepStatus::Cancelled);
    EXPECT_EQ(EdgePolylineCount, 1);
    EXPECT_EQ(EdgePolylines.size(), 3u);
}

TEST(CadLayerPolylines, LongPolylinesAreReadWhole) {
    Rig rig;
    std::vector<PolylineRecord> ClearingPolylines;
    int ClearingPolylineCount = 0;
    std::vector<double> xy;
    // 2500 vertices (j, 2j), so the last is (2499, 4998).
    for (int j = 0; j < 2500; ++j) xy.insert(xy.end(), {double(j), double(2 * j)});
    rig.dwg().AddPolyline("MATA", xy);
    auto& b = rig.bridge;
    b.ReadLayerPolylines("MATA", ClearingPolylines, ClearingPolylineCount);
    EXPECT_EQ(ClearingPolylines[1].VertexCount, 2500);
    EXPECT_EQ(ClearingPolylines[1].X[2499], 2499.0);
    EXPECT_EQ(ClearingPolylines[1].Y[2499], 4998.0);
}

TEST(CadLayerPolylines, BusyCallsAreRetriedAndFailuresReachTheCaller) {
    Rig rig;
    std::vector<PolylineRecord> ClearingPolylines;
    int ClearingPolylineCount = 0;
    rig.dwg().AddPolyline("MATA", {0, 0, 1, 1});
    rig.dwg().AddLineEntity("MATA", {0, 0, 0}, {2, 2, 0});
    // Two rejections of Coordinates and one of EndPoint give the three waits; the failure on
    // Select afterwards is not retried but thrown.
    rig.script().busy["Coordinates"] = 2;
    rig.script().busy["EndPoint"] = 1;
    auto& b = rig.bridge;
    b.ReadLayerPolylines("MATA", ClearingPolylines, ClearingPolylineCount);
    EXPECT_EQ(ClearingPolylineCount, 2);
    EXPECT_EQ(rig.clock.sleeps.size(), 3u);

    rig.script().failures["Select"] = 1;
    EXPECT_THROW(b.ReadLayerPolylines("MATA", ClearingPolylines, ClearingPolylineCount), CadError);
}

// ---- Drawing ---------------------------------------------------------------------------

TEST(CadDraw, LinesPolylinesAndBlocksGoToTheModelSpace) {
    Rig rig;
    // The only block the fake drawing defines, so any other name throws.
    rig.dwg().blocks = {"LOMBADA"};
    rig.bridge.ConnectCad();
    auto& b = rig.bridge;

    b.DrawLine(1, 2, 3, 4);
    auto lines = rig.dwg().Live("LINE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->start.x, 1);
    EXPECT_EQ(lines[0]->start.y, 2);
    EXPECT_EQ(lines[0]->end.x, 3);
    EXPECT_EQ(lines[0]->end.y, 4);
    // Drawn lines lie at z 0.
    EXPECT_EQ(lines[0]->end.z, 0);

    b.DrawPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 0}});
    auto polylines = rig.dwg().Live("LWPOLYLINE");
    ASSERT_EQ(polylines.size(), 1u);
    // The coordinates are stored flattened as x, y pairs, in the order given, the repeated (0, 0)
    // included.
    EXPECT_EQ(polylines[0]->coords, (std::vector<double>{0, 0, 10, 0, 10, 5, 0, 0}));

    // Two busy rejections of the insertion are retried before the block is placed.
    rig.script().busy["InsertBlock"] = 2;
    EntityPtr block = b.InsertBlockAt("LOMBADA", 112, 65);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->InsertionPoint().x, 112);
    EXPECT_EQ(block->InsertionPoint().y, 65);
    EXPECT_EQ(rig.dwg().insertScales, (std::vector<double>{1, 1, 1, 0}));
    EXPECT_THROW(b.InsertBlockAt("DESCONHECIDO", 0, 0), CadError);

    b.CadObject = block;
    b.DeleteEntity(block);
    EXPECT_TRUE(rig.dwg().Live("INSERT").empty());

    // RefreshCad issues one Update.
    b.RefreshCad();
    EXPECT_EQ(rig.script().Count("Update"), 1);
    // None of them connected on its own.
    EXPECT_EQ(rig.script().Count("Version"), 1);
}

// ---- Bringing windows to the front -----------------------------------------------------

TEST(CadWindows, ForceForegroundWindow) {
    FakeWindows w;
    w.foreground = 5;
    w.minimised[7] = true;
    // Handle 5 is already in front, so the call succeeds without any window call.
    EXPECT_TRUE(ForceForegroundWindow(w, 5));
    EXPECT_TRUE(w.log.empty());  // already in front: nothing to do

    // A minimised window is restored before it is brought to the front.
    EXPECT_TRUE(ForceForegroundWindow(w, 7));
    EXPECT_EQ(w.log, (std::vector<std::string>{"restore 7", "front 7"}));

    // With the front refused, handle 9 fails after trying, while handle 0 fails without a log
    // entry, since the last entry stays "front 9".
    w.refuseFront = true;
    EXPECT_FALSE(ForceForegroundWindow(w, 9));
    EXPECT_FALSE(ForceForegroundWindow(w, 0));
    EXPECT_EQ(w.log.back(), "front 9");
}

}  // namespace
