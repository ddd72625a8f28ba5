// The distribution over a session: increments from the volume grid, prices from the
// budget configuration, results in the grid and totals, and the budget pricing them.
#include <gtest/gtest.h>

#include <array>

#include <functional>

#include "../budget/BudgetFixture.h"
#include "doubles/RecordingInteraction.h"
#include "engine/Errors.h"
#include "engine/cad/CadBridge.h"
#include "engine/cad/NoWindowSystem.h"
#include "engine/calc/Calculators.h"
#include "engine/distribution/Distribution.h"
#include "engine/distribution/HaulPricing.h"
#include "engine/distribution/MassIncrements.h"
#include "engine/text/NumberText.h"

using namespace engine;

namespace {

// Stations every 20 m with the given Bruckner ordinates (text as in the file).
void Road(Session& s, const std::vector<std::string>& ordinates) {
    // Writes the station chainage (column 3, three decimals) and the Bruckner ordinate of each
    // station. Row 0 of the volume grid holds the column title, which error messages quote.
    auto& p = s.project;
    const int n = static_cast<int>(ordinates.size());
    // One extra row because row 0 is the header; station r-1 lives in row r.
    p.estgrid.SetRowCount(n + 1);
    p.volgrid.SetRowCount(n + 1);
    p.volgrid.SetCell(kBruckner, 0, "Ord Bruckner");
    for (int r = 1; r <= n; ++r) {
        p.estgrid.SetCell(3, r, std::to_string(20 * (r - 1)) + ".000");
        p.volgrid.SetCell(0, r, std::to_string(r - 1));
        p.volgrid.SetCell(kBruckner, r, ordinates[r - 1]);
    }
}

// Six-cell configuration rows: group, item, description, unit, variable, price. The "no borrow"
// case below shows a configuration without the borrow row is refused.
const std::array<std::string, 6> kBorrow = {"Terraplenagem", "1", "Empréstimo", "m3", "$emprestimo", "20.00"};
const std::array<std::string, 6> kWaste = {"Terraplenagem", "2", "Bota-fora", "m3", "$botafora", "5.00"};

}  // namespace

// Trace: the ordinates are 0, 150.5, blank, 100.25, 100.25. Row 2 gains 150.5 m3, which is 150500
// litres at 20 m, or 20000 mm. Row 3 is blank and skipped. Row 4 is 100.25 - 150.5 = -50.25 m3, or
// -50250 litres. Row 5 is unchanged and gives no point.
TEST(DistributionTest, IncrementsSkipBlankOrdinatesAndRefuseText) {
    Session s;
    Road(s, {"0.000", "150.500", "", "100.250", "100.250"});
    const std::vector<MassPoint> pts = ReadMassIncrements(s.project);
    ASSERT_EQ(pts.size(), 2u);  // the blank and the unchanged ordinate add nothing
    EXPECT_EQ(pts[0].row, 2);
    EXPECT_EQ(pts[0].litres, 150500);
    EXPECT_EQ(pts[0].chainageMm, 20000);
    EXPECT_EQ(pts[1].row, 4);
    EXPECT_EQ(pts[1].litres, -50250);  // against the last non-blank ordinate above

    // Row 3 holds station 2. The error must name that station, the column title as written in row
    // 0, and the raw text.
    s.project.volgrid.SetCell(kBruckner, 3, "12,5x");
    try {
        ReadMassIncrements(s.project);
        FAIL() << "texto aceito como ordenada";
    } catch (const ConversionError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("estaca 2"), std::string::npos) << m;
        EXPECT_NE(m.find("\"Ord Bruckner\""), std::string::npos) << m;
        EXPECT_NE(m.find("12,5x"), std::string::npos) << m;
    }
}

// Bands are read from the $dmt<metres> variables and sorted by metres, so "DMT 50", listed second,
// becomes band 0. The first row carrying a variable wins, so the later $dmt200 priced 99 is
// ignored.
TEST(DistributionTest, PricesFromConfigurationFirstRowWinsAndDefaultWithoutBands) {
    Session s;
    budgettest::Configure(s, {{"T", "1", "DMT 200", "m3", "$dmt200", "6.10"},
                              {"T", "2", "DMT 50", "m3", "$dmt050", "4.95"},
                              {"T", "3", "DMT 200 de novo", "m3", "$dmt200", "99"},
                              kBorrow, kWaste});
    HaulPricing p = PricingFromConfiguration(s.config.sgcf);
    ASSERT_EQ(p.bands.size(), 2u);
    EXPECT_EQ(p.bands[0].metres, 50);
    EXPECT_EQ(p.bands[0].label, "até 50 m");
    EXPECT_EQ(p.bands[1].label, "50 a 200 m");
    // Prices are kept in ten-thousandths: 6.10 becomes 61000 and the borrow price 20.00 becomes
    // 200000.
    EXPECT_EQ(p.bands[1].price, 61000);
    EXPECT_EQ(p.borrowPrice, 200000);
    // BandOf takes millimetres and includes the upper bound of each band. So 50000 mm is still the
    // 50 m band, 50001 mm falls in the next, and anything past the last band (200 m) has no band.
    EXPECT_EQ(p.BandOf(50000), 0);
    EXPECT_EQ(p.BandOf(50001), 1);
    EXPECT_FALSE(p.BandOf(200001));

    // Without any $dmt row, a built-in table of 12 bands from 50 m to 3000 m is used, with prices
    // rising band by band.
    budgettest::ConfigureCatalogue(s);  // no band: the built-in table
    p = PricingFromConfiguration(s.config.sgcf);
    ASSERT_EQ(p.bands.size(), 12u);
    EXPECT_EQ(p.bands.front().metres, 50);
    EXPECT_EQ(p.bands.back().metres, 3000);
    for (std::size_t i = 1; i < p.bands.size(); ++i) EXPECT_GT(p.bands[i].price, p.bands[i - 1].price);

    const std::vector<std::array<std::string, 6>> faulty[] = {
        {{"T", "1", "DMT 50", "m3", "$dmt50", "4.95"}, kWaste},            // no borrow
        {{"T", "1", "DMT 50", "m3", "$dmt50", "quatro"}, kBorrow, kWaste},  // price no number
    };
    for (const auto& rows : faulty) {
        budgettest::Configure(s, rows);
        // Both faulty configurations, one without a borrow row and one with a price that is not a
        // number, throw ConversionError.
        EXPECT_THROW(PricingFromConfiguration(s.config.sgcf), ConversionError);
    }
}

TEST(DistributionTest, GridAndTotalsOfTheSessionRun) {
    Session s;
    // +300 m3 at 20 m, -100 m3 at 60 m, -100 m3 at 320 m (beyond 200 m): 100 hauled
    // 40 m, 100 borrowed, 200 wasted.
    Road(s, {"0.000", "300.000", "300.000", "200.000", "", "", "", "", "", "", "", "", "", "", "", "", "100.000"});
    budgettest::Configure(s, {{"T", "1", "DMT 50", "m3", "$dmt50", "4.00"},
                              {"T", "2", "DMT 200", "m3", "$dmt200", "6.00"}, kBorrow, kWaste});
    // The return value tells whether the distribution ran. The checks below only hold after a
    // true.
    ASSERT_TRUE(ComputeDistribution(s));
    const Grid& g = s.distribution.sgdist;
    // A header row plus three result rows: the haul, the waste and the borrow.
    ASSERT_EQ(g.RowCount(), 4);
    const std::vector<std::vector<std::string>> rows = {
        {"1", "3", "100.000", "40.000", "4.000", "até 50 m", "400.00"},
        {"1", "Bota-fora", "200.000", "", "0.000", "Bota-fora", "1000.00"},
        {"Empréstimo", "16", "100.000", "", "0.000", "Empréstimo", "2000.00"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(g.Cell(c, r + 1), rows[r][c]) << r + 1 << "," << c;
    EXPECT_EQ(s.distribution.edist1, "100.000");
    EXPECT_EQ(s.distribution.edist2, "4.000");
    EXPECT_EQ(s.distribution.edist3, "40.000");
    EXPECT_EQ(s.distribution.edist4, "100.000");
    EXPECT_EQ(s.distribution.edist5, "200.000");
    // The cost total is 400 + 1000 + 2000 = 3400.00.
    EXPECT_EQ(s.distribution.edist6, "3400.00");

    // A version 2 project has no ordinates: the step says so and changes nothing.
    s.project.FixedVolumeColumns = 18;
    // False means the step did not run; the grid and totals keep the earlier results.
    EXPECT_FALSE(ComputeDistribution(s));
    EXPECT_EQ(s.distribution.edist1, "100.000");
    EXPECT_EQ(g.RowCount(), 4);
}

// ComputeBudget runs the distribution itself and prices the band, borrow, waste and moment
// quantities by their variables. The moment quantity is the plan's 4.000 m3km. DMT 200 is listed
// with 0 because no haul falls in that band.
TEST(DistributionTest, BudgetPricesTheBandVolumesItComputes) {
    Session s;
    budgettest::FillTotals(s);
    Road(s, {"0.000", "300.000", "300.000", "200.000", "", "", "", "", "", "", "", "", "", "", "", "", "100.000"});
    s.project.volgrid.SetCell(30, 16, "500.000");  // accumulated volumes of the last interval
    s.project.volgrid.SetCell(31, 16, "400.000");
    budgettest::Configure(s, {{"Terraplenagem", "1", "DMT 50", "m3", "$dmt50", "4.00"},
                              {"Terraplenagem", "2", "DMT 200", "m3", "$dmt200", "6.00"},
                              {"Terraplenagem", "3", "Empréstimo", "m3", "$emprestimo", "20.00"},
                              {"Terraplenagem", "4", "Bota-fora", "m3", "$botafora", "5.00"},
                              {"Terraplenagem", "5", "Momento", "m3km", "$momento", "1.00"}});
    s.distribution.edist1 = "antigo";  // no stale result: the budget computes it again
    ComputeBudget(s);
    const Grid& g = s.budget.sgorc;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DMT 50", "100.000"}, {"DMT 200", "0.000"}, {"Empréstimo", "100.000"}, {"Bota-fora", "200.000"},
        {"Momento", "4.000"}};
    for (const auto& [service, quantity] : expected) {
        int row = 1;
        while (row < g.RowCount() && g.Cell(kColDescricao, row) != service) ++row;
        ASSERT_LT(row, g.RowCount()) << service;
        EXPECT_EQ(Trim(g.Cell(kColQuantidade, row)), quantity) << service;
    }
    EXPECT_EQ(s.distribution.edist1, "100.000");
}

// A project without ordinates must cancel the step and say why: either a version 2 layout of 18
// fixed columns, or a blank ordinate on every station. Whitespace counts as blank.
TEST(DistributionTest, AProjectWithoutOrdinatesCancelsTheStepSayingWhy) {
    struct Case {
        const char* name;
        int fixedVolumeColumns;
        std::vector<std::string> ordinates;
        const char* told;
    };
    const Case cases[] = {
        {"version 2: no ordinate column", 18, {"0.000", "300.000"}, "versão 2"},
        {"blank on every station", 32, {"", "", "  "}, "\"Ord Bruckner\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        Road(s, c.ordinates);
        s.project.FixedVolumeColumns = c.fixedVolumeColumns;
        s.distribution.edist1 = "anterior";
        // Recording and windowless doubles let RunStep run the named step without a real
        // interface. Its outcome carries the status and the message.
        RecordingInteraction ui;
        cad::ApplicationRegistry registry;
        cad::NoWindowSystem windows;
        cad::CadBridge bridge(registry, windows, ui);
        CalcContext ctx{s, ui, bridge};
        const StepOutcome outcome = RunStep(*FindStep("distribuicao"), ctx);
        EXPECT_EQ(outcome.status, StepStatus::Cancelled);
        ASSERT_TRUE(outcome.message);
        EXPECT_NE(outcome.message->text.find(c.told), std::string::npos) << outcome.message->text;
        // Cancelling leaves the earlier total in place.
        EXPECT_EQ(s.distribution.edist1, "anterior");
    }
}

// Each variable resembles a band variable but fails the exact $dmt<metres> or $dmt<n>c<metres>
// form. The failures are a space, upper case, a trailing letter, no metres, category 4, or a
// category without metres. Both PricingFromConfiguration and ComputeBudget must refuse it, naming
// the item, the description and the quoted variable.
TEST(DistributionTest, AVariableThatIsAlmostABandIsRefusedNamingTheService) {
    for (const char* variable : {"$dmt 200", "$DMT200", "$dmt200m", "$Dmt50", "$dmt", "$dmt4c200", "$dmt2c"}) {
        SCOPED_TRACE(variable);
        Session s;
        budgettest::FillTotals(s);
        budgettest::Configure(s, {{"Terraplenagem", "1", "DMT 50", "m3", "$dmt50", "4.00"},
                                  {"Terraplenagem", "41102", "DMT até 200 m", "m3", variable, "6.10"},
                                  kBorrow, kWaste});
        for (const auto& run : {std::function<void()>([&] { PricingFromConfiguration(s.config.sgcf); }),
                                std::function<void()>([&] { ComputeBudget(s); })}) {
            try {
                run();
                ADD_FAILURE() << "faixa mal escrita aceita";
            } catch (const ConversionError& e) {
                const std::string m = e.what();
                EXPECT_NE(m.find("41102 \"DMT até 200 m\""), std::string::npos) << m;
                EXPECT_NE(m.find(std::string("\"") + variable + "\""), std::string::npos) << m;
            }
        }
        // The budget grid keeps the row count of a fresh session, so no service was priced before
        // the error.
        EXPECT_EQ(s.budget.sgorc.RowCount(), Session().budget.sgorc.RowCount());  // nothing priced
    }
}

// The typed price 4.12345 has five decimals and is rounded to four, 4.1235, for both the plan and
// the budget. So 1000 m3 x 4.1235 = 4123.50 in both the plan's total and the budget line.
TEST(DistributionTest, PlanAndBudgetPriceABandAtTheSameRounding) {
    Session s;
    budgettest::FillTotals(s);
    // 1000 m3 cut at 20 m fills 60 m: hauled 40 m, in the band up to 50 m.
    Road(s, {"0.000", "1000.000", "1000.000", "0.000"});
    s.project.volgrid.SetCell(30, 3, "1000.000");  // accumulated volumes of the last interval
    s.project.volgrid.SetCell(31, 3, "1000.000");
    budgettest::Configure(s, {{"Terraplenagem", "1", "DMT 50", "m3", "$dmt50", "4.12345"},
                              {"Terraplenagem", "2", "DMT 200", "m3", "$dmt200", "6.10"},
                              {"Terraplenagem", "3", "Empréstimo", "m3", "$emprestimo", "20.00"},
                              {"Terraplenagem", "4", "Bota-fora", "m3", "$botafora", "5.00"}});
    ComputeBudget(s);
    EXPECT_EQ(s.distribution.edist6, "4123.50");
    const Grid& g = s.budget.sgorc;
    const std::vector<std::array<std::string, 3>> expected = {
        {"DMT 50", "4.1235", "4123.50"},  // the price the plan counted, and its value
        {"DMT 200", "6.10", "0.00"},      // a price of four decimals or fewer stays as typed
    };
    for (const auto& [service, price, value] : expected) {
        int row = 1;
        while (row < g.RowCount() && g.Cell(kColDescricao, row) != service) ++row;
        ASSERT_LT(row, g.RowCount()) << service;
        EXPECT_EQ(Trim(g.Cell(kColValorUnitario, row)), price) << service;
        EXPECT_EQ(Trim(g.Cell(kColValorTotal, row)), value) << service;
    }
}

namespace {

// Cut volumes of a station by category (volume grid columns "Vol. Cor. 1C", "2C", "3C").
void CutVolumes(Session& s, int row, const std::string& v1, const std::string& v2, const std::string& v3) {
    Grid& vol = s.project.volgrid;
    // The titles in row 0 are what error messages quote. The 3C title has no dot after "Vol", and
    // the refused-volume check below expects it exactly so.
    vol.SetCell(kVolCutVolume1C, 0, "Vol. Cor. 1C");
    vol.SetCell(kVolCutVolume2C, 0, "Vol. Cor. 2C");
    vol.SetCell(kVolCutVolume3C, 0, "Vol Cor. 3C");
    vol.SetCell(kVolCutVolume1C, row, v1);
    vol.SetCell(kVolCutVolume2C, row, v2);
    vol.SetCell(kVolCutVolume3C, row, v3);
}

}  // namespace

// SplitByCategory divides only the cut points (positive litres) in proportion to the station's cut
// volumes by category; fills pass through unchanged. For thirds of 100, each exact part is 33.33:
// the 2nd and 3rd get their floors of 33 and the 1st takes the remaining 34. For 3 and 1 m3, 1000
// litres gives 750 and 250.
TEST(DistributionTest, SurplusSplitByTheStationsCutVolumes) {
    struct Case {
        const char* name;
        long long litres;
        std::string v1, v2, v3;
        std::vector<std::pair<int, long long>> split;  // category, litres
    };
    const Case cases[] = {
        {"thirds: the floors go to the 2nd and 3rd, the rest to the 1st", 100, "1.000", "1.000", "1.000",
         {{1, 34}, {2, 33}, {3, 33}}},
        {"a category without volume gets nothing", 1000, "3.000", "", "1.000", {{1, 750}, {3, 250}}},
        {"all of it 3rd category", 5000, "0", "0.000", "12.5", {{3, 5000}}},
        {"no cut volume: 1st category", 700, "", "", "", {{1, 700}}},
        {"floors of large products", 999'999'999'999LL, "0.001", "0.001", "999999.999",
         {{1, 1001}, {2, 999}, {3, 999'999'997'999}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        Road(s, {"0.000", "0.000", "0.000"});
        CutVolumes(s, 2, c.v1, c.v2, c.v3);
        const std::vector<MassPoint> split =
            SplitByCategory({{1, 0, -50}, {2, 20000, c.litres}, {3, 40000, -70}}, s.project);
        // One point for each category with volume, plus the two fills, which keep their places at
        // the ends.
        ASSERT_EQ(split.size(), c.split.size() + 2);
        EXPECT_EQ(split.front().litres, -50);  // fills as they were
        EXPECT_EQ(split.back().litres, -70);
        long long sum = 0;
        for (std::size_t k = 0; k < c.split.size(); ++k) {
            EXPECT_EQ(split[k + 1].row, 2);
            EXPECT_EQ(split[k + 1].category, c.split[k].first);
            EXPECT_EQ(split[k + 1].litres, c.split[k].second);
            sum += split[k + 1].litres;
        }
        EXPECT_EQ(sum, c.litres);
    }
    // Refused volumes name the value, the column and why.
    const std::array<const char*, 4> refused[] = {
        {"1.000", "rocha", "", "\"rocha\" na coluna \"Vol. Cor. 2C\", que não é um número válido"},
        {"1.000", "", "-2.000", "\"-2.000\" na coluna \"Vol Cor. 3C\", que é negativo"},
        {"1.000", "9000000000000000.000", "", "na coluna \"Vol. Cor. 2C\", que é grande demais"},
    };
    for (const auto& [v1, v2, v3, says] : refused) {
        SCOPED_TRACE(says);
        Session s;
        Road(s, {"0.000", "0.000"});
        CutVolumes(s, 1, v1, v2, v3);
        try {
            SplitByCategory({{1, 0, 100}}, s.project);
            ADD_FAILURE() << "volume aceito";
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

// If categories without their own bands travel with the 1st, then a mixed road priced without
// category bands must match an all-1st-category road. The same must hold for that road priced with
// a 3rd-category band it never uses.
TEST(DistributionTest, OneCategoryOrNoCategoryBandsGivesTheSameTotals) {
    // A road of mixed categories priced without category bands, and the same road with
    // every cut of the 1st category, and priced with category bands: the same plan.
    const std::vector<std::string> ordinates = {"0.000", "300.000", "300.000", "200.000", "260.000",
                                                "150.000", "", "", "", "", "", "", "", "", "", "", "100.000"};
    auto run = [&](bool mixed, bool categoryBands) {
        Session s;
        Road(s, ordinates);
        // Rows 2 and 5 are the cut stations (+300 and +60 m3). The all-1st case gives only a
        // 1st-category volume, so every cut stays whole.
        for (int row : {2, 5}) mixed ? CutVolumes(s, row, "10.000", "7.000", "3.000") : CutVolumes(s, row, "5", "", "");
        std::vector<std::array<std::string, 6>> cfg = {{"T", "1", "DMT 50", "m3", "$dmt50", "4.00"},
                                                       {"T", "2", "DMT 200", "m3", "$dmt200", "6.00"}, kBorrow, kWaste};
        if (categoryBands) cfg.push_back({"T", "3", "DMT 50 3a", "m3", "$dmt3c50", "30.00"});
        budgettest::Configure(s, cfg);
        EXPECT_TRUE(ComputeDistribution(s));
        const DistributionTab& d = s.distribution;
        // Hauled, moment, borrow, waste, cost.
        return std::vector<std::string>{d.edist1, d.edist2, d.edist4, d.edist5, d.edist6};
    };
    // The one-material run is the reference the other two must equal.
    const std::vector<std::string> today = run(false, false);
    EXPECT_EQ(run(true, false), today);
    EXPECT_EQ(run(false, true), today);
}

// The 300 m3 cut at station 1 splits into 100 m3 per category, while station 2 needs a 200 m3
// fill. Hauling rock costs 30.00 a m3 against 4.00 and 4.50 for the soils, so the 1st and 2nd
// categories fill it. The rock is wasted at 5.00, and nothing is borrowed.
TEST(DistributionTest, RockDearerToHaulThanWasteAndBorrowIsWastedWhileSoilFills) {
    Session s;
    budgettest::FillTotals(s);
    // 300 m3 cut at 20 m, a third of each category; 200 m3 fill at 60 m.
    Road(s, {"0.000", "300.000", "300.000", "100.000"});
    CutVolumes(s, 2, "50.000", "50.000", "50.000");
    s.project.volgrid.SetCell(30, 3, "300.000");
    s.project.volgrid.SetCell(31, 3, "200.000");
    budgettest::Configure(s, {{"Terraplenagem", "1", "DMT 50", "m3", "$dmt50", "4.00"},
                              {"Terraplenagem", "2", "DMT 50 3a", "m3", "$dmt3c50", "30.00"},
                              {"Terraplenagem", "3", "DMT 50 2a", "m3", "$dmt2c50", "4.50"},
                              {"Terraplenagem", "4", "Empréstimo", "m3", "$emprestimo", "20.00"},
                              {"Terraplenagem", "5", "Bota-fora", "m3", "$botafora", "5.00"}});
    ComputeBudget(s);
    const Grid& g = s.distribution.sgdist;
    // Three rows, one per category, with the category named in the eighth column.
    ASSERT_EQ(g.RowCount(), 4);
    const std::vector<std::vector<std::string>> rows = {
        {"1", "3", "100.000", "40.000", "4.000", "até 50 m", "400.00", "1ª"},
        {"1", "3", "100.000", "40.000", "4.000", "2ª cat. até 50 m", "450.00", "2ª"},
        {"1", "Bota-fora", "100.000", "", "0.000", "Bota-fora", "500.00", "3ª"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(g.Cell(c, r + 1), rows[r][c]) << r + 1 << "," << c;
    const DistributionTab& d = s.distribution;
    // The cost total is 400.00 + 450.00 + 500.00 = 1350.00.
    EXPECT_EQ(d.edist6, "1350.00");
    EXPECT_EQ(d.edist7, "100.000");
    EXPECT_EQ(d.edist8, "100.000");
    EXPECT_EQ(d.edist9, "100.000");
    const Grid& b = s.budget.sgorc;
    for (const auto& [service, quantity] : std::vector<std::pair<std::string, std::string>>{
             {"DMT 50", "100.000"}, {"DMT 50 2a", "100.000"}, {"DMT 50 3a", "0.000"}, {"Bota-fora", "100.000"}}) {
        int row = 1;
        while (row < b.RowCount() && b.Cell(kColDescricao, row) != service) ++row;
        ASSERT_LT(row, b.RowCount()) << service;
        EXPECT_EQ(Trim(b.Cell(kColQuantidade, row)), quantity) << service;
    }
}
