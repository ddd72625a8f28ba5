// How a step ends in the batch runner, on the sample project: done, exit 0 and nothing
// said; cancelled or failed, exit 1 with the message on standard error (no empty caption
// in front of it), the steps after it not run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/BatchHarness.h"
#include "batch/BatchRunner.h"

namespace fs = std::filesystem;

namespace {

// Absolute paths built on the source directory, because Run hands them straight to batch::RunBatch
// with no base directory to resolve them against.
const std::string kSource = QUANT_SOURCE_DIR;
const std::string kSample = kSource + "/sample/projeto/Estrada-Amostra.alg";
const std::string kSuite = kSource + "/sample/telmira";
const std::string kDrawing = kSource + "/sample/projeto/Estrada-Amostra.dxf";

class StepOutcomeBatch : public ::testing::Test {
protected:
    void SetUp() override { dir_ = batchtest::FreshTestDir("quant-lote-desfecho-"); }
    void TearDown() override { fs::remove_all(dir_); }

    // The sample with these options after it, in-process.
    batchtest::RunResult Run(std::vector<std::string> args, const std::string& suite = kSuite) {
        // The sample, suite and grid directory go in front, so each case's options follow them;
        // every run writes its grids under dir_/grades, where Lines reads them. The suite can be
        // swapped for a copy, as the missing-file test does.
        args.insert(args.begin(), {kSample, "--suite", suite, "--grids", (dir_ / "grades").string()});
        std::ostringstream out, err;
        batchtest::RunResult r;
        // The run happens in-process: the exit code is RunBatch's return value, and its standard
        // output and error are gathered in string streams instead of a child process's pipes.
        r.code = batch::RunBatch(args, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // Lines of a grid file the run wrote.
    std::size_t Lines(const char* grid) {
        // Counts every row of the TSV, including the title row. This is used only to compare one
        // grid with another written in the same run.
        return batchtest::SplitTsv(batchtest::Slurp(dir_ / "grades" / (std::string(grid) + ".tsv"))).size();
    }

    fs::path dir_;
};

}  // namespace

// With only the nota step, standard error must be exactly empty, not just free of errors.
TEST_F(StepOutcomeBatch, ADoneStepSaysNothing) {
    const auto r = Run({"--run", "nota"});
    EXPECT_EQ(r.code, batch::kExitSuccess);
    EXPECT_EQ(r.err, "");
}

// In each case the step that fails sits in the middle of the --run list, with abaulamento after
// it, so a short sgab grid shows the run stopped there.
TEST_F(StepOutcomeBatch, CancelledStepsExitWithOneAndTheirMessageAndStopTheRun) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;  // a line of standard error
        // Set where drenagem ran before the failing step; its grid is then full, and the check on
        // sgdren is skipped.
        bool drainageRan = false;
    };
    const Case cases[] = {
        {"bloco da lombada que o desenho não tem",
         {"--desenho", kDrawing, "--run", "nota,lombadas,desenhar-lombadas,abaulamento", "--campo", "Edit13=NAOEXISTE"},
         "Bloco não encontrado: Lombada: o desenho não tem o bloco \"NAOEXISTE\". Blocos do desenho: "},
        {"camada da limpeza que o desenho não tem",
         {"--desenho", kDrawing, "--run", "nota,limpeza,abaulamento", "--campo", "Edit7=MATAS"},
         "Camada não encontrada: Layer da Limpeza: o desenho não tem a camada (layer) \"MATAS\". Camadas do desenho: "},
        {"bueiros antes da drenagem",
         {"--desenho", kDrawing, "--run", "nota,bueiros-planta,abaulamento"},
         "Erro de seqüência...: Pressione primeiro \"Calcular Drenagem\""},
        {"sem desenho",
         {"--run", "nota,drenagem,bueiros-planta,abaulamento"},
         "Erro: AutoCAD não encontrado!!!: O AutoCAD deve estar aberto para que o sistema possa funcionar.\n",
         true},
        {"desenho sem perfil de referência",
         {"--desenho", kSource + "/sample/projeto/Estrada-Amostra-sem-perfil.dxf", "--run",
          "nota,drenagem,bueiros-perfil,abaulamento"},
         "O desenho não tem perfil de referência: nenhuma polilinha leva os dados PERFILALINTELMIRA completos, e sem "
         "tela não há como escolher o perfil. Processo abortado.\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Run(c.args);
        EXPECT_EQ(r.code, batch::kExitFailure);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The message must not follow ": ", which is what an empty caption joined in front of it
        // would produce.
        EXPECT_EQ(r.err.find(": " + c.message), std::string::npos) << r.err;
        // Prepending a newline also catches a ": " at the very start of the output, not only at
        // the start of later lines.
        EXPECT_EQ(("\n" + r.err).find("\n: "), std::string::npos) << r.err;
        // sgab has fewer rows than volgrid, which holds a title plus one row per station, so
        // abaulamento never filled its rows.
        EXPECT_LT(Lines("sgab"), Lines("volgrid")) << "the step after it ran";
        if (!c.drainageRan)
            EXPECT_LT(Lines("sgdren"), Lines("volgrid")) << "a cancelled selection left rows to pass for computed";
    }
}

// The suite is copied recursively, so removing the typical-section file leaves the bundled sample
// untouched.
TEST_F(StepOutcomeBatch, AMissingTypicalSectionFileIsNamedAndNoCrownRowIsLeft) {
    const fs::path suite = dir_ / "telmira";
    fs::copy(kSuite, suite, fs::copy_options::recursive);
    fs::remove(suite / "secao_tipo" / "TIPO-7M.tpo");
    // --salvar is given so the run must also report that the quantities report was not written.
    const auto r = Run({"--run", "nota,abaulamento", "--salvar"}, suite.string());
    EXPECT_EQ(r.code, batch::kExitFailure);
    // The error names the missing file by its full path inside the copied suite.
    EXPECT_NE(r.err.find((suite / "secao_tipo" / "TIPO-7M.tpo").string()), std::string::npos) << r.err;
    EXPECT_LT(Lines("sgab"), Lines("volgrid"));
    EXPECT_NE(r.err.find("O relatório de quantitativos não foi gravado"), std::string::npos) << r.err;
}

TEST_F(StepOutcomeBatch, ABudgetThatCannotBePricedFailsNamingServiceAndCell) {
    // The default configuration with its first price written with a comma.
    std::string cfo = batchtest::Slurp(kSuite + "/Orcamento Rural Padr\xC3\xA3o.cfo");
    // find returns the first tab-delimited 0.42; the assertion stops the test before replace could
    // run with npos.
    const std::size_t at = cfo.find("\t0.42\t");
    ASSERT_NE(at, std::string::npos);
    // A length of 6 covers the two tabs and the four characters, so only the decimal point becomes
    // a comma.
    cfo.replace(at, 6, "\t0,42\t");
    const fs::path config = dir_ / "virgula.cfo";
    // Binary mode writes the edited bytes unchanged, with no newline translation.
    std::ofstream(config, std::ios::binary) << cfo;
    const fs::path xlsx = dir_ / "orcamento.xlsx";

    // The steps run up to orcamento, without cronograma, and ask for a spreadsheet the failed
    // budget must not produce.
    const auto r = Run({"--desenho", kDrawing, "--config", config.string(), "--run",
                        "nota,abaulamento,limpeza,drenagem,bueiros-planta,lombadas,orcamento", "--xlsx", xlsx.string()});
    EXPECT_EQ(r.code, batch::kExitFailure);
    EXPECT_NE(r.err.find("o preço unitário do serviço 40000 \"Limpeza de camada vegetal\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"0,42\", não é um número"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Corrija-o na configuração do orçamento"), std::string::npos) << r.err;
    // The spreadsheet is not written, and the run does not ask for a step it was given.
    EXPECT_FALSE(fs::exists(xlsx));
    // The run says the budget step did not finish, and it does not tell the user to add a step
    // that was already on the list.
    EXPECT_NE(r.err.find("A etapa orcamento não chegou ao fim."), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Inclua a etapa orcamento"), std::string::npos) << r.err;
}
