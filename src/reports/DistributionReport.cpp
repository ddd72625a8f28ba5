// dist: the earthwork distribution: the mass-haul diagram on the first page, one line
// per haul of sgdist, and the totals by band.
#include "engine/distribution/Distribution.h"
#include "engine/distribution/HaulPricing.h"
#include "reports/BandedReport.h"
#include "reports/MassDiagram.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {


// The height reserved for the mass-haul diagram under the first page's header.
constexpr double kDiagramHeight = 300;

struct Column {
    const char* name;
    engine::DistributionColumn gridColumn;
    double from, to;  // detail cells
    int align;
    const char* title;
};

// from and to are in X() units. Each entry's name becomes its text item's name, and gridColumn
// selects the sgdist cell it copies.
constexpr Column kColumns[] = {
    {"origin", engine::kDistOrigin, 0, 10, Qt::AlignLeft, "Origem"},
    {"destination", engine::kDistDestination, 11, 21, Qt::AlignLeft, "Destino"},
    {"category", engine::kDistCategory, 21, 27, Qt::AlignHCenter, "Cat."},
    {"volume", engine::kDistVolume, 27, 40, Qt::AlignRight, "Volume (m³)"},
    {"dmt", engine::kDistHaulDistance, 40, 51, Qt::AlignRight, "DMT (m)"},
    {"moment", engine::kDistMoment, 51, 66, Qt::AlignRight, "Momento (m³·km)"},
    {"band", engine::kDistBand, 67, 90, Qt::AlignLeft, "Faixa"},
    {"cost", engine::kDistCost, 90, 106, Qt::AlignRight, "Custo (R$)"},
};

class DistributionReport : public BandedReport {
public:
    explicit DistributionReport(const ReportContext& ctx)
        : BandedReport(ctx.paper, ctx.numbers), ctx_(ctx), grid_(ctx.session.distribution.sgdist) {}

protected:
    QString Title() const override { return QString::fromUtf8(engine::kDistributionReport.title); }
    Band PageFooter() const override { return MakePageFooter(header_); }

    // Resetting row_ to 0 makes the first NeedData read row 1, so row 0 of sgdist is never printed
    // as a detail.
    void BeforePrint() override {
        header_ = ReadHeaderTexts(ctx_);
        row_ = 0;
    }

    // The diagram follows the header of the first page.
    Band PageHeader(int pageNumber) const override {
        Band b = MakePageHeader(header_, Title(), pageNumber);
        if (pageNumber == 1) {
            AddMassDiagram(b, ctx_.session, QRectF(0, b.height + 4, page::kBodyWidth, kDiagramHeight));
            b.height += kDiagramHeight + 8;
        }
        return b;
    }

    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(1, true);
        for (const Column& c : kColumns)
            AddText(b, c.name, QString::fromUtf8(c.title), X(c.from), ColumnTitleY(0, true), X(c.to) - X(c.from),
                    kDetailBold, c.align);
        return b;
    }

    // Printing stops at the end of the grid or at the first row whose first cell is empty,
    // whichever comes first.
    bool NeedData(Band& detail) override {
        const int k = ++row_;
        // An empty first row is a plan with nothing to move.
        if (k >= grid_.RowCount() || grid_.Cell(0, k).empty()) return false;
        detail.height = LineHeight(kDetailFont.size);
        for (const Column& c : kColumns) {
            TextItem& t = AddText(detail, c.name, QString::fromStdString(grid_.Cell(c.gridColumn, k)),
                                  X(c.from), 0, X(c.to) - X(c.from), kDetailFont, c.align);
            // Every cell spans the full row height, with its alignment taken from the column
            // table.
            t.rect.setHeight(detail.height);
        }
        return true;
    }

    // Lays out in order: the per-band lines with their category breakdown, borrow, waste with its
    // breakdown, a rule, then the overall totals. The totals are copied as shown on the tab.
    std::optional<Band> Summary() const override {
        const engine::DistributionTab& t = ctx_.session.distribution;
        const engine::DistributionResult& r = t.result;
        Band b;
        const double w = page::kBodyWidth, line = LineHeight(kDetailFont.size);
        AddRule(b, 0, 1, w, 0.5);
        AddText(b, "byBand", QStringLiteral("TOTAIS POR FAIXA"), 0, 4, w, kSummaryFont);
        double y = 4 + LineHeight(kSummaryFont.size);
        // Each call writes one line and moves y down one detail line, so the lines stack in call
        // order.
        auto line3 = [&](const std::string& name, const QString& label, long long litres, long long cost) {
            AddText(b, name, label, X(0), y, X(24), kDetailFont);
            AddText(b, name + "Volume", QString::fromStdString(engine::Decimal(litres, 3)) + QStringLiteral(" m³"),
                    X(25), y, X(18), kDetailFont, Qt::AlignRight);
            AddText(b, name + "Cost", QStringLiteral("R$ ") + QString::fromStdString(engine::CostText(cost)), X(60),
                    y, X(20), kDetailFont, Qt::AlignRight);
            y += line;
        };
        // A band or the waste that holds more than one category gives each beneath it.
        auto byCategory = [&](const std::string& name, const long long litres[3], const long long cost[3]) {
            // Counts the categories with a positive volume. With fewer than two, the band's own
            // line already is that category and nothing is added. For example, volume in the 1st
            // and 3rd categories gives two indented lines.
            int held = 0;
            for (int c = 0; c < 3; ++c) held += litres[c] > 0;
            if (held < 2) return;
            for (int c = 0; c < 3; ++c)
                if (litres[c] > 0)
                    line3(name + "c" + std::to_string(c + 1),
                          QStringLiteral("    ") + QString::fromStdString(engine::CategoryName(c + 1)) +
                              QStringLiteral(" categoria"),
                          litres[c], cost[c]);
        };
        // Bands are named band1, band2, … in result order, so every text item has a distinct name.
        for (std::size_t i = 0; i < r.bands.size(); ++i) {
            const std::string name = "band" + std::to_string(i + 1);
            line3(name, QString::fromStdString(r.bands[i].label), r.bands[i].litres, r.bands[i].cost);
            byCategory(name, r.bands[i].litresOf, r.bands[i].costOf);
        }
        line3("borrow", QStringLiteral("Empréstimo"), r.borrowLitres, r.borrowCost);
        line3("waste", QStringLiteral("Bota-fora"), r.wasteLitres, r.wasteCost);
        byCategory("waste", r.wasteLitresOf, r.wasteCostOf);
        AddRule(b, 0, y + 1, w, 0.5);
        y += 4;
        const std::pair<const char*, QString> totals[] = {
            {"hauled", QStringLiteral("VOLUME TRANSPORTADO: ") + QString::fromStdString(t.edist1) + QStringLiteral(" m³")},
            {"moment", QStringLiteral("MOMENTO TOTAL: ") + QString::fromStdString(t.edist2) + QStringLiteral(" m³·km")},
            {"meanDistance", QStringLiteral("DMT MÉDIA: ") + QString::fromStdString(t.edist3) + QStringLiteral(" m")},
            {"totalCost", QStringLiteral("CUSTO TOTAL: R$ ") + QString::fromStdString(t.edist6)},
            {"byCategory", QStringLiteral("TRANSPORTADO OU BOTA-FORA POR CATEGORIA: 1ª ") +
                               QString::fromStdString(t.edist7) + QStringLiteral(" m³, 2ª ") +
                               QString::fromStdString(t.edist8) + QStringLiteral(" m³, 3ª ") +
                               QString::fromStdString(t.edist9) + QStringLiteral(" m³")},
        };
        // Each total takes one summary-font line, and the band ends 4 below the last one.
        for (const auto& [name, text] : totals) {
            AddText(b, name, text, 0, y, w, kSummaryFont);
            y += LineHeight(kSummaryFont.size);
        }
        b.height = y + 4;
        return b;
    }

private:
    const ReportContext& ctx_;
    const engine::Grid& grid_;
    HeaderTexts header_;
    int row_ = 0;
};

}  // namespace

ReportDocument RenderDistributionReport(const ReportContext& ctx, const PageProgress& progress) {
    return DistributionReport(ctx).Run(progress);
}

}  // namespace reports
