// --salvar writes the quantity report file beside the alignment file after the steps;
// the next run loads it with the project, so a run without steps gives back what
// was computed and saved.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>

#include "batch/BatchHarness.h"
#include "engine/text/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

class ReportFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = batchtest::FreshTestDir("quant-rpr-");
        fs::copy_file(batchtest::kAlignment, dir_ / "Estrada.alg");
        fs::copy_file(batchtest::kProject + "/Estrada-Teste-Projeto.scc", dir_ / "Estrada-Projeto.scc");
    }
    void TearDown() override { fs::remove_all(dir_); }

    batchtest::RunResult Run(const std::vector<std::string>& options) {
        std::vector<std::string> args = {(dir_ / "Estrada.alg").string(), "--suite", batchtest::kSuite};
        args.insert(args.end(), options.begin(), options.end());
        return batchtest::RunBatch(args, dir_);
    }
    fs::path Rpr() const { return dir_ / "Estrada.rpr"; }

    fs::path dir_;
};

}  // namespace

TEST_F(ReportFile, SavedResultsComeBackInTheNextRun) {
    auto r = Run({"--run", "nota", "--salvar", "--grids", (dir_ / "calculado").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::is_regular_file(Rpr()));
    EXPECT_TRUE(engine::ReadWholeFile(Rpr().string()).starts_with("Relat\xF3rio de Quantitativo V 1.1\r\n"));

    r = Run({"--grids", (dir_ / "recarregado").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto computed = batchtest::SplitTsv(batchtest::Slurp(dir_ / "calculado" / "sgnt.tsv"));
    const auto reloaded = batchtest::SplitTsv(batchtest::Slurp(dir_ / "recarregado" / "sgnt.tsv"));
    ASSERT_GT(computed.size(), 2u);
    EXPECT_EQ(reloaded, computed);
    EXPECT_EQ(batchtest::Slurp(dir_ / "recarregado" / "campos.tsv"), batchtest::Slurp(dir_ / "calculado" / "campos.tsv"));
}

// A report file that cannot be written fails the run with its name and leaves the
// earlier file as it was; so does a run whose steps failed.
TEST_F(ReportFile, FailedSaveOrFailedRunKeepsTheEarlierFile) {
    ASSERT_EQ(Run({"--salvar"}).code, 0);
    const std::string earlier = engine::ReadWholeFile(Rpr().string());

    // The system lets no file of the run grow past 4000 bytes: the report of the
    // computed service note is larger, the messages are not.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit tight = old;
    tight.rlim_cur = 4000;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    auto r = Run({"--run", "nota", "--salvar"});
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Estrada.rpr"), std::string::npos) << r.err;
    EXPECT_EQ(engine::ReadWholeFile(Rpr().string()), earlier);

    // Sections that do not read: the project loads only in part and the run fails.
    std::ofstream(dir_ / "Estrada-Projeto.scc", std::ios::binary) << "1\n2\n3\n4\n5\n#*SECAO 0              abc\n";
    r = Run({"--run", "nota", "--salvar"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(engine::ReadWholeFile(Rpr().string()), earlier);
}

// Something other than a file where the report file belongs is reported, not read.
TEST_F(ReportFile, FolderInPlaceOfTheReportFile) {
    fs::create_directories(Rpr());
    auto r = Run({"--run", "nota", "--salvar"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Estrada.rpr"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_directory(Rpr()));
}

namespace {

// Every temporary file of a save left anywhere under the folder.
std::vector<std::string> LeftTemporaries(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path().string());
    return out;
}

}  // namespace

// Under a file-size limit the program is not killed: every save that goes beyond it
// fails with the file's name and why, leaves no temporary file, and the run exits 1.
TEST_F(ReportFile, FileSizeLimitFailsTheSaveWithAMessage) {
    // Each limit lets the messages through (they go to a file too) but not the save.
    const std::vector<std::pair<std::vector<std::string>, rlim_t>> saves = {
        {{"--run", "nota", "--salvar"}, 4096},
        {{"--run", "nota", "--grids", (dir_ / "grades").string()}, 1024},
        {{"--run", "nota", "--pdf", (dir_ / "pdf").string()}, 4096},
    };
    for (const auto& [options, size] : saves) {
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        struct rlimit tight = old;
        tight.rlim_cur = size;
        auto oldHandler = std::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it
        setrlimit(RLIMIT_FSIZE, &tight);
        auto r = Run(options);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(r.code, 1) << options.back() << "\n" << r.err;
        EXPECT_NE(r.err.find("o arquivo é grande demais"), std::string::npos) << r.err;
        EXPECT_EQ(LeftTemporaries(dir_), std::vector<std::string>{}) << options.back();
    }
}

// A header value that looks like a grid record is saved so that the next run reads
// it back (behind a blank, with a word about it), instead of refusing the file.
TEST_F(ReportFile, AHeaderValueLikeARecordReadsBack) {
    const std::string value = "SGAB " + std::string(130, 'x');
    auto r = Run({"--campo", "Edit8=" + value, "--campo", "Edit9=Córrego – 東京", "--salvar"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("\"Município\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"Microbacia\""), std::string::npos) << r.err;
    r = Run({"--grids", (dir_ / "grades").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string fields = batchtest::Slurp(dir_ / "grades" / "campos.tsv");
    EXPECT_NE(fields.find("Edit8\t " + value + "\n"), std::string::npos);
    EXPECT_NE(fields.find("Edit9\tCórrego – ??\n"), std::string::npos);
}

// An output that is one of the run's own inputs, by name or through a link, is refused
// before anything runs (2), and the input stays as it was.
TEST_F(ReportFile, OutputsThatAreInputsAreRefused) {
    const fs::path alg = dir_ / "Estrada.alg", scc = dir_ / "Estrada-Projeto.scc";
    const std::string algBytes = batchtest::Slurp(alg), sccBytes = batchtest::Slurp(scc);
    fs::create_directories(dir_ / "grades");
    fs::create_symlink(scc, dir_ / "grades" / "sgnt.tsv");
    fs::create_directories(dir_ / "pdf");
    fs::create_symlink(alg, dir_ / "pdf" / "volumes.pdf");
    const std::string drawing = QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.dxf";
    struct Case {
        std::vector<std::string> options;
        const char* says;
    };
    const Case cases[] = {
        {{"--run", "nota", "--xlsx", alg.string()}, "--xlsx: o destino"},
        {{"--run", "nota", "--grids", (dir_ / "grades").string()}, "arquivo de seções"},
        {{"--pdf", (dir_ / "pdf").string()}, "arquivo de alinhamento"},
        {{"--desenho", drawing, "--salvar-desenho", scc.string()}, "--salvar-desenho: o destino"},
        {{"--desenho", drawing, "--grids", (dir_ / "grades").string()}, "--grids: o destino"},
    };
    for (const Case& c : cases) {
        auto r = Run(c.options);
        EXPECT_EQ(r.code, 2) << c.says << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(batchtest::Slurp(alg), algBytes);
        EXPECT_EQ(batchtest::Slurp(scc), sccBytes);
        EXPECT_FALSE(fs::exists(Rpr()));
    }
}

// The suite's files, the report file, the configurations and the drawing are inputs
// too, links to them included; and two outputs of one run may not name one file. Each
// is refused (2) before anything runs, and the file is left as it was.
TEST_F(ReportFile, OutputsOverAnyInputOrOverEachOtherAreRefused) {
    const fs::path suite = dir_ / "telmira";
    fs::copy(QUANT_SOURCE_DIR "/sample/telmira", suite, fs::copy_options::recursive);
    ASSERT_EQ(Run({"--run", "nota", "--salvar"}).code, 0);
    const fs::path cfo = dir_ / "minha.cfo", clb = dir_ / "lombadas.clb";
    fs::copy_file(suite / "Orcamento Rural Padrão.cfo", cfo);
    std::ofstream(clb) << "x\n";
    fs::create_symlink(Rpr(), dir_ / "atalho.xlsx");
    const std::string drawing = (dir_ / "Estrada.dxf").string();
    fs::copy_file(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.dxf", drawing);
    const std::string xlsx = (dir_ / "saida.xlsx").string();
    struct Case {
        std::vector<std::string> options;
        const char* says;
        fs::path kept;  // the file that must stay as it was
    };
    const Case cases[] = {
        {{"--xlsx", Rpr().string()}, "relatório de quantitativos do projeto", Rpr()},
        {{"--xlsx", (dir_ / "atalho.xlsx").string()}, "relatório de quantitativos do projeto", Rpr()},
        {{"--xlsx", (suite / "secao_tipo" / "TIPO-6M.tpo").string()}, "seção tipo", suite / "secao_tipo" / "TIPO-6M.tpo"},
        {{"--xlsx", (suite / "simbolos" / "LOMBADA.dxf").string()}, "símbolos", suite / "simbolos" / "LOMBADA.dxf"},
        {{"--xlsx", (suite / "dorvan.ini").string()}, "configurações do sistema", suite / "dorvan.ini"},
        {{"--xlsx", (suite / "Orcamento Rural Padrão.cfo").string()}, "configuração padrão", suite / "Orcamento Rural Padrão.cfo"},
        {{"--config", cfo.string(), "--xlsx", cfo.string()}, "--config", cfo},
        {{"--clb", clb.string(), "--xlsx", clb.string()}, "--clb", clb},
        {{"--desenho", drawing, "--xlsx", drawing}, "desenho aberto", drawing},
        {{"--desenho", drawing, "--salvar-desenho", Rpr().string()}, "--salvar-desenho: o destino", Rpr()},
        {{"--xlsx", xlsx, "--desenho", drawing, "--salvar-desenho", xlsx}, "--xlsx e --salvar-desenho gravariam", {}},
        {{"--xlsx", (dir_ / "grades" / "sgnt.tsv").string(), "--grids", (dir_ / "grades").string()},
         "--xlsx e --grids gravariam", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {(dir_ / "Estrada.alg").string(), "--suite", suite.string(), "--run", "nota"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const std::string before = c.kept.empty() ? std::string() : batchtest::Slurp(c.kept);
        auto r = batchtest::RunBatch(args, dir_);
        EXPECT_EQ(r.code, 2) << c.options.back() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        if (!c.kept.empty()) {
            EXPECT_EQ(batchtest::Slurp(c.kept), before) << c.kept;
        }
        EXPECT_FALSE(fs::exists(xlsx));
    }
    // The report file the run loaded is what --salvar replaces; a link from it to the
    // alignment file makes it an input like any other.
    EXPECT_EQ(Run({"--run", "nota", "--salvar"}).code, 0);
    fs::remove(Rpr());
    fs::create_symlink(dir_ / "Estrada.alg", Rpr());
    auto r = Run({"--salvar"});
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("--salvar: o destino"), std::string::npos) << r.err;
}

// A report file that loaded only in part (the warning names the damaged line) is not
// written back by a run that computed nothing: that would keep only what could be
// read. A run that calculates replaces it.
TEST_F(ReportFile, ADamagedReportFileIsOnlyReplacedByACalculation) {
    ASSERT_EQ(Run({"--run", "nota", "--salvar"}).code, 0);
    std::string bytes = engine::ReadWholeFile(Rpr().string());
    const std::size_t lastLine = bytes.rfind("\r\n", bytes.size() - 3) + 2;
    bytes += bytes.substr(lastLine, 40);  // one more record, cut short
    std::ofstream(Rpr(), std::ios::binary | std::ios::trunc) << bytes;

    auto r = Run({"--salvar"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("danificado"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Estrada.rpr não foi gravado"), std::string::npos) << r.err;
    EXPECT_EQ(engine::ReadWholeFile(Rpr().string()), bytes);

    r = Run({"--run", "nota", "--salvar"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(engine::ReadWholeFile(Rpr().string()), bytes);
    EXPECT_EQ(Run({"--salvar"}).code, 0);  // whole again
}
