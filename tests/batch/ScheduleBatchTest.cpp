// The physical-financial schedule through the batch runner: the cronograma step after
// the budget, its term from --campo, its shares from --cronograma, its grid in --grids.
#include <gtest/gtest.h>

#include <sstream>

#include "batch/BatchHarness.h"
#include "engine/session/Sequence.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

namespace fs = std::filesystem;
using batchtest::Slurp;

namespace {

const fs::path kSource = QUANT_SOURCE_DIR;
const std::string kSample = "sample/projeto/Estrada-Amostra.alg";
const std::string kSteps = "nota,abaulamento,limpeza,drenagem,bueiros-planta,bueiros-perfil,lombadas,orcamento,cronograma";

class ScheduleBatch : public ::testing::Test {
protected:
    void SetUp() override { dir_ = batchtest::FreshTestDir("quant-cronograma-"); }
    void TearDown() override { fs::remove_all(dir_); }

    batchtest::RunResult Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {kSample, "--suite", "sample/telmira", "--desenho",
                                         "sample/projeto/Estrada-Amostra.dxf"};
        args.insert(args.end(), extra.begin(), extra.end());
        return batchtest::RunBatch(args, dir_, kSource);
    }
    std::string Csv(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        engine::WriteFileAtomically(path, bytes);
        return path;
    }
    fs::path dir_;
};

// The row whose first two cells are these, or an empty row.
std::vector<std::string> Row(const batchtest::Table& t, const std::string& first, const std::string& kind) {
    for (const auto& row : t)
        if (row.size() > 3 && row[0] == first && row[3] == kind) return row;
    return {};
}

}  // namespace

TEST_F(ScheduleBatch, SampleSpreadOverTheTermWithSharesFromACsv) {
    // Windows-1252, comma decimals, a title line and a group with fewer months than the term.
    const std::string csv = Csv("parcelas.csv", engine::Utf8ToCp1252("Grupo;Mês 1;Mês 2\r\n"
                                                                     "Drenagem;10,5;;89,5\r\n"
                                                                     "Mobilização e Desmobilização;50;;;50\r\n"));
    const fs::path grids = dir_ / "grades";
    const auto r = Run({"--run", kSteps, "--campo", "ecron1=4", "--cronograma", csv, "--grids", grids.string()});
    ASSERT_EQ(r.code, 0) << r.err;

    const batchtest::Table t = batchtest::SplitTsv(Slurp(grids / "sgcron.tsv"));
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0], (std::vector<std::string>{"Grupo", "Valor (R$)", "Peso (%)", "Tipo", "Mês 1", "Mês 2", "Mês 3", "Mês 4"}));
    EXPECT_EQ(Row(t, "Drenagem", "%"), (std::vector<std::string>{"Drenagem", "", "", "%", "10.50", "", "89.50", ""}));
    EXPECT_EQ(Row(t, "Terraplenagem", "%"),
              (std::vector<std::string>{"Terraplenagem", "", "", "%", "25.00", "25.00", "25.00", "25.00"}));

    // The groups add up to the budget's total cost; the last month accumulates 100 %.
    std::string total;
    for (const auto& row : batchtest::SplitTsv(Slurp(grids / "campos.tsv")))
        if (row.size() >= 2 && row[0] == "Label43") total = engine::Trim(row[1]);
    const auto totals = Row(t, "Total do mês", "R$");
    ASSERT_EQ(totals.size(), 8u);
    EXPECT_EQ(totals[1], engine::FixedText(engine::TextToNumber(total), 2));
    EXPECT_EQ(Row(t, "Acumulado (%)", "%").back(), "100.00");
    EXPECT_EQ(Row(t, "Acumulado", "R$").back(), totals[1]);
}

// A name the budget does not have, more months than the term, or a share that is no
// share is refused naming the file's line; nothing of the schedule is computed.
TEST_F(ScheduleBatch, CsvMistakesAreRefusedNamingTheLine) {
    struct Case {
        const char* csv;
        const char* message;
    };
    const Case cases[] = {
        {"Drenagem;100\nPavimentação;100\n", "linha 2: o grupo \"Pavimentação\" não está no orçamento"},
        {"\n\nDrenagem;20;20;20;20\n", "linha 3: o grupo \"Drenagem\" tem parcelas para 4 meses, mais que os 3 meses"},
        {"Drenagem;cem\n", "linha 1: Cronograma, grupo \"Drenagem\", mês 1: \"cem\""},
        {"Drenagem;100\nDrenagem;100\n", "linha 2: o grupo \"Drenagem\" aparece mais de uma vez"},
        {"Drenagem;60;30\n", "\"Drenagem\" no cronograma somam 90.00 %"},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string csv = Csv("erro" + std::to_string(k++) + ".csv", c.csv);
        const auto r = Run({"--run", kSteps, "--cronograma", csv});
        EXPECT_EQ(r.code, 1) << c.csv;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << "\n" << r.err;
    }
}

TEST_F(ScheduleBatch, TheStepWaitsForTheBudgetAndTheFileForTheStep) {
    auto r = Run({"--run", "nota,cronograma"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(engine::kNeedBudgetForSchedule), std::string::npos) << r.err;

    const std::string csv = Csv("parcelas.csv", "Drenagem;100\n");
    r = Run({"--run", "nota", "--cronograma", csv});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--cronograma precisa da etapa cronograma"), std::string::npos) << r.err;

    r = Run({"--run", kSteps, "--campo", "ecron1=61"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Prazo da obra: o valor \"61\" deve ser maior ou igual a 1 e menor ou igual a 60"),
              std::string::npos)
        << r.err;
}

namespace {

// What a command prints, or empty when it fails.
std::string Output(const std::string& cmd, const fs::path& dir) {
    const fs::path out = dir / "saida.txt";
    if (std::system((cmd + " > " + batchtest::ShellQuote(out.string()) + " 2>&1").c_str()) != 0) return {};
    return Slurp(out);
}

// A member of the spreadsheet's zip.
std::string XlsxPart(const fs::path& xlsx, const std::string& part, const fs::path& dir) {
    return Output("/usr/bin/python3 -c \"import sys,zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("
                  "sys.argv[2]).decode())\" " + batchtest::ShellQuote(xlsx.string()) + " " + part, dir);
}

}  // namespace

// The report, the sheet of formulas and the grid from one run.
TEST_F(ScheduleBatch, SampleWritesTheReportTheSheetAndTheGrid) {
    const fs::path grids = dir_ / "grades", pdf = dir_ / "pdf", xlsx = dir_ / "planilha" / "orcamento.xlsx";
    const auto r = Run({"--run", kSteps, "--campo", "ecron1=4", "--grids", grids.string(), "--pdf", pdf.string(),
                        "--xlsx", xlsx.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::exists(grids / "sgcron.tsv"));
    ASSERT_TRUE(fs::exists(pdf / "cronograma.pdf"));

    const std::string book = XlsxPart(xlsx, "xl/workbook.xml", dir_);
    ASSERT_NE(book.find("name=\"Cronograma\""), std::string::npos) << book;
    const std::string sheet = XlsxPart(xlsx, "xl/worksheets/sheet2.xml", dir_);
    EXPECT_NE(sheet.find("<f>ROUND($B$"), std::string::npos) << "month values are formulas of the value and share";
    EXPECT_NE(sheet.find("<f>SUMIF("), std::string::npos) << "the totals are formulas";
}
