// --pdf on the bundled sample: the reports whose print check passes are written, the
// others are named on the error stream; the PDFs read back (pdftotext) with their
// titles, header lines, sheet numbers and first and last rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

#include "batch/BatchHarness.h"
#include "engine/session/WorkItems.h"

namespace fs = std::filesystem;
using batchtest::ShellQuote;
using batchtest::Slurp;

namespace {

// Paired with the relative sample paths in Run when calling RunBatch, so that "sample/projeto/..."
// and "sample/telmira" are named from the source folder.
const fs::path kSource = QUANT_SOURCE_DIR;

// Asks the shell whether the tool can be found; its output is thrown away, and only exit status 0
// counts as found.
bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The text of a PDF, page breaks as form feeds.
std::string PdfText(const fs::path& pdf) {
    // The text file lands beside the PDF, inside the test folder, so TearDown removes it too; a
    // failed pdftotext gives an empty string, which makes the later finds fail instead of reading
    // a stale file.
    const fs::path txt = pdf.string() + ".txt";
    const std::string cmd = "pdftotext -layout " + ShellQuote(pdf.string()) + " " + ShellQuote(txt.string());
    if (std::system(cmd.c_str()) != 0) return {};
    return Slurp(txt);
}

// A text to match literally inside a regular expression (station names hold "+" and ".").
std::string Literal(const std::string& text) {
    // Each special character gets a backslash in front, since "$&" in the replacement is the whole
    // match: "12+5.00" becomes "12\+5\.00".
    static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, kSpecial, R"(\$&)");
}

// Splits the text at form feeds; pdftotext ends each page with one, so for "a\fb\f\n" the tail
// "\n" is dropped and the result is {"a", "b"}.
std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    // A piece after the last form feed counts as a page only if it holds something besides spaces
    // and newlines.
    if (start < text.size() && text.find_first_not_of(" \n", start) != std::string::npos)
        pages.push_back(text.substr(start));
    return pages;
}

class ReportPdfs : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP here skips the test body, and dir_ is left empty, which TearDown checks
        // before removing anything.
        if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) não está instalado: os PDFs não podem ser lidos";
        dir_ = batchtest::FreshTestDir("quant-pdf-");
        // As on a server or under cron: no session, so no runtime folder.
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // The extra options go after the fixed ones, so each test only adds the steps it runs.
    batchtest::RunResult Run(std::vector<std::string> extra) {
        // The grids' figures are compared as stored: the PDFs print them with the point.
        std::vector<std::string> args{"sample/projeto/Estrada-Amostra.alg", "--suite", "sample/telmira",
                                      "--pdf", (dir_ / "pdf").string(), "--grids", (dir_ / "grades").string(),
                                      "--numeros", "ponto"};
        args.insert(args.end(), extra.begin(), extra.end());
        return batchtest::RunBatch(args, dir_, kSource);
    }
    fs::path dir_;
};

TEST_F(ReportPdfs, ServiceNoteRunWritesTheReportsWhoseCheckPasses) {
    const auto run = Run({"--run", "nota"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos) << "nothing English: " << run.err;
    const fs::path pdf = dir_ / "pdf";
    for (const char* f : {"volumes.pdf", "nota-de-servico.pdf", "abaulamento.pdf", "limpeza.pdf", "lombadas.pdf",
                          "drenagem.pdf"})
        EXPECT_TRUE(fs::is_regular_file(pdf / f)) << f;
    // The budget reports and the memo need every quantity and the budget: not written, and why.
    for (const char* f : {"orcamento.pdf", "quantitativos.pdf", "memoria.pdf"}) {
        EXPECT_FALSE(fs::exists(pdf / f)) << f;
        EXPECT_NE(run.err.find(std::string("Relatório ") + f +
                               " não gravado: É necessário calcular todos os quantitativos antes de imprimir"),
                  std::string::npos)
            << run.err;
    }
    // Nothing half-written is left in the folder.
    int files = 0;
    // is_regular_file adds 0 or 1; the count must equal the six names checked above, so any
    // leftover temporary or extra file fails the test.
    for (const auto& e : fs::directory_iterator(pdf)) files += e.is_regular_file();
    EXPECT_EQ(files, 6);

    // Row 0 of the grid holds the titles, so the first station is row 1.
    const auto sgnt = batchtest::SplitTsv(Slurp(dir_ / "grades" / "sgnt.tsv"));
    ASSERT_GT(sgnt.size(), 2u);
    const std::string nt = PdfText(pdf / "nota-de-servico.pdf");
    const auto pages = Pages(nt);
    // The checks on the first and last page below need them to be distinct pages of a table that
    // runs over several sheets.
    ASSERT_GE(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("folha " + std::to_string(i + 1));
        const std::string& p = pages[i];
        EXPECT_NE(p.find("NOTAS DE SERVIÇO"), std::string::npos);
        // The \b keeps "Folha: 1" from also matching "Folha: 12" on a later page.
        EXPECT_TRUE(std::regex_search(p, std::regex("Folha: " + std::to_string(i + 1) + "\\b")));
        EXPECT_TRUE(std::regex_search(p, std::regex("Data: \\d\\d/\\d\\d/\\d{4}")));
        EXPECT_NE(p.find("Município: "), std::string::npos);
        EXPECT_NE(p.find("Microbacia: "), std::string::npos);
        EXPECT_NE(p.find("Trecho: "), std::string::npos);
        EXPECT_NE(p.find("Arquivo: sample/projeto/Estrada-Amostra.alg"), std::string::npos);
        EXPECT_TRUE(std::regex_search(p, std::regex("Extensão: [0-9.]+ km")));
        EXPECT_NE(p.find("Cotas Vermelhas: Aterro [-] e Corte [+]"), std::string::npos);
        EXPECT_NE(p.find("SISTEMA TELMIRA"), std::string::npos);
        EXPECT_NE(p.find("Offset (E)"), std::string::npos);
    }
    // First and last rows of the staking table, as the grid holds them.
    const auto& first = sgnt[1];
    const auto& last = sgnt.back();
    EXPECT_NE(pages.front().find(first[1]), std::string::npos) << first[1];
    // The station name must stand alone on its line: a newline, the literal name, optional blanks,
    // and then the next newline.
    EXPECT_TRUE(std::regex_search(pages.front(), std::regex("\\n" + Literal(first[0]) + "\\s*\\n"))) << first[0];
    EXPECT_NE(pages.back().find(last[11]), std::string::npos) << last[11];
    EXPECT_TRUE(std::regex_search(pages.back(), std::regex("\\n" + Literal(last[0]) + "\\s*\\n"))) << last[0];
    EXPECT_NE(nt.find("Obra de Arte"), std::string::npos);

    const std::string rv = PdfText(pdf / "volumes.pdf");
    EXPECT_NE(rv.find("RELATÓRIO DE VOLUMES (SUAVIZAÇÃO DE GREIDE)"), std::string::npos);
    EXPECT_NE(rv.find("TOTAL VOLUME DE CORTE:"), std::string::npos);
    EXPECT_NE(rv.find("Folha: 1"), std::string::npos);
    for (const auto& [file, title] : std::vector<std::pair<const char*, const char*>>{
             {"abaulamento.pdf", "ABAULAMENTO DO LEITO E REVESTIMENTO PRIMÁRIO"},
             {"limpeza.pdf", "DESMATAMENTO, LIMPEZA E DESTOCAMENTO"},
             {"lombadas.pdf", "LOMBADAS, CAIXAS DE RETENÇÃO E BIGODES/SANGRADOUROS"},
             {"drenagem.pdf", "DRENAGEM"}})
        EXPECT_NE(PdfText(pdf / file).find(title), std::string::npos) << file;
}

// With no --run nothing is computed, so only the volume report passes its print check.
TEST_F(ReportPdfs, FailedChecksWriteOnlyTheVolumeReport) {
    const auto run = Run({});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "pdf" / "volumes.pdf"));
    EXPECT_FALSE(fs::exists(dir_ / "pdf" / "nota-de-servico.pdf"));
    EXPECT_NE(run.err.find("Relatório nota-de-servico.pdf não gravado: É necessário calcular a nota de serviço antes "
                           "de executar esta função\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Relatório distribuicao.pdf não gravado: É necessário calcular a distribuição de "
                           "terraplenagem antes de imprimir\n"),
              std::string::npos)
        << run.err;
    std::size_t lines = 0;
    // Counts every "não gravado:" line; ++at moves past the match just found so that the same one
    // is not counted twice.
    for (std::size_t at = 0; (at = run.err.find("não gravado:", at)) != std::string::npos; ++at) ++lines;
    // One message per declared report except the volume report, which is written.
    EXPECT_EQ(lines, engine::ReportDeclarations().size() - 1) << "every report but the volumes'";
}

// The PDFs need no screen: the runner takes the display-less platform itself, whatever
// QT_QPA_PLATFORM names, and nothing of the toolkit's own reaches the user.
TEST_F(ReportPdfs, WrittenWhateverPlatformTheEnvironmentNames) {
    // The optional tells a variable that was unset apart from one set to an empty string, so each
    // is put back the way it was.
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // "inexistente" names no platform at all, which checks that even an unknown name does not stop
    // the run.
    for (const char* platform : {"xcb", "wayland", "inexistente"}) {
        SCOPED_TRACE(platform);
        ::setenv("QT_QPA_PLATFORM", platform, 1);
        // Removing the folder makes each round prove that its own run wrote volumes.pdf.
        fs::remove_all(dir_ / "pdf");
        const auto run = Run({});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(fs::is_regular_file(dir_ / "pdf" / "volumes.pdf"));
        // Any of these fragments on the error stream would mean the toolkit's own messages got
        // through to the user.
        for (const char* english : {"qt.", "Qt ", "plugin", "display", "XDG_RUNTIME_DIR"})
            EXPECT_EQ(run.err.find(english), std::string::npos) << run.err;
    }
    // Restores the three variables, so that later tests in the same process see the environment as
    // it was before this one.
    for (const Saved& s : saved)
        if (s.value)
            ::setenv(s.name.c_str(), s.value->c_str(), 1);
        else
            ::unsetenv(s.name.c_str());
}

}  // namespace
