// Which rows each report prints and what their fields read: the skip tests, the
// structure rows, the interval bar, the budget rows' styles and the summaries.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "reports/ReportFrame.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportTestSession.h"

using namespace reports;
using reporttest::FillHeader;
using reporttest::Render;
using reporttest::SetRows;

namespace {

QStringList Stations(const ReportDocument& doc) {
    QStringList out;
    for (const Band* b : doc.Details()) out << b->Text("station");
    return out;
}

struct SkipCase {
    const char* report;
    std::vector<std::vector<std::string>> rows;  // stations A, B, C ... in order
    QStringList listed;
};

// Each report leaves out the stations whose tested values are all zero texts, and
// only those; the last station, which opens no interval, is tested like the others.
TEST(StationReports, SkipTestLeavesOutStationsWhoseTestedValuesAreAllZero) {
    const std::vector<SkipCase> cases = {
        // ab tests platform width, surfacing width and surfacing area (columns 2, 4, 5).
        {"ab",
         {{"A", "20", "8", "10", "6", "120", "24"},
          {"B", "20", "0", "10", "0.0", "0", "24"},
          {"C", "20", "0.0004", "0", "0", "0", "0"},  // zero once printed with 3 decimals
          {"D", "********", "8", "0", "6", "1", "0"}},
         {"A", "D"}},
        // lp: cultivated land only is listed; no clearing and no tree is left out.
        {"lp",
         {{"A", "20", "10", "5.5", "0", "0"},
          {"B", "20", "10", "0", "0", "0"},
          {"C", "20", "10", "0", "0", "3"},
          {"D", "********", "10", "0", "0", "*"}},
         {"A", "C", "D"}},
        // lb: counts and volumes of bumps, boxes and outlets.
        {"lb",
         {{"A", "20", "8", "1.0", "0", "0", "0.000", "0", "0.000", "1", "35.000"},
          {"B", "20", "8", "1.0", "0", "0", "0.000", "0", "0.000", "0", "0.000"},
          {"C", "20", "8", "1.0", "0", "0", "0.000", "2", "4.000", "0", "0.000"}},
         {"A", "C"}},
        // dr: culverts and ditch volume; the backfill (column 7) does not count.
        {"dr",
         {{"A", "20", "8", "1.0", "0", "0", "0.000", "12.000", "0.000"},
          {"B", "20", "8", "1.0", "0", "1", "3.000", "1.000", "0.000"},
          {"C", "20", "8", "1.0", "0", "0", "0.000", "0.000", "0.000"}},
         {"B"}},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.report);
        engine::Session s;
        FillHeader(s);
        engine::Grid* g = c.report == std::string("ab")   ? &s.crown.sgab
                          : c.report == std::string("lp") ? &s.clearing.sglimp
                          : c.report == std::string("lb") ? &s.bumps.sglomb
                                                          : &s.drainage.sgdren;
        SetRows(*g, c.rows);
        // Another grid's length has no say in where the rows end.
        s.bumps.sglomb.SetRowCount(c.report == std::string("lb") ? g->RowCount() : 2);
        EXPECT_EQ(Stations(Render(s, c.report)), c.listed);
    }
}

TEST(StationReports, AllStationsSkippedLeavesHeaderColumnsSummaryAndFooter) {
    engine::Session s;
    FillHeader(s);
    SetRows(s.crown.sgab, {{"0", "20", "0", "0", "0", "0", "0"}, {"1", "20", "0.000", "0", "0", "0", "0"}});
    s.crown.edit2 = "0.000";
    const ReportDocument doc = Render(s, "ab");
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(doc.Details().empty());
    const Page& p = doc.pages[0];
    EXPECT_EQ(p.Bands(BandKind::PageHeader).size(), 1u);
    EXPECT_EQ(p.Bands(BandKind::ColumnHeader).size(), 1u);
    EXPECT_EQ(p.Bands(BandKind::PageFooter).size(), 1u);
    ASSERT_EQ(p.Bands(BandKind::Summary).size(), 1u);
    EXPECT_EQ(p.Bands(BandKind::Summary)[0]->Text("totalCrownArea"), "       0.000");
}

TEST(StationReports, IntervalLineIsSilverUntilTheLastStationWhichIsWhiteAndEmpty) {
    engine::Session s;
    FillHeader(s);
    SetRows(s.drainage.sgdren, {{"0", "20", "8", "3.46", "2", "0", "1.5", "9", "0"},
                                {"1", "20", "8", "1.0", "0", "1", "0", "9", "4"},
                                {"2", "********", "8", "0", "1", "1", "1", "9", "1"}});
    const ReportDocument doc = Render(s, "dr");
    const auto details = doc.Details();
    ASSERT_EQ(details.size(), 3u);
    const Band& first = *details[0];
    EXPECT_EQ(first.FindFill("interval")->color, QColor(192, 192, 192));
    EXPECT_EQ(first.Text("length"), "   20.000");
    EXPECT_EQ(first.Text("grade"), "  3.5");   // 3.46 % with one decimal
    EXPECT_EQ(first.Text("pipes40"), "   2");  // a count right-aligned in four
    EXPECT_EQ(first.Text("excavation"), "    1.500");
    EXPECT_TRUE(first.Find("length")->font.bold);
    EXPECT_EQ(first.Text("projectedLength"), "    8.000");
    const Band& last = *details[2];
    EXPECT_EQ(last.Text("station"), "2");
    EXPECT_EQ(last.Text("projectedLength"), "    8.000");
    EXPECT_EQ(last.FindFill("interval")->color, QColor(Qt::white));
    for (const char* f : {"length", "grade", "pipes40", "pipes60", "excavation", "ditch"})
        EXPECT_TRUE(last.Text(f).isEmpty()) << f;
}

// A structure (bridge) row shows its station and "Obra de Arte" and no figure: not a
// zero elevation, not a zero interval length read from the words.
TEST(StationReports, StructureRowShowsStationAndObraDeArteOnly) {
    engine::Session s;
    FillHeader(s);
    SetRows(s.crown.sgab, {{"10", "20", "8", "10", "6", "120", "24"},
                           {"11", "Obra de Arte"},
                           {"12", "20", "8", "10", "6", "120", "24"}});
    ReportDocument doc = Render(s, "ab");
    auto details = doc.Details();
    ASSERT_EQ(details.size(), 3u);
    const Band& b = *details[1];
    EXPECT_EQ(b.Text("station"), "11");
    EXPECT_EQ(b.Text("structure"), "Obra de Arte");
    for (const auto& t : b.texts) {
        if (t.name != "station" && t.name != "structure") {
            EXPECT_TRUE(t.text.isEmpty()) << t.name;
        }
    }

    SetRows(s.nota.sgnt, {{"11", "Obra de Arte"}, {"12", "101.5", "-7", "100", "-4"}});
    doc = Render(s, "nt");
    details = doc.Details();
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0]->Text("structure"), "Obra de Arte");
    EXPECT_EQ(details[0]->texts.size(), 2u);
    EXPECT_EQ(details[1]->Text("leftOffsetDistance"), "   -7.000");
}

TEST(VolumeReport, TotalsAreTheLastStationAndLastIntervalAccumulations) {
    engine::Session s;
    FillHeader(s);
    engine::Grid& v = s.project.volgrid;
    v.SetRowCount(4);
    const char* acc[4][4] = {{}, {"5", "1", "0", "0"}, {"9", "2", "40", "8"}, {"12.25", "3", "*", "*"}};
    for (int r = 1; r <= 3; ++r) {
        v.SetCell(0, r, std::to_string(r - 1));
        v.SetCell(14, r, acc[r][0]);
        v.SetCell(15, r, acc[r][1]);
        v.SetCell(30, r, acc[r][2]);
        v.SetCell(31, r, acc[r][3]);
    }
    const ReportDocument doc = Render(s, "rv");
    const Band& sum = *doc.pages[0].Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum.Text("totalCutArea"), "TOTAL ÁREA DE CORTE:     12.250 m2.");
    EXPECT_EQ(doc.Details().back()->Text("accCutArea"), "   12.250");
    EXPECT_EQ(sum.Text("totalFillArea"), "TOTAL ÁREA DE ATERRO:     3.000 m2.");
    EXPECT_EQ(sum.Text("totalCutVolume"), "TOTAL VOLUME DE CORTE:      40.000 m3.");
    EXPECT_EQ(sum.Text("totalFillVolume"), "TOTAL VOLUME DE ATERRO:      8.000 m3.");
}

// Two groups as the budget writes them: header, services, sub total, blank line.
void FillBudget(engine::Session& s) {
    SetRows(s.budget.sgorc, {{"1", "TERRAPLENAGEM"},
                             {"1.1", "Escavação", "m3", "2.50", "100.000", "", "250.00"},
                             {"", "", "", "", "", "Sub Total", "250.00"},
                             {},
                             {"2", "SERVIÇOS GERAIS"},
                             {"2.1", "Administração local", "%", "", "2", "", "5.00"},
                             {"", "", "", "", "", "Sub Total", "5.00"},
                             {}});
    for (int row : {1, 5}) s.budget.sgorc.Style(1, row).bold = true;
    for (int row : {3, 7}) {
        s.budget.sgorc.Style(5, row).bold = true;
        s.budget.sgorc.Style(6, row).bold = true;
    }
    s.budget.Label43 = "255.00";
    s.budget.Label27 = "TERRAPLENAGEM";
    s.budget.Label35 = "125.00";
    s.budget.Label28 = "SERVIÇOS GERAIS";
    s.budget.Label36 = "2.50";
    s.budget.Label40 = "127.50";
    s.budget.edit14 = "01/11/2023";
}

TEST(BudgetReports, RowsFollowTheGridWithEachRowsOwnStyle) {
    engine::Session s;
    FillHeader(s);
    FillBudget(s);
    const ReportDocument orc = Render(s, "orc");
    const auto rows = orc.Details();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(orc.pages[0].Bands(BandKind::PageHeader)[0]->Text("extra"), "Data Base: 01/11/2023");
    EXPECT_EQ(rows[0]->Text("description"), "TERRAPLENAGEM");
    EXPECT_EQ(rows[0]->Find("description")->font, (FontStyle{FontStyle::Mono, 10, true, false}));
    EXPECT_EQ(rows[1]->Find("description")->font, (FontStyle{FontStyle::Mono, 8, false, false}));
    EXPECT_EQ(rows[1]->Text("unitPrice"), "2.50");
    EXPECT_EQ(rows[1]->Text("quantity"), "100.000");
    EXPECT_FALSE(rows[1]->Find("value")->font.bold);
    EXPECT_EQ(rows[2]->Text("percent"), "Sub Total");
    EXPECT_TRUE(rows[2]->Find("percent")->font.bold);
    EXPECT_TRUE(rows[2]->Find("value")->font.bold);
    EXPECT_FALSE(rows[3]->Find("value")->font.bold);  // the style does not carry over
    EXPECT_TRUE(rows[3]->Text("description").isEmpty());
    EXPECT_TRUE(rows[4]->Find("description")->font.bold);

    const Band& sum = *orc.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum.Text("totalCaption"), "CUSTO TOTAL DA OBRA");
    EXPECT_EQ(sum.Text("total"), "255.00");
    EXPECT_EQ(sum.Text("analysisName2"), "SERVIÇOS GERAIS");
    EXPECT_EQ(sum.Text("perKm2"), "por km");
    EXPECT_TRUE(sum.Text("analysisName3").isEmpty());
    EXPECT_TRUE(sum.Text("perKm3").isEmpty());  // no group, no "por km"
    EXPECT_EQ(sum.Text("analysisName10"), "TOTAL POR KM");
    EXPECT_EQ(sum.Text("analysisValue10"), "127.50");
    EXPECT_TRUE(sum.Find("analysisValue10")->font.bold);

    const ReportDocument qtt = Render(s, "qtt");
    const auto q = qtt.Details();
    ASSERT_EQ(q.size(), 8u);
    EXPECT_TRUE(qtt.pages.back().Bands(BandKind::Summary).empty());
    EXPECT_EQ(q[5]->Text("quantity"), "2");  // a percent service shows its percentage
    EXPECT_EQ(q[5]->Find("percent"), nullptr);
    EXPECT_TRUE(q[2]->Text("quantity").isEmpty());
    EXPECT_TRUE(q[4]->Find("description")->font.bold);
}

// The chart is a drawing of the budget's slices in the summary, in the chart's own
// proportions; a budget without slices has none.
TEST(BudgetReports, ChartIsDrawnInTheSummary) {
    engine::Session s;
    FillHeader(s);
    FillBudget(s);
    EXPECT_TRUE(Render(s, "orc").pages.back().Bands(BandKind::Summary)[0]->drawings.empty());

    s.budget.c1 = {{"TERRAPLENAGEM", 250}, {"SERVIÇOS GERAIS", 5}};
    const ReportDocument doc = Render(s, "orc");
    const Band& sum = *doc.pages.back().Bands(BandKind::Summary)[0];
    ASSERT_EQ(sum.drawings.size(), 1u);
    const QRectF r = sum.drawings[0].rect;
    EXPECT_NEAR(r.width() / r.height(), 400.0 / 260.0, 0.01);
    EXPECT_LE(r.right(), page::kBodyWidth * 0.5);
    EXPECT_GE(sum.height, r.bottom());
    // Painted, it leaves marks inside its rectangle (the slices' colours on white).
    QImage img(int(r.width()), int(r.height()), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    sum.drawings[0].paint(painter, QRectF(QPointF(0, 0), r.size()));
    painter.end();
    int coloured = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) coloured += QColor(img.pixel(x, y)).saturation() > 100;
    EXPECT_GT(coloured, 100);
}

// With a BDI the budget prints it and the price with it after the total, and the
// per-km total's twin after the per-km total; without one, none of those lines.
TEST(BudgetReports, BdiLinesOnlyWhenTheBudgetHasABdi) {
    engine::Session s;
    FillHeader(s);
    FillBudget(s);
    const ReportDocument plain = Render(s, "orc");
    const Band* sum = plain.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum->Find("bdiCaption"), nullptr);
    EXPECT_EQ(sum->Find("analysisName11"), nullptr);

    s.budget.lblBdi = "BDI (25 %)";
    s.budget.lblBdiValor = "63.75";
    s.budget.lblTotalBdi = "PREÇO TOTAL COM BDI";
    s.budget.lblTotalComBdi = "318.75";
    s.budget.lblKmBdi = "TOTAL POR KM COM BDI";
    s.budget.lblKmComBdi = "159.37";
    const ReportDocument doc = Render(s, "orc");
    sum = doc.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum->Text("bdiCaption"), "BDI (25 %)");
    EXPECT_EQ(sum->Text("bdi"), "63.75");
    EXPECT_EQ(sum->Text("withBdiCaption"), "PREÇO TOTAL COM BDI");
    EXPECT_EQ(sum->Text("withBdi"), "318.75");
    EXPECT_GT(sum->Find("withBdi")->rect.top(), sum->Find("total")->rect.top());
    EXPECT_EQ(sum->Text("analysisName11"), "TOTAL POR KM COM BDI");
    EXPECT_EQ(sum->Text("analysisValue11"), "159.37");
    EXPECT_TRUE(sum->Text("perKm11").isEmpty());  // the caption says "POR KM" already
    EXPECT_EQ(sum->Find("bdiFormula"), nullptr) << "a typed BDI has no composition to print";

    // A composed BDI prints its terms, the taxes and the formula with its result
    // under the price with it.
    s.budget.bdiComposition = "AC=4.01;S=0.40;R=0.56;G=0.00;DF=1.11;L=7.30;PIS=0.65;COFINS=3.00;ISS=2.00;CPRB=0.00";
    const ReportDocument composed = Render(s, "orc");
    sum = composed.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum->Text("bdiACCaption"), "AC - Administração central");
    EXPECT_EQ(sum->Text("bdiAC"), "4.01 %");
    EXPECT_EQ(sum->Text("bdiCPRB"), "0.00 %");
    EXPECT_EQ(sum->Text("bdiI"), "5.65 %");
    EXPECT_EQ(sum->Text("bdiFormula"), "BDI = ((1 + AC + S + R + G) × (1 + DF) × (1 + L) / (1 − I)) − 1 = 20.70 %");
    EXPECT_GT(sum->Find("bdiAC")->rect.top(), sum->Find("withBdi")->rect.top());
    EXPECT_GT(sum->Find("bdiFormula")->rect.top(), sum->Find("bdiL")->rect.top());
    EXPECT_GE(sum->height, sum->Find("bdiFormula")->rect.bottom());
}

// Station-report totals say what they are and in which unit; counts are whole.
TEST(StationReports, TotalsCarryCaptionsWithUnitsAndCountsPrintWhole) {
    engine::Session s;
    FillHeader(s);
    SetRows(s.clearing.sglimp, {{"0", "20.000", "8.000", "10.000", "6.000", "3.000"}, {"1", "", "8.000"}});
    s.clearing.AlignEdit6 = "10";
    s.clearing.edit5 = "6.000";
    s.clearing.edit6 = "3.000";
    SetRows(s.drainage.sgdren, {{"0", "20.000", "12.000", "1.5", "14.000", "0", "2.500", "0", "1.000"}, {"1"}});
    s.drainage.tb4 = "14.000";
    s.drainage.tb6 = "0.000";

    const ReportDocument lp = Render(s, "lp");
    EXPECT_EQ(lp.Details()[0]->Text("trees"), "        3");
    const Band& lpSum = *lp.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(lpSum.Text("totalTrees"), "         3");
    EXPECT_EQ(lpSum.Text("totalsCaption"), "TOTAIS");
    EXPECT_EQ(lpSum.Text("cultivatedCaption"), "Cultura (m²)");
    EXPECT_EQ(lpSum.Text("bushCaption"), "Mata (m²)");
    EXPECT_EQ(lpSum.Text("treesCaption"), "Árvores (un)");

    const ReportDocument dr = Render(s, "dr");
    EXPECT_EQ(dr.Details()[0]->Text("pipes40"), "  14");
    const Band& drSum = *dr.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(drSum.Text("totalPipes40"), "   14");
    EXPECT_EQ(drSum.Text("totalPipes60"), "    0");
    EXPECT_EQ(drSum.Text("pipes40Caption"), "Ø 0.40 (m)");
    EXPECT_EQ(drSum.Text("ditchCaption"), "Vala (m³)");
    // Captions sit under their totals, ending where the totals end.
    EXPECT_NEAR(drSum.Find("ditchCaption")->rect.right(), drSum.Find("totalDitch")->rect.right(), 0.01);
    EXPECT_GT(drSum.Find("ditchCaption")->rect.top(), drSum.Find("totalDitch")->rect.top());

    const ReportDocument ab = Render(s, "ab"), lb = Render(s, "lb");
    const Band& abSum = *ab.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(abSum.Text("crownAreaCaption"), "Área de abaulamento (m²)");
    const Band& lbSum = *lb.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(lbSum.Text("volumesCaption"), "TOTAIS: volume (m³)");
    EXPECT_EQ(lbSum.Text("countsCaption"), "quantidade (un)");
}

}  // namespace

// The budget as a client reads it: items numbered by group, each description whole
// over as many lines as it takes (on either paper), and with a BDI the unit price
// with it beside the unit price.
TEST(BudgetReports, NumberedItemsWholeDescriptionsAndUnitPriceWithBdi) {
    engine::Session s;
    FillHeader(s);
    FillBudget(s);
    const std::string longText =
        "Escavação, carga e transporte de material de 1ª categoria, DMT de 50 a 200 m, com carregadeira e "
        "caminhão basculante de 10 m3";
    s.budget.sgorc.SetCell(engine::kColDescricao, 2, longText);
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        SCOPED_TRACE(PaperName(paper));
        const ReportDocument doc = Render(s, "orc", paper);
        const auto rows = doc.Details();
        ASSERT_EQ(rows.size(), 8u);
        QStringList items;
        for (const Band* r : rows) items << r->Text("item");
        EXPECT_EQ(items, (QStringList{"1", "1.1", "", "", "2", "2.1", "", ""}));

        const TextItem& d = *rows[1]->Find("description");
        const QStringList lines = d.text.split('\n');
        EXPECT_GE(lines.size(), 3);
        EXPECT_EQ(lines.join(' '), QString::fromStdString(longText)) << "nothing of the description is cut";
        for (const QString& l : lines) EXPECT_LE(l.size(), CharsAcross(d.rect.width(), d.font)) << l.toStdString();
        EXPECT_NEAR(rows[1]->height, lines.size() * LineHeight(8), 0.01);
        EXPECT_NEAR(d.rect.height(), rows[1]->height, 0.01);
        EXPECT_EQ(rows[2]->height, LineHeight(8));
        EXPECT_EQ(rows[1]->Find("unitPriceWithBdi"), nullptr) << "no BDI, no column";
    }

    s.budget.bdi = "25";
    const ReportDocument doc = Render(s, "orc");
    const auto rows = doc.Details();
    EXPECT_EQ(rows[1]->Text("unitPriceWithBdi"), "3.13");  // 2.50 x 1.25 = 3.125
    EXPECT_EQ(rows[5]->Text("unitPriceWithBdi"), "") << "a percent service has no unit price";
    const Band& titles = *doc.pages[0].Bands(BandKind::ColumnHeader)[0];
    EXPECT_EQ(titles.Text("unitPriceWithBdi"), "Preço Unit.");
    EXPECT_EQ(titles.Text("unitPriceWithBdiTitle1"), "c/ BDI");
    const TextItem* price = rows[1]->Find("unitPrice");
    EXPECT_LE(rows[1]->Find("description")->rect.right(), price->rect.left() + 0.01) << "columns do not overlap";
}

// However many rows, no page holds the column titles over no row: a summary or a
// signature block that runs over to a page of its own goes without them.
TEST(BudgetReports, NoPageHoldsOnlyTheColumnTitles) {
    engine::Session s;
    FillHeader(s);
    FillBudget(s);
    bool spilled = false;
    for (int services = 30; services < 90; ++services) {
        std::vector<std::vector<std::string>> rows{{"", "TERRAPLENAGEM"}};
        for (int i = 0; i < services; ++i) rows.push_back({"1", "Serviço", "m3", "1.00", "1.000", "100", "1.00"});
        rows.push_back({"", "", "", "", "", "Sub Total", "1.00"});
        SetRows(s.budget.sgorc, rows);
        s.budget.sgorc.Style(1, 1).bold = true;
        const ReportDocument doc = Render(s, "orc");
        for (const Page& p : doc.pages) {
            const bool rowsOnPage = !p.Bands(BandKind::Detail).empty();
            EXPECT_EQ(p.Bands(BandKind::ColumnHeader).size(), rowsOnPage ? 1u : 0u)
                << services << " serviços, folha " << p.number;
            spilled = spilled || !rowsOnPage;
        }
    }
    EXPECT_TRUE(spilled) << "some run must put the summary on a page of its own";
}

// The signature block closes the budget with the configuration's fields, or lines to
// fill by hand where they are blank.
TEST(BudgetReports, SignatureBlockFromTheConfiguration) {
    engine::Session s;
    FillHeader(s);
    FillBudget(s);
    auto signature = [](const ReportDocument& doc) {
        const auto bands = doc.pages.back().Bands(BandKind::Summary);
        return *bands.back();
    };
    const Band blank = signature(Render(s, "orc"));
    EXPECT_EQ(blank.Text("responsible"), "Responsável Técnico: ______________________________");
    EXPECT_EQ(blank.Text("crea"), "CREA: ______________");
    EXPECT_EQ(blank.Text("art"), "ART: ______________");
    EXPECT_EQ(blank.Text("placeDate"), "________________________, ____ de ______________ de ______");

    s.config.signature = {"Eng. Maria da Silva", "PR-12345/D", "1720240012345", "Pedra Azul - PR"};
    const Band filled = signature(Render(s, "orc"));
    EXPECT_EQ(filled.Text("responsible"), "Responsável Técnico: Eng. Maria da Silva");
    EXPECT_EQ(filled.Text("crea"), "CREA: PR-12345/D");
    EXPECT_EQ(filled.Text("art"), "ART: 1720240012345");
    EXPECT_EQ(filled.Text("placeDate"), "Pedra Azul - PR, 15 de março de 2024");
    EXPECT_GT(filled.Find("responsible")->rect.top(), filled.Find("signatureLine")->rect.top());
}
