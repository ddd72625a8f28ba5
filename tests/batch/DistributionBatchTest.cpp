// The earthwork distribution through the batch runner on the bundled sample: every
// calculation, the distribution and the budget in one run, as the sample script does.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "batch/BatchHarness.h"
#include "engine/text/NumberText.h"

namespace fs = std::filesystem;
using batchtest::Slurp;

namespace {

const fs::path kSource = QUANT_SOURCE_DIR;

class DistributionBatch : public ::testing::Test {
protected:
    void SetUp() override { dir_ = batchtest::FreshTestDir("quant-distribuicao-"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

long double Num(const std::string& text) { return engine::TextToNumber(text); }

}  // namespace

TEST_F(DistributionBatch, SampleIsDistributedAndItsBandsPricedInTheBudget) {
    const fs::path grids = dir_ / "saida", pdf = dir_ / "saida";
    const auto r = batchtest::RunBatch(
        {"sample/projeto/Estrada-Amostra.alg", "--suite", "sample/telmira", "--desenho",
         "sample/projeto/Estrada-Amostra.dxf", "--run",
         "nota,abaulamento,limpeza,drenagem,bueiros-planta,bueiros-perfil,lombadas,distribuicao,orcamento", "--grids",
         grids.string(), "--pdf", pdf.string()},
        dir_, kSource);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(pdf / "distribuicao.pdf"));

    const auto sgdist = batchtest::SplitTsv(Slurp(grids / "sgdist.tsv"));
    ASSERT_GT(sgdist.size(), 2u);
    EXPECT_EQ(sgdist[0][0], "Origem");
    EXPECT_EQ(sgdist[0][6], "Custo (R$)");
    EXPECT_EQ(sgdist[0][7], "Categoria");
    std::set<std::string> categories;
    // The rows add up to the totals.
    long double hauled = 0, borrow = 0, waste = 0, cost = 0;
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
    std::map<std::string, std::string> f;
    for (const auto& row : batchtest::SplitTsv(Slurp(grids / "campos.tsv")))
        if (row.size() >= 2) f[row[0]] = row[1];
    for (const char* name : {"edist1", "edist2", "edist3", "edist4", "edist5", "edist6", "edist7", "edist8", "edist9"})
        EXPECT_FALSE(f[name].empty()) << name;
    EXPECT_NEAR(double(Num(f["edist1"])), double(hauled), 0.0005);
    EXPECT_NEAR(double(Num(f["edist4"])), double(borrow), 0.0005);
    EXPECT_NEAR(double(Num(f["edist5"])), double(waste), 0.0005);
    EXPECT_NEAR(double(Num(f["edist6"])), double(cost), 0.01 * sgdist.size());

    // The budget prices the band services of the default configuration, each category at
    // its own, with the same volumes: their quantities add up to the volume hauled.
    const auto sgorc = batchtest::SplitTsv(Slurp(grids / "sgorc.tsv"));
    long double bands = 0, budgetBorrow = -1, byCategory[3] = {0, 0, 0};
    int bandRows = 0;
    for (const auto& c : sgorc) {
        if (c.size() < 7) continue;
        if (c[1].find("DMT") != std::string::npos) {
            bands += Num(c[4]);
            ++bandRows;
            for (int k = 0; k < 3; ++k)
                if (c[1].find(std::to_string(k + 1) + "a cat.") != std::string::npos) byCategory[k] += Num(c[4]);
        }
        if (c[1].rfind("Empréstimo", 0) == 0) budgetBorrow = Num(c[4]);
    }
    EXPECT_EQ(bandRows, 36);
    EXPECT_NEAR(double(bands), double(hauled), 0.0005 * bandRows);
    EXPECT_GT(byCategory[0], 0);
    EXPECT_GT(byCategory[1], 0);
    EXPECT_NEAR(double(budgetBorrow), double(borrow), 0.0005);
}
