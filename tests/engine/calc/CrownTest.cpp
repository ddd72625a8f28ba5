/*
 * Writes typical-section files into a temporary suite folder, fills a six-station session, runs
 * RunCrown and checks the sgab grid, the totals edit1, edit2, edit3 and eao, and what a missing,
 * blank or half-filled section file does to the run. The fixture writes the files before the
 * grids, and a test may overwrite section B with Tpo before it runs. The last test reads section
 * bytes directly through ParseTypicalSection, with no session, to pin down how platform lines are
 * read by character position.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/OutcomeOf.h"
#include "../cad/FakeCad.h"
#include "engine/Errors.h"
#include "engine/calc/Crown.h"
#include "engine/cad/dxf/DxfTestSupport.h"
#include "engine/project/TypicalSectionFile.h"

using namespace engine;

namespace {

// A platform line: tag, character 18, width in 19-33, character 34, thickness in 35-49.
std::string Platform(const std::string& width, const std::string& thickness) {
    // The tag and its spaces fill characters 1 to 18, so the width is right-aligned in 19-33, one
    // space makes character 34, and the thickness is right-aligned in 35-49; for example, "5.000"
    // gets 10 leading spaces.
    std::string line = "# PLATAFORMA      ";
    line += std::string(15 - width.size(), ' ') + width + " ";
    line += std::string(15 - thickness.size(), ' ') + thickness;
    return line;
}

// Six stations 20 m apart along a road running north at x = 1000, 10 m wide from
// offset to offset; stations 3 and 4 are a structure.
class CrownRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.File("secao_tipo"));
        s.suiteDir = dir.Path();
        // Two platform lines: the second decides. The "EXISTENTE" line is no platform line.
        Tpo("A", "# SECAO TIPO A\r\n" + Platform("5.000", "0.100") + "\r\n" + Platform("6.000", "0.150") +
                     "\r\n# PLATAFORMA EXISTENTE           9.000\r\nFIM\r\n");
        Tpo("B", Platform("7.000", "0.200") + "\n");

        Grid& est = s.project.estgrid;
        Grid& vol = s.project.volgrid;
        Grid& nt = s.nota.sgnt;
        est.SetRowCount(7), vol.SetRowCount(7), nt.SetRowCount(7);
        // Both arrays are indexed by row, and index 0 is never used; a blank typical-section cell
        // continues the section above, and "Obra de Arte" in column 8 opens a structure.
        const char* typical[] = {"", "A", "", "Obra de Arte", "", "B", ""};
        const char* volume[] = {"", "12.000", "", "1.000", "1.000", "8.000", "5.000"};
        for (int r = 1; r <= 6; ++r) {
            est.SetCell(3, r, std::to_string(20 * (r - 1)));
            est.SetCell(8, r, typical[r]);
            vol.SetCell(0, r, "E" + std::to_string(r - 1));
            vol.SetCell(16, r, "10.000");
            vol.SetCell(34, r, volume[r]);
            if (r == 3 || r == 4) {
                nt.SetCell(1, r, "Obra de Arte");
                continue;
            }
            // Columns 22 and 23 hold -4.000 and 3.500; their magnitudes add to the 7.500 of sgab
            // column 2. Columns 12/13 and 20/21 hold the points at x 995 and 1005, so the
            // footprint is 10 m wide.
            nt.SetCell(22, r, "-4.000");
            nt.SetCell(23, r, "3.500");
            const std::string y = std::to_string(20 * (r - 1));
            nt.SetCell(12, r, y), nt.SetCell(13, r, "995"), nt.SetCell(20, r, y), nt.SetCell(21, r, "1005");
        }
        // The "old" cells and the "keep" totals show which cells a run overwrote and which it left
        // alone.
        s.crown.sgab.SetRowCount(7);
        for (int r = 1; r <= 6; ++r)
            for (int c = 0; c < 7; ++c) s.crown.sgab.SetCell(c, r, "old");
        s.crown.edit2 = s.crown.edit3 = s.crown.eao = "keep";
    }
    void Tpo(const std::string& name, const std::string& text) {
        dxftest::WriteFile(TypicalSectionPath(dir.Path(), name), text);
    }
    std::vector<std::string> Row(int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 7; ++c) cells.push_back(s.crown.sgab.Cell(c, r));
        return cells;
    }

    dxftest::TempDir dir;
    Session s;
    fakecad::Rig rig;
    CalcContext ctx{s, rig.ui, rig.bridge};
};

using Cells = std::vector<std::string>;

}  // namespace

// Row 1 is worked as 7.500 × 20 m = 150.000, and volume 12.000 / 20 m = 0.600. edit2 adds rows 1,
// 2 and 5 (3 × 150 = 450), edit3 adds the volumes (12 + 0 + 8 = 20), and eao is 10 m × 100 m from
// y 0 to y 100.
TEST_F(CrownRun, FillsRowsTotalsAndFootprintArea) {
    RunCrown(ctx);
    EXPECT_EQ(Row(1), (Cells{"E0", "20.000", "7.500", "150.000", "6.000", "0.600", "12.000"}));
    EXPECT_EQ(Row(2), (Cells{"E1", "20.000", "7.500", "150.000", "6.000", "0.000", "0.000"}))
        << "a blank typical-section cell continues the section; a blank volume is 0.000";
    EXPECT_EQ(Row(3), (Cells{"E2", "Obra de Arte", "old", "old", "old", "old", "old"}));
    EXPECT_EQ(Row(4), (Cells{"E3", "Obra de Arte", "old", "old", "old", "old", "old"}))
        << "blank cells after a structure continue the structure";
    EXPECT_EQ(Row(5), (Cells{"E4", "20.000", "7.500", "150.000", "7.000", "0.400", "8.000"}));
    EXPECT_EQ(Row(6), (Cells{"E5", "********", "7.500", "******", "7.000", "0.400", "********"}))
        << "the last row repeats column 5 of the row above and adds to no total";
    EXPECT_EQ(s.crown.edit1, "0.200");
    EXPECT_EQ(s.crown.edit2, "450.000");
    EXPECT_EQ(s.crown.edit3, "20.000");
    EXPECT_EQ(s.crown.eao, "1000.000") << "the structure bridged straight, not through the origin";
    EXPECT_TRUE(rig.ui.calls.empty());
}

// With no section above it, row 1 has nothing to continue, so its width cell holds asterisks; row
// 2 then takes section A's width.
TEST_F(CrownRun, RowsBeforeTheFirstSectionHaveNoWidth) {
    s.project.estgrid.SetCell(8, 1, "");
    s.project.estgrid.SetCell(8, 2, "A");
    s.crown.edit1 = "0.1";
    RunCrown(ctx);
    EXPECT_EQ(s.crown.sgab.Cell(4, 1), "***************");
    EXPECT_EQ(s.crown.sgab.Cell(4, 2), "6.000");
}

// The file for row 5 is missing. The message names its full path and the station E4 from volgrid
// column 0, and the untouched grid shows that every section file is read before any row is
// written.
TEST_F(CrownRun, MissingFileCancelsNamingItBeforeAnyRowIsWritten) {
    s.project.estgrid.SetCell(8, 5, "NAO-EXISTE");
    const StepOutcome outcome = OutcomeOf([&] { RunCrown(ctx); });
    EXPECT_EQ(outcome.status, StepStatus::Cancelled);
    EXPECT_NE(MessageOf(outcome).find(TypicalSectionPath(dir.Path(), "NAO-EXISTE")), std::string::npos)
        << MessageOf(outcome);
    EXPECT_NE(MessageOf(outcome).find("estaca E4"), std::string::npos) << MessageOf(outcome);
    // No row of the grid is touched, so no half-filled grid passes the sequence check.
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(Row(r), (Cells{"old", "old", "old", "old", "old", "old", "old"}));
    EXPECT_EQ(s.crown.edit2, "keep");
    EXPECT_EQ(s.crown.eao, "keep");
    EXPECT_TRUE(rig.ui.calls.empty());
}

// Section B's first line (8.000, 0.300) still reaches edit1, but the run stops as Failed with an
// error box before row 5 or the totals change.
TEST_F(CrownRun, BlankPlatformLineFailsWithTheErrorBoxAndStops) {
    // Width and thickness blank in 19-48; a stray character at 49 does not help.
    Tpo("B", Platform("8.000", "0.300") + "\n# PLATAFORMA     " + std::string(31, ' ') + "5\n");
    const StepOutcome outcome = OutcomeOf([&] { RunCrown(ctx); });
    EXPECT_EQ(outcome.status, StepStatus::Failed);
    ASSERT_TRUE(outcome.message);
    EXPECT_TRUE(outcome.message->errorBox);
    EXPECT_EQ(outcome.message->caption, "Erro no arquivo de seção tipo");
    EXPECT_EQ(outcome.message->text,
              "A largura e a espessura do revestimento não estão cadastradas na seção tipo.\r"
              "Antes de continuar recadastre.");
    EXPECT_TRUE(rig.ui.calls.empty());
    EXPECT_EQ(s.crown.edit1, "0.300") << "the platform line before the blank one was taken";
    EXPECT_EQ(Row(5)[0], "old");
    EXPECT_EQ(s.crown.edit2, "keep");
}

// Unlike the blank line, a width with no thickness is not turned into an outcome. A
// ConversionError naming section B escapes RunCrown after row 5's station cell is written and
// before its width cell is written.
TEST_F(CrownRun, WidthWithoutThicknessEndsWithTheConversionError) {
    Tpo("B", "# PLATAFORMA               7.000\n");
    try {
        RunCrown(ctx);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("Seção tipo B"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Row(5)[0], "E4") << "the row's station was written before the check";
    EXPECT_EQ(Row(5)[1], "old");
    EXPECT_EQ(s.crown.edit2, "keep");
}

TEST(TypicalSectionFile, PlatformLinesByPosition) {
    // Overwrites 0-based indexes 17 and 33, which are characters 18 and 34, and returns the
    // changed copy through the comma operator.
    auto Marked = [](std::string line) { return line[17] = 'X', line[33] = 'X', line; };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::pair<std::string, std::string>> platforms;
        int blankLine;
    } cases[] = {
        {"other lines ignored, CR LF", "# LARGURA   7.000\r\n" + Platform("6.5", "0.15") + "\r\n", {{"6.5", "0.15"}}, 0},
        {"tag compared with case", "# plataforma     " + Platform("1", "2").substr(17) + "\n", {}, 0},
        {"character 18 and 34 are not read", Marked(Platform("12.345", "0.250")), {{"12.345", "0.250"}}, 0},
        {"short line: blank fields", "# PLATAFORMA     ", {}, 1},
        {"blank line stops the reading", Platform("1", "2") + "\n# PLATAFORMA     \n" + Platform("3", "4"),
         {{"1", "2"}}, 2},
        {"Windows-1252 decoded", Platform("6,5\xaa", "0.1"), {{"6,5ª", "0.1"}}, 0},
        {"empty file", "", {}, 0},
    };
    // blankPlatformLine is 0 when no platform line is blank, otherwise the number of the blank one
    // (1 for the short line, 2 in the stop case), and the 3/4 line after it is never listed.
    for (const Case& c : cases) {
        TypicalSectionRead read = ParseTypicalSection(c.bytes);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& p : read.platforms) got.emplace_back(p.width, p.thickness);
        EXPECT_EQ(got, c.platforms) << c.what;
        EXPECT_EQ(read.blankPlatformLine, c.blankLine) << c.what;
    }
}
