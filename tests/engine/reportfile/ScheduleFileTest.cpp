// The schedule's term and typed shares are kept in a companion file beside the quantity
// report file; the report file itself is written as before.
#include <gtest/gtest.h>

#include <filesystem>

#include "doubles/RecordingInteraction.h"
#include "engine/Errors.h"
#include "engine/budget/Schedule.h"
#include "engine/budget/ScheduleFiles.h"
#include "engine/project/ProjectFiles.h"
#include "engine/reportfile/QuantityReportFile.h"
#include "engine/startup/ProjectReader.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Copies the sample alignment and sections into a temporary folder, so saves write the report and
// its companion there and not beside the sample.
struct SampleProject {
    testproject::TempProject dir;
    SampleProject() {
        fs::copy_file(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.alg", dir.Alignment());
        fs::copy_file(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra-Projeto.scc", dir.Sections());
    }
    void Load(Session& s) {
        s.project.AlignmentFileName = dir.Alignment();
        s.suiteDir = dir.Suite();
        RecordingInteraction ui;
        // A failing ASSERT_EQ here returns only from Load; the calling test keeps running with a
        // half-loaded session.
        ASSERT_EQ(LoadProject(s, ui), LoadOutcome::Loaded);
    }
};

}  // namespace

TEST(ScheduleFile, TermAndSharesComeBackBesideAnUnchangedReportFile) {
    SampleProject project;
    Session a;
    project.Load(a);
    // Taken before the schedule is touched, so the later comparison shows the term and shares
    // reach only the companion file.
    const std::string plainReport = QuantityReportBytes(a);
    a.schedule.ecron1 = "5";
    // Blank shares keep their places: this entry is written as "Mobilização e
    // Desmobilização;50;;;;50".
    SetTypedShares(a.schedule, {"Mobilização e Desmobilização", {"50", "", "", "", "50"}});
    SetTypedShares(a.schedule, {"Drenagem", {"12.5", "87.5"}});
    SaveQuantityReport(a);

    const std::string rpr = project.dir.Path("Estrada.rpr"), crn = project.dir.Path("Estrada.crn");
    // For Estrada.rpr the companion is Estrada.crn, in the same folder.
    EXPECT_EQ(ScheduleFileName(rpr), crn);
    EXPECT_EQ(ReadWholeFile(rpr), plainReport) << "the report file does not change";
    const std::string bytes = ReadWholeFile(crn);
    // The expected text is converted with Utf8ToCp1252 because the companion is stored in
    // Windows-1252 with CR LF line ends, like the report.
    EXPECT_EQ(bytes, Utf8ToCp1252("Cronograma Físico-Financeiro\r\nPrazo (meses);5\r\n"
                                  "Mobilização e Desmobilização;50;;;;50\r\nDrenagem;12.5;87.5\r\n"));

    Session b;
    // A new session loaded from the same folder reads the companion back, and the load leaves no
    // unsaved changes.
    project.Load(b);
    EXPECT_EQ(b.schedule.ecron1, "5");
    EXPECT_EQ(b.schedule.shares, a.schedule.shares);
    EXPECT_FALSE(b.ChangedSinceSave());

    // "Salvar Como..." writes the companion beside the copy.
    const std::string copy = project.dir.Path("Copia.rpr");
    SaveQuantityReportAs(a, copy);
    EXPECT_EQ(ReadWholeFile(project.dir.Path("Copia.crn")), bytes);
}

// A companion that is no schedule is refused naming it; the term and shares stay.
TEST(ScheduleFile, AFileThatIsNoScheduleIsRefused) {
    ScheduleTab t;
    SetTypedShares(t, {"Drenagem", {"100"}});
    // Three refusals: no bytes at all, shares without the title line, and a title with no term
    // line.
    for (const char* bytes : {"", "Drenagem;100\r\n", "Cronograma Físico-Financeiro\r\nDrenagem;100\r\n"}) {
        try {
            ReadScheduleFile(t, bytes, "/tmp/x.crn");
            ADD_FAILURE() << bytes;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("/tmp/x.crn"), std::string::npos) << e.what();
        }
        // After each refused read, the term keeps the tab's starting value and the one share set
        // above survives.
        EXPECT_EQ(t.ecron1, "3");
        ASSERT_EQ(t.shares.size(), 1u);
    }
}
