// Crown and clearing on the bundled sample through the batch runner, as the sample
// script runs them: the grids and the totals land in the grid folder, and the totals
// are the sums of the grid cells as shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "batch/BatchHarness.h"
#include "engine/text/NumberText.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = QUANT_SOURCE_DIR;

class CrownClearingBatch : public ::testing::Test {
protected:
    void SetUp() override { dir_ = batchtest::FreshTestDir("quant-lote-limpeza-"); }
    void TearDown() override { fs::remove_all(dir_); }

    batchtest::RunResult Run(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"sample/projeto/Estrada-Amostra.alg", "--suite", "sample/telmira",
                                      "--desenho", "sample/projeto/Estrada-Amostra.dxf",
                                      "--run", "nota,abaulamento,limpeza", "--grids", (dir_ / "grades").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return batchtest::RunBatch(args, dir_, kSource);
    }
    batchtest::Table Grid(const std::string& name) {
        return batchtest::SplitTsv(batchtest::Slurp(dir_ / "grades" / (name + ".tsv")));
    }
    std::map<std::string, std::string> Fields() {
        std::map<std::string, std::string> m;
        for (const auto& row : Grid("campos"))
            if (row.size() >= 2) m[row[0]] = row[1];
        return m;
    }
    // Sum of a column over the rows that hold numbers (structure and last rows do not).
    static long double Sum(const batchtest::Table& t, std::size_t col) {
        long double s = 0;
        for (std::size_t r = 1; r < t.size(); ++r)
            if (col < t[r].size())
                if (auto v = engine::ParseNumber(t[r][col])) s += *v;
        return s;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(CrownClearingBatch, SampleGivesCrownSurfacingClearingAndTrees) {
    const auto run = Run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto sgab = Grid("sgab"), sglimp = Grid("sglimp"), volgrid = Grid("volgrid");
    ASSERT_EQ(sgab.size(), volgrid.size());
    ASSERT_EQ(sglimp.size(), volgrid.size());
    EXPECT_EQ(sgab[0][3], "Área de Abaulamento");
    EXPECT_EQ(sglimp[0][4], "Área Limpeza Mato");

    auto f = Fields();
    // The figures of the committed sample: typical sections 6 to 8 m wide, bush, trees
    // and an existing road along part of the drawing.
    EXPECT_EQ(f["edit1"], "0.150");
    EXPECT_EQ(f["edit2"], "16824.100");
    EXPECT_EQ(f["edit3"], "2306.512");
    EXPECT_EQ(f["eao"], "35977.749");
    EXPECT_EQ(f["edit5"], "797.955");
    EXPECT_EQ(f["AlignEdit6"], "21229.325");
    EXPECT_EQ(f["edit6"], "26");

    // The totals add the cells as shown.
    EXPECT_EQ(engine::FixedText(Sum(sgab, 3), 3), f["edit2"]);
    EXPECT_EQ(engine::FixedText(Sum(sgab, 6), 3), f["edit3"]);
    EXPECT_EQ(engine::NumberToText(Sum(sglimp, 4)), f["edit5"]);
    EXPECT_EQ(engine::NumberToText(Sum(sglimp, 3)), f["AlignEdit6"]);
    EXPECT_EQ(engine::NumberToText(Sum(sglimp, 5)), f["edit6"]);
}

TEST_F(CrownClearingBatch, FieldsOfTheCommandLineReachTheClearing) {
    // Search lines of 2 m reach no offset; an empty tree layer: no trees.
    const auto run = Run({"--campo", "lped=2", "--campo", "Edit4=", "--campo", "cb2=TRUE",
                          "--salvar-desenho", (dir_ / "com-linhas.dxf").string()});
    ASSERT_EQ(run.code, 0) << run.err;
    auto f = Fields();
    EXPECT_EQ(f["edit5"], "0");
    EXPECT_EQ(f["edit6"], "0");
    EXPECT_NE(f["AlignEdit6"], "0") << "the strips do not depend on the search lines";
    // cb2 drew one search line per metre and side into the saved drawing.
    const std::string saved = batchtest::Slurp(dir_ / "com-linhas.dxf");
    const std::string original = batchtest::Slurp(kSource / "sample/projeto/Estrada-Amostra.dxf");
    auto lines = [](const std::string& dxf) {
        std::size_t n = 0;
        for (std::size_t p = 0; (p = dxf.find("\nLINE\n", p)) != std::string::npos; ++p) ++n;
        return n;
    };
    EXPECT_GT(lines(saved), lines(original) + 4000);
}

// --campo takes a number as the user types it, decimal comma included: the same
// clearing as with the point, the field kept with the point; a number with a thousands
// point is refused before anything runs, naming the field's label and the text.
TEST_F(CrownClearingBatch, CommaDecimalInCampoGivesTheSameResultsAsThePoint) {
    std::map<std::string, batchtest::Table> sglimp;
    std::map<std::string, std::map<std::string, std::string>> fields;
    for (const char* typed : {"25,5", "25.5"}) {
        fs::remove_all(dir_ / "grades");
        const auto run = Run({"--campo", std::string("lped=") + typed});
        ASSERT_EQ(run.code, 0) << typed << ": " << run.err;
        sglimp[typed] = Grid("sglimp");
        fields[typed] = Fields();
    }
    EXPECT_EQ(sglimp["25,5"], sglimp["25.5"]);
    EXPECT_EQ(fields["25,5"], fields["25.5"]);
    EXPECT_EQ(fields["25,5"]["lped"], "25.5");

    fs::remove_all(dir_ / "grades");
    const auto refused = Run({"--campo", "lped=1.234,5"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("Comprimento da Linha de Pesquisa: \"1.234,5\" não é um número"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(dir_ / "grades"));
}
