// lp: clearing, cleaning and stump removal, over sglimp.
#include "reports/StationReport.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {

// The fifth value of each field is the right edge of its column, matching the header titles (22,
// 35, 47, 60, 74). The width belongs to a station, and the length, areas and trees to the interval
// between stations.
StationLayout Layout() {
    StationLayout l;
    l.title = QString::fromUtf8(engine::kClearingReport.title);
    l.station = {{"projectedWidth", engine::kClearingWidth, 9, 3, 22}};
    l.interval = {{"length", engine::kClearingLength, 9, 3, 35},
                  {"cultivatedArea", engine::kClearingCultivatedArea, 9, 3, 47, true},
                  {"bushArea", engine::kClearingBushArea, 9, 3, 60, true},
                  {"trees", engine::kClearingTrees, 9, 0, 74, true}};
    l.skipTest = true;
    l.structures = true;
    return l;
}

class ClearingReport : public StationReport {
public:
    explicit ClearingReport(const ReportContext& ctx) : StationReport(ctx, ctx.session.clearing.sglimp, Layout()) {}

protected:
    // A two-line header. Single-word titles sit on the second line, just above the values, and
    // two-word titles are split across both lines.
    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(2);
        const double y0 = ColumnTitleY(0), y1 = ColumnTitleY(1);
        AddCentredTitle(b, "station", QStringLiteral("ESTACA"), 0, 10, y1);
        AddCentredTitle(b, "width1", QStringLiteral("Largura"), 12, 22, y0);
        AddCentredTitle(b, "width2", QStringLiteral("Projetada"), 12, 22, y1);
        AddCentredTitle(b, "length", QStringLiteral("Dist.Estaca"), 24, 35, y1);
        AddCentredTitle(b, "cultivated1", QStringLiteral("Área"), 37, 47, y0);
        AddCentredTitle(b, "cultivated2", QStringLiteral("Cultura"), 37, 47, y1);
        AddCentredTitle(b, "bush1", QStringLiteral("Área"), 50, 60, y0);
        AddCentredTitle(b, "bush2", QStringLiteral("Mata"), 50, 60, y1);
        AddCentredTitle(b, "trees", QStringLiteral("Destocamento"), 62, 74, y1);
        return b;
    }

    // The totals come from the clearing tab's edit fields, formatted once here. Summary only
    // places them.
    void ReadSummary() override {
        const engine::ClearingTab& t = ctx_.session.clearing;
        cultivated_ = Number(t.AlignEdit6, 10, 0);
        bush_ = Number(t.edit5, 10, 3);
        trees_ = Count(t.edit6, 10);
    }

    // Each total sits under the right edge of its column. The band's height is whatever
    // AddTotalCaptions reports after placing the captions below the totals.
    std::optional<Band> Summary() const override {
        Band b;
        AddTotal(b, "totalCultivated", cultivated_, 47, 4);
        AddTotal(b, "totalBush", bush_, 60, 4);
        AddTotal(b, "totalTrees", trees_, 74, 4);
        b.height = AddTotalCaptions(b, {{"cultivatedCaption", "Cultura (m²)", 47},
                                        {"bushCaption", "Mata (m²)", 60},
                                        {"treesCaption", "Árvores (un)", 74}}, 4);
        return b;
    }

private:
    QString cultivated_, bush_, trees_;
};

}  // namespace

ReportDocument RenderClearingReport(const ReportContext& ctx, const PageProgress& progress) {
    return ClearingReport(ctx).Run(progress);
}

}  // namespace reports
