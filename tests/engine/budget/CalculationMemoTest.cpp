// The calculation memo: every budget quantity traced to the grid cells behind it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>

#include "BudgetFixture.h"
#include "engine/budget/Budget.h"
#include "engine/budget/CalculationMemo.h"
#include "engine/session/WorkItems.h"
#include "engine/text/NumberText.h"

using namespace engine;
using namespace budgettest;

namespace {

using budgettest::Milli;
using budgettest::RandomProject;

// The grid of the tab a memo line names, by the tab's caption.
const Grid* GridOfTab(Session& s, const std::string& caption) {
    for (const WorkItem& w : WorkItems())
        if (caption == w.caption) return &w.grid(s);
    return nullptr;
}

int ColumnTitled(const Grid& g, const std::string& title) {
    for (int c = 0; c < g.StoredColCount(); ++c)
        if (g.Cell(c, 0) == title) return c;
    return -1;
}

// Every service's lines add up to its total, which is its budget quantity; every line
// that cites a cell holds that cell's text; every parcel is value times factor.
void ExpectMemoTracesTheBudget(Session& s, const std::string& what) {
    const Grid& m = s.memo.sgmem;
    const Grid& g = s.budget.sgorc;
    std::vector<std::string> totals;  // the memo's totals, in budget order
    long long sum = 0;
    for (int r = 1; r < m.RowCount(); ++r) {
        const std::string where = what + ", linha " + std::to_string(r) + " da memória (" + m.Cell(kMemoVariable, r) + ")";
        const std::string& share = m.Cell(kMemoShare, r);
        if (m.Cell(kMemoColumn, r) == "Total") {
            if (ParseNumber(share)) {
                EXPECT_EQ(sum, Milli(share)) << where;
            }
            totals.push_back(share);
            sum = 0;
            continue;
        }
        EXPECT_NE(m.Cell(kMemoColumn, r), "Diferença") << where;
        if (!share.empty()) sum += Milli(share);
        if (m.Cell(kMemoRow, r).empty() || m.Cell(kMemoOrigin, r) == WorkItemOf(WorkItemId::Budget).caption) continue;
        const Grid* cited = GridOfTab(s, m.Cell(kMemoOrigin, r));
        ASSERT_NE(cited, nullptr) << where;
        const int row = std::stoi(m.Cell(kMemoRow, r));
        const int col = ColumnTitled(*cited, m.Cell(kMemoColumn, r));
        ASSERT_GE(col, 0) << where;
        EXPECT_EQ(m.Cell(kMemoValue, r), Trim(cited->Cell(col, row))) << where;
        EXPECT_EQ(m.Cell(kMemoStation, r), Trim(cited->Cell(0, row))) << where;
        EXPECT_EQ(share, FixedText(TextToNumber(m.Cell(kMemoValue, r)) * TextToNumber(m.Cell(kMemoFactor, r)), 3)) << where;
    }
    std::vector<std::string> quantities;
    for (int r = 1; r < g.RowCount(); ++r)
        if (!IsGroupHeader(g, r) && !IsSubTotal(g, r) && !Trim(g.Cell(kColDescricao, r)).empty())
            quantities.push_back(g.Cell(kColQuantidade, r));
    EXPECT_EQ(totals, quantities) << what;
}

// The lines of the memo for one variable, total line excluded.
std::vector<int> LinesOf(const Session& s, const std::string& variable) {
    std::vector<int> rows;
    const Grid& m = s.memo.sgmem;
    for (int r = 1; r < m.RowCount(); ++r)
        if (m.Cell(kMemoVariable, r) == variable && m.Cell(kMemoColumn, r) != "Total") rows.push_back(r);
    return rows;
}

}  // namespace

TEST(CalculationMemo, RandomProjectsAreTracedCellByCell) {
    const struct {
        unsigned seed;
        int stations;
    } kCases[] = {{1, 2}, {2, 3}, {7, 17}, {11, 60}, {23, 250}};
    for (const auto& c : kCases) {
        Session s;
        RandomProject(s, c.seed, c.stations);
        ConfigureCatalogue(s);
        ComputeBudget(s);
        ExpectMemoTracesTheBudget(s, "semente " + std::to_string(c.seed));
    }
}

// What is no sum of cells says what it is: a switch, a percent, a typed number, the
// excavation no calculation gives, a rounding.
TEST(CalculationMemo, LinesThatAreNoPlainSum) {
    Session s;
    RandomProject(s, 5, 30);
    ConfigureCatalogue(s);
    Grid& cfg = s.config.sgcf;
    cfg.SetRowCount(cfg.RowCount() + 1);
    const int typed = cfg.RowCount() - 1;
    for (int c = 0; c < 6; ++c) cfg.SetCell(c, typed, std::array<std::string, 6>{"Drenagem", "99", "Meio-fio", "m", "125.5", "10.00"}[c]);
    s.budget.cbcult = false;
    s.budget.cbmato = true;
    ComputeBudget(s);
    ExpectMemoTracesTheBudget(s, "casos");
    const Grid& m = s.memo.sgmem;

    // The cultivated land is left out by its switch, the bush counted.
    int off = 0, on = 0;
    for (int r : LinesOf(s, "$limpeza")) {
        if (m.Cell(kMemoColumn, r) == s.clearing.sglimp.Cell(kClearingCultivatedArea, 0)) off += m.Cell(kMemoFactor, r) == "0";
        if (m.Cell(kMemoColumn, r) == s.clearing.sglimp.Cell(kClearingBushArea, 0)) on += m.Cell(kMemoFactor, r) == "1";
    }
    EXPECT_GT(off, 0);
    EXPECT_GT(on, 0);
    // The transport is the surfacing volume times 1.2, rounded line by line.
    for (int r : LinesOf(s, "$transporte"))
        if (m.Cell(kMemoColumn, r) != "Arredondamento") {
            EXPECT_EQ(m.Cell(kMemoFactor, r), "1.2");
        }

    const std::vector<int> typedLines = LinesOf(s, "125.5");
    ASSERT_EQ(typedLines.size(), 1u);
    EXPECT_EQ(m.Cell(kMemoColumn, typedLines[0]), "valor digitado");
    EXPECT_EQ(m.Cell(kMemoShare, typedLines[0]), "125.500");

    const std::vector<int> excavation = LinesOf(s, "$escavacao");
    ASSERT_EQ(excavation.size(), 1u);
    EXPECT_NE(m.Cell(kMemoColumn, excavation[0]).find("não calculada aqui"), std::string::npos);

    // A percent service: its percentage over the base of the priced services.
    int percentRow = 0;
    for (int r = 1; r < s.budget.sgorc.RowCount(); ++r)
        if (IsPercentService(s.budget.sgorc, r)) percentRow = r;
    ASSERT_GT(percentRow, 0);
    const int line = MemoRowOfBudgetRow(s, percentRow);
    ASSERT_GT(line, 0);
    EXPECT_EQ(m.Cell(kMemoOrigin, line), "Orçamento");
    EXPECT_EQ(m.Cell(kMemoRow, line), std::to_string(percentRow));
    EXPECT_EQ(m.Cell(kMemoValue, line), Trim(s.budget.sgorc.Cell(kColQuantidade, percentRow)));
    EXPECT_EQ(m.Cell(kMemoStation, line).rfind("base R$ ", 0), 0u) << m.Cell(kMemoStation, line);
    EXPECT_EQ(m.Cell(kMemoColumn, line + 1), "Total");
}

// A total the grid no longer adds up to (its cells changed after it was written) shows
// as a difference, not as a rounding; a budget that fails leaves no memo of the one
// before.
TEST(CalculationMemo, DifferenceAndFailedBudget) {
    Session s;
    RandomProject(s, 3, 10);
    ConfigureCatalogue(s);
    s.crown.edit3 = Decimal(Milli(s.crown.edit3) + 5000, 3);
    ComputeBudget(s);
    bool difference = false;
    for (int r : LinesOf(s, "$cascalho")) difference |= s.memo.sgmem.Cell(kMemoColumn, r) == "Diferença";
    EXPECT_TRUE(difference);

    s.config.sgcf.SetCell(kServicePrice, 1, "caro");
    EXPECT_THROW(ComputeBudget(s), ConversionError);
    EXPECT_EQ(s.memo.sgmem.RowCount(), 2);
    EXPECT_TRUE(s.memo.sgmem.Cell(kMemoCode, 1).empty());
}

// Re-totalled after a cell of the budget changed, the memo is made again from it; a
// cell that stops the summary (no number) leaves no memo of a budget no longer priced.
TEST(CalculationMemo, RetotalledBudgetRemakesOrEmptiesTheMemo) {
    Session s;
    RandomProject(s, 4, 12);
    ConfigureCatalogue(s);
    ComputeBudget(s);
    Grid& g = s.budget.sgorc;
    int percentRow = 0, pricedRow = 0;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (IsPercentService(g, r)) percentRow = r;
        else if (!pricedRow && !Trim(g.Cell(kColValorTotal, r)).empty() && !IsSubTotal(g, r)) pricedRow = r;
    }
    ASSERT_GT(percentRow, 0);
    ASSERT_GT(pricedRow, 0);
    const int line = MemoRowOfBudgetRow(s, percentRow);
    const std::string base = s.memo.sgmem.Cell(kMemoStation, line);

    g.SetCell(kColValorUnitario, pricedRow, "98765.43");
    EXPECT_FALSE(RetotalBudget(s).has_value());
    EXPECT_NE(s.memo.sgmem.Cell(kMemoStation, MemoRowOfBudgetRow(s, percentRow)), base);
    ExpectMemoTracesTheBudget(s, "preço digitado");

    g.SetCell(kColExecutar, pricedRow, "muito");
    EXPECT_TRUE(RetotalBudget(s).has_value());
    EXPECT_EQ(s.memo.sgmem.RowCount(), 2);
    EXPECT_TRUE(s.memo.sgmem.Cell(kMemoCode, 1).empty());

    g.SetCell(kColExecutar, pricedRow, "100");
    EXPECT_FALSE(RetotalBudget(s).has_value());
    EXPECT_GT(MemoRowOfBudgetRow(s, percentRow), 0);
}
