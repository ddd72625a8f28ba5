// The physical-financial schedule: the budget's groups spread over the months of the
// term, to the cent.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "BudgetFixture.h"
#include "engine/Errors.h"
#include "engine/budget/BudgetSpreadsheet.h"
#include "engine/budget/Schedule.h"
#include "engine/session/Sequence.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/NumberText.h"

using namespace engine;
using namespace budgettest;

namespace {

class ScheduleTest : public ::testing::Test {
protected:
    Session s;
    void SetUp() override { FillTotals(s); }

    // One service per group, quantity 1, at the given prices.
    void Groups(const std::vector<std::pair<std::string, std::string>>& groups) {
        std::vector<std::array<std::string, 6>> rows;
        int code = 1;
        for (const auto& [name, price] : groups)
            rows.push_back({name, std::to_string(code++), "Serviço de " + name, "vb", "1", price});
        Configure(s, rows);
        ComputeBudget(s);
    }
    const Grid& G() const { return s.schedule.sgcron; }
    int RowOf(const std::string& group, const char* kind) const {
        for (int r = 1; r < G().RowCount(); ++r)
            if (G().Cell(kCronGroup, r) == group && G().Cell(kCronKind, r) == std::string(kind)) return r;
        return -1;
    }
    // Five groups, one service each, and the shares of a published exam's answer.
    void WorkedExample() {
        Groups({{"Fundações", "180000.00"},
                {"Estruturas", "300000.00"},
                {"Alvenaria", "120000.00"},
                {"Instalações", "180000.00"},
                {"Acabamentos", "420000.00"}});
        s.schedule.ecron1 = "5";
        SetTypedShares(s.schedule, {"Fundações", {"100"}});
        SetTypedShares(s.schedule, {"Estruturas", {"25", "50", "25"}});
        SetTypedShares(s.schedule, {"Alvenaria", {"", "25", "60", "15"}});
        SetTypedShares(s.schedule, {"Instalações", {"", "10", "20", "50", "20"}});
        SetTypedShares(s.schedule, {"Acabamentos", {"", "", "", "50", "50"}});
        ComputeSchedule(s);
    }
    std::vector<std::string> Months(int row) const {
        std::vector<std::string> m;
        for (int c = kCronFirstMonth; c < G().ColCount(); ++c) m.push_back(G().Cell(c, row));
        return m;
    }
    int TotalRow(int k) const { return G().RowCount() - 4 + k; }
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(ScheduleTest, WorkedExampleGivesTheMonthTotalsAndTheAccumulatedPercentages) {
    WorkedExample();

    ASSERT_EQ(G().ColCount(), kCronFirstMonth + 5);
    EXPECT_EQ(G().Title(kCronFirstMonth + 4), "Mês 5");
    EXPECT_EQ(G().RowCount(), 1 + 2 * 5 + 4);
    const int alvenaria = RowOf("Alvenaria", kValueRow);
    EXPECT_EQ(G().Cell(kCronValue, alvenaria), "120000.00");
    EXPECT_EQ(G().Cell(kCronWeight, alvenaria), "10.00");
    EXPECT_EQ(Months(alvenaria), (Texts{"", "30000.00", "72000.00", "18000.00", ""}));
    EXPECT_EQ(Months(RowOf("Alvenaria", kShareRow)), (Texts{"", "25.00", "60.00", "15.00", ""}));

    EXPECT_EQ(G().Cell(kCronGroup, TotalRow(0)), kMonthTotalRow);
    EXPECT_EQ(G().Cell(kCronValue, TotalRow(0)), "1200000.00");
    EXPECT_EQ(Months(TotalRow(0)), (Texts{"255000.00", "198000.00", "183000.00", "318000.00", "246000.00"}));
    EXPECT_EQ(Months(TotalRow(1)), (Texts{"21.25", "16.50", "15.25", "26.50", "20.50"}));
    EXPECT_EQ(Months(TotalRow(2)), (Texts{"255000.00", "453000.00", "636000.00", "954000.00", "1200000.00"}));
    EXPECT_EQ(Months(TotalRow(3)), (Texts{"21.25", "37.75", "53.00", "79.50", "100.00"}));
    EXPECT_TRUE(ScheduleComputed(s));

    // Only the months of the "%" rows take what the user types or pastes.
    const int shares = RowOf("Alvenaria", kShareRow);
    EXPECT_TRUE(G().CellTakesInput(kCronFirstMonth, shares));
    for (int c : {kCronGroup, kCronValue, kCronWeight, kCronKind}) EXPECT_FALSE(G().CellTakesInput(c, shares)) << c;
    for (int row : {alvenaria, TotalRow(0), TotalRow(3)}) EXPECT_FALSE(G().CellTakesInput(kCronFirstMonth, row)) << row;
}

// A group without shares is spread evenly; the last month takes the remainder of both
// the shares and the cents, so the group adds up to its value.
TEST_F(ScheduleTest, EqualSharesPutTheRemainderInTheLastMonth) {
    struct Case {
        int months;
        Texts shares;
    };
    const Case cases[] = {{1, {"100.00"}},
                          {3, {"33.33", "33.33", "33.34"}},
                          {7, {"14.29", "14.29", "14.29", "14.29", "14.29", "14.29", "14.26"}}};
    Groups({{"Terraplenagem", "1000.01"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        s.schedule.ecron1 = std::to_string(c.months);
        ComputeSchedule(s);
        EXPECT_EQ(Months(RowOf("Terraplenagem", kShareRow)), c.shares);
        long long cents = 0;
        for (const std::string& v : Months(RowOf("Terraplenagem", kValueRow))) cents += std::llround(TextToNumber(v) * 100);
        EXPECT_EQ(cents, 100001);
    }
    s.schedule.ecron1 = "3";
    ComputeSchedule(s);
    // 1000.01 x 33.33 % = 333.303 -> 333.30, twice; the last month 333.41.
    EXPECT_EQ(Months(RowOf("Terraplenagem", kValueRow)), (Texts{"333.30", "333.30", "333.41"}));
    EXPECT_EQ(Months(TotalRow(3)), (Texts{"33.33", "66.66", "100.00"}));
}

// Shares that do not add up to 100.00 leave the group without values and the schedule
// without totals; the refusal names the group. Shares within 0.005 of it are taken.
TEST_F(ScheduleTest, SharesNotAddingUpToAHundredAreRefusedNamingTheGroup) {
    Groups({{"Drenagem", "500.00"}, {"Cascalhamento", "700.00"}});
    s.schedule.ecron1 = "3";
    struct Case {
        Texts shares;
        const char* refusal;  // "" when taken
    };
    const Case cases[] = {{{"50", "40"}, "somam 90.00 %"},
                          {{"50", "50", "0,1"}, "somam 100.10 %"},
                          {{"33,333", "33.333", "33.333"}, ""},
                          {{"120", "-20"}, "mês 1: \"120\""},
                          {{"", "", "", "100"}, "somam 0.00 %"}};  // beyond the term
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        SetTypedShares(s.schedule, {"Drenagem", c.shares});
        const std::vector<std::string> refusals = RefreshSchedule(s);
        if (!*c.refusal) {
            EXPECT_TRUE(refusals.empty());
            EXPECT_TRUE(ScheduleComputed(s));
            continue;
        }
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_NE(refusals[0].find("\"Drenagem\""), std::string::npos) << refusals[0];
        EXPECT_NE(refusals[0].find(c.refusal), std::string::npos) << refusals[0];
        EXPECT_FALSE(ScheduleComputed(s));
        EXPECT_EQ(Months(RowOf("Drenagem", kValueRow)), (Texts{"", "", ""}));
        EXPECT_EQ(Months(RowOf("Cascalhamento", kValueRow)), (Texts{"233.31", "233.31", "233.38"}));
        EXPECT_EQ(Months(TotalRow(0)), (Texts{"", "", ""}));
        EXPECT_THROW(ComputeSchedule(s), ConversionError);
    }
}

// With a BDI each group is raised by it, and the last takes the cents that make them
// add up to "PREÇO TOTAL COM BDI".
TEST_F(ScheduleTest, WithABdiTheGroupsAddUpToThePriceWithIt) {
    s.config.edtBdi = "25";
    Groups({{"A", "33.33"}, {"B", "33.33"}, {"C", "33.33"}});
    ASSERT_EQ(s.budget.lblTotalComBdi, "124.99");  // 99.99 x 1.25 = 124.9875
    s.schedule.ecron1 = "2";
    ComputeSchedule(s);
    EXPECT_EQ(G().Cell(kCronValue, RowOf("A", kValueRow)), "41.66");
    EXPECT_EQ(G().Cell(kCronValue, RowOf("B", kValueRow)), "41.66");
    EXPECT_EQ(G().Cell(kCronValue, RowOf("C", kValueRow)), "41.67");
    EXPECT_EQ(G().Cell(kCronValue, TotalRow(0)), "124.99");
    EXPECT_EQ(Months(TotalRow(2)).back(), "124.99");
}

TEST_F(ScheduleTest, TermMustBeAWholeNumberOfOneToSixtyMonths) {
    Groups({{"A", "10.00"}});
    for (const char* term : {"0", "61", "2.5", "abc", ""}) {
        s.schedule.ecron1 = term;
        const std::vector<std::string> refusals = RefreshSchedule(s);
        ASSERT_EQ(refusals.size(), 1u) << term;
        EXPECT_NE(refusals[0].find("Prazo (meses)"), std::string::npos) << refusals[0];
        EXPECT_EQ(G().RowCount(), 1) << term;
    }
    s.schedule.ecron1 = "60";
    EXPECT_TRUE(RefreshSchedule(s).empty());
    EXPECT_EQ(G().ColCount(), kCronFirstMonth + 60);
}

// What the user typed into the grid becomes the group's shares; a row that reads the
// equal shares stays automatic and follows the term, a typed one keeps its months.
TEST_F(ScheduleTest, TypedRowsBecomeTheGroupsSharesAndEqualRowsFollowTheTerm) {
    Groups({{"A", "100.00"}, {"B", "100.00"}});
    s.schedule.ecron1 = "2";
    ComputeSchedule(s);
    Grid& g = s.schedule.sgcron;
    g.SetCell(kCronFirstMonth, RowOf("A", kShareRow), "70");
    g.SetCell(kCronFirstMonth + 1, RowOf("A", kShareRow), "30");
    TakeTypedShares(s.schedule);
    ASSERT_EQ(s.schedule.shares.size(), 1u);
    EXPECT_EQ(s.schedule.shares[0], (GroupShares{"A", {"70", "30"}}));

    s.schedule.ecron1 = "4";
    ComputeSchedule(s);
    EXPECT_EQ(Months(RowOf("A", kShareRow)), (Texts{"70.00", "30.00", "", ""}));
    EXPECT_EQ(Months(RowOf("B", kShareRow)), (Texts{"25.00", "25.00", "25.00", "25.00"}));
    // Blanking a typed row gives its group back to the equal shares.
    for (int c = kCronFirstMonth; c < g.ColCount(); ++c) g.SetCell(c, RowOf("A", kShareRow), "");
    TakeTypedShares(s.schedule);
    EXPECT_TRUE(s.schedule.shares.empty());
}

TEST_F(ScheduleTest, WithoutABudgetTheScheduleIsEmpty) {
    EXPECT_TRUE(RefreshSchedule(s).empty());
    EXPECT_EQ(G().RowCount(), 1);
    EXPECT_EQ(SequenceFailure(s, SequenceStep::Budget), std::string(kNeedBudgetForSchedule));
    Groups({{"A", "10.00"}});
    EXPECT_FALSE(SequenceFailure(s, SequenceStep::Budget));
    EXPECT_EQ(SequenceFailure(s, SequenceStep::Schedule), std::string(kNeedSchedule));
    ComputeSchedule(s);
    EXPECT_FALSE(SequenceFailure(s, SequenceStep::Schedule));
}

// The budget's spreadsheet gains the schedule's sheet: month values as formulas of the
// group's value and share, totals as formulas; recalculated by LibreOffice (when it is
// installed) from zeroed results, it gives the worked example's figures.
TEST_F(ScheduleTest, SpreadsheetSheetRecalculatesToTheWorkedExample) {
    WorkedExample();
    const std::string dir = TempDir("cronograma");
    const std::string xlsx = dir + "/orcamento.xlsx";
    WriteBudgetSpreadsheet(s, xlsx);
    const std::string read = "/usr/bin/python3 -c \"import sys,zipfile; open(sys.argv[2],'wb').write(zipfile.ZipFile("
                             "sys.argv[1]).read('xl/worksheets/sheet2.xml'))\" '" + xlsx + "' '" + dir + "/sheet2.xml'";
    ASSERT_EQ(std::system(read.c_str()), 0);
    const std::string xml = ReadWholeFile(dir + "/sheet2.xml");
    // Alvenaria's value row is sheet row 10 (its shares above it): month 2 is 25 % of it,
    // month 4, its last with a share, the rest.
    EXPECT_NE(xml.find("<f>ROUND($B$10*F9/100,2)</f><v>30000</v>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<f>$B$10-SUM(E10:G10)-SUM(I10:I10)</f><v>18000</v>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<f>SUMIF($D$5:$D$14,\"R$\",E5:E14)</f><v>255000</v>"), std::string::npos) << xml;

    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice não instalado";
    const std::string csv = RecalculatedByLibreOffice(xlsx, dir, 2);
    ASSERT_FALSE(csv.empty());
    std::map<std::string, Texts> rows;
    std::stringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        Texts cells;
        std::stringstream cs(line);
        for (std::string c; std::getline(cs, c, ';');) cells.push_back(c);
        if (cells.size() == 9) rows[cells[0] + " " + cells[3]] = Texts(cells.begin() + 4, cells.end());
    }
    EXPECT_EQ(rows["Total do mês R$"], (Texts{"255000", "198000", "183000", "318000", "246000"})) << csv;
    EXPECT_EQ(rows["Total do mês (%) %"], (Texts{"21.25", "16.5", "15.25", "26.5", "20.5"})) << csv;
    EXPECT_EQ(rows["Acumulado (%) %"], (Texts{"21.25", "37.75", "53", "79.5", "100"})) << csv;
}
