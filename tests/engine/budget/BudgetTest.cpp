/*
 * Exercises budget computation on a Session the fixture fills, then reads the result back from the
 * budget grid `sgorc`, the total and per-km labels, the BDI labels, the message `ComputeBudget`
 * returns and the exceptions it throws. `ComputeBudget` builds the whole grid from the configured
 * catalogue and the tabs' totals. `CalculaResumo` only re-totals a grid the test has edited, and
 * keeps its rows and quantities. Several tests call `Configure` to replace the fixture's catalogue
 * with a few rows of group, code, description, unit, quantity or variable, and price. Failures are
 * checked to leave the previous grid and total in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "BudgetFixture.h"
#include "engine/Errors.h"
#include "engine/session/Sequence.h"
#include "engine/text/NumberText.h"

using namespace engine;
using namespace budgettest;

namespace {

// Parses a row's Valor Total text into a long double, so the sums below are compared as numbers
// rather than as formatted text.
long double Value(const Grid& g, int row) { return TextToNumber(g.Cell(kColValorTotal, row)); }

// Linear scan from row 1, past the title row, returning the first row whose description matches
// exactly; -1 when none does, which tests use to assert that a service was left out.
int RowOfQuantity(const Grid& g, const std::string& description) {
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.Cell(kColDescricao, r) == description) return r;
    return -1;
}

// Each test starts from a fresh Session whose tab totals and catalogue come from the fixture;
// tests that call `Configure` replace that catalogue.
class BudgetTest : public ::testing::Test {
protected:
    Session s;
    void SetUp() override {
        FillTotals(s);
        ConfigureCatalogue(s);
    }
};

}  // namespace

TEST_F(BudgetTest, CatalogueGivesFiveGroupsAndTotalIsPricedSumPlusFivePercent) {
    ComputeBudget(s);
    const Grid& g = s.budget.sgorc;
    // The extension in kilometres, which the per-km total divides by.
    EXPECT_EQ(s.budget.edit11, "2.487");

    // Header, services, "Sub Total" per group; one empty row ends the grid.
    const std::vector<std::pair<std::string, int>> groups = {
        {"Terraplenagem", 9}, {"Cascalhamento", 2}, {"Drenagem", 7}, {"Complementares", 1},
        {"Mobilização e Desmobilização", 1}};
    // Row 0 holds the titles, so the first group header is row 1.
    int row = 1;
    long double priced = 0, subtotals = 0;
    for (const auto& [name, services] : groups) {
        EXPECT_TRUE(IsGroupHeader(g, row)) << name;
        EXPECT_EQ(g.Cell(kColDescricao, row), name);
        for (int i = 1; i <= services; ++i) {
            EXPECT_FALSE(IsGroupHeader(g, row + i) || IsSubTotal(g, row + i));
            EXPECT_EQ(g.Cell(kColExecutar, row + i), "100");
            // Percent services are excluded from the priced sum because their own values are
            // percentages of it; here 2% for the environmental line and 3% for mobilisation, hence
            // the 1.05 below.
            if (!IsPercentService(g, row + i)) priced += Value(g, row + i);
        }
        // Skips the group's services and lands on its Sub Total row.
        row += services + 1;
        EXPECT_EQ(g.Cell(kColExecutar, row), "Sub Total");
        EXPECT_TRUE(IsSubTotal(g, row));
        subtotals += Value(g, row);
        // Steps onto the next group's header.
        ++row;
    }
    // Exactly one empty row follows the last Sub Total.
    EXPECT_EQ(g.RowCount(), row + 1);
    EXPECT_EQ(g.Cell(kColDescricao, row), "");

    const long double total = TextToNumber(s.budget.Label43);
    EXPECT_NEAR(static_cast<double>(total), static_cast<double>(subtotals), 1e-6);
    // The tolerance is a cent, because each row's value is rounded to cents before it is summed.
    EXPECT_NEAR(static_cast<double>(total), static_cast<double>(priced * 1.05L), 0.01);
    // Per km is total / 2.487, cut to two decimals by `kCut` rather than rounded.
    EXPECT_EQ(s.budget.Label40, FormatNumberText(NumberToText(total / 2.487L), 15, kCut, 2));

    // Quantities as the boxes gave them, some values worked out by hand.
    const int dig = RowOfQuantity(g, "Esc. carga e transp. 1a cat. 0-200 (G)");
    EXPECT_EQ(g.Cell(kColQuantidade, dig), "0.000");
    EXPECT_EQ(g.Cell(kColValorTotal, dig), "0.00");
    EXPECT_EQ(g.Cell(kColQuantidade, RowOfQuantity(g, "Limpeza de camada vegetal")), "1500.750");
    EXPECT_EQ(g.Cell(kColQuantidade, RowOfQuantity(g, "Suavização de greide")), "5000.125");
    // The $transporte quantity of 2700 times a unit price of 1.25.
    EXPECT_EQ(g.Cell(kColValorTotal, RowOfQuantity(g, "Transporte de material")), "3375.00");  // 2700 x 1.25
    EXPECT_EQ(g.Cell(kColValorTotal, RowOfQuantity(g, "Transp. corpo de BSTC 0.60m")), "27.00");
    // Two percent of the priced sum; the third argument here is 0 rather than the `kCut` used for
    // the per-km line.
    EXPECT_EQ(g.Cell(kColValorTotal, RowOfQuantity(g, "Melhorias ambientais")),
              FormatNumberText(NumberToText(priced * 2 / 100), 15, 0, 2));

    // `c1` holds one chart entry per group, in grid order; the last group's label is the short "M
    // e D".
    ASSERT_EQ(s.budget.c1.size(), 5u);
    const char* labels[5] = {"Terraplenagem", "Cascalhamento", "Drenagem", "Complementares", "M e D"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.budget.c1[i].label, labels[i]);
        EXPECT_EQ(s.budget.AnalysisName(i + 1), labels[i]);
    }
    // An analysis line past the last group reads empty.
    EXPECT_EQ(s.budget.AnalysisName(6), "");
    EXPECT_EQ(s.budget.Label32, "TOTAL POR KM");
}

// Each variable prices the total it names: the fixture's totals all differ (the tree
// count too), so a variable that reads another box, or two variables swapped, fail here.
TEST_F(BudgetTest, EveryVariableCarriesItsOwnTotal) {
    // A tree count unlike any other fixture total, so a variable that reads a wrong box shows up
    // here.
    s.clearing.edit6 = "17";
    // With fill counts included, $suavizacao becomes 5000.125 + 4000 = 9000.125.
    s.budget.CheckBox5 = true;  // fill counts too: 5000.125 + 4000
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"$limpeza", "1500.750"},   {"$arvores", "17.000"},    {"$escavacao", "0.000"},
        {"$suavizacao", "9000.125"}, {"$regulaleito", "15000.000"}, {"$lombadas", "30.000"},
        {"$bigodes", "70.000"},     {"$retencao", "8.000"},    {"$raspagem", "20000.000"},
        {"$cascalho", "2250.000"},  {"$transporte", "2700.000"}, {"$escbu1", "40.500"},
        {"$reaterro", "30.250"},    {"$valarasa", "100.000"},  {"$tubo040", "24.000"},
        {"$transp040", "24.000"},   {"$tubo060", "12.000"},    {"$transp060", "12.000"},
    };
    std::vector<std::pair<std::string, std::string>> got;
    // Compared as a vector, so the order of `QuantityVariables` is checked too.
    for (const QuantityVariable& v : QuantityVariables(s)) got.emplace_back(v.name, v.text);
    EXPECT_EQ(got, expected);

    // And the budget puts each where its service asks for it.
    ComputeBudget(s);
    const Grid& g = s.budget.sgorc;
    // Each system service is located by code and description together, and its quantity must be
    // the text of the variable it names.
    for (const auto& sv : SystemServices()) {
        int row = 1;
        while (row < g.RowCount() && !(g.Cell(kColCodigo, row) == sv.codigo && g.Cell(kColDescricao, row) == sv.descricao))
            ++row;
        ASSERT_LT(row, g.RowCount()) << sv.descricao;
        for (const auto& [name, text] : expected)
            if (sv.variavel == name) {
                EXPECT_EQ(g.Cell(kColQuantidade, row), text) << sv.descricao;
            }
    }
}

TEST_F(BudgetTest, HalfExecutedServiceHalvesItsValueAndPercentServicesFollow) {
    ComputeBudget(s);
    Grid& g = s.budget.sgorc;
    const int r = RowOfQuantity(g, "Transporte de material");
    // Transporte is the last service of its group, so the next row is the group's Sub Total.
    const int sub = r + 1;  // the group's last service
    const long double before = Value(g, r), subBefore = Value(g, sub);
    const int md = RowOfQuantity(g, "Mobilização e Desmobilização") + 1;
    const long double mdBefore = Value(g, md);

    // Halving the executed percentage is expected to halve the row's value once `CalculaResumo`
    // re-totals the grid without rebuilding it.
    g.SetCell(kColExecutar, r, "50");
    CalculaResumo(s.budget);
    // 0.006 allows for each side being rounded to the cent.
    EXPECT_NEAR(double(Value(g, r)), double(before / 2), 0.006);
    EXPECT_NEAR(double(Value(g, sub)), double(subBefore - before / 2), 0.006);
    // Mobilisation is 3% of the priced services, so it drops by 3% of the half that was removed.
    EXPECT_NEAR(double(Value(g, md)), double(mdBefore - before / 2 * 3 / 100), 0.006);
}

TEST_F(BudgetTest, BlankGroupIsLeftOutAndUnknownTextStaysAsQuantity) {
    // A group made only of spaces counts as blank, and the service under it is left out of the
    // grid.
    Configure(s, {{"Obras", "1", "Muro", "m", "$tubo040", "10"},
                  {"   ", "2", "Sem grupo", "m", "5", "1"},
                  {"Obras", "3", "Pintura", "m2", "4", "2.5"}});
    ComputeBudget(s);
    const Grid& g = s.budget.sgorc;
    EXPECT_EQ(RowOfQuantity(g, "Sem grupo"), -1);
    // Rows: titles, the "Obras" header, Muro, Pintura, Sub Total and the empty end row.
    EXPECT_EQ(g.RowCount(), 6);  // titles, header, two services, sub total, end
    // A typed quantity that is no variable stays as typed, "4", and is not reformatted to three
    // decimals.
    EXPECT_EQ(g.Cell(kColQuantidade, 3), "4");
    // $tubo040 is 24 in the fixture, so 24 x 10 + 4 x 2.5 = 250.
    EXPECT_EQ(g.Cell(kColValorTotal, 4), "250.00");  // 24 x 10 + 4 x 2.5
}

TEST_F(BudgetTest, MoneyIsRoundedInTheGridAndCutPerKilometre) {
    Configure(s, {{"G", "1", "Dois terços", "ud", "2", "1"}, {"G", "2", "Um terço", "ud", "1", "1"}});
    ComputeBudget(s);
    Grid& g = s.budget.sgorc;
    // 33.333…% of a quantity of 2 at price 1 is 0.666…, which rounds to 0.67.
    g.SetCell(kColExecutar, 2, "33.3333333333333");
    // Zeroing the other row leaves the first row's value as the whole total.
    g.SetCell(kColQuantidade, 3, "0");
    s.budget.edit11 = "0.6";
    CalculaResumo(s.budget);
    EXPECT_EQ(g.Cell(kColValorTotal, 2), "0.67");  // two thirds, rounded

    // 50% of 2 x 1 gives a total of 1.00.
    g.SetCell(kColExecutar, 2, "50");
    CalculaResumo(s.budget);
    EXPECT_EQ(s.budget.Label43, "1.00");
    // 1 / 0.6 = 1.666…, cut to 1.66; rounding would give 1.67.
    EXPECT_EQ(s.budget.Label40, "1.66");  // 1 / 0.6, cut
}

TEST_F(BudgetTest, TenthGroupCountsInTotalAndChartButHasNoAnalysisLine) {
    std::vector<std::array<std::string, 6>> rows;
    // Ten groups of one service each, quantity 1 and price i, so the total is 1 + … + 10 = 55.
    for (int i = 1; i <= 10; ++i) rows.push_back({"Grupo " + std::to_string(i), "", "s", "ud", "1", std::to_string(i)});
    Configure(s, rows);
    ComputeBudget(s);
    EXPECT_EQ(s.budget.c1.size(), 10u);
    EXPECT_EQ(s.budget.Label43, "55.00");
    // The ninth group still has an analysis line; per the test's name, the tenth counts only in
    // the total and the chart.
    EXPECT_EQ(s.budget.AnalysisName(9), "Grupo 9");
    EXPECT_EQ(s.budget.Label40, FormatNumberText(NumberToText(55 / 2.487L), 15, kCut, 2));

    // A later budget with fewer groups leaves no stale line behind.
    Configure(s, {rows[0], rows[1]});
    ComputeBudget(s);
    EXPECT_EQ(s.budget.AnalysisName(2), "Grupo 2");
    EXPECT_EQ(s.budget.AnalysisName(3), "");
    EXPECT_EQ(s.budget.AnalysisValue(9), "");
}

TEST_F(BudgetTest, QuantityLongerThanItsWidthIsCut) {
    // Too long for the quantity cell: only the integer digits survive, and the decimals are
    // dropped rather than rounded.
    s.drainage.tvb = "1234567890.123";
    ComputeBudget(s);
    EXPECT_EQ(s.budget.sgorc.Cell(kColQuantidade, RowOfQuantity(s.budget.sgorc, "Escavação de bueiros em 1a. categoria")),
              "1234567890");
}

// The cells keep their widths, but a quantity, a value or a total that had to be cut
// is told, naming the service and column; a budget that fits says nothing.
TEST_F(BudgetTest, CutQuantitiesAndValuesAreToldNamingTheService) {
    // The fixture's budget fits every cell, so no message is returned.
    EXPECT_EQ(ComputeBudget(s), "");
    struct Case {
        const char *price, *tvb;
        std::vector<const char*> places;
    };
    // A price of 1e308 overflows the row value, its Sub Total and the grand total; a quantity of
    // 12345678901.5 overflows only the Quantidade cell.
    const Case cases[] = {
        {"1e308", "40.5", {"serviço \"Escavação de bueiros em 1a. categoria\", coluna \"Valor Total\"", "Sub Total",
                           "CUSTO TOTAL DA OBRA"}},
        {"1", "12345678901.5", {"serviço \"Escavação de bueiros em 1a. categoria\", coluna \"Quantidade\""}},
    };
    for (const Case& c : cases) {
        Configure(s, {{"Drenagem", "1", "Escavação de bueiros em 1a. categoria", "m3", "$escbu1", c.price}});
        s.drainage.tvb = c.tvb;
        const std::string told = ComputeBudget(s);
        for (const char* place : c.places) EXPECT_NE(told.find(place), std::string::npos) << place << "\n" << told;
        // "cortad" is the shared stem, so both gendered forms of the word match.
        EXPECT_NE(told.find("cortad"), std::string::npos) << told;
    }
}

TEST_F(BudgetTest, ZeroExtensionUpdatesValuesButNotThePerKilometreLines) {
    ComputeBudget(s);
    const std::string perKm = s.budget.Label40, line1 = s.budget.AnalysisValue(1);
    Grid& g = s.budget.sgorc;
    const int r = RowOfQuantity(g, "Raspagem");
    g.SetCell(kColValorUnitario, r, "2.00");
    // With an extension of zero there is nothing to divide by, so the per-km lines keep their
    // earlier values while the values above them change.
    s.budget.edit11 = "0.000";
    const std::string totalBefore = s.budget.Label43;
    CalculaResumo(s.budget);
    // Raspagem's 20000 times the new price 2.00.
    EXPECT_EQ(g.Cell(kColValorTotal, r), "40000.00");
    EXPECT_NE(s.budget.Label43, totalBefore);
    EXPECT_EQ(s.budget.Label40, perKm);
    EXPECT_EQ(s.budget.AnalysisValue(1), line1);
}

TEST_F(BudgetTest, CellThatIsNoNumberStopsTheSummaryThere) {
    ComputeBudget(s);
    Grid& g = s.budget.sgorc;
    const std::string total = s.budget.Label43;
    const int r = RowOfQuantity(g, "Raspagem");
    // The bad cell sits below an edited row, so the test can see that rows before the stop were
    // written.
    g.SetCell(kColValorUnitario, r, "abc");
    g.SetCell(kColValorUnitario, r - 1, "9.99");
    std::optional<UnpricedCell> stop;
    // A cell that is no number does not throw; `CalculaResumo` returns the first such cell's
    // column and row.
    EXPECT_NO_THROW(stop = CalculaResumo(s.budget));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->col, kColValorUnitario);
    EXPECT_EQ(stop->row, r);
    // 8 x 9.99 = 79.92, written before the stop.
    EXPECT_EQ(g.Cell(kColValorTotal, r - 1), "79.92");  // written before the stop: 8 x 9.99
    // The total keeps its previous text because the summary stopped.
    EXPECT_EQ(s.budget.Label43, total);
}

// A price that cannot be used is the configuration's to mend, and the message says so;
// a number only too large says that, not that it is no number.
TEST_F(BudgetTest, AServiceThatCannotBePricedFailsTheBudgetNamingServiceAndCell) {
    struct Case {
        const char* price;
        // An empty quantity makes the row use $tubo040 instead.
        const char* quantity;  // "" keeps the variable
        std::vector<std::string> says;
    };
    const std::string price = "o preço unitário do serviço 7.1 \"Muro de arrimo\"";
    const std::string mend = "Corrija-o na configuração do orçamento (Padrão Teste)";
    // Stored files take the decimal point only.
    const Case cases[] = {
        {"1,5", "", {price, "\"1,5\", não é um número", mend}},
        {"nan", "", {price, "\"nan\", não é um número", mend}},
        {"inf", "", {price, "\"inf\", não é um número", mend}},
        {"1e5000", "", {price, "\"1e5000\", é grande demais", mend}},
        {"2.00", "**********", {"serviço 7.1 \"Muro de arrimo\"", "\"**********\" em Quantidade, que não é um número"}},
        {"2.00", "9e9999", {"\"9e9999\" em Quantidade, que é grande demais"}},
    };
    s.budget.Label63 = "Padrão Teste";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price + std::string(" / ") + c.quantity);
        // `c.quantity[0]` is non-zero only for a non-empty quantity.
        Configure(s, {{"Obras", "7.1", "Muro de arrimo", "m", c.quantity[0] ? c.quantity : "$tubo040", c.price}});
        try {
            ComputeBudget(s);
            FAIL() << "priced";
        } catch (const ConversionError& e) {
            const std::string m = e.what();
            for (const std::string& part : c.says) EXPECT_NE(m.find(part), std::string::npos) << m;
            // The message names the price or quantity cell, never a volume.
            EXPECT_EQ(m.find("volume"), std::string::npos) << m;
        }
        // A failed budget leaves the session marked as not computed.
        EXPECT_FALSE(BudgetComputed(s));
    }
}

TEST_F(BudgetTest, TotalThatIsNoNumberKeepsThePreviousBudget) {
    ComputeBudget(s);
    // Kept so the test can show that a failed computation left the grid's rows as they were.
    const int rows = s.budget.sgorc.RowCount();
    // A total that is no number, and one never calculated (blank), named as the user
    // sees the box; the calculation table adds which button gives the blank one.
    s.clearing.AlignEdit6 = "abc";
    try {
        ComputeBudget(s);
        FAIL() << "a clearing total that is no number with Cultura ticked must not convert";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("\"abc\" (Limpeza e Destocamento, Área de limpeza de cultura)"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(s.budget.sgorc.RowCount(), rows);
    s.clearing.AlignEdit6 = "";
    try {
        ComputeBudget(s);
        FAIL() << "a clearing total never calculated must not price 0";
    } catch (const UnwrittenQuantityError& e) {
        EXPECT_NE(std::string(e.what()).find("$limpeza vem de \"Área de limpeza de cultura\", da aba \"Limpeza e Destocamento\""),
                  std::string::npos)
            << e.what();
        // The error names the box whose blank value was refused.
        EXPECT_EQ(e.field, "AlignEdit6");
    }
    EXPECT_EQ(s.budget.sgorc.RowCount(), rows);

    // Without Cultura and Mato the clearing quantity is 0.000; merely clicking the
    // boxes changes no quantity.
    s.budget.cbcult = false;
    s.budget.cbmato = false;
    // `CalculaResumo` reads no switches, so the quantity from the earlier budget is kept; only
    // `ComputeBudget` below applies the unticked boxes.
    CalculaResumo(s.budget);
    EXPECT_EQ(s.budget.sgorc.Cell(kColQuantidade, 2), "1500.750");
    ComputeBudget(s);
    EXPECT_EQ(s.budget.sgorc.Cell(kColQuantidade, 2), "0.000");
}

// The BDI comes after the total: blank or 0 leave the budget as it was; a percentage
// prices total x (1 + BDI/100) to the cent, and its per-km twin is cut like the total's.
TEST_F(BudgetTest, BdiLinesOnlyWhenSetAndToTheCent) {
    struct Case {
        const char* bdi;
        const char *caption, *value, *withBdi;
    };
    const Case cases[] = {{"", "", "", ""},
                          {"0", "", "", ""},
                          {"25", "BDI (25 %)", "25.00", "124.99"},       // 99.99 x 1.25 = 124.9875
                          {"12,5", "BDI (12.5 %)", "12.50", "112.49"}};  // 99.99 x 1.125 = 112.48875
    // 3 x 33.33 gives a total of 99.99 for every BDI case.
    Configure(s, {{"G", "1", "Serviço", "ud", "3", "33.33"}});
    // "12,5" is accepted with a comma and shown as 12.5; 124.9875 and 112.48875 round to the cent.
    for (const Case& c : cases) {
        s.config.edtBdi = c.bdi;
        ComputeBudget(s);
        const BudgetTab& b = s.budget;
        EXPECT_EQ(b.Label43, "99.99") << c.bdi;
        EXPECT_EQ(b.lblBdi, c.caption) << c.bdi;
        EXPECT_EQ(b.lblBdiValor, c.value) << c.bdi;
        EXPECT_EQ(b.lblTotalComBdi, c.withBdi) << c.bdi;
        EXPECT_EQ(b.lblTotalBdi, *c.caption ? "PREÇO TOTAL COM BDI" : "") << c.bdi;
        // The per-km twin is cut like the total's, from the rounded with-BDI total.
        const std::string perKm = *c.withBdi ? FormatNumberText(NumberToText(TextToNumber(c.withBdi) / 2.487L), 15, kCut, 2) : "";
        EXPECT_EQ(b.lblKmComBdi, perKm) << c.bdi;
        EXPECT_EQ(b.lblKmBdi, *c.caption ? "TOTAL POR KM COM BDI" : "") << c.bdi;
    }
}

// The three BDI lines keep the width of the other totals; one that had to be cut is
// told as they are, naming the line and its whole value.
TEST_F(BudgetTest, CutBdiLinesAreToldWithTheirValue) {
    struct Case {
        const char* bdi;
        std::vector<const char*> told, quiet;
    };
    const Case cases[] = {
        {"100", {}, {"BDI", "PREÇO TOTAL COM BDI", "TOTAL POR KM COM BDI"}},
        {"200", {"\"PREÇO TOTAL COM BDI\" (1200000000000.00)"}, {"\"BDI (200 %)\"", "TOTAL POR KM COM BDI"}},
        {"2000",
         {"\"BDI (2000 %)\" (8000000000000.00)", "\"PREÇO TOTAL COM BDI\" (8400000000000.00)",
          "\"TOTAL POR KM COM BDI\" (3377563329312.42)"},
         {}},
    };
    // Total 400000000000.00, fifteen characters. BDI 100 gives 400000000000.00 and
    // 800000000000.00, both fitting. At 200 the with-BDI total 1200000000000.00 has sixteen
    // characters and is cut. At 2000 all three overflow, the per-km one being 8.4e12 / 2.487.
    Configure(s, {{"G", "1", "Serviço", "ud", "1", "400000000000"}});
    for (const Case& c : cases) {
        s.config.edtBdi = c.bdi;
        const std::string told = ComputeBudget(s);
        EXPECT_EQ(s.budget.Label43, "400000000000.00") << c.bdi;
        for (const char* place : c.told) EXPECT_NE(told.find(place), std::string::npos) << place << "\n" << told;
        for (const char* place : c.quiet) EXPECT_EQ(told.find(place), std::string::npos) << place << "\n" << told;
        // A message is returned exactly when some line was cut.
        EXPECT_EQ(told.empty(), c.told.empty()) << told;
    }
}

// A version 2 file has no accumulated volumes nor Bruckner ordinates (its columns 30
// and 31 are columns of its own): the budget leaves the smoothing and the distribution's
// services without quantity and unpriced, and names them; the rest is priced. A current
// file prices them all, but paying the cut both as smoothing and by haul bands is told.
TEST_F(BudgetTest, VersionTwoProjectLeavesOutWhatItCannotGiveAndTheCutIsPaidOnce) {
    const std::array<std::string, 6> smoothing{"T", "1", "Suavização de greide", "m3", "$suavizacao", "2.00"};
    const std::array<std::string, 6> band{"T", "2", "DMT até 50 m", "m3", "$dmt50", "3.00"};
    const std::array<std::string, 6> borrow{"T", "3", "Empréstimo", "m3", "$emprestimo", "4.00"};
    const std::array<std::string, 6> waste{"T", "4", "Bota-fora", "m3", "$botafora", "5.00"};
    const std::array<std::string, 6> scraping{"T", "5", "Raspagem", "m2", "$raspagem", "1.00"};
    struct Case {
        // 18 stands for a version 2 file and 32 for a current one.
        int fixedColumns;
        std::vector<std::array<std::string, 6>> config;
        std::vector<const char*> unpriced;  // descriptions without quantity
        std::vector<const char*> told;
    };
    const Case cases[] = {
        {18, {smoothing, scraping}, {"Suavização de greide"}, {"versão 2", "\"Suavização de greide\" ($suavizacao) ficou"}},
        {18,
         {band, borrow, waste, scraping},
         {"DMT até 50 m", "Empréstimo", "Bota-fora"},
         {"versão 2", "\"DMT até 50 m\" ($dmt50), \"Empréstimo\" ($emprestimo) e \"Bota-fora\" ($botafora) ficaram"}},
        {18,
         {smoothing, band, borrow, waste, scraping},
         {"Suavização de greide", "DMT até 50 m", "Empréstimo", "Bota-fora"},
         {"versão 2"}},
        {18, {scraping}, {}, {}},
        {32, {smoothing, scraping}, {}, {}},
        {32, {band, borrow, waste, scraping}, {}, {}},
        {32,
         {smoothing, band, borrow, waste, scraping},
         {},
         {"o corte seria pago duas vezes", "\"Suavização de greide\" ($suavizacao)", "(\"DMT até 50 m\" ($dmt50))"}},
    };
    for (const Case& c : cases) {
        s.project.FixedVolumeColumns = c.fixedColumns;
        Configure(s, c.config);
        const std::string told = ComputeBudget(s);
        // Context for failure output: the case's columns and service count, plus the message
        // returned.
        const std::string at = std::to_string(c.fixedColumns) + " colunas fixas, " + std::to_string(c.config.size()) +
                               " serviços: " + told;
        const Grid& g = s.budget.sgorc;
        for (const auto& row : c.config) {
            const int r = RowOfQuantity(g, row[2]);
            ASSERT_GT(r, 0) << row[2];
            const bool unpriced =
                std::find(c.unpriced.begin(), c.unpriced.end(), row[2]) != c.unpriced.end();
            // An unpriced service has both its quantity and its value empty, not zero.
            EXPECT_EQ(g.Cell(kColQuantidade, r).empty(), unpriced) << row[2] << " / " << at;
            EXPECT_EQ(g.Cell(kColValorTotal, r).empty(), unpriced) << row[2] << " / " << at;
        }
        if (c.fixedColumns == 32)
            EXPECT_EQ(g.Cell(kColQuantidade, RowOfQuantity(g, "Raspagem")), "20000.000");
        // All services share group "T" and Raspagem is listed last, so the Sub Total right after
        // it must equal the grand total, with unpriced rows adding nothing.
        EXPECT_EQ(s.budget.Label43, g.Cell(kColValorTotal, RowOfQuantity(g, "Raspagem") + 1)) << at;
        for (const char* text : c.told) EXPECT_NE(told.find(text), std::string::npos) << text << "\n" << at;
        // A message is returned exactly when the case expects one.
        EXPECT_EQ(told.empty(), c.told.empty()) << at;
    }
}

TEST_F(BudgetTest, BdiThatIsNoNumberStopsBeforeTheGridIsTouched) {
    ComputeBudget(s);
    const std::string total = s.budget.Label43;
    const int rows = s.budget.sgorc.RowCount();
    // A negative value and one with a percent sign are rejected as well as text.
    for (const char* bad : {"abc", "-5", "25%"}) {
        s.config.edtBdi = bad;
        try {
            ComputeBudget(s);
            ADD_FAILURE() << bad;
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
        }
        // BDI is checked before the grid is rebuilt, so a rejected value leaves both the total and
        // the row count unchanged.
        EXPECT_EQ(s.budget.Label43, total);
        EXPECT_EQ(s.budget.sgorc.RowCount(), rows);
    }
}
