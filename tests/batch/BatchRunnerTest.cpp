// The batch runner driven as a user drives it: the real executable on the small
// hand-made project of the fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/BatchHarness.h"
#include "batch/BatchRunner.h"
#include "engine/calc/Calculators.h"
#include "engine/session/Session.h"

namespace fs = std::filesystem;

namespace {

using batchtest::kAlignment;
using batchtest::kProject;
using batchtest::kSuite;
using batchtest::Slurp;
using Result = batchtest::RunResult;

// Each test gets a fresh directory from FreshTestDir and removes it in TearDown, so grid files
// never carry over from one test to the next.
class BatchRunner : public ::testing::Test {
protected:
    void SetUp() override { dir_ = batchtest::FreshTestDir("quant-lote-"); }
    void TearDown() override { fs::remove_all(dir_); }

    // Hands dir_ to batchtest::RunBatch; the result gives the exit code and the captured standard
    // output and error as code, out and err.
    Result Run(const std::vector<std::string>& args) { return batchtest::RunBatch(args, dir_); }

    // Lines of a grid file, each split at its TABs; fails on CR or a missing final LF.
    std::vector<std::vector<std::string>> Tsv(const std::string& name) {
        // Reads from dir_/grades, the folder the tests pass to --grids.
        std::string text = Slurp(dir_ / "grades" / name);
        // These are EXPECT checks, not ASSERT checks, so the text is still split and returned when
        // a line-end check fails.
        EXPECT_EQ(text.find('\r'), std::string::npos) << name;
        EXPECT_TRUE(!text.empty() && text.back() == '\n') << name;
        return batchtest::SplitTsv(text);
    }

    fs::path dir_;
};

}  // namespace

TEST_F(BatchRunner, CommandLineMistakesExitWithTwo) {
    // --help must exit with 0 and its text must name each listed option and the exit-code section.
    Result help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--suite", "--run", "--grids", "nota", "Códigos de saída"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each case must exit with 2 and print its message on standard error. The empty argument list
    // checks the message for a missing alignment file.
    const Case cases[] = {
        {{kAlignment, "--inexistente"}, "Opção desconhecida: --inexistente"},
        {{kProject + "/nada.alg", "--suite", kSuite}, "não existe"},
        {{kProject, "--suite", kSuite}, "não é um arquivo comum (é uma pasta)"},
        {{kAlignment, "--suite", kSuite, "--run", "nota,voar"}, "Cálculo desconhecido em --run: voar"},
        {{}, "Informe o arquivo de alinhamento"},
    };
    for (const Case& c : cases) {
        Result r = Run(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(BatchRunner, ServiceNoteWritesEveryGridAsUtf8Tsv) {
    Result r = Run({kAlignment, "--suite", kSuite, "--run", "nota", "--grids", (dir_ / "grades").string()});
    ASSERT_EQ(r.code, 0) << r.err;

    auto sgnt = Tsv("sgnt.tsv");
    // Seven lines: one title row and six station rows, each with 24 cells.
    ASSERT_EQ(sgnt.size(), 7u) << "title row and six stations";
    for (const auto& row : sgnt) EXPECT_EQ(row.size(), 24u) << "hidden platform columns included";
    EXPECT_EQ(sgnt[0][0], "Estaca");
    EXPECT_EQ(sgnt[0][21], "Offset D (CE)");
    EXPECT_EQ(sgnt[1][7], "1.250");
    EXPECT_EQ(sgnt[1][22], "-3.500");
    // Row 4 holds the text "Obra de Arte" in column 1.
    EXPECT_EQ(sgnt[4][1], "Obra de Arte");

    auto vol = Tsv("volgrid.tsv");
    ASSERT_EQ(vol.size(), 7u);
    EXPECT_EQ(vol[0].size(), 35u) << "32 fixed columns and the three of VOLD";
    EXPECT_EQ(vol[0][16], "Semi Distância");
    EXPECT_EQ(vol[0][34], "Vol. Revest.");
    // In the last row, column 16 is written as an empty cell.
    EXPECT_EQ(vol[6][16], "") << "a \"*\" field is an empty cell";

    auto est = Tsv("estgrid.tsv");
    ASSERT_EQ(est.size(), 7u);
    EXPECT_EQ(est[0].size(), 21u);
    EXPECT_EQ(est[6][3], "100.000");

    // campos.tsv is read raw rather than through Tsv, and each field is matched as a whole line:
    // name, TAB, value, LF.
    std::string fields = Slurp(dir_ / "grades" / "campos.tsv");
    EXPECT_NE(fields.find("Edit8\tMunicípio de São João\n"), std::string::npos);
    EXPECT_NE(fields.find("Edit9\tMicrobacia do Córrego Fundo\n"), std::string::npos);
    EXPECT_NE(fields.find("edit11\t0.100\n"), std::string::npos);
}

TEST_F(BatchRunner, RefusedProjectAndErrorsWhileLoadingExitWithOne) {
    // A file that is no alignment file: the error box goes to standard error.
    std::ofstream(dir_ / "velho.alg") << "Alinhamento Vers\xE3o 1.5\r\n";
    Result refused = Run({(dir_ / "velho.alg").string(), "--suite", kSuite, "--run", "nota"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("Arquivo Inválido"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("é inválido ou de versão anterior."), std::string::npos) << refused.err;

    // No settings file: the error names it, the steps do not run, the grids read so far are written.
    fs::create_directories(dir_ / "vazia");
    // The suite folder exists but is empty, so loading fails after the grids have been read.
    Result failed = Run({kAlignment, "--suite", (dir_ / "vazia").string(), "--run", "nota", "--grids",
                         (dir_ / "grades").string()});
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("ERRO: "), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("dorvan.ini"), std::string::npos) << failed.err;
    // volgrid already has all 7 rows, while sgnt has only 5 because the service note did not run.
    EXPECT_EQ(Tsv("volgrid.tsv").size(), 7u);
    EXPECT_EQ(Tsv("sgnt.tsv").size(), 5u) << "the service note did not run";
}

// Every step that needs the service note refuses to run before it, with the message
// of the main window; the steps come from the calculation table.
TEST_F(BatchRunner, StepsThatNeedTheServiceNoteRefuseToRunBeforeIt) {
    // Keeps only the actions that have a step and whose sequence check is ServiceNote.
    for (const engine::ButtonAction& a : engine::ButtonActions()) {
        if (!a.step || a.check != engine::SequenceStep::ServiceNote) continue;
        std::ostringstream out, err;
        // Runs in-process through batch::RunBatch with string streams, unlike the fixture's Run.
        const int code = batch::RunBatch({kAlignment, "--suite", kSuite, "--run", a.step}, out, err);
        EXPECT_EQ(code, batch::kExitFailure) << a.step;
        EXPECT_NE(err.str().find(std::string("Erro de seqüência...: ") + engine::kNeedServiceNote), std::string::npos)
            << a.step << ": " << err.str();
    }
}

// --campo sets a field before the steps; a name no tab has, or a value its field does
// not take, stops the run before anything runs or is written, naming the field's label,
// the value and what it takes.
TEST_F(BatchRunner, FieldsFromTheCommandLine) {
    const std::string grids = (dir_ / "grades").string();
    std::ostringstream out, err;
    // Several --campo options may be given without --run; the fields still go to campos.tsv.
    int code = batch::RunBatch({kAlignment, "--suite", kSuite, "--campo", "lped=25", "--campo", "cb2=TRUE", "--campo",
                                "Edit4=ÁRVORES", "--grids", grids},
                               out, err);
    ASSERT_EQ(code, 0) << err.str();
    const std::string fields = Slurp(dir_ / "grades" / "campos.tsv");
    // cb1 was not set on the command line and still appears, as FALSE.
    for (const char* line : {"lped\t25\n", "cb2\tTRUE\n", "Edit4\tÁRVORES\n", "cb1\tFALSE\n"})
        EXPECT_NE(fields.find(line), std::string::npos) << line;

    struct Case {
        const char* field;
        const char* message;
    };
    const Case refused[] = {
        {"lpedd=3", "--campo: Campo desconhecido: lpedd. Nada foi executado."},
        {"AlignEdit1=0", "Desnível Padrão: o valor \"0\" deve ser maior que 0"},
        {"AlignEdit2=-0,5", "Distância Mínima: o valor \"-0,5\" deve ser maior ou igual a 0"},
        {"lped=abc", "Comprimento da Linha de Pesquisa: \"abc\" não é um número"},
        {"lped=0", "Comprimento da Linha de Pesquisa: o valor \"0\" deve ser maior que 0"},
        {"ed1=2,5", "Quantidade de lombadas: \"2,5\" não é um número inteiro"},
        {"cbcult=talvez", "Limpeza a orçar (Cultura): \"talvez\" não vale para uma caixa de marcação"},
        {"Label43=1", "\"Custo total da obra\" (Label43) é um rótulo"},
    };
    for (const Case& c : refused) {
        // Clearing the grids folder before each case makes the check below meaningful: a refused
        // run must not create the folder.
        fs::remove_all(dir_ / "grades");
        std::ostringstream out2, err2;
        code = batch::RunBatch({kAlignment, "--suite", kSuite, "--run", "nota", "--campo", c.field, "--grids", grids},
                               out2, err2);
        // A refused field exits with kExitUsage, the code for usage errors, not the failure code
        // of the steps.
        EXPECT_EQ(code, batch::kExitUsage) << c.field;
        EXPECT_NE(err2.str().find(c.message), std::string::npos) << c.field << ": " << err2.str();
        EXPECT_FALSE(fs::exists(dir_ / "grades")) << c.field;
    }
}

// --campos lists every field of every tab with its meaning, and needs no project.
TEST_F(BatchRunner, FieldListing) {
    std::ostringstream out, err;
    // --campos alone, with no alignment file, must exit with 0.
    ASSERT_EQ(batch::RunBatch({"--campos"}, out, err), 0) << err.str();
    const auto lines = batchtest::SplitTsv(out.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (std::vector<std::string>{"Nome", "Rótulo", "Unidade", "Tipo", "Padrão", "Intervalo", "Aba"}));
    engine::Session s;
    const auto fields = s.Fields();
    // One header line plus one line per Session::Fields entry, in the same order.
    ASSERT_EQ(lines.size(), fields.size() + 1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(lines[i + 1].size(), 7u) << fields[i].name;
        EXPECT_EQ(lines[i + 1][0], fields[i].name);
    }
    EXPECT_NE(out.str().find("AlignEdit1\tDesnível Padrão\tm\tnúmero decimal\t2.00\tmaior que 0\t"
                             "Lombadas, Caixas de Retenção e  Bigodes\n"),
              std::string::npos)
        << out.str();
    // A field with no unit and no range shows them as empty cells between TABs.
    EXPECT_NE(out.str().find("cbcult\tLimpeza a orçar (Cultura)\t\tcaixa de marcação\tTRUE\t\tOrçamento\n"),
              std::string::npos);
    EXPECT_NE(out.str().find("b4\tLayer dos Pontos BSTC0.40\t\tnome de layer\tBUEIRO2\t\tDrenagem\n"),
              std::string::npos);
}
