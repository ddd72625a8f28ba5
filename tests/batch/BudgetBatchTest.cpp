// The budget through the batch runner: the orcamento step of the calculation table, the
// configuration it prices (--config, else the suite folder's default, else the system
// services), and the spreadsheet of --xlsx. The whole sample project is priced end to
// end once every quantity calculator has its step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "batch/BatchHarness.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/calc/Calculators.h"
#include "engine/session/Session.h"
#include "engine/session/WorkItems.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/NumberText.h"

namespace fs = std::filesystem;
using batchtest::Slurp;
using batchtest::Table;

namespace {

const fs::path kSource = QUANT_SOURCE_DIR;
const std::string kSample = "sample/projeto/Estrada-Amostra.alg";

std::map<std::string, std::string> Fields(const fs::path& grids) {
    std::map<std::string, std::string> f;
    for (const auto& row : batchtest::SplitTsv(Slurp(grids / "campos.tsv")))
        if (row.size() >= 2) f[row[0]] = row[1];
    return f;
}

// One file of an .xlsx (a zip), unpacked by Python's zipfile.
std::string ZipMember(const fs::path& zip, const std::string& member, const fs::path& dir) {
    const fs::path out = dir / "membro.xml";
    const std::string cmd = "/usr/bin/python3 -c \"import sys,zipfile; open(sys.argv[3],'wb').write("
                            "zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))\" " +
                            batchtest::ShellQuote(zip.string()) + " " + batchtest::ShellQuote(member) + " " +
                            batchtest::ShellQuote(out.string());
    return std::system(cmd.c_str()) == 0 ? Slurp(out) : std::string();
}

class BudgetBatch : public ::testing::Test {
protected:
    void SetUp() override { dir_ = batchtest::FreshTestDir("quant-orcamento-"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

// Until all quantities exist the step stops at its sequence check, but the
// configuration is chosen all the same and shows in the fields.
TEST_F(BudgetBatch, ConfigurationComesFromTheOptionElseTheSuiteDefault) {
    auto r = batchtest::RunBatch({kSample, "--suite", "sample/telmira", "--run", "nota,orcamento", "--grids",
                                  (dir_ / "padrao").string(), "--xlsx", (dir_ / "o.xlsx").string()},
                                 dir_, kSource);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("É necessário calcular todos os quantitativos antes de executar o orçamento"),
              std::string::npos) << r.err;
    EXPECT_NE(r.err.find("a planilha"), std::string::npos) << "no budget, no spreadsheet";
    EXPECT_FALSE(fs::exists(dir_ / "o.xlsx"));
    auto f = Fields(dir_ / "padrao");
    EXPECT_EQ(f["Label63"], "Orçamento Rural 2024 (amostra)");
    EXPECT_EQ(f["edit14"], "01/03/2024");

    engine::BudgetConfiguration cfg;
    engine::UseSystemCatalogue(cfg);
    const std::string cfo = (dir_ / "outra.cfo").string();
    engine::WriteFileAtomically(cfo, engine::ConfigurationFileBytes(cfg.sgcf, "outra", "02/02/2002"));
    r = batchtest::RunBatch({kSample, "--suite", "sample/telmira", "--config", cfo, "--run", "orcamento", "--grids",
                             (dir_ / "opcao").string()},
                            dir_, kSource);
    EXPECT_EQ(Fields(dir_ / "opcao")["edit14"], "02/02/2002");

    r = batchtest::RunBatch({kSample, "--config", (dir_ / "nao-existe.cfo").string()}, dir_, kSource);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("nao-existe.cfo"), std::string::npos);
}

TEST_F(BudgetBatch, SampleIsPricedEndToEnd) {
    // The culverts are picked from the drawing in plan and on the profile before the
    // drainage totals exist.
    const std::vector<std::string> steps = {"nota",           "abaulamento",    "limpeza",  "drenagem",
                                            "bueiros-planta", "bueiros-perfil", "lombadas", "orcamento"};
    for (const auto& s : steps)
        if (!engine::FindStep(s)) GTEST_SKIP() << "a etapa " << s << " ainda não existe";
    const fs::path grids = dir_ / "grades", xlsx = dir_ / "planilha" / "orcamento.xlsx";
    auto r = batchtest::RunBatch({kSample, "--suite", "sample/telmira", "--desenho", "sample/projeto/Estrada-Amostra.dxf",
                                  "--run", "nota,abaulamento,limpeza,drenagem,bueiros-planta,bueiros-perfil,lombadas,orcamento",
                                  "--grids",
                                  grids.string(), "--xlsx", xlsx.string()},
                                 dir_, kSource);
    ASSERT_EQ(r.code, 0) << r.err;

    // Five groups of 23, 2, 7, 1 and 1 services, each closed by its sub total: the
    // earthwork group lists the haul bands, borrow and waste too.
    const Table sgorc = batchtest::SplitTsv(Slurp(grids / "sgorc.tsv"));
    std::vector<std::string> headers;
    long double priced = 0, subtotals = 0;
    int services = 0;
    std::vector<int> perGroup;
    for (std::size_t row = 1; row < sgorc.size(); ++row) {
        const auto& c = sgorc[row];
        if (c.size() < 7) continue;
        if (c[0].empty() && !c[1].empty()) {
            headers.push_back(c[1]);
            services = 0;
        } else if (c[5] == "Sub Total") {
            subtotals += engine::TextToNumber(c[6]);
            perGroup.push_back(services);
        } else if (!c[1].empty()) {
            ++services;
            EXPECT_FALSE(engine::Trim(c[6]).empty()) << "serviço sem valor: " << c[1] << " (" << c[4] << ")";
            if (c[2] != "%" && !c[6].empty()) priced += engine::TextToNumber(c[6]);
        }
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Terraplenagem", "Cascalhamento", "Drenagem", "Complementares",
                                                 "Mobilização e Desmobilização"}));
    // The cut is paid through the haul bands only, of the 1st category and of the 2nd and
    // 3rd (twelve each).
    EXPECT_EQ(perGroup, (std::vector<int>{46, 2, 7, 1, 1}));
    auto f = Fields(grids);
    const long double total = engine::TextToNumber(f["Label43"]);
    EXPECT_NEAR(double(total), double(subtotals), 0.005);
    EXPECT_NEAR(double(total), double(priced * 1.05L), 0.01);
    EXPECT_FALSE(engine::Trim(f["Label40"]).empty());

    // The spreadsheet carries the same total, as a formula over the sub totals.
    const std::string sheet = ZipMember(xlsx, "xl/worksheets/sheet1.xml", dir_);
    ASSERT_FALSE(sheet.empty());
    EXPECT_NE(sheet.find("<f>SUM(G"), std::string::npos);
    EXPECT_NE(sheet.find("</f><v>" + engine::Trim(f["Label43"])), std::string::npos);
}

// The memo of the sample, from the grids the batch runner wrote: every service's lines
// add up to its budget quantity, every line that cites a cell holds that cell's text
// in the grid file of the tab it names; the memo is printed and is a sheet of the
// spreadsheet, whose quantities sum its parcels.
TEST_F(BudgetBatch, SampleMemoTracesEveryQuantity) {
    const fs::path grids = dir_ / "grades", xlsx = dir_ / "orcamento.xlsx";
    auto r = batchtest::RunBatch({kSample, "--suite", "sample/telmira", "--desenho", "sample/projeto/Estrada-Amostra.dxf",
                                  "--run",
                                  "nota,abaulamento,limpeza,drenagem,bueiros-planta,bueiros-perfil,lombadas,distribuicao,"
                                  "orcamento,memoria",
                                  "--grids", grids.string(), "--pdf", dir_.string(), "--xlsx", xlsx.string()},
                                 dir_, kSource);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "memoria.pdf"));
    EXPECT_NE(ZipMember(xlsx, "xl/workbook.xml", dir_).find("name=\"Memória de Cálculo\""), std::string::npos);
    EXPECT_NE(ZipMember(xlsx, "xl/worksheets/sheet1.xml", dir_).find("<f>SUM('Memória de Cálculo'!J"), std::string::npos);

    engine::Session names;  // the grid file of each tab's caption
    std::map<std::string, Table> cited;
    for (const engine::WorkItem& w : engine::WorkItems())
        cited[w.caption] = batchtest::SplitTsv(Slurp(grids / (w.grid(names).Name() + ".tsv")));
    const Table memo = batchtest::SplitTsv(Slurp(grids / "sgmem.tsv"));
    const Table budget = batchtest::SplitTsv(Slurp(grids / "sgorc.tsv"));
    ASSERT_GT(memo.size(), 30u);
    auto milli = [](const std::string& t) { return std::llroundl(engine::TextToNumber(t) * 1000); };
    std::vector<std::string> totals, quantities;
    long long sum = 0;
    int cells = 0;
    for (std::size_t i = 1; i < memo.size(); ++i) {
        const auto& l = memo[i];
        ASSERT_EQ(l.size(), 10u) << i;
        if (l[6] == "Total") {
            EXPECT_EQ(sum, milli(l[9])) << l[2];
            totals.push_back(l[9]);
            sum = 0;
            continue;
        }
        EXPECT_NE(l[6], "Diferença") << l[2];
        if (!l[9].empty()) sum += milli(l[9]);
        if (l[4].empty() || l[3] == "Orçamento") continue;
        const Table& g = cited[l[3]];
        ASSERT_FALSE(g.empty()) << l[3];
        const std::size_t row = std::stoul(l[4]);
        ASSERT_LT(row, g.size()) << l[3];
        const auto col = std::find(g[0].begin(), g[0].end(), l[6]) - g[0].begin();
        ASSERT_LT(std::size_t(col), g[row].size()) << l[3] << " " << l[6];
        EXPECT_EQ(l[7], engine::Trim(g[row][col])) << l[3] << " linha " << row << " " << l[6];
        ++cells;
    }
    for (std::size_t i = 1; i < budget.size(); ++i) {
        const auto& c = budget[i];
        if (c.size() >= 7 && !c[1].empty() && !(c[0].empty() && c[2].empty()) && c[5] != "Sub Total")
            quantities.push_back(c[4]);
    }
    EXPECT_EQ(totals, quantities);
    EXPECT_GT(cells, 100);
}
