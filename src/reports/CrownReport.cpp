// ab: crown of the road bed and primary surfacing, over sgab.
#include "reports/StationReport.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {

// The fifth value of each field is its column's right edge, matching the titles below (22, 35, 48,
// 60, 72, 83). The widths and the surfacing area belong to a station, and the length, crown area
// and volume to the interval.
StationLayout Layout() {
    StationLayout l;
    l.title = QString::fromUtf8(engine::kCrownReport.title);
    l.station = {{"platformWidth", engine::kCrownPlatformWidth, 9, 3, 22, true},
                 {"surfacingWidth", engine::kCrownSurfacingWidth, 9, 3, 60, true},
                 {"surfacingArea", engine::kCrownSurfacingArea, 9, 3, 72, true}};
    l.interval = {{"length", engine::kCrownLength, 9, 3, 35},
                  {"crownArea", engine::kCrownArea, 9, 3, 48},
                  {"surfacingVolume", engine::kCrownSurfacingVolume, 9, 3, 83}};
    l.skipTest = true;
    l.structures = true;
    return l;
}

class CrownReport : public StationReport {
public:
    explicit CrownReport(const ReportContext& ctx) : StationReport(ctx, ctx.session.crown.sgab, Layout()) {}

protected:
    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(2);
        const double y0 = ColumnTitleY(0), y1 = ColumnTitleY(1);
        AddCentredTitle(b, "station", QStringLiteral("ESTACA"), 0, 10, y1);
        AddCentredTitle(b, "platform1", QStringLiteral("Largura da"), 12, 22, y0);
        AddCentredTitle(b, "platform2", QStringLiteral("Plataforma"), 12, 22, y1);
        AddCentredTitle(b, "length", QStringLiteral("Dist.Estaca"), 24, 35, y1);
        AddCentredTitle(b, "crown1", QStringLiteral("Área de"), 37, 48, y0);
        AddCentredTitle(b, "crown2", QStringLiteral("Abaulamento"), 37, 48, y1);
        // One spaced title spans all three surfacing columns, 50 to 83. Their own titles sit
        // beneath it on the second line.
        AddCentredTitle(b, "surfacing", QStringLiteral("R e v e s t i m e n t o"), 50, 83, y0);
        AddCentredTitle(b, "surfacingWidth", QStringLiteral("Largura"), 50, 60, y1);
        AddCentredTitle(b, "surfacingArea", QStringLiteral("Área"), 61, 72, y1);
        AddCentredTitle(b, "surfacingVolume", QStringLiteral("Volume"), 73, 83, y1);
        return b;
    }

    // Only two totals are printed: the crown area and the surfacing volume, both read from the
    // crown tab's edit fields.
    void ReadSummary() override {
        crownArea_ = Number(ctx_.session.crown.edit2, 12, 3);
        volume_ = Number(ctx_.session.crown.edit3, 12, 3);
    }

    // The totals are placed at the right edges of the crown-area and volume columns (48 and 83),
    // with their captions below.
    std::optional<Band> Summary() const override {
        Band b;
        AddTotal(b, "totalCrownArea", crownArea_, 48, 4);
        AddTotal(b, "totalSurfacingVolume", volume_, 83, 4);
        b.height = AddTotalCaptions(b, {{"crownAreaCaption", "Área de abaulamento (m²)", 48},
                                        {"surfacingVolumeCaption", "Volume de revestimento (m³)", 83}}, 4);
        return b;
    }

private:
    QString crownArea_, volume_;
};

}  // namespace

ReportDocument RenderCrownReport(const ReportContext& ctx, const PageProgress& progress) {
    return CrownReport(ctx).Run(progress);
}

}  // namespace reports
