// The distribution report: the diagram under the first page's header, one line per haul,
// and the totals by band.
#include <gtest/gtest.h>

#include "engine/distribution/Distribution.h"
#include "engine/distribution/MassIncrements.h"
#include "reports/MassDiagram.h"
#include "reports/ReportTestSession.h"

using namespace reports;

TEST(DistributionReport, DiagramHaulLinesAndTotalsByBand) {
    engine::Session s;
    reporttest::FillHeader(s);
    // +300 m3 at 20 m; -100 m3 at 60 m (hauled 40 m); -100 m3 at 320 m (borrowed); 200 m3 wasted.
    const std::vector<std::string> ordinates = {"0", "300", "300", "200", "", "", "", "", "",
                                                "", "", "", "", "", "", "", "100"};
    auto& p = s.project;
    p.estgrid.SetRowCount(18);
    p.volgrid.SetRowCount(18);
    for (int r = 1; r <= 17; ++r) {
        p.estgrid.SetCell(3, r, std::to_string(20 * (r - 1)));
        p.volgrid.SetCell(0, r, std::to_string(r - 1));
        p.volgrid.SetCell(engine::kBruckner, r, ordinates[r - 1]);
    }
    reporttest::SetRows(s.config.sgcf, {{"T", "1", "DMT 50", "m3", "$dmt50", "4.00"},
                                        {"T", "2", "DMT 200", "m3", "$dmt200", "6.00"},
                                        {"T", "3", "Empréstimo", "m3", "$emprestimo", "20.00"},
                                        {"T", "4", "Bota-fora", "m3", "$botafora", "5.00"}});
    ASSERT_TRUE(engine::ComputeDistribution(s));

    const ReportDocument doc = reporttest::Render(s, "dist");
    ASSERT_EQ(doc.pages.size(), 1u);
    const Band& header = *doc.pages[0].Bands(BandKind::PageHeader)[0];
    EXPECT_EQ(header.Text("title").toStdString(), "QUADRO DE DISTRIBUIÇÃO DE TERRAPLENAGEM");
    // The diagram is drawn in vector rules: the haul in its band's colour, the borrow mark.
    int haulRules = 0, borrowRules = 0;
    for (const RuleItem& r : header.rules) {
        haulRules += r.color == HaulBandColour(0, 2);
        borrowRules += r.color == BorrowColour();
    }
    EXPECT_EQ(haulRules, 1);
    EXPECT_EQ(borrowRules, 3);

    const auto details = doc.Details();
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0]->Text("origin"), "1");
    EXPECT_EQ(details[0]->Text("destination"), "3");
    EXPECT_EQ(details[0]->Text("band"), "até 50 m");
    EXPECT_EQ(details[2]->Text("origin"), "Empréstimo");

    const Band& sum = *doc.pages[0].Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum.Text("band1Volume"), "100.000 m³");
    EXPECT_EQ(sum.Text("band1Cost"), "R$ 400.00");
    EXPECT_EQ(sum.Text("band2Volume"), "0.000 m³");
    EXPECT_EQ(sum.Text("borrowCost"), "R$ 2000.00");
    EXPECT_EQ(sum.Text("wasteVolume"), "200.000 m³");
    EXPECT_EQ(sum.Text("totalCost"), "CUSTO TOTAL: R$ 3400.00");
}
