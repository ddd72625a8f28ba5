/*
 * Exercises Grid storage and its text forms. Cells are addressed as (column, row) and may be
 * stored beyond the visible size; changing the row count drops the rows it cuts. GridText and
 * ClipboardText turn a column range into TSV or clipboard text, with control characters in cells
 * blanked. Inserting and deleting rows moves styles along with cells. The Session case checks the
 * design-time grids' row counts, titles, colours and widths, and that FindField and FindGrid point
 * into the session's own members.
 */
#include <gtest/gtest.h>

#include "engine/grid/Grid.h"
#include "engine/grid/GridText.h"
#include "engine/session/Session.h"

using namespace engine;

// Grid("g", 3, 5) is 3 columns by 5 rows, as SetCell takes the column first. Shrinking to 3 rows
// drops row 4 for good, so growing back to 6 rows leaves it empty while row 2 survives.
TEST(Grid, RowCountChangesKeepRemainingCells) {
    Grid g("g", 3, 5);
    g.SetCell(1, 4, "quatro");
    g.SetCell(1, 2, "dois");
    g.SetCell(7, 2, "além");  // beyond the visible columns: stored like the others
    g.SetRowCount(3);
    EXPECT_EQ(g.Cell(1, 2), "dois");
    EXPECT_EQ(g.Cell(7, 2), "além");
    // Column 7 was stored, so the stored width is 8 (columns 0 to 7), more than the 3 visible
    // ones.
    EXPECT_EQ(g.StoredColCount(), 8);
    g.SetRowCount(6);
    EXPECT_EQ(g.Cell(1, 4), "") << "rows cut by a smaller count are gone";
    EXPECT_EQ(g.Cell(1, 2), "dois");
    // Reading far outside anything stored gives an empty string, not an error.
    EXPECT_EQ(g.Cell(99, 99), "");
}

TEST(Grid, ClipboardTextHasATabAfterEveryCellAndCrLfAfterEveryRow) {
    Grid g("sgnt", 24, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 24; ++c) g.SetCell(c, r, std::to_string(r) + ":" + std::to_string(c));
    // Columns 0 through 21 are copied, 22 cells per row, each followed by a tab: 22 tabs per line
    // and 3 × 22 = 66 in all. Columns 22 and 23 stay out.
    std::string text = ClipboardText(g, 0, 21);
    int lines = 0, tabs = 0;
    std::size_t start = 0;
    // Splits on CR LF; start ends just past the last CR LF, so start == text.size() proves nothing
    // follows the final row end.
    for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
        std::string line = text.substr(start, pos - start);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 22);
        EXPECT_EQ(line.substr(0, 4), std::to_string(lines) + ":0\t");
        EXPECT_EQ(line.find(":22"), std::string::npos) << "hidden columns are not copied";
        tabs += std::count(line.begin(), line.end(), '\t');
        ++lines;
    }
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(tabs, 66);
}

// A TAB or line end typed into a cell (a station name, a service) must not add a cell
// or a row to the TSV or the clipboard copy: each becomes a blank.
TEST(Grid, TabsAndLineEndsInCellsKeepEveryRowsCellCount) {
    // Row 0 stays blank and row 1 holds the cells with control characters. Each TAB, CR and LF
    // becomes one space, so "a\r\nb" gives "a  b" with two spaces.
    Grid g("volgrid", 3, 2);
    const char* cells[] = {"Estaca\t1", "a\r\nb", "c\rd\ne"};
    for (int c = 0; c < 3; ++c) g.SetCell(c, 1, cells[c]);
    // One expectation covers both forms: they differ only by the tab after the last cell and by
    // their line end.
    for (const GridTextForm form : {kTsvForm, kClipboardForm}) {
        const std::string text = GridText(g, 0, 2, form);
        // Skips past the first line end to reach row 1's text.
        const std::string second = text.substr(text.find(form.lineEnd) + std::string(form.lineEnd).size());
        EXPECT_EQ(second, std::string("Estaca 1\ta  b\tc d e") + (form.tabAfterLastCell ? "\t" : "") + form.lineEnd);
    }
    // CellLine applies the same per-character replacement to a single value.
    EXPECT_EQ(CellLine("x\ty\nz"), "x y z");
}

// Checks a fresh Session before any load; every grid not named in the ternary starts with 5 rows.
TEST(Session, DesignTimeGridsTitlesAndDefaults) {
    Session s;
    for (Grid* g : s.Grids()) {
        // The budget's and the memo's grids start with their titles and one blank row; the
        // schedule's with its titles only, until computed.
        const int rows = g->Name() == "sgorc" || g->Name() == "sgmem" ? 2 : g->Name() == "sgcron" ? 1 : 5;
        EXPECT_EQ(g->RowCount(), rows) << g->Name();
    }
    EXPECT_EQ(s.nota.sgnt.Title(0), "Estaca");
    EXPECT_EQ(s.nota.sgnt.Title(21), "Offset D (CE)");
    EXPECT_EQ(s.nota.sgnt.ColCount(), 22);
    EXPECT_EQ(s.project.volgrid.Title(16), "Semi Distância");
    // The background is per column, but BackgroundOf also depends on the row: column 17 is silver
    // in row 0, the titles' row, and light yellow in row 3.
    EXPECT_EQ(s.project.volgrid.Column(16).background, colors::kAqua);
    EXPECT_EQ(s.project.volgrid.BackgroundOf(17, 0), colors::kSilver);
    EXPECT_EQ(s.project.volgrid.BackgroundOf(17, 3), colors::kLightYellow);
    EXPECT_EQ(s.crown.sgab.Title(3), "Área de Abaulamento");
    EXPECT_EQ(s.clearing.sglimp.Title(5), "Destocamento");
    EXPECT_EQ(s.bumps.sglomb.Column(4).width, -1);
    EXPECT_EQ(s.drainage.sgdren.Title(8), "Vol. Vala Lat");
    EXPECT_EQ(s.budget.sgorc.Title(5), "a Executar %");
    EXPECT_EQ(s.budget.Label40, "    ");
    EXPECT_EQ(s.bumps.AlignEdit2, "35.00");
    // FindField hands back a pointer to the session member itself, so writes through lped->text
    // change s.clearing.lped.
    auto lped = s.FindField("lped");
    ASSERT_TRUE(lped);
    EXPECT_EQ(*lped->text, "40");
    EXPECT_EQ(lped->text, &s.clearing.lped);
    EXPECT_EQ(s.FindGrid("sgdren"), &s.drainage.sgdren);
}

TEST(Grid, InsertedAndDeletedRowsTakeTheirStylesAlong) {
    Grid g("g", 2, 4);
    g.SetCell(1, 2, "dois");
    g.Style(1, 2).bold = true;
    // Inserting at row 1 shifts rows 1 and below down: the row count goes from 4 to 5, the cell
    // and its bold style move from (1,2) to (1,3), and (1,2) is left with no style.
    g.InsertRow(1);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cell(1, 3), "dois");
    EXPECT_TRUE(g.FindStyle(1, 3) && g.FindStyle(1, 3)->bold);
    EXPECT_EQ(g.FindStyle(1, 2), nullptr);
    // Deleting row 1 shifts them back up, bringing the style back to (1,2).
    g.DeleteRow(1);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cell(1, 2), "dois");
    EXPECT_TRUE(g.FindStyle(1, 2) && g.FindStyle(1, 2)->bold);
}
