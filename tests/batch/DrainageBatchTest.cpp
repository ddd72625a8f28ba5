// Drainage and speed bumps through the batch runner on the bundled sample: the grids
// with every stored column, the totals in campos.tsv, a speed-bump configuration
// loaded with --clb under the --campo values, and a refused value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "batch/BatchHarness.h"
#include "batch/BatchRunner.h"

namespace fs = std::filesystem;

namespace {

const std::string kSample = QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.alg";
const std::string kSampleSuite = QUANT_SOURCE_DIR "/sample/telmira";

class DrainageBatch : public ::testing::Test {
protected:
    void SetUp() override { dir_ = batchtest::FreshTestDir("quant-drenagem-"); }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {kSample, "--suite", kSampleSuite, "--grids", (dir_ / "grades").string()});
        std::ostringstream out, err;
        const int code = batch::RunBatch(args, out, err);
        err_ = err.str();
        return code;
    }
    batchtest::Table Grid(const std::string& name) {
        return batchtest::SplitTsv(batchtest::Slurp(dir_ / "grades" / (name + ".tsv")));
    }
    std::map<std::string, std::string> Fields() {
        std::map<std::string, std::string> f;
        for (const auto& row : Grid("campos"))
            if (row.size() == 2) f[row[0]] = row[1];
        return f;
    }

    fs::path dir_;
    std::string err_;
};

TEST_F(DrainageBatch, DrainageAndBumpsWriteTheirGridsAndTotals) {
    ASSERT_EQ(Run({"--run", "nota,drenagem,lombadas"}), 0) << err_;
    const batchtest::Table sgdren = Grid("sgdren"), sglomb = Grid("sglomb");
    ASSERT_EQ(sgdren.size(), 127u);
    ASSERT_EQ(sglomb.size(), 127u);
    EXPECT_EQ(sgdren[1].size(), 9u);
    // The working columns 11 (chainage of the last bump) and 13 (outlet volume) too.
    ASSERT_EQ(sglomb[1].size(), 14u);
    int bumps = 0;
    for (std::size_t r = 1; r < sglomb.size(); ++r)
        if (sglomb[r][5] != "0" && !sglomb[r][5].empty()) {
            ++bumps;
            EXPECT_FALSE(sglomb[r][11].empty() || sglomb[r][11] == "0.000") << "estaca " << sglomb[r][0];
            EXPECT_EQ(sglomb[r][13], "35.00");
        }
    EXPECT_GT(bumps, 5);
    const auto f = Fields();
    EXPECT_EQ(f.at("ed1"), std::to_string(bumps));
    // Each bump has a box or an outlet on either side (36 + 38 = 2 x 37); a box holds
    // 2 m3 and an outlet 35 m3, the defaults.
    EXPECT_EQ(f.at("ed1"), "37");
    EXPECT_EQ(f.at("ed2"), "890.750");
    EXPECT_EQ(f.at("ed3"), "36");
    EXPECT_EQ(f.at("ed4"), "72.000");
    EXPECT_EQ(f.at("ed5"), "38");
    EXPECT_EQ(f.at("ed6"), "1330.000");
    EXPECT_NE(f.at("tvv"), "0.000");  // the sample's column "SARJETAS" (SampleTest checks its figures)
    for (const char* name : {"tb4", "tb6", "tvb", "tvr"}) EXPECT_EQ(f.count(name), 1u) << name;
}

TEST_F(DrainageBatch, ConfigurationFileComesBeforeTheFieldValues) {
    const fs::path clb = dir_ / "lombadas.clb";
    std::ofstream(clb, std::ios::binary) << "1.00\r\n50\r\n3.50\r\n2.00\r\n20\r\n1\r\n1\r\n0\r\n";
    ASSERT_EQ(Run({"--clb", clb.string(), "--campo", "AlignEdit2=40", "--run", "nota,lombadas"}), 0) << err_;
    const auto f = Fields();
    EXPECT_EQ(f.at("AlignEdit1"), "1.00");
    EXPECT_EQ(f.at("AlignEdit2"), "40");
    EXPECT_EQ(f.at("AlignEdit5"), "20");
    EXPECT_EQ(f.at("CheckBox3"), "FALSE");
    EXPECT_EQ(f.at("ed5"), "0");

    EXPECT_EQ(Run({"--clb", (dir_ / "nao-existe.clb").string()}), batch::kExitUsage);
    EXPECT_NE(err_.find("nao-existe.clb"), std::string::npos) << err_;
}

// A standard difference of 0 from the command line is refused before anything runs; from
// a configuration file it reaches the calculation, which refuses it by the same range.
TEST_F(DrainageBatch, ARefusedStandardDifferenceStopsTheRun) {
    EXPECT_EQ(Run({"--campo", "AlignEdit1=0", "--run", "nota,lombadas,drenagem"}), batch::kExitUsage);
    EXPECT_NE(err_.find("Desnível Padrão: o valor \"0\" deve ser maior que 0"), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(dir_ / "grades")) << "nothing is written";

    const fs::path clb = dir_ / "zero.clb";
    std::ofstream(clb, std::ios::binary) << "0\r\n35\r\n3.50\r\n2.00\r\n35\r\n1\r\n1\r\n1\r\n";
    EXPECT_EQ(Run({"--clb", clb.string(), "--run", "nota,lombadas,drenagem"}), batch::kExitFailure);
    EXPECT_NE(err_.find("Desnível Padrão: o valor \"0\" deve ser maior que 0"), std::string::npos) << err_;
    EXPECT_EQ(Grid("sglomb").size(), 5u) << "nothing changes";
    EXPECT_EQ(Grid("sgdren").size(), 5u) << "the steps after it do not run";
}

}  // namespace
