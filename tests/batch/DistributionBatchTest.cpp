// The earthwork distribution through the batch runner on the bundled sample: every
// calculation, the distribution and the budget in one run, as the sample script does.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "batch/BatchHarness.h"
#include "engine/text/NumberText.h"

namespace fs = std::filesystem;
using batchtest::Slurp;

namespace {

// Every sample path given to the runner below is relative, and this source root is passed to each
// RunBatch call beside them.
const fs::path kSource = QUANT_SOURCE_DIR;

// Each test gets its own fresh directory, which TearDown removes with everything the runs wrote
// into it.
class DistributionBatch : public ::testing::Test {
protected:
    void SetUp() override { dir_ = batchtest::FreshTestDir("quant-distribuicao-"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

long double Num(const std::string& text) { return engine::TextToNumber(text); }

}  // namespace

TEST_F(DistributionBatch, SampleIsDistributedAndItsBandsPricedInTheBudget) {
    // The grids and the PDFs share one folder, so sgdist.tsv, campos.tsv, sgorc.tsv and
    // distribuicao.pdf all land in "saida".
    const fs::path grids = dir_ / "saida", pdf = dir_ / "saida";
    const auto r = batchtest::RunBatch(
        {"sample/projeto/Estrada-Amostra.alg", "--suite", "sample/telmira", "--desenho",
         "sample/projeto/Estrada-Amostra.dxf", "--run",
         "nota,abaulamento,limpeza,drenagem,bueiros-planta,bueiros-perfil,lombadas,distribuicao,orcamento", "--grids",
         grids.string(), "--pdf", pdf.string()},
        dir_, kSource);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(pdf / "distribuicao.pdf"));

    // Row 0 holds the titles, so a size above 2 means at least two data rows. Column 2 is the
    // volume, 3 the distance, 6 the cost and 7 the category.
    const auto sgdist = batchtest::SplitTsv(Slurp(grids / "sgdist.tsv"));
    ASSERT_GT(sgdist.size(), 2u);
    EXPECT_EQ(sgdist[0][0], "Origem");
    EXPECT_EQ(sgdist[0][6], "Custo (R$)");
    EXPECT_EQ(sgdist[0][7], "Categoria");
    std::set<std::string> categories;
    // The rows add up to the totals.
    long double hauled = 0, borrow = 0, waste = 0, cost = 0;
    // Each row goes into one bucket only. A row whose origin is Empréstimo counts as borrow even
    // if its destination is Bota-fora, because that test comes first.
    for (std::size_t row = 1; row < sgdist.size(); ++row) {
        const auto& c = sgdist[row];
        ASSERT_GE(c.size(), 8u);
        categories.insert(c[7]);
        const long double v = Num(c[2]);
        EXPECT_GT(v, 0) << row;
        cost += Num(c[6]);
        if (c[0] == "Empréstimo") {
            borrow += v;
        } else if (c[1] == "Bota-fora") {
            waste += v;
        } else {
            hauled += v;
            EXPECT_LE(Num(c[3]), 3000) << row;  // within the longest band
        }
    }
    // The sample cuts every category; only borrow has none.
    EXPECT_TRUE(categories.count("1ª") && categories.count("2ª") && categories.count("3ª"));
    // campos.tsv holds name and value pairs; rows with fewer than two cells are skipped, and names
    // that are missing read as empty.
    std::map<std::string, std::string> f;
    for (const auto& row : batchtest::SplitTsv(Slurp(grids / "campos.tsv")))
        if (row.size() >= 2) f[row[0]] = row[1];
    for (const char* name : {"edist1", "edist2", "edist3", "edist4", "edist5", "edist6", "edist7", "edist8", "edist9"})
        EXPECT_FALSE(f[name].empty()) << name;
    // The 0.0005 tolerance allows half a thousandth of rounding. The cost tolerance grows by one
    // cent per grid row, so 40 rows allow 0.40.
    EXPECT_NEAR(double(Num(f["edist1"])), double(hauled), 0.0005);
    EXPECT_NEAR(double(Num(f["edist4"])), double(borrow), 0.0005);
    EXPECT_NEAR(double(Num(f["edist5"])), double(waste), 0.0005);
    EXPECT_NEAR(double(Num(f["edist6"])), double(cost), 0.01 * sgdist.size());

    // The budget prices the band services of the default configuration, each category at
    // its own, with the same volumes: their quantities add up to the volume hauled.
    const auto sgorc = batchtest::SplitTsv(Slurp(grids / "sgorc.tsv"));
    // budgetBorrow starts at -1, so a budget without an Empréstimo line fails the comparison
    // instead of matching a borrow of zero.
    long double bands = 0, budgetBorrow = -1, byCategory[3] = {0, 0, 0};
    int bandRows = 0;
    for (const auto& c : sgorc) {
        if (c.size() < 7) continue;
        // A band row's category comes from its text: k = 0 looks for "1a cat.", k = 2 for "3a
        // cat.". Only the first two categories are required to be positive.
        if (c[1].find("DMT") != std::string::npos) {
            bands += Num(c[4]);
            ++bandRows;
            for (int k = 0; k < 3; ++k)
                if (c[1].find(std::to_string(k + 1) + "a cat.") != std::string::npos) byCategory[k] += Num(c[4]);
        }
        // rfind with position 0 is a prefix test; if several lines match, the last one wins.
        if (c[1].rfind("Empréstimo", 0) == 0) budgetBorrow = Num(c[4]);
    }
    EXPECT_EQ(bandRows, 36);
    // The tolerance scales with the row count: 36 rows allow 0.018.
    EXPECT_NEAR(double(bands), double(hauled), 0.0005 * bandRows);
    EXPECT_GT(byCategory[0], 0);
    EXPECT_GT(byCategory[1], 0);
    EXPECT_NEAR(double(budgetBorrow), double(borrow), 0.0005);
}

// --config is what the run prices with, the distribution too: a configuration without
// any band prices the hauls from the built-in table, not from the suite's default
// (here priced at 100.00 a band). One that is empty or no file is refused (2).
TEST_F(DistributionBatch, TheGivenConfigurationIsTheOneUsed) {
    // The suite is copied so that its default configuration can be rewritten without touching the
    // source tree.
    const fs::path suite = dir_ / "telmira";
    fs::copy(kSource / "sample/telmira", suite, fs::copy_options::recursive);
    const std::string titles = "Grupo\tCódigo\tDescrição\tUnidade\tVariável\tValor\t\r\n";
    // The suite's default prices a band at 100.00 per m3. The given configuration has no band
    // variable at all.
    std::ofstream(suite / "Orcamento Rural Padrão.cfo", std::ios::binary)
        << titles << "T\t1\tDMT\tm3\t$dmt3000\t100.00\t\r\nT\t2\tE\tm3\t$emprestimo\t100.00\t\r\n"
        << "T\t3\tB\tm3\t$botafora\t100.00\t\r\n";
    const fs::path config = dir_ / "minha.cfo";
    std::ofstream(config, std::ios::binary) << titles << "Outros\t9\tServi\xE7o sem vari\xE1vel\tun\t\t1.00\t\r\n";
    const fs::path grids = dir_ / "saida";
    auto r = batchtest::RunBatch({"sample/projeto/Estrada-Amostra.alg", "--suite", suite.string(), "--config",
                                  config.string(), "--run", "distribuicao", "--grids", grids.string()},
                                 dir_, kSource);
    ASSERT_EQ(r.code, 0) << r.err;
    int hauls = 0;
    for (const auto& c : batchtest::SplitTsv(Slurp(grids / "sgdist.tsv"))) {
        if (c.size() < 7 || c[0] == "Origem" || c[0] == "Empréstimo" || c[1] == "Bota-fora") continue;
        ++hauls;
        // A haul priced at the suite's 100.00 would cost at least 50 per m3. For example, 10 m3
        // must cost under 500.
        EXPECT_LT(Num(c[6]), 50 * Num(c[2])) << c[0] << " " << c[6];
    }
    EXPECT_GT(hauls, 0);

    fs::create_directories(dir_ / "pasta.cfo");
    // All three contents are refused as "vazia": no bytes, only the title row, and the titles with
    // a blank row and a $$ARQUIVO trailer.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "vazia"},
        {titles, "vazia"},
        {titles + "\t \t\t\t\t\t\r\n$$ARQUIVO\tx\t01/01/2020\t\t\t\t\r\n", "vazia"},
    };
    for (const auto& [bytes, says] : refused) {
        // trunc rewrites the same path each time, so no earlier case's bytes remain.
        std::ofstream(config, std::ios::binary | std::ios::trunc) << bytes;
        r = batchtest::RunBatch({"sample/projeto/Estrada-Amostra.alg", "--suite", suite.string(), "--config",
                                 config.string(), "--run", "distribuicao"},
                                dir_, kSource);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(config.string() + " está " + says), std::string::npos) << r.err;
    }
    // A folder named like a configuration is also refused with 2, and the message names it.
    r = batchtest::RunBatch({"sample/projeto/Estrada-Amostra.alg", "--config", (dir_ / "pasta.cfo").string()}, dir_,
                            kSource);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("pasta.cfo"), std::string::npos) << r.err;
}
