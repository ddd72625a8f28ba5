// The schedule's report: its table month by month, the chart drawn as vector items, and
// turned sheets with the months in blocks when they do not fit a portrait one.
#include <gtest/gtest.h>

#include "engine/budget/BudgetFixture.h"
#include "engine/budget/Schedule.h"
#include "reports/PagePainter.h"
#include "reports/ReportTestSession.h"
#include "reports/ScheduleColours.h"

using namespace reports;

namespace {

void PricedSchedule(engine::Session& s, int months) {
    reporttest::FillHeader(s);
    budgettest::FillTotals(s);
    budgettest::Configure(s, {{"Fundações", "1", "Fundações", "vb", "1", "180000.00"},
                              {"Estruturas", "2", "Estruturas", "vb", "1", "300000.00"}});
    engine::ComputeBudget(s);
    s.schedule.ecron1 = std::to_string(months);
    engine::SetTypedShares(s.schedule, {"Fundações", {"100"}});
    engine::ComputeSchedule(s);
}

// The texts of that name in a band, in order.
std::vector<std::string> Texts(const Band& b, const std::string& name) {
    std::vector<std::string> out;
    for (const TextItem& t : b.texts)
        if (t.name == name) out.push_back(t.text.toStdString());
    return out;
}

}  // namespace

TEST(ScheduleReport, TableAndChartOnAPortraitSheet) {
    engine::Session s;
    PricedSchedule(s, 3);
    const ReportDocument doc = reporttest::Render(s, "cron");
    EXPECT_FALSE(doc.landscape);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].Bands(BandKind::PageHeader)[0]->Text("title").toStdString(), "CRONOGRAMA FÍSICO-FINANCEIRO");

    // Titles, then two rows per group and the four totals.
    const auto details = doc.Details();
    ASSERT_EQ(details.size(), 1u + 4 + 4);
    EXPECT_EQ(Texts(*details[0], "month"), (std::vector<std::string>{"Mês 1", "Mês 2", "Mês 3"}));
    EXPECT_EQ(Texts(*details[1], "group"), (std::vector<std::string>{"Fundações"}));
    EXPECT_EQ(Texts(*details[1], "month"), (std::vector<std::string>{"100.00", "", ""}));
    EXPECT_TRUE(Texts(*details[2], "group").empty()) << "the value row stands under its group's name";
    EXPECT_EQ(Texts(*details[4], "month"), (std::vector<std::string>{"99990.00", "99990.00", "100020.00"}));
    EXPECT_EQ(Texts(*details[5], "group"), (std::vector<std::string>{"Total do mês"}));
    EXPECT_EQ(Texts(*details[5], "value"), (std::vector<std::string>{"480000.00"}));
    EXPECT_EQ(Texts(*details[8], "month"), (std::vector<std::string>{"58.33", "79.16", "100.00"}));

    // The chart: a filled bar per month and the S curve in rules, no picture.
    const Band& chart = *doc.pages[0].Bands(BandKind::Summary).back();
    int bars = 0, curve = 0;
    for (const FillItem& f : chart.fills) bars += f.name == "bar";
    for (const RuleItem& r : chart.rules) curve += r.color == ScheduleCurveColour();
    EXPECT_EQ(bars, 3);
    EXPECT_EQ(curve, 3);
    EXPECT_TRUE(chart.drawings.empty());
}

// More months than a portrait sheet holds: turned sheets, the months in blocks that
// each repeat the groups; the header runs across the wider body.
TEST(ScheduleReport, ManyMonthsTurnTheSheetAndRunInBlocks) {
    engine::Session s;
    PricedSchedule(s, 12);
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        const ReportDocument doc = reporttest::Render(s, "cron", paper);
        EXPECT_TRUE(doc.landscape);
        std::vector<std::string> blocks;
        int monthCells = 0;
        for (const Band* d : doc.Details()) {
            for (const std::string& b : Texts(*d, "block")) blocks.push_back(b);
            monthCells += static_cast<int>(Texts(*d, "month").size());
        }
        EXPECT_EQ(blocks, (std::vector<std::string>{"Meses 1 a 8", "Meses 9 a 12"}));
        EXPECT_EQ(monthCells, 12 * 9) << "titles, four group rows and four totals, every month once";
        const Band& header = *doc.pages[0].Bands(BandKind::PageHeader)[0];
        EXPECT_NEAR(header.rules[0].line.x2(), page::BodyWidth(true), 0.01);
        EXPECT_GT(page::BodyWidth(true), page::kBodyWidth);
    }
    // The PDF's sheet is turned: wider than tall.
    const QByteArray pdf = RenderPdf(reporttest::Render(s, "cron"));
    const qsizetype box = pdf.indexOf("/MediaBox [");
    ASSERT_GE(box, 0);
    const QList<QByteArray> corners = pdf.mid(box + 11, 40).split(']').front().simplified().split(' ');
    ASSERT_EQ(corners.size(), 4);
    EXPECT_NEAR(corners[2].toDouble(), 792, 1) << pdf.mid(box, 40).toStdString();
    EXPECT_NEAR(corners[3].toDouble(), 612, 1) << pdf.mid(box, 40).toStdString();
}
