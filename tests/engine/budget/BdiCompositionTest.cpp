#include <gtest/gtest.h>

#include "BudgetFixture.h"
#include "engine/Errors.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/catalogue/BdiComposition.h"
#include "engine/text/AtomicFile.h"

using namespace engine;
using namespace budgettest;

namespace {

BdiComposition Terms(std::initializer_list<std::pair<BdiTerm, long double>> terms) {
    BdiComposition c;
    for (const auto& [t, v] : terms) c.percent[t] = v;
    return c;
}

}  // namespace

// The formula, among them two published cases; the figure is the 2-decimal percentage.
TEST(BdiComposition, FormulaGivesThePublishedFigures) {
    struct Case {
        BdiComposition c;
        const char* bdi;
    };
    const Case cases[] = {
        // AC 6, S + R + G 1, DF 1, L 5, I 10.
        {Terms({{kBdiAC, 6}, {kBdiS, 1}, {kBdiDF, 1}, {kBdiL, 5}, {kBdiISS, 10}}), "26.08"},
        {Terms({{kBdiAC, 3.00L}, {kBdiS, 0.80L}, {kBdiR, 0.97L}, {kBdiDF, 0.59L}, {kBdiL, 6.16L}, {kBdiPIS, 0.65L},
                {kBdiCOFINS, 3.00L}, {kBdiISS, 2.00L}, {kBdiCPRB, 4.50L}}),
         "24.52"},
        // The reference medians of road works.
        {Terms({{kBdiAC, 4.01L}, {kBdiS, 0.40L}, {kBdiR, 0.56L}, {kBdiDF, 1.11L}, {kBdiL, 7.30L}, {kBdiPIS, 0.65L},
                {kBdiCOFINS, 3.00L}, {kBdiISS, 2.00L}}),
         "20.70"},
        {BdiComposition{}, "0.00"},
        // Taxes alone: 1 / (1 - 0.1) - 1.
        {Terms({{kBdiPIS, 10}}), "11.11"},
    };
    for (const Case& k : cases) EXPECT_EQ(k.c.BdiText(), k.bdi) << BdiCompositionText(k.c);
}

// The composed figure prices the budget exactly as the same figure typed.
TEST(BdiComposition, ComposedBdiPricesAsTheTypedFigure) {
    Session s;
    FillTotals(s);
    Configure(s, {{"G", "1", "Serviço", "ud", "3", "33.33"}});
    SetBdiTerm(s, kBdiAC, "6");
    SetBdiTerm(s, kBdiS, "1");
    SetBdiTerm(s, kBdiDF, "1");
    SetBdiTerm(s, kBdiL, "5");
    SetBdiTerm(s, kBdiISS, "10,0");
    EXPECT_EQ(s.config.edtBdi, "26.08");
    ComputeBudget(s);
    const BudgetTab& composed = s.budget;
    EXPECT_EQ(composed.lblBdi, "BDI (26.08 %)");
    EXPECT_EQ(composed.lblTotalComBdi, "126.07");  // 99.99 x 1.2608 = 126.067392
    EXPECT_EQ(composed.bdiComposition, "AC=6.00;S=1.00;R=0.00;G=0.00;DF=1.00;L=5.00;PIS=0.00;COFINS=0.00;ISS=10.00;CPRB=0.00");

    Session typed;
    FillTotals(typed);
    Configure(typed, {{"G", "1", "Serviço", "ud", "3", "33.33"}});
    SetBdi(typed, "26,08");
    ComputeBudget(typed);
    EXPECT_EQ(std::string(typed.budget.lblTotalComBdi), std::string(composed.lblTotalComBdi));
    EXPECT_EQ(std::string(typed.budget.lblKmComBdi), std::string(composed.lblKmComBdi));
    EXPECT_EQ(typed.budget.bdiComposition, "");

    // A term that is no number stops the pricing naming its box.
    SetBdiTerm(s, kBdiL, "cinco");
    try {
        ComputeBudget(s);
        ADD_FAILURE() << "a term that is no number was priced";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("L (Lucro): \"cinco\""), std::string::npos) << e.what();
    }
}

// The fifth cell of the trailer: written with the BDI computed from it in the fourth,
// read in any order with missing terms 0, the fourth cell computed again; an unknown
// key, a value that is no number or taxes of 100 % are refused naming the cell, and
// the configuration in use stays as it was.
TEST(BdiComposition, TrailerRoundTripAndRefusals) {
    const std::string dir = TempDir("cfg-bdi-composicao");
    Session s;
    Configure(s, {{"A", "1", "um", "m", "1", "1"}});
    const char* typed[] = {"4,01", "0.40", "0.56", "", "1.11", "7.3", "0.65", "3", "2", ""};
    for (int t = 0; t < kBdiTerms; ++t) SetBdiTerm(s, t, typed[t]);
    SalvaConfiguracao(s, dir + "/com.cfo");
    EXPECT_NE(ReadWholeFile(dir + "/com.cfo")
                  .find("$$ARQUIVO\t" + dir + "/com.cfo\t01/11/1999\t20.70\t"
                        "AC=4.01;S=0.40;R=0.56;G=0.00;DF=1.11;L=7.30;PIS=0.65;COFINS=3.00;ISS=2.00;CPRB=0.00\t\t\r\n"),
              std::string::npos);

    auto file = [&](const std::string& name, const std::string& bdi, const std::string& composition) {
        WriteFileAtomically(dir + "/" + name, "Grupo\tC\xF3" "digo\r\nA\t1\t\r\n$$ARQUIVO\t" + name + "\t02/02/2002\t" +
                                                  bdi + "\t" + composition + "\t\t\r\n");
        return dir + "/" + name;
    };
    Session t;
    FillTotals(t);
    OpenConfiguration(t, dir + "/com.cfo");
    EXPECT_EQ(t.config.edtBdi, "20.70");
    EXPECT_EQ(t.config.bdiTerms[kBdiAC], "4.01");
    EXPECT_EQ(t.config.bdiTerms[kBdiG], "0.00");

    // Any order, missing terms 0, the fourth cell recomputed whatever it says.
    OpenConfiguration(t, file("desordem.cfo", "99", " ISS=10 ; L=5;DF=1;S=1;AC=6"));
    EXPECT_EQ(t.config.edtBdi, "26.08");
    EXPECT_EQ(t.config.bdiTerms[kBdiCPRB], "0.00");
    ComputeBudget(t);
    EXPECT_EQ(t.budget.bdi, "26.08");

    // A file without a composition: the typed BDI, the terms blank.
    OpenConfiguration(t, file("digitado.cfo", "22.5", ""));
    EXPECT_EQ(t.config.edtBdi, "22.5");
    EXPECT_EQ(t.config.bdiTerms[kBdiAC], "");

    OpenConfiguration(t, dir + "/com.cfo");
    const std::pair<const char*, const char*> refused[] = {
        {"AC=4;XY=1", "\"XY\""},
        {"AC=quatro", "\"quatro\""},
        {"AC=-1", "\"-1\""},
        {"AC", "AC"},
        {"PIS=50;ISS=50", "100"},
    };
    for (const auto& [composition, named] : refused) {
        try {
            OpenConfiguration(t, file("ruim.cfo", "10", composition));
            ADD_FAILURE() << composition;
        } catch (const FileError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(dir + "/ruim.cfo"), std::string::npos) << m;
            EXPECT_NE(m.find("quinta célula"), std::string::npos) << m;
            EXPECT_NE(m.find(named), std::string::npos) << m;
        }
        EXPECT_EQ(t.config.edtBdi, "20.70");
        EXPECT_EQ(t.config.Label3, dir + "/com.cfo");
    }
}

// Each term against its reference range for road works: the limits are within, a
// hundredth beyond is not; S and G count together; the BDI warns only above its 3rd
// quartile.
TEST(BdiComposition, RangeWarningsAtTheLimits) {
    const BdiComposition median = Terms({{kBdiAC, 4.01L}, {kBdiS, 0.40L}, {kBdiR, 0.56L}, {kBdiDF, 1.11L},
                                         {kBdiL, 7.30L}, {kBdiPIS, 0.65L}, {kBdiCOFINS, 3}, {kBdiISS, 2}});
    EXPECT_TRUE(BdiRangeWarnings(median).empty());
    struct Case {
        BdiTerm term;
        long double value;
        const char* warning;  // nullptr: none
    };
    const Case cases[] = {
        {kBdiAC, 3.80L, nullptr},
        {kBdiAC, 3.79L, "AC de 3,79 % fora da faixa de referência: 3,80 % a 4,67 % (mediana 4,01 %)."},
        {kBdiAC, 4.67L, nullptr},
        {kBdiAC, 4.68L, "AC de 4,68 %"},
        {kBdiS, 0.32L, nullptr},
        {kBdiS, 0.31L, "S + G de 0,31 %"},
        {kBdiG, 0.35L, "S + G de 0,75 %"},  // S 0.40 + G 0.35
        {kBdiR, 0.97L, nullptr},
        {kBdiR, 0.49L, "R de 0,49 %"},
        {kBdiDF, 1.22L, "DF de 1,22 %"},
        {kBdiL, 6.64L, nullptr},
        {kBdiL, 8.70L, "L de 8,70 %"},
    };
    for (const Case& k : cases) {
        BdiComposition c = median;
        c.percent[k.term] = k.value;
        const std::vector<std::string> w = BdiRangeWarnings(c);
        if (!k.warning) {
            EXPECT_TRUE(w.empty()) << BdiCompositionText(c) << ": " << (w.empty() ? "" : w[0]);
        } else {
            ASSERT_EQ(w.size(), 1u) << BdiCompositionText(c);
            EXPECT_EQ(w[0].rfind(k.warning, 0), 0u) << w[0];
        }
    }
    // The BDI: 24.23 % is the 3rd quartile itself, 24.24 % lies above it. ISS moves it
    // without leaving any term's range.
    auto withIss = [&](long double iss) {
        BdiComposition c = median;
        c.percent[kBdiISS] = iss;
        return c;
    };
    BdiComposition at = withIss(2), above = withIss(2);
    for (long double iss = 2; iss < 10; iss += 0.001L) {
        const BdiComposition c = withIss(iss);
        if (c.BdiText() == "24.23") at = c;
        if (c.BdiText() == "24.24") {
            above = c;
            break;
        }
    }
    ASSERT_EQ(at.BdiText(), "24.23");
    ASSERT_EQ(above.BdiText(), "24.24");
    EXPECT_TRUE(BdiRangeWarnings(at).empty());
    const std::vector<std::string> w = BdiRangeWarnings(above);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], "BDI de 24,24 % acima do 3º quartil de referência, 24,23 % (mediana 20,97 %).");
}
