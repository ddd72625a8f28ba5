#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <functional>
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
