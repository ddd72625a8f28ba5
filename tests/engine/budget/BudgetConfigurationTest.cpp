/*
 * Tests the budget configuration commands on a Session: inserting catalogue and user rows around
 * the current row, deleting rows, saving a tab-separated file that ends in a "$$ARQUIVO" trailer,
 * reading it back, refusing bad files, and the default configuration. Each test fills the grid
 * through the fixture's Configure, which replaces every row and leaves row 0 as the title. Opening
 * by dialog goes through a RecordingInteraction that is given the path to answer with, while
 * OpenConfiguration and SalvaConfiguracao take the path directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "BudgetFixture.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/Errors.h"
#include "doubles/RecordingInteraction.h"
#include "engine/text/AtomicFile.h"

using namespace engine;
using namespace budgettest;

namespace {

// Column 2 is the description; the loop starts at 1 to skip the title row.
std::vector<std::string> Descriptions(const Grid& g) {
    std::vector<std::string> d;
    for (int r = 1; r < g.RowCount(); ++r) d.push_back(g.Cell(2, r));
    return d;
}

// Five data rows, "um" to "cinco" in rows 1 to 5, so a test can point Row at a known service.
void FiveServices(Session& s) {
    Configure(s, {{"A", "1", "um", "m", "1", "1"}, {"A", "2", "dois", "m", "1", "1"}, {"A", "3", "três", "m", "1", "1"},
                  {"A", "4", "quatro", "m", "1", "1"}, {"A", "5", "cinco", "m", "1", "1"}});
}

}  // namespace

// Five rows plus the catalogue giving 25 means kCatalogueSize is 20: it fills indices 2 to 21,
// pushing "três" to index 22, which is grid row 23.
TEST(BudgetConfiguration, InsertAllOnTheThirdOfFivePutsTheCatalogueBetweenSecondAndThird) {
    Session s;
    FiveServices(s);
    s.config.Row = 3;
    InsertAllCatalogueServices(s.config);
    const auto d = Descriptions(s.config.sgcf);
    ASSERT_EQ(d.size(), 25u);
    EXPECT_EQ(d[1], "dois");
    for (int i = 0; i < kCatalogueSize; ++i) EXPECT_EQ(d[2 + i], SystemServices()[i].descricao);
    EXPECT_EQ(d[22], "três");
    EXPECT_EQ(s.config.Row, 23) << "the current row stays on the same service";

    // A user row goes above the current service too.
    InsertUserService(s.config);
    // The empty user row takes row 23 and pushes "três" down to 24.
    EXPECT_EQ(s.config.sgcf.Cell(2, 23), "");
    EXPECT_EQ(s.config.sgcf.Cell(2, 24), "três");
}

TEST(BudgetConfiguration, DeletingKeepsOneDataRow) {
    Session s;
    Configure(s, {{"A", "1", "só", "m", "1", "1"}});
    s.config.Row = 1;
    DeleteCurrentService(s.config);
    // With one data row left, the delete does nothing: the title plus that row remain.
    EXPECT_EQ(s.config.sgcf.RowCount(), 2);
    EXPECT_EQ(s.config.sgcf.Cell(2, 1), "só");

    FiveServices(s);
    s.config.Row = 5;
    DeleteCurrentService(s.config);
    EXPECT_EQ(Descriptions(s.config.sgcf), (std::vector<std::string>{"um", "dois", "três", "quatro"}));
    // Deleting the last row moves Row to the new last row, 4.
    EXPECT_EQ(s.config.Row, 4);
    s.config.Row = 0;  // the title row is never deleted
    DeleteCurrentService(s.config);
    EXPECT_EQ(s.config.sgcf.RowCount(), 5);
}

TEST(BudgetConfiguration, SavedFileReopensWithSameRowsBlankCellsAndBaseDate) {
    const std::string dir = TempDir("cfg");
    const std::string path = dir + "/a.cfo";
    Session s;
    Configure(s, {{"Terraplenagem", "1", "Limpeza", "m2", "$limpeza", "0.30"},
                  {"Drenagem", "  ", "Descrição com ç", "m", "7", ""},
                  {"", "", "", "", "", ""}});
    SetBaseDate(s, "01/10/1999");
    SalvaConfiguracao(s, path);
    EXPECT_EQ(s.config.Label3, path);
    // Configure gave three data rows, so 4 rows with the title, the same before and after the
    // save.
    EXPECT_EQ(s.config.sgcf.RowCount(), 4) << "the trailer row never stays in the grid";

    const std::string bytes = ReadWholeFile(path);
    // The file is written in single-byte Latin-1, so "ó" is the one byte 0xF3 and 19 bytes reach
    // "Descri".
    EXPECT_EQ(bytes.substr(0, 19), "Grupo\tC\xF3" "digo\tDescri");
    EXPECT_NE(bytes.find("\r\nDrenagem\t  \tDescri\xE7\xE3o com \xE7\tm\t7\t\t\r\n"), std::string::npos);
    // The all-blank row is six empty cells, so six tabs, then the trailer with the saved path, the
    // base date and three empty cells.
    EXPECT_NE(bytes.find("\r\n\t\t\t\t\t\t\r\n$$ARQUIVO\t" + path + "\t01/10/1999\t\t\t\t\r\n"), std::string::npos);

    // A larger configuration is replaced whole by the file's rows.
    Session t;
    FiveServices(t);
    RecordingInteraction ui;
    ui.fileAnswers.push_back(path);
    // The five-service grid is replaced by the file's three rows.
    ASSERT_TRUE(AbrirConfiguracao(t, ui));
    EXPECT_EQ(t.config.sgcf.RowCount(), 4);
    EXPECT_EQ(t.config.sgcf.Cell(1, 2), "  ") << "a blank cell reads back as its blanks";
    EXPECT_EQ(t.config.sgcf.Cell(2, 2), "Descrição com ç");
    EXPECT_EQ(t.config.sgcf.Cell(5, 1), "0.30");
    EXPECT_EQ(t.config.edit14, "01/10/1999");
    EXPECT_EQ(t.budget.edit14, "01/10/1999");
    EXPECT_EQ(t.config.Label3, path);
}

TEST(BudgetConfiguration, ReaderSplitsCellsAtTabsAndKeepsAFileWithoutTrailerWhole) {
    // CRLF, LF and CR each end a row, and the trailer is not a row: 4 rows remain from T, "a b c",
    // "d e" and the x row.
    auto c = ParseConfigurationFile("T\r\na\tb\tc\nd\te\rx\t\ty\t\t\r\n$$ARQUIVO\tn\t02/02/2002\t\t\t\t\r\n");
    ASSERT_EQ(c.rows.size(), 4u);
    EXPECT_EQ(c.rows[1], (std::vector<std::string>{"a", "b", "c"}));  // a last piece with text is a cell
    // The last tab's empty remainder is dropped, while the empty cells between tabs are kept.
    EXPECT_EQ(c.rows[3], (std::vector<std::string>{"x", "", "y", ""}));
    EXPECT_EQ(c.recordedName, "n");
    EXPECT_EQ(c.recordedBaseDate, "02/02/2002");

    // Without a trailer, every line is a row and hasTrailer is false.
    auto bare = ParseConfigurationFile("T\r\nlast\tservice\t\r\n");
    EXPECT_FALSE(bare.hasTrailer);
    EXPECT_EQ(bare.rows.size(), 2u);
}

TEST(BudgetConfiguration, FailedSaveChangesNothing) {
    Session s;
    FiveServices(s);
    s.config.Label3 = "anterior.cfo";
    // Saving into a folder that does not exist throws FileError before the grid or Label3 change.
    EXPECT_THROW(SalvaConfiguracao(s, "/nao/existe/pasta/b.cfo"), FileError);
    EXPECT_EQ(s.config.sgcf.RowCount(), 6);
    EXPECT_EQ(s.config.Label3, "anterior.cfo");

    RecordingInteraction ui;  // no name yet: the save dialog, cancelled, writes nothing
    s.config.Label3.clear();
    SalvarConfiguracao(s, ui);
    EXPECT_EQ(ui.Of("save").size(), 1u);
    EXPECT_EQ(s.config.Label3, "");
}

TEST(BudgetConfiguration, DefaultMadeFromAnOpenedFileIsShownAgainWithItsName) {
    const std::string dir = TempDir("padrao");
    const std::string a = dir + "/a.cfo";
    Session s;
    s.suiteDir = dir;
    EXPECT_FALSE(LoadDefaultConfiguration(s)) << "no default file: nothing happens";

    Configure(s, {{"G", "1", "um", "m", "1", "1"}});
    SetBaseDate(s, "01/10/1999");
    SalvaConfiguracao(s, a);
    SetBaseDate(s, "05/05/2005");
    RecordingInteraction ui;
    ui.fileAnswers.push_back(a);
    AbrirConfiguracao(s, ui);
    // Saving the default records the name of the file that was opened in budget.Label63.
    SalvarValoresComoPadrao(s);
    EXPECT_EQ(s.budget.Label63, a);

    // Edits are dropped when the tab is shown again.
    FiveServices(s);
    s.config.Label3.clear();
    SetBaseDate(s, "09/09/2009");
    // Showing the default reloads file a, so its base date replaces both 05/05/2005 and
    // 09/09/2009.
    ASSERT_TRUE(LoadDefaultConfiguration(s));
    EXPECT_EQ(s.budget.Label63, a);
    EXPECT_EQ(s.config.Label3, a);
    EXPECT_EQ(s.config.edit14, "01/10/1999");
    EXPECT_EQ(s.budget.edit14, "01/10/1999");
    EXPECT_EQ(Descriptions(s.config.sgcf), std::vector<std::string>{"um"});

    // A base date that a quantity report file restored survives the showing.
    s.budget.edit14 = "03/03/2003";
    // With this flag set, the budget keeps its date and the configuration takes the same date.
    s.budget.baseDateFromReport = true;
    LoadDefaultConfiguration(s);
    EXPECT_EQ(s.budget.edit14, "03/03/2003");
    EXPECT_EQ(s.config.edit14, "03/03/2003");
}

// The BDI rides in the trailer's fourth cell: saved and read back; a file written
// before it existed reads as no BDI; one that is not a number is refused naming the
// file, and the configuration in use stays as it was.
TEST(BudgetConfiguration, BdiInTheTrailerRoundTripsOlderFilesReadBlankAndBadOnesAreRefused) {
    const std::string dir = TempDir("cfg-bdi");
    Session s;
    FiveServices(s);
    // Surrounding blanks are trimmed and the decimal comma becomes a point: " 22,5 " is stored as
    // "22.5".
    SetBdi(s, " 22,5 ");
    EXPECT_EQ(s.config.edtBdi, "22.5");
    SalvaConfiguracao(s, dir + "/com.cfo");
    EXPECT_NE(ReadWholeFile(dir + "/com.cfo").find("$$ARQUIVO\t" + dir + "/com.cfo\t01/11/1999\t22.5\t\t\t\r\n"),
              std::string::npos);

    const std::string old = "Grupo\tC\xF3" "digo\r\nA\t1\t\r\n$$ARQUIVO\tvelho\t02/02/2002\t\t\t\t\r\n";
    const std::string bad = "Grupo\tC\xF3" "digo\r\nA\t1\t\r\n$$ARQUIVO\truim\t02/02/2002\tvinte\t\t\t\r\n";
    WriteFileAtomically(dir + "/velho.cfo", old);
    WriteFileAtomically(dir + "/ruim.cfo", bad);

    Session t;
    OpenConfiguration(t, dir + "/com.cfo");
    EXPECT_EQ(t.config.edtBdi, "22.5");
    OpenConfiguration(t, dir + "/velho.cfo");
    // An empty fourth cell reads as no BDI, while the base date is still read.
    EXPECT_EQ(t.config.edtBdi, "");
    EXPECT_EQ(t.config.edit14, "02/02/2002");

    OpenConfiguration(t, dir + "/com.cfo");
    try {
        OpenConfiguration(t, dir + "/ruim.cfo");
        ADD_FAILURE() << "a BDI that is not a number was read";
    } catch (const FileError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find(dir + "/ruim.cfo"), std::string::npos) << m;
        EXPECT_NE(m.find("\"vinte\""), std::string::npos) << m;
    }
    // After the refusal, the BDI, name and six rows from com.cfo are all still in place.
    EXPECT_EQ(t.config.edtBdi, "22.5");
    EXPECT_EQ(t.config.Label3, dir + "/com.cfo");
    EXPECT_EQ(t.config.sgcf.RowCount(), 6);
}
