// lb: speed bumps, retention boxes and outlets, over sglomb.
#include "reports/StationReport.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {

// Builds the layout StationReport lays sglomb out with: one field in l.station and eight in
// l.interval.
StationLayout Layout() {
    StationLayout l;
    l.title = QString::fromUtf8(engine::kSpeedBumpReport.title);
    l.station = {{"projectedWidth", engine::kBumpWidth, 9, 3, 22}};
    // The last number of each entry matches where its column's title ends in ColumnHeader: length
    // ends at 34 under Dist.Estaca (23 to 34), and the Lombadas count and volume end at 46 and 56
    // under 42 to 46 and 47 to 56.
    l.interval = {{"length", engine::kBumpLength, 9, 3, 34},
                  {"grade", engine::kBumpGrade, 5, 1, 40},
                  {"bumps", engine::kBumpCount, 4, 0, 46, true},
                  {"bumpVolume", engine::kBumpVolume, 9, 3, 56, true},
                  {"boxes", engine::kBumpBoxCount, 4, 0, 62, true},
                  {"boxVolume", engine::kBumpBoxVolume, 9, 3, 72, true},
                  {"outlets", engine::kBumpOutletCount, 4, 0, 78, true},
                  {"outletVolume", engine::kBumpOutletVolume, 9, 3, 88, true}};
    l.skipTest = true;
    l.structures = true;
    return l;
}

class SpeedBumpReport : public StationReport {
public:
    explicit SpeedBumpReport(const ReportContext& ctx) : StationReport(ctx, ctx.session.bumps.sglomb, Layout()) {}

protected:
    // Each of the three groups takes 14 cells, with Qtde over its first 4 and Volume over cells 5
    // to 14. So Lombadas at 42 gives 42 to 46 and 47 to 56, Cx. de Retenção gives 58 to 62 and 63
    // to 72, and Bigodes gives 74 to 78 and 79 to 88.
    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(2);
        const double y0 = ColumnTitleY(0), y1 = ColumnTitleY(1);
        AddCentredTitle(b, "station", QStringLiteral("ESTACA"), 0, 10, y1);
        AddCentredTitle(b, "width1", QStringLiteral("Largura "), 12, 22, y0);
        AddCentredTitle(b, "width2", QStringLiteral("Projetada"), 12, 22, y1);
        AddCentredTitle(b, "length", QStringLiteral("Dist.Estaca"), 23, 34, y1);
        AddCentredTitle(b, "grade1", QStringLiteral("Rampa"), 35, 40, y0);
        AddCentredTitle(b, "grade2", QStringLiteral("(%)"), 35, 40, y1);
        const std::pair<double, const char*> groups[] = {{42, "Lombadas"}, {58, "Cx. de Retenção"}, {74, "Bigodes"}};
        for (const auto& [from, title] : groups) {
            AddCentredTitle(b, "group", QString::fromUtf8(title), from, from + 14, y0, kDetailBold);
            AddCentredTitle(b, "count", QStringLiteral("Qtde"), from, from + 4, y1);
            AddCentredTitle(b, "volume", QStringLiteral("Volume"), from + 5, from + 14, y1);
        }
        return b;
    }

    void ReadSummary() override {
        const engine::SpeedBumpTab& t = ctx_.session.bumps;
        // The values are read into members because Summary is const. ed2, ed4 and ed6 give the
        // three volumes and ed1, ed3 and ed5 the three counts, each padded to 10 characters.
        volumes_ = {Number(t.ed2, 10, 3), Number(t.ed4, 10, 3), Number(t.ed6, 10, 3)};
        counts_ = {Count(t.ed1, 10), Count(t.ed3, 10), Count(t.ed5, 10)};
    }

    std::optional<Band> Summary() const override {
        Band b;
        const double line = LineHeight(kSummaryFont.size);
        // The totals end at cells 56, 72 and 88, the right edges of the volume columns.
        const double rights[3] = {56, 72, 88};
        const char* volumeNames[3] = {"totalBumpVolume", "totalBoxVolume", "totalOutletVolume"};
        const char* countNames[3] = {"totalBumps", "totalBoxes", "totalOutlets"};
        for (int i = 0; i < 3; ++i) {
            AddTotal(b, volumeNames[i], volumes_[i], rights[i], 4);
            AddTotal(b, countNames[i], counts_[i], rights[i], 4 + line, false);
        }
        // Each column's group is named in the column header; the lines say what
        // they hold and in which unit.
        AddText(b, "volumesCaption", QStringLiteral("TOTAIS: volume (m³)"), 0, 4, X(36), kSummaryFont);
        AddText(b, "countsCaption", QStringLiteral("quantidade (un)"), X(9), 4 + line, X(27), kSummaryFont);
        // Two 12-point lines, volumes at 4 and counts at 16, plus 4 points below, make 32 in all.
        b.height = 8 + 2 * line;
        return b;
    }

private:
    std::vector<QString> volumes_, counts_;
};

}  // namespace

ReportDocument RenderSpeedBumpReport(const ReportContext& ctx, const PageProgress& progress) {
    return SpeedBumpReport(ctx).Run(progress);
}

}  // namespace reports
