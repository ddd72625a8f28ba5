// dr: drainage, over sgdren. The backfill volume (column 7) is not printed.
#include "reports/StationReport.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {

// Each entry's last figure is the right end of the title span that ColumnHeader centres above that
// column (23 for the projected length, 35 for the interval, 92 for the ditch), so a column that
// moves must move in both places. The fourth figure follows the detail's kind: 3 for lengths and
// volumes, 1 for the grade, 0 for the pipe counts.
StationLayout Layout() {
    StationLayout l;
    l.title = QString::fromUtf8(engine::kDrainageReport.title);
    l.station = {{"projectedLength", engine::kDrainProjectedLength, 9, 3, 23}};
    l.interval = {{"length", engine::kDrainLength, 9, 3, 35},
                  {"grade", engine::kDrainGrade, 5, 1, 41},
                  {"pipes40", engine::kDrainPipes40, 4, 0, 53, true},
                  {"pipes60", engine::kDrainPipes60, 4, 0, 65, true},
                  {"excavation", engine::kDrainExcavation, 9, 3, 77, true},
                  {"ditch", engine::kDrainDitch, 9, 3, 92, true}};
    l.skipTest = true;
    l.structures = true;
    return l;
}

class DrainageReport : public StationReport {
public:
    // The rows come from the drainage tab's sgdren grid. The layout is built fresh for each report
    // object.
    explicit DrainageReport(const ReportContext& ctx) : StationReport(ctx, ctx.session.drainage.sgdren, Layout()) {}

protected:
    // There are two title rows. Single titles sit on the lower row (y1). Two-part titles put their
    // first word on the upper row (y0). The pipe and volume group titles span 43 to 65 and 67 to
    // 92, covering both of their columns on the row below.
    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(2);
        const double y0 = ColumnTitleY(0), y1 = ColumnTitleY(1);
        AddCentredTitle(b, "station", QStringLiteral("ESTACA"), 0, 10, y1);
        AddCentredTitle(b, "length1", QStringLiteral("Comprimento"), 12, 23, y0);
        AddCentredTitle(b, "length2", QStringLiteral("Projetado"), 12, 23, y1);
        AddCentredTitle(b, "interval", QStringLiteral("Dist.Estaca"), 24, 35, y1);
        AddCentredTitle(b, "grade1", QStringLiteral("Rampa"), 36, 41, y0);
        AddCentredTitle(b, "grade2", QStringLiteral("(%)"), 36, 41, y1);
        AddCentredTitle(b, "pipes", QStringLiteral("Corpo de BSTC s/berço (m)"), 43, 65, y0);
        AddCentredTitle(b, "pipes40", QStringLiteral("Diâm.=0.40"), 43, 53, y1);
        AddCentredTitle(b, "pipes60", QStringLiteral("Diâm.=0.60"), 55, 65, y1);
        AddCentredTitle(b, "volumes", QStringLiteral("V o l u m e s"), 67, 92, y0);
        AddCentredTitle(b, "excavation", QStringLiteral("Esc.Bueiro"), 67, 77, y1);
        AddCentredTitle(b, "ditch", QStringLiteral("Vala Lateral"), 80, 92, y1);
        return b;
    }

    // The four totals are read from the tab's own totals (tb4, tb6, tvb, tvv) into strings.
    // Summary only prints these strings, so it shows whatever the last call here left.
    void ReadSummary() override {
        const engine::DrainageTab& t = ctx_.session.drainage;
        pipes40_ = Count(t.tb4, 5);
        pipes60_ = Count(t.tb6, 5);
        excavation_ = Number(t.tvb, 10, 3);
        ditch_ = Number(t.tvv, 10, 3);
    }

    // Each total and its caption are right-aligned at the same edges as the detail columns (53,
    // 65, 77, 92). The band's height is whatever the captions take.
    std::optional<Band> Summary() const override {
        Band b;
        AddTotal(b, "totalPipes40", pipes40_, 53, 4);
        AddTotal(b, "totalPipes60", pipes60_, 65, 4);
        AddTotal(b, "totalExcavation", excavation_, 77, 4);
        AddTotal(b, "totalDitch", ditch_, 92, 4);
        b.height = AddTotalCaptions(b, {{"pipes40Caption", "Ø 0.40 (m)", 53},
                                        {"pipes60Caption", "Ø 0.60 (m)", 65},
                                        {"excavationCaption", "Escav. (m³)", 77},
                                        {"ditchCaption", "Vala (m³)", 92}}, 4);
        return b;
    }

private:
    // These are formatted totals, empty until ReadSummary runs.
    QString pipes40_, pipes60_, excavation_, ditch_;
};

}  // namespace

// A new report object is made for each call, so no totals carry over from a previous rendering.
ReportDocument RenderDrainageReport(const ReportContext& ctx, const PageProgress& progress) {
    return DrainageReport(ctx).Run(progress);
}

}  // namespace reports
