// The page frame every report shares: header, column header and footer on every
// page, sheet numbers, the one-row and empty grids, and repeatable runs.
#include <gtest/gtest.h>

#include <map>

#include <QPaintEngine>
#include <QPainter>

#include "reports/PagePainter.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportTestSession.h"

using namespace reports;
using reporttest::FillHeader;
using reporttest::Render;
using reporttest::SetRows;

namespace {

// n stations of the service note, "E0".."E<n-1>", with distinct figures.
void FillServiceNote(engine::Session& s, int n) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> r{"E" + std::to_string(i)};
        for (int c = 1; c <= 11; ++c) r.push_back(std::to_string(100 + i) + "." + std::to_string(c));
        rows.push_back(r);
    }
    SetRows(s.nota.sgnt, rows);
}

TEST(BandedReport, EveryPageRepeatsHeaderColumnsAndFooterWithItsSheetNumber) {
    engine::Session s;
    FillHeader(s);
    FillServiceNote(s, 120);
    const ReportDocument doc = Render(s, "nt");
    ASSERT_GE(doc.pages.size(), 3u);
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        const Page& p = doc.pages[i];
        SCOPED_TRACE("folha " + std::to_string(i + 1));
        ASSERT_EQ(p.Bands(BandKind::PageHeader).size(), 1u);
        ASSERT_EQ(p.Bands(BandKind::ColumnHeader).size(), 1u);
        ASSERT_EQ(p.Bands(BandKind::PageFooter).size(), 1u);
        const Band& h = *p.Bands(BandKind::PageHeader)[0];
        EXPECT_EQ(h.Text("page"), QString("Folha: %1 de %2").arg(i + 1).arg(doc.pages.size()));
        EXPECT_EQ(h.Text("title"), "NOTAS DE SERVIÇO");
        EXPECT_EQ(h.Text("company"), "Prefeitura de Teste");
        EXPECT_EQ(h.Text("date"), "Data: 15/03/2024");
        EXPECT_EQ(h.Text("municipio"), "Município: Pedra Azul");
        EXPECT_EQ(h.Text("microbacia"), "Microbacia: Ribeirão Claro");
        EXPECT_EQ(h.Text("trecho"), "Trecho: Km 0 ao Km 2");
        EXPECT_EQ(h.Text("arquivo"), "Arquivo: /projetos/Estrada-Teste.alg");
        EXPECT_EQ(h.Text("extensao"), "Extensão: 2.000 km");
        EXPECT_EQ(h.Text("extra"), "Cotas Vermelhas: Aterro [-] e Corte [+]");
        const Band& f = *p.Bands(BandKind::PageFooter)[0];
        EXPECT_EQ(f.Text("system"), "SISTEMA TELMIRA");
        EXPECT_EQ(f.Text("company"), "Prefeitura de Teste");
        // Bands stack from the top and never reach into the footer.
        double bottom = 0;
        for (const Band& b : p.bands) {
            if (b.kind == BandKind::PageFooter) {
                EXPECT_LE(bottom, b.top + 0.01);
                EXPECT_NEAR(b.top + b.height, page::kBodyHeight, 0.01);
            } else {
                EXPECT_NEAR(b.top, bottom, 0.01);
                bottom = b.top + b.height;
            }
        }
    }
    // Every row once, in order: rows 1 to RowCount - 1.
    const auto details = doc.Details();
    ASSERT_EQ(details.size(), 120u);
    EXPECT_EQ(details.front()->Text("station"), "E0");
    EXPECT_EQ(details.front()->Text("leftOffsetElevation"), "  100.100");
    EXPECT_EQ(details.back()->Text("station"), "E119");
    EXPECT_EQ(details.back()->Text("rightOffsetDistance"), "  219.110");
}

// A header text of megabytes (a settings file gone wrong) is cut to what the page can
// show before it is laid out: printing stays quick and within memory.
TEST(BandedReport, HeaderTextsAreCutToThePageWidth) {
    engine::Session s;
    FillHeader(s);
    s.project.companyText = "Prefeitura " + std::string(4 << 20, 'x');
    s.budget.Edit8 = std::string(1 << 20, 'M');
    s.project.AlignmentFileName = "/projetos/" + std::string(1 << 20, 'a') + ".alg";
    const HeaderTexts h = ReadHeaderTexts({s, QDate(2024, 3, 15), {}});
    for (const QString& text : {h.company, h.municipio, h.arquivo}) EXPECT_LE(text.size(), 200) << text.left(20).toStdString();
    EXPECT_TRUE(h.company.startsWith("Prefeitura xxx"));
    EXPECT_TRUE(h.municipio.startsWith("Município: MMM"));
    const auto doc = Render(s, "nt");
    ASSERT_FALSE(doc.pages.empty());
}

TEST(BandedReport, PrintingTwiceGivesTheSamePages) {
    engine::Session s;
    FillHeader(s);
    FillServiceNote(s, 60);
    SetRows(s.crown.sgab, {{"0", "20.000", "8.000", "10.000", "6.000", "120.000", "24.000"},
                           {"1", "20.000", "8.000", "10.000", "6.000", "120.000", "24.000"}});
    for (const ReportInfo& r : AllReports()) {
        SCOPED_TRACE(r.id);
        const QStringList first = reporttest::Flatten(Render(s, r.id));
        const QStringList second = reporttest::Flatten(Render(s, r.id));
        EXPECT_EQ(first, second);
        EXPECT_FALSE(first.isEmpty());
    }
}

// Every report over grids that hold only their title row prints its frame and no
// row, and reads no cell outside the grid.
TEST(BandedReport, GridsWithoutDataRowsPrintTheFrameOnly) {
    engine::Session s;
    FillHeader(s);
    for (engine::Grid* g : s.Grids()) g->SetRowCount(1);
    for (const ReportInfo& r : AllReports()) {
        SCOPED_TRACE(r.id);
        const ReportDocument doc = Render(s, r.id);
        ASSERT_EQ(doc.pages.size(), 1u);
        EXPECT_TRUE(doc.Details().empty());
        EXPECT_EQ(doc.pages[0].Bands(BandKind::PageHeader)[0]->Text("title"), QString::fromUtf8(r.title));
        // The budget's summary is followed by its signature block.
        const std::string id = r.id;
        const std::size_t summaries = id == "nt" || id == "qtt" || id == "mem" ? 0u : id == "orc" ? 2u : 1u;
        EXPECT_EQ(doc.pages[0].Bands(BandKind::Summary).size(), summaries);
    }
    // The volume totals of a project without stations are zero.
    const Band& sum = *Render(s, "rv").pages[0].Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum.Text("totalCutVolume"), "TOTAL VOLUME DE CORTE:       0.000 m3.");
    EXPECT_EQ(sum.Text("totalCutArea"), "TOTAL ÁREA DE CORTE:      0.000 m2.");
}

TEST(BandedReport, OneDataRowPrintsOneBandWithAWhiteEmptyIntervalLine) {
    engine::Session s;
    FillHeader(s);
    engine::Grid& v = s.project.volgrid;
    v.SetRowCount(2);
    v.SetCell(0, 1, "0");
    v.SetCell(11, 1, "12.5");
    v.SetCell(14, 1, "12.5");
    v.SetCell(15, 1, "3");
    v.SetCell(16, 1, "10");
    v.SetCell(30, 1, "99");
    const ReportDocument doc = Render(s, "rv");
    const auto details = doc.Details();
    ASSERT_EQ(details.size(), 1u);
    const Band& d = *details[0];
    EXPECT_EQ(d.Text("station"), "0");
    EXPECT_EQ(d.Text("cutArea"), "   12.500");
    EXPECT_EQ(d.FindFill("interval")->color, QColor(Qt::white));
    for (const char* f : {"halfDistance", "cutVolume", "fillVolume", "accCutVolume", "accFillVolume"}) {
        ASSERT_NE(d.Find(f), nullptr) << f;
        EXPECT_TRUE(d.Text(f).isEmpty()) << f;
        EXPECT_EQ(d.Find(f)->color, QColor(Qt::white)) << f;
    }
    // Areas come from the one station; with no interval there is no volume.
    const Band& sum = *doc.pages[0].Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum.Text("totalCutArea"), "TOTAL ÁREA DE CORTE:     12.500 m2.");
    EXPECT_EQ(sum.Text("totalFillArea"), "TOTAL ÁREA DE ATERRO:     3.000 m2.");
    EXPECT_EQ(sum.Text("totalCutVolume"), "TOTAL VOLUME DE CORTE:       0.000 m3.");
}

// Both papers take every report whole: the body is laid out on the same width and
// drawn scaled to the sheet's, so no text runs past the right margin, and A4's taller
// body holds more rows per sheet.
TEST(BandedReport, EveryReportFitsCartaAndA4) {
    const double a4Body = page::PaperSize(Paper::A4).width() - page::kLeft - page::kRight;
    EXPECT_LE(page::kBodyWidth * page::BodyScale(Paper::A4), a4Body + 1e-9);
    EXPECT_EQ(page::BodyScale(Paper::Letter), 1.0);
    EXPECT_GT(page::BodyHeight(Paper::A4), page::BodyHeight(Paper::Letter));

    engine::Session s;
    FillHeader(s);
    FillServiceNote(s, 150);
    for (engine::Grid* g : {&s.project.volgrid, &s.crown.sgab, &s.clearing.sglimp, &s.bumps.sglomb,
                            &s.drainage.sgdren, &s.budget.sgorc}) {
        std::vector<std::vector<std::string>> rows(150, std::vector<std::string>(g->ColCount(), "88888.888"));
        for (int i = 0; i < 150; ++i) rows[i][0] = std::to_string(i);
        SetRows(*g, rows);
    }
    for (const ReportInfo& r : AllReports()) {
        std::size_t pages[2];
        for (const Paper paper : {Paper::Letter, Paper::A4}) {
            SCOPED_TRACE(std::string(r.id) + " " + PaperName(paper));
            const ReportDocument doc = Render(s, r.id, paper);
            EXPECT_EQ(doc.paper, paper);
            pages[paper == Paper::A4] = doc.pages.size();
            for (const Page& p : doc.pages)
                for (const Band& b : p.bands) {
                    EXPECT_LE(b.top + b.height, page::BodyHeight(paper) + 0.01);
                    for (const TextItem& t : b.texts)
                        EXPECT_LE(t.rect.right(), page::kBodyWidth + 0.5) << t.name << " " << t.text.toStdString();
                }
        }
        EXPECT_LE(pages[1], pages[0]) << r.id;
    }
    EXPECT_LT(Render(s, "nt", Paper::A4).pages.size(), Render(s, "nt").pages.size());
}

TEST(BandedReport, PdfHasOnePagePerReportPage) {
    engine::Session s;
    FillHeader(s);
    FillServiceNote(s, 80);
    const ReportDocument doc = Render(s, "nt");
    const QByteArray pdf = RenderPdf(doc);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 0 + doc.pages.size())
        << "páginas no PDF";
    // The fonts travel inside the file.
    EXPECT_TRUE(pdf.contains("/FontFile2") || pdf.contains("/FontFile3")) << "fontes não embutidas";
}

}  // namespace

// Every report writes its figures as Brazil does when asked ("1.234,5", money after
// "R$"), while names, codes and file names stay as typed; with the point style the
// pages are exactly those the program always printed.
TEST(BandedReport, BrazilianNumbersInEveryReportAndThePointStyleUnchanged) {
    engine::Session s;
    FillHeader(s);
    s.project.AlignmentFileName = "/projetos/Estrada-1.5.alg";
    for (engine::Grid* g : s.Grids()) {
        std::vector<std::vector<std::string>> rows(3, std::vector<std::string>(g->ColCount(), "1234.5"));
        SetRows(*g, rows);
    }
    s.budget.Label43 = "640717.37";
    for (const ReportInfo& r : AllReports()) {
        SCOPED_TRACE(r.id);
        const QString point = reporttest::Flatten(Render(s, r.id, Paper::Letter, NumberStyle::Point)).join('\n');
        const ReportDocument doc = Render(s, r.id, Paper::Letter, NumberStyle::Brazilian);
        const QString brazilian = reporttest::Flatten(doc).join('\n');
        EXPECT_TRUE(point.contains("1234.5")) << "the grids' figures are printed";
        EXPECT_FALSE(point.contains("1.234,5"));
        EXPECT_TRUE(brazilian.contains("1.234,5")) << brazilian.left(2000).toStdString();
        const Band& header = *doc.pages[0].Bands(BandKind::PageHeader)[0];
        EXPECT_EQ(header.Text("arquivo"), "Arquivo: /projetos/Estrada-1.5.alg");
        EXPECT_EQ(header.Text("extensao"), "Extensão: 2,000 km");
        EXPECT_EQ(header.Text("date"), "Data: 15/03/2024");
    }
    const ReportDocument orc = Render(s, "orc", Paper::Letter, NumberStyle::Brazilian);
    const Band& sum = *orc.pages.back().Bands(BandKind::Summary)[0];
    EXPECT_EQ(sum.Text("total"), "R$ 640.717,37");
    const Band& row = *orc.Details()[0];
    EXPECT_EQ(row.Text("code"), "1234.5") << "a code is no figure";
    EXPECT_EQ(row.Text("value"), "1.234,5");
}

namespace {

// A paint device that keeps the texts drawn on it, to read what a drawing writes.
class TextRecorder : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList Texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return 600;
            case PdmHeight: return 400;
            case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
            case PdmDepth: return 32;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }
        QStringList texts;
    };
    mutable Engine engine_;
};

// Every text the drawings of the document's summaries write, joined by blanks.
QString DrawnTexts(const ReportDocument& doc) {
    TextRecorder device;
    QPainter painter(&device);
    for (const Page& p : doc.pages)
        for (const Band* b : p.Bands(BandKind::Summary))
            for (const DrawingItem& d : b->drawings) d.paint(painter, d.rect);
    painter.end();
    return device.Texts().join(' ');
}

}  // namespace

// The figures of the budget chart's legend and of the column titles are written in the
// report's number style too; the point style leaves them as they always were.
TEST(BandedReport, ChartLegendAndColumnTitlesFollowTheNumberStyle) {
    engine::Session s;
    FillHeader(s);
    s.budget.c1 = {{"TERRAPLENAGEM", 727}, {"DRENAGEM", 273}};
    struct Case {
        const char* report;
        QString (*read)(const ReportDocument&);
        const char *point, *brazilian;
    };
    const Case cases[] = {
        {"orc", DrawnTexts, "72.7 %", "72,7 %"},
        {"orc", DrawnTexts, "27.3 %", "27,3 %"},
        {"dr", [](const ReportDocument& d) { return d.pages[0].Bands(BandKind::ColumnHeader)[0]->Text("pipes40"); },
         "Diâm.=0.40", "Diâm.=0,40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + c.brazilian);
        const QString point = c.read(Render(s, c.report, Paper::Letter, NumberStyle::Point));
        const QString brazilian = c.read(Render(s, c.report, Paper::Letter, NumberStyle::Brazilian));
        EXPECT_TRUE(point.contains(QString::fromUtf8(c.point))) << point.toStdString();
        EXPECT_FALSE(brazilian.contains(QString::fromUtf8(c.point))) << brazilian.toStdString();
        EXPECT_TRUE(brazilian.contains(QString::fromUtf8(c.brazilian))) << brazilian.toStdString();
    }
    // The group names beside the shares are printed as typed.
    EXPECT_TRUE(DrawnTexts(Render(s, "orc", Paper::Letter, NumberStyle::Brazilian)).contains("TERRAPLENAGEM"));
}

namespace {

// The texts of a band on the line at y, as "name=text | ...".
std::string LineTexts(const Band& b, double y) {
    std::string out;
    for (const TextItem& t : b.texts)
        if (t.rect.top() == y) out += t.name + "=" + t.text.toStdString() + " | ";
    return out;
}

}  // namespace

// Volumes accumulated over a few kilometres have five digits before the point;
// written the Brazilian way they keep a blank between neighbouring columns of the
// volume report as they do with the point.
TEST(BandedReport, WiderBrazilianFiguresDoNotRunIntoTheNextColumn) {
    engine::Session s;
    FillHeader(s);
    std::vector<std::vector<std::string>> rows(3, std::vector<std::string>(s.project.volgrid.ColCount(), "43483.630"));
    for (auto& row : rows) {
        row[0] = "12";
        // A station's areas and an interval's volumes stay in the hundreds.
        for (int c : {engine::kVolEffectiveCutArea, engine::kVolEffectiveFillArea, engine::kVolCutVolume,
                      engine::kVolFillVolume})
            row[c] = "512.340";
        row[engine::kVolHalfDistance] = "10.000";
    }
    SetRows(s.project.volgrid, rows);
    for (const NumberStyle numbers : {NumberStyle::Point, NumberStyle::Brazilian}) {
        SCOPED_TRACE(NumberStyleName(numbers));
        const ReportDocument doc = Render(s, "rv", Paper::Letter, numbers);
        for (const Band* d : doc.Details()) {
            // Where each text is drawn on its line: monospaced, 0.6 em a character.
            std::map<double, std::vector<std::pair<double, double>>> lines;
            for (const TextItem& t : d->texts) {
                const QString text = t.text.trimmed();
                if (text.isEmpty()) continue;
                const double w = text.size() * t.font.size * 0.6;
                const double left = (t.align & Qt::AlignRight) ? t.rect.right() - w : t.rect.left();
                lines[t.rect.top()].push_back({left, left + w});
            }
            for (auto& [y, spans] : lines) {
                std::sort(spans.begin(), spans.end());
                for (std::size_t i = 1; i < spans.size(); ++i)
                    EXPECT_GE(spans[i].first, spans[i - 1].second + kCell - 0.01) << LineTexts(*d, y);
                EXPECT_LE(spans.back().second, page::kBodyWidth) << LineTexts(*d, y);
            }
        }
    }
}
