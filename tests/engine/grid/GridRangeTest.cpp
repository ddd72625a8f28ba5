// Grids like a spreadsheet: ranges copied and pasted, exported as CSV and XLSX, a
// station found by its name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Errors.h"
#include "engine/grid/GridExport.h"
#include "engine/grid/GridRange.h"
#include "engine/session/Session.h"
#include "engine/text/AtomicFile.h"

using namespace engine;

namespace {

// The speed-bump grid of three stations, "Distância" hidden, a bridge on station 1.
struct BumpGrid {
    Session s;
    Grid& g = s.bumps.sglomb;
    BumpGrid() {
        g.SetRowCount(4);
        const char* rows[3][4] = {{"0", "20.000", "6.000", "-1.5"},
                                  {"1", "Obra de Arte", "", ""},
                                  {"2", "17.350", "7.000", "2.0"}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c < 4; ++c) g.SetCell(c, r, rows[r - 1][c]);
    }
};

// Copied as a Brazilian spreadsheet pastes it: numbers with the decimal comma, which a
// paste back reads as typed.
TEST(GridRange, CopiedRangeIsTabsAndLinesWithDecimalCommas) {
    BumpGrid b;
    EXPECT_EQ(RangeText(b.g, {1, 2}, 1, 2), "20,000\t6,000\nObra de Arte\t\n");
}

TEST(GridRange, PasteTakesTypedNumbersSkipsHiddenColumnsAndRefusesAsAWhole) {
    BumpGrid b;
    // Pasted from a Brazilian spreadsheet at "Rampa (%)" of station 0: the hidden
    // "Distância" is stepped over, so the second pasted column lands on "Qtde Lombadas".
    std::vector<CellChange> c = PasteChanges(b.g, 3, 1, "-1,5\t2\r\n3,25\t1\r\n0\t0\r\n9\t9\r\n");
    ASSERT_EQ(c.size(), 5u);  // -1.5 is as it was; the fourth line lies beyond the grid
    EXPECT_EQ(c[0].col, 5);
    EXPECT_EQ(c[0].after, "2");
    EXPECT_EQ(c[1].col, 3);
    EXPECT_EQ(c[1].row, 2);
    EXPECT_EQ(c[1].after, "3.25");
    EXPECT_EQ(c[1].before, "");
    EXPECT_TRUE(b.g.Cell(3, 2).empty()) << "nothing is applied by the engine";

    try {
        PasteChanges(b.g, 3, 1, "1\n1.234,5\n");
        FAIL() << "accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Lombadas, Caixas de Retenção e  Bigodes, estaca 1, coluna Rampa (%): \"1.234,5\"", 0),
                  0u)
            << e.what();
    }
}

TEST(GridRange, StationsAreFoundByName) {
    BumpGrid b;
    b.g.SetCell(0, 3, "124+7.35");
    EXPECT_EQ(FindStationRow(b.g, " 1 "), 2);
    EXPECT_EQ(FindStationRow(b.g, "124+7,35"), 3);
    EXPECT_EQ(FindStationRow(b.g, "99"), -1);
    EXPECT_EQ(FindStationRow(b.g, ""), -1);
}

TEST(GridExport, CsvOpensInBrazilianSpreadsheets) {
    BumpGrid b;
    b.g.SetRowCount(3);
    b.g.SetCell(0, 2, "1;2\"x\"");
    const std::string csv = GridCsv(b.g);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF" "Estaca;Dist. Estaca;Largura Projetada;Rampa (%);Qtde Lombadas;", 0), 0u);
    EXPECT_NE(csv.find("\r\n0;20,000;6,000;-1,5;;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n\"1;2\"\"x\"\"\";Obra de Arte;;"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("Distância"), std::string::npos) << "hidden columns stay out";
}

TEST(GridExport, SpreadsheetIsWrittenAtomically) {
    BumpGrid b;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quant-grid-xlsx";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "lombadas.xlsx").string();
    WriteGridSpreadsheet(b.g, path);
    const std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes.rfind("PK", 0), 0u);
    // Figures carry number formats with thousands separators and their decimals.
    const std::string styles = (dir / "styles.xml").string();
    ASSERT_EQ(std::system(("/usr/bin/python3 -c \"import sys,zipfile; open(sys.argv[2],'wb').write(zipfile.ZipFile("
                           "sys.argv[1]).read('xl/styles.xml'))\" '" + path + "' '" + styles + "'").c_str()),
              0);
    const std::string xml = ReadWholeFile(styles);
    EXPECT_NE(xml.find("formatCode=\"#,##0.000\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("formatCode=\"#,##0.0\""), std::string::npos) << xml;
    EXPECT_THROW(WriteGridSpreadsheet(b.g, (dir / "sem-pasta" / "x.xlsx").string()), FileError);
    std::filesystem::remove_all(dir);
}

}  // namespace
