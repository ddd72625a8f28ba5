// The bundled sample project through the batch runner, started as the suite starts
// it (relative alignment path from the source folder): the staking table, the station
// grid, the earthwork grid and the header boxes must agree with the figures the sample
// generator (tools/gerar_amostra.py) wrote beside the project from its own geometry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "ExternalTools.h"
#include "batch/BatchHarness.h"

namespace fs = std::filesystem;

namespace {

using batchtest::Table;

const fs::path kSource = QUANT_SOURCE_DIR;

using batchtest::ShellQuote;
using batchtest::Slurp;

Table ReadTsv(const fs::path& p) { return batchtest::SplitTsv(Slurp(p)); }

std::string CellOf(const Table& t, std::size_t row, std::size_t col) {
    return row < t.size() && col < t[row].size() ? t[row][col] : std::string();
}

// Compares the cells of `got` with `want` over the rows from firstRow and the columns
// 0 .. cols - 1 and reports the first mismatches by station and column title.
void ExpectSameCells(const Table& got, const Table& want, std::size_t firstRow, std::size_t cols,
                     const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what << ": número de linhas";
    int mismatches = 0;
    std::string report;
    for (std::size_t r = firstRow; r < want.size(); ++r)
        for (std::size_t c = 0; c < cols; ++c) {
            const std::string g = CellOf(got, r, c), w = CellOf(want, r, c);
            if (g == w) continue;
            if (++mismatches <= 12)
                report += "\n  estaca " + CellOf(want, r, 0) + ", coluna " + std::to_string(c) + " (" +
                          CellOf(want, 0, c) + "): obtido \"" + g + "\", esperado \"" + w + "\"";
        }
    EXPECT_EQ(mismatches, 0) << what << report;
}

struct BatchRun {
    int code = -1;
    std::string err;
    fs::path grids;
};

// quantitativos-lote PROJECT/Estrada-Amostra.alg --suite sample/telmira --run nota --grids DIR,
// from the source folder.
BatchRun RunServiceNote(const std::string& projectDir, const fs::path& work) {
    BatchRun r;
    r.grids = work / "grades";
    const batchtest::RunResult run = batchtest::RunBatch(
        {projectDir + "/Estrada-Amostra.alg", "--suite", "sample/telmira", "--run", "nota", "--grids", r.grids.string()},
        work, kSource);
    r.code = run.code;
    r.err = run.err;
    return r;
}

class SampleProject : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        work_ = new fs::path(fs::temp_directory_path() / ("quant-amostra-" + std::to_string(::getpid())));
        fs::remove_all(*work_);
        fs::create_directories(*work_ / "v3");
        fs::create_directories(*work_ / "v2");
        v3_ = new BatchRun(RunServiceNote("sample/projeto", *work_ / "v3"));
        v2_ = new BatchRun(RunServiceNote("sample/projeto-v2", *work_ / "v2"));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*work_);
        delete v3_;
        delete v2_;
        delete work_;
    }
    void SetUp() override {
        ASSERT_EQ(v3_->code, 0) << v3_->err;
        ASSERT_EQ(v2_->code, 0) << v2_->err;
        EXPECT_EQ(v3_->err, "");
    }

    static Table Grid(const BatchRun& run, const std::string& name) { return ReadTsv(run.grids / (name + ".tsv")); }
    static Table Expected(const std::string& projectDir, const std::string& name) {
        return ReadTsv(kSource / projectDir / "esperado" / (name + ".tsv"));
    }

    static fs::path* work_;
    static BatchRun* v3_;
    static BatchRun* v2_;
};

fs::path* SampleProject::work_ = nullptr;
BatchRun* SampleProject::v3_ = nullptr;
BatchRun* SampleProject::v2_ = nullptr;

// Every cell of the staking table: offsets and edges (the -8/8 marks, the -5/5
// fallback, doubled codes), plan coordinates, axis elevations and CV, the hidden
// platform edges, and the structure rows that carry only "Obra de Arte".
TEST_F(SampleProject, ServiceNoteAgreesWithTheGeneratorsGeometry) {
    const Table sgnt = Grid(*v3_, "sgnt");
    const Table want = Expected("sample/projeto", "nota");
    ASSERT_EQ(want.size(), 127u);  // titles and 126 stations
    EXPECT_EQ(sgnt.size(), Grid(*v3_, "volgrid").size()) << "a nota de serviço deve contar como calculada";
    ExpectSameCells(sgnt, want, 0, 24, "sgnt");
}

TEST_F(SampleProject, StationAndVolumeGridsHoldTheFileTexts) {
    ExpectSameCells(Grid(*v3_, "estgrid"), Expected("sample/projeto", "estacoes"), 1, 21, "estgrid");
    const Table volgrid = Grid(*v3_, "volgrid");
    const Table want = Expected("sample/projeto", "volumes");
    ASSERT_EQ(want[0].size(), 35u);
    // Titles (fixed and additional), "*" fields as empty cells, the surfacing volume
    // in column 34.
    ExpectSameCells(volgrid, want, 0, 35, "volgrid");
}

TEST_F(SampleProject, HeaderBoxesKeepTheAccentedLinesAndTheExtension) {
    std::map<std::string, std::string> got;
    for (const auto& row : Grid(*v3_, "campos"))
        if (row.size() == 2) got[row[0]] = row[1];
    const Table want = Expected("sample/projeto", "campos");
    ASSERT_EQ(want.size(), 4u);
    for (const auto& row : want) EXPECT_EQ(got[row[0]], row[1]) << row[0];
}

// The version 2 file of the same road: 18 fixed volume columns and 13 additional ones
// from column 18, the last of them (column 30) the ditch volumes titled "SARJETAS";
// the cross sections are the same, so is the staking table.
TEST_F(SampleProject, VersionTwoFileGivesTheSameNoteAndItsOwnVolumeLayout) {
    const Table volgrid = Grid(*v2_, "volgrid");
    const Table want = Expected("sample/projeto-v2", "volumes");
    ASSERT_EQ(want[0].size(), 31u);
    EXPECT_EQ(want[0][30], "SARJETAS");
    ExpectSameCells(volgrid, want, 0, 31, "volgrid v2");
    ExpectSameCells(Grid(*v2_, "sgnt"), Expected("sample/projeto", "nota"), 0, 24, "sgnt v2");
}

// The culverts of the sample drawing, marked in plan (points of BUEIRO2 and BUEIRO)
// and on the profile (blocks BSTC40 and BSTC60): both selections find them in the
// intervals where the generator put them, and each marked interval gets one pipe run.
TEST_F(SampleProject, CulvertSelectionsFindTheGeneratorsMarks) {
    const Table want = Expected("sample/projeto", "desenho");
    for (const char* selection : {"bueiros-planta", "bueiros-perfil"}) {
        const fs::path work = *work_ / selection;
        fs::create_directories(work);
        const batchtest::RunResult run = batchtest::RunBatch(
            {"sample/projeto/Estrada-Amostra.alg", "--suite", "sample/telmira", "--desenho",
             "sample/projeto/Estrada-Amostra.dxf", "--run", std::string("nota,drenagem,") + selection, "--grids",
             (work / "grades").string()},
            work, kSource);
        ASSERT_EQ(run.code, 0) << run.err;
        const Table sgdren = ReadTsv(work / "grades" / "sgdren.tsv");
        ASSERT_EQ(sgdren.size(), want.size());
        int culverts40 = 0, culverts60 = 0;
        for (std::size_t r = 1; r + 1 < want.size(); ++r) {
            const bool marked40 = CellOf(want, r, 1) != "" && CellOf(want, r, 1) != "0";
            const bool marked60 = CellOf(want, r, 2) != "" && CellOf(want, r, 2) != "0";
            culverts40 += marked40;
            culverts60 += marked60;
            if (CellOf(sgdren, r, 1) == "Obra de Arte") continue;
            EXPECT_EQ(CellOf(sgdren, r, 4) != "0", marked40) << selection << ", estaca " << CellOf(want, r, 0);
            EXPECT_EQ(CellOf(sgdren, r, 5) != "0", marked60) << selection << ", estaca " << CellOf(want, r, 0);
        }
        EXPECT_GT(culverts40, 1);
        EXPECT_GT(culverts60, 1);
    }
}

// Both files carry the ditch volumes under the title "SARJETAS": the version 2 file as
// column 30, the version 3 file as its first added column (32). The drainage run copies
// them and adds them up over the intervals.
TEST_F(SampleProject, DitchColumnFeedsTheDrainageInBothVersions) {
    struct Case {
        const char* project;
        std::size_t column;
    };
    for (const Case& c : {Case{"sample/projeto-v2", 30}, Case{"sample/projeto", 32}}) {
        const fs::path work = *work_ / (std::string("drenagem-") + std::to_string(c.column));
        fs::create_directories(work);
        const batchtest::RunResult run = batchtest::RunBatch(
            {std::string(c.project) + "/Estrada-Amostra.alg", "--suite", "sample/telmira", "--run", "nota,drenagem",
             "--grids", (work / "grades").string()},
            work, kSource);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err.find("sarjeta"), std::string::npos) << run.err;
        const Table sgdren = ReadTsv(work / "grades" / "sgdren.tsv");
        const Table volgrid = ReadTsv(work / "grades" / "volgrid.tsv");
        ASSERT_EQ(CellOf(volgrid, 0, c.column), "SARJETAS") << c.project;
        long double total = 0;
        for (std::size_t r = 1; r + 1 < sgdren.size(); ++r) {
            if (CellOf(sgdren, r, 1) == "Obra de Arte") continue;
            EXPECT_EQ(CellOf(sgdren, r, 8), CellOf(volgrid, r, c.column)) << c.project << ", estaca " << CellOf(sgdren, r, 0);
            total += std::stold(CellOf(sgdren, r, 8));
        }
        EXPECT_GT(total, 0) << c.project;
        std::map<std::string, std::string> fields;
        for (const auto& row : ReadTsv(work / "grades" / "campos.tsv"))
            if (row.size() == 2) fields[row[0]] = row[1];
        EXPECT_NEAR(std::stold(fields["tvv"]), total, 0.0005L) << c.project;
    }
}

// The committed sample is what the generator writes today: run it again into a
// scratch folder and compare every suite file and expected figure byte for byte.
// The drawings are left out of the comparison (their bytes follow the ezdxf version).
TEST(SampleGenerator, RewritesTheCommittedSampleByteForByte) {
    if (!testtools::MissingEzdxf().empty()) GTEST_SKIP() << testtools::MissingEzdxf();
    const fs::path out = fs::temp_directory_path() / ("quant-gerador-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = "/usr/bin/python3 " + ShellQuote((kSource / "tools" / "gerar_amostra.py").string()) +
                            " --saida " + ShellQuote(out.string()) + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const fs::path sample = kSource / "sample";
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".dxf") continue;
        const fs::path rel = fs::relative(entry.path(), out);
        EXPECT_TRUE(Slurp(entry.path()) == Slurp(sample / rel)) << rel << " difere do gerado";
        ++compared;
    }
    EXPECT_GE(compared, 15);
    fs::remove_all(out);
}

}  // namespace
