#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sstream>
#include <filesystem>

#include "BudgetFixture.h"
#include "engine/Errors.h"
#include "engine/budget/BudgetSpreadsheet.h"
#include "engine/grid/GridExport.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/NumberText.h"

using namespace engine;
using namespace budgettest;

namespace {

// The worksheet's XML, unzipped by Python's zipfile.
std::string SheetXml(const std::string& xlsx, const std::string& dir) {
    const std::string out = dir + "/sheet1.xml";
    const std::string cmd = "/usr/bin/python3 -c \"import sys,zipfile; open(sys.argv[2],'wb').write("
                            "zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))\" '" +
                            xlsx + "' '" + out + "'";
    if (std::system(cmd.c_str()) != 0) return {};
    return ReadWholeFile(out);
}

}  // namespace

TEST(BudgetSpreadsheet, GridRowsAreNumbersAndTotalsAreFormulas) {
    Session s;
    FillTotals(s);
    ConfigureCatalogue(s);
    s.budget.Edit8 = "São Bento";
    ComputeBudget(s);
    const std::string dir = TempDir("xlsx");
    const std::string path = dir + "/orcamento.xlsx";
    WriteBudgetSpreadsheet(s, path);

    const std::string xml = SheetXml(path, dir);
    ASSERT_FALSE(xml.empty());
    // Row 10 of the sheet is the first service (grid row 2): price, quantity and
    // percentage are numbers, its value a formula of them.
    EXPECT_NE(xml.find("><v>0.3</v></c><c r=\"E10\""), std::string::npos);
    EXPECT_NE(xml.find("><v>1500.75</v></c><c r=\"F10\""), std::string::npos);
    EXPECT_NE(xml.find("<f>ROUND(D10*E10*F10/100,2)</f><v>450.23</v>"), std::string::npos);
    // Sub total of "Terraplenagem" (services on rows 10 to 18), percent services
    // over every priced service, the total over the sub totals.
    EXPECT_NE(xml.find("<f>SUM(G10:G18)</f>"), std::string::npos);
    EXPECT_NE(xml.find("<f>ROUND(E34*SUM(G10:G18,G21:G22,G25:G31)/100,2)</f>"), std::string::npos);
    EXPECT_NE(xml.find("<f>SUM(G19,G23,G32,G35,G38)</f><v>" + Trim(s.budget.Label43)), std::string::npos);

    // A write that fails leaves nothing behind.
    EXPECT_THROW(WriteBudgetSpreadsheet(s, dir + "/nao-existe/o.xlsx"), FileError);
}

// A spreadsheet that cannot be written (here: the system lets no file grow past 1000
// bytes) is told in Portuguese naming the file the user chose, never the temporary
// one beside it, and the library's own English lines stay off the terminal.
TEST(BudgetSpreadsheet, FailedWriteNamesTheTargetInPortuguese) {
    Session s;
    FillTotals(s);
    ConfigureCatalogue(s);
    ComputeBudget(s);
    const std::string dir = TempDir("xlsx-falha");
    const std::string path = dir + "/orcamento.xlsx";
    const std::vector<std::pair<const char*, std::function<void()>>> writers = {
        {"orçamento", [&] { WriteBudgetSpreadsheet(s, path); }},
        {"grade", [&] { WriteGridSpreadsheet(s.budget.sgorc, path); }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        struct rlimit tight = old;
        tight.rlim_cur = 1000;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        std::string message;
        ::testing::internal::CaptureStderr();
        setrlimit(RLIMIT_FSIZE, &tight);
        try {
            write();
        } catch (const FileError& e) {
            message = e.what();
        }
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(message.rfind("Não foi possível gravar a planilha " + path + ": ", 0), 0u) << message;
        EXPECT_EQ(message.find(".tmp-"), std::string::npos) << message;
        EXPECT_EQ(printed, "");
        EXPECT_FALSE(std::filesystem::exists(path));
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "no temporary file is left behind";
    }
}

TEST(BudgetSpreadsheet, LibreOfficeRecalculatesTheSameTotal) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice não instalado";
    Session s;
    FillTotals(s);
    ConfigureCatalogue(s);
    ComputeBudget(s);
    const std::string dir = TempDir("libreoffice");
    WriteBudgetSpreadsheet(s, dir + "/orcamento.xlsx");
    const std::string csv = RecalculatedByLibreOffice(dir + "/orcamento.xlsx", dir);
    ASSERT_FALSE(csv.empty());
    std::string total = Trim(s.budget.Label43);  // 43176.28 is written 43176.28 or "43,176.28"
    const std::string withComma = total.substr(0, total.size() - 6) + "," + total.substr(total.size() - 6);
    EXPECT_TRUE(csv.find("CUSTO TOTAL DA OBRA:,,,,,\"" + withComma + "\"") != std::string::npos ||
                csv.find("CUSTO TOTAL DA OBRA:,,,,," + total) != std::string::npos)
        << csv;
}

// With the memo, each quantity of the budget is a sum of the memo sheet's parcels,
// each parcel value times factor: recomputed from nothing, the quantities, the values
// and the total are the program's.
TEST(BudgetSpreadsheet, LibreOfficeRecomputesTheQuantitiesFromTheMemo) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice não instalado";
    Session s;
    RandomProject(s, 9, 40);
    s.budget.cbcult = s.budget.cbmato = s.budget.CheckBox4 = true;
    ConfigureCatalogue(s);
    ComputeBudget(s);
    const std::string dir = TempDir("memoria-libreoffice");
    WriteBudgetSpreadsheet(s, dir + "/orcamento.xlsx");
    ASSERT_NE(SheetXml(dir + "/orcamento.xlsx", dir).find("<f>SUM('Memória de Cálculo'!J"), std::string::npos);
    const std::string csv = RecalculatedByLibreOffice(dir + "/orcamento.xlsx", dir);
    ASSERT_FALSE(csv.empty());
    // The CSV's cells as numbers: quotes and thousands separators dropped.
    std::vector<std::vector<std::string>> rows;
    std::stringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) cells.emplace_back();
            else if (c != ',') cells.back() += c;
        }
        rows.push_back(cells);
    }
    const Grid& g = s.budget.sgorc;
    int checked = 0;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (IsGroupHeader(g, r) || IsSubTotal(g, r) || Trim(g.Cell(kColDescricao, r)).empty()) continue;
        const auto& row = rows.at(7 + r);  // the sheet's header rows, then the grid's
        ASSERT_GT(row.size(), 6u) << r;
        ASSERT_EQ(row[0], g.Cell(kColCodigo, r));  // the CSV is not UTF-8: the codes are plain
        EXPECT_EQ(Milli(row[kColQuantidade]), Milli(g.Cell(kColQuantidade, r))) << g.Cell(kColDescricao, r);
        EXPECT_EQ(Milli(row[kColValorTotal]), Milli(g.Cell(kColValorTotal, r))) << g.Cell(kColDescricao, r);
        ++checked;
    }
    EXPECT_EQ(checked, 20);
    bool total = false;
    for (const auto& row : rows)
        if (row.size() > 6 && row[1] == "CUSTO TOTAL DA OBRA:") total = Milli(row[6]) == Milli(s.budget.Label43);
    EXPECT_TRUE(total) << csv;
}
