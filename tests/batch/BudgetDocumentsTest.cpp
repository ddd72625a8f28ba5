// What the engineer hands over, from the whole sample priced with a BDI and printed
// on A4: the BDI lines in the fields, the spreadsheet (as formulas) and the budget
// report; every PDF on A4 sheets numbered "Folha: n de N"; the budget's chart drawn,
// not pasted as a picture; no asterisks among the volume report's totals. Carta is the
// default; a configuration whose BDI is no number is refused naming its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "batch/BatchHarness.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/calc/Calculators.h"
#include "engine/session/WorkItems.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/BrazilianNumbers.h"
#include "engine/text/NumberText.h"

namespace fs = std::filesystem;
using batchtest::ShellQuote;
using batchtest::Slurp;

namespace {

const fs::path kSource = QUANT_SOURCE_DIR;
const std::string kSample = "sample/projeto/Estrada-Amostra.alg";
const std::string kAllSteps = "nota,abaulamento,limpeza,drenagem,bueiros-planta,bueiros-perfil,lombadas,orcamento";

bool HaveTools() {
    return std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null && "
                       "command -v pdfimages >/dev/null") == 0;
}

// What a command prints, or empty when it fails.
std::string Output(const std::string& cmd, const fs::path& dir) {
    const fs::path out = dir / "saida.txt";
    if (std::system((cmd + " > " + ShellQuote(out.string()) + " 2>&1").c_str()) != 0) return {};
    return Slurp(out);
}

std::map<std::string, std::string> Fields(const fs::path& grids) {
    std::map<std::string, std::string> f;
    for (const auto& row : batchtest::SplitTsv(Slurp(grids / "campos.tsv")))
        if (row.size() >= 2) f[row[0]] = row[1];
    return f;
}

// The sample's configuration with the given text in the BDI cell of its trailer.
std::string ConfigurationWithBdi(const fs::path& dir, const std::string& bdi) {
    engine::BudgetConfiguration cfg;
    engine::UseSystemCatalogue(cfg);
    const std::string path = (dir / ("bdi-" + std::to_string(bdi.size()) + ".cfo")).string();
    engine::WriteFileAtomically(path, engine::ConfigurationFileBytes(cfg.sgcf, "com BDI", "01/03/2024", bdi));
    return path;
}

class BudgetDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdfimages) não está instalado";
        for (const char* s : {"bueiros-planta", "bueiros-perfil", "lombadas", "orcamento"})
            if (!engine::FindStep(s)) GTEST_SKIP() << "a etapa " << s << " ainda não existe";
        dir_ = batchtest::FreshTestDir("quant-documentos-");
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    fs::path dir_;
};

}  // namespace

TEST_F(BudgetDocuments, SamplePricedWithBdiOnA4) {
    const fs::path pdf = dir_ / "pdf", grids = dir_ / "grades", xlsx = dir_ / "orcamento.xlsx";
    const auto r = batchtest::RunBatch(
        {kSample, "--suite", "sample/telmira", "--desenho", "sample/projeto/Estrada-Amostra.dxf", "--config",
         ConfigurationWithBdi(dir_, "25"), "--run", kAllSteps, "--grids", grids.string(), "--xlsx", xlsx.string(),
         "--pdf", pdf.string(), "--papel", "A4"},
        dir_, kSource);
    ASSERT_EQ(r.code, 0) << r.err;

    // Price with BDI = total x 1.25 to the cent; the BDI line is the difference.
    auto f = Fields(grids);
    const long double total = engine::TextToNumber(f["Label43"]);
    const std::string withBdi = engine::FixedText(total * 1.25L, 2);
    EXPECT_EQ(f["lblBdi"], "BDI (25 %)");
    EXPECT_EQ(engine::Trim(f["lblTotalComBdi"]), withBdi);
    EXPECT_EQ(engine::Trim(f["lblBdiValor"]), engine::FixedText(engine::TextToNumber(withBdi) - total, 2));
    EXPECT_EQ(f["Label32"], "TOTAL POR KM");
    EXPECT_FALSE(engine::Trim(f["lblKmComBdi"]).empty());

    // The spreadsheet prices it by formula, the percentage in a cell of its own.
    const std::string sheet = Output("/usr/bin/python3 -c \"import sys,zipfile; sys.stdout.write(zipfile.ZipFile("
                                     "sys.argv[1]).read('xl/worksheets/sheet1.xml').decode())\" " +
                                         ShellQuote(xlsx.string()),
                                     dir_);
    std::smatch formula;
    ASSERT_TRUE(std::regex_search(sheet, formula, std::regex(R"(<f>ROUND\(G\d+\*\(1\+F\d+/100\),2\)</f><v>([^<]+))")))
        << "sem a fórmula do preço com BDI";
    EXPECT_EQ(engine::FixedText(engine::TextToNumber(formula[1].str()), 2), withBdi);

    // Printed as Brazil writes money; the same run with --numeros ponto prints the
    // figures as they are stored.
    const std::string budget = Output("pdftotext -layout " + ShellQuote((pdf / "orcamento.pdf").string()) + " -", dir_);
    for (const char* text : {"BDI (25 %)", "PREÇO TOTAL COM BDI", "TOTAL POR KM COM BDI", "TOTAL POR KM"})
        EXPECT_NE(budget.find(text), std::string::npos) << text;
    const std::string brazilian = "R$ " + engine::WithBrazilianNumbers(withBdi);
    EXPECT_NE(budget.find(brazilian), std::string::npos) << brazilian;
    EXPECT_EQ(budget.find(withBdi), std::string::npos) << withBdi;
    const fs::path pointPdf = dir_ / "pdf-ponto";
    ASSERT_EQ(batchtest::RunBatch({kSample, "--suite", "sample/telmira", "--desenho", "sample/projeto/Estrada-Amostra.dxf",
                                   "--config", ConfigurationWithBdi(dir_, "25"), "--run", kAllSteps, "--pdf",
                                   pointPdf.string(), "--papel", "A4", "--numeros", "ponto"},
                                  dir_, kSource)
                  .code,
              0);
    const std::string point = Output("pdftotext -layout " + ShellQuote((pointPdf / "orcamento.pdf").string()) + " -", dir_);
    EXPECT_NE(point.find(withBdi), std::string::npos) << withBdi;
    EXPECT_EQ(point.find("R$"), std::string::npos);

    // The chart is drawn into the page: pdfimages lists no image at all (two header lines).
    const std::string images = Output("pdfimages -list " + ShellQuote((pdf / "orcamento.pdf").string()), dir_);
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;

    // Every report on A4, each sheet numbered against the count: all but the
    // distribution's and the schedule's, whose calculations were not asked for.
    std::set<std::string> files, expected;
    for (const engine::ReportDeclaration* r : engine::ReportDeclarations())
        if (r != &engine::kDistributionReport && r != &engine::kScheduleReport) expected.insert(r->pdfFile);
    for (const auto& e : fs::directory_iterator(pdf)) {
        files.insert(e.path().filename().string());
        SCOPED_TRACE(e.path().filename().string());
        const std::string info = Output("pdfinfo " + ShellQuote(e.path().string()), dir_);
        EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))")))
            << info;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")));
        const int pages = std::stoi(m[1].str());
        const std::string text = Output("pdftotext -layout " + ShellQuote(e.path().string()) + " -", dir_);
        for (int p = 1; p <= pages; ++p)
            EXPECT_NE(text.find("Folha: " + std::to_string(p) + " de " + std::to_string(pages)), std::string::npos)
                << "folha " << p;
    }
    EXPECT_EQ(files, expected);

    // The last station has its areas: the volume report's area totals are figures.
    const std::string rv = Output("pdftotext -layout " + ShellQuote((pdf / "volumes.pdf").string()) + " -", dir_);
    EXPECT_TRUE(std::regex_search(rv, std::regex(R"(TOTAL ÁREA DE CORTE: +[\d.]+,\d{3} m2\.)"))) << rv.substr(rv.size() - 600);
    EXPECT_TRUE(std::regex_search(rv, std::regex(R"(TOTAL ÁREA DE ATERRO: +[\d.]+,\d{3} m2\.)")));
}

TEST_F(BudgetDocuments, CartaIsTheDefaultAndABdiThatIsNoNumberIsRefused) {
    auto r = batchtest::RunBatch({kSample, "--suite", "sample/telmira", "--pdf", (dir_ / "pdf").string()}, dir_, kSource);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::regex_search(Output("pdfinfo " + ShellQuote((dir_ / "pdf" / "volumes.pdf").string()), dir_),
                                  std::regex(R"(Page size:\s+612 x 792 pts \(letter\))")));

    r = batchtest::RunBatch({kSample, "--papel", "oficio"}, dir_, kSource);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("\"oficio\""), std::string::npos) << r.err;
    r = batchtest::RunBatch({kSample, "--numeros", "virgula"}, dir_, kSource);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("\"virgula\""), std::string::npos) << r.err;

    const std::string bad = ConfigurationWithBdi(dir_, "vinte e cinco");
    r = batchtest::RunBatch({kSample, "--suite", "sample/telmira", "--config", bad, "--run", "orcamento"}, dir_,
                            kSource);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"vinte e cinco\""), std::string::npos) << r.err;
}
