// rv: earthwork volumes of the smoothed grade, over volgrid, with the longitudinal
// profile and the mass-haul diagram after the totals.
#include "reports/MassDiagram.h"
#include "reports/ProfileDiagram.h"
#include "reports/StationReport.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {

constexpr double kProfileHeight = 230, kDiagramHeight = 250;

// The accumulated figures run to five digits before the point on a few kilometres of
// road; written the Brazilian way they take one character more, and the columns of
// fill ("ATERRO") move right into the room the page has left, so that they do not run
// into the cut beside them.
struct Shift {
    double fillArea, fillVolume;  // detail cells
};
Shift ShiftFor(NumberStyle numbers) { return numbers == NumberStyle::Brazilian ? Shift{1, 2} : Shift{0, 0}; }

StationLayout Layout(NumberStyle numbers) {
    const Shift shift = ShiftFor(numbers);
    StationLayout l;
    l.title = QString::fromUtf8(engine::kVolumeReport.title);
    l.station = {{"cutArea", engine::kVolEffectiveCutArea, 9, 3, 21},
                 {"fillArea", engine::kVolEffectiveFillArea, 9, 3, 31},
                 {"accCutArea", engine::kVolAccumulatedCutArea, 9, 3, 42},
                 {"accFillArea", engine::kVolAccumulatedFillArea, 9, 3, 52 + shift.fillArea}};
    l.interval = {{"halfDistance", engine::kVolHalfDistance, 6, 3, 62},
                  {"cutVolume", engine::kVolCutVolume, 9, 3, 73},
                  {"fillVolume", engine::kVolFillVolume, 9, 3, 83},
                  {"accCutVolume", engine::kVolAccumulatedCutVolume, 9, 3, 94},
                  {"accFillVolume", engine::kVolAccumulatedFillVolume, 9, 3, 104 + shift.fillVolume}};
    return l;
}

class VolumeReport : public StationReport {
public:
    explicit VolumeReport(const ReportContext& ctx)
        : StationReport(ctx, ctx.session.project.volgrid, Layout(ctx.numbers)) {}

protected:
    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(2);
        const double y0 = ColumnTitleY(0), y1 = ColumnTitleY(1);
        AddCentredTitle(b, "areas", QStringLiteral("ÁREAS"), 12, 31, y0);
        const Shift shift = ShiftFor(ctx_.numbers);
        AddCentredTitle(b, "accAreas", QStringLiteral("ÁREA ACUMULADA"), 33, 52 + shift.fillArea, y0);
        AddCentredTitle(b, "semi", QStringLiteral("SEMI"), 53, 62, y0);
        AddCentredTitle(b, "volumes", QStringLiteral("VOLUMES"), 64, 83, y0);
        AddCentredTitle(b, "accVolumes", QStringLiteral("VOLUME ACUMULADO"), 85, 104 + shift.fillVolume, y0);
        AddCentredTitle(b, "station", QStringLiteral("ESTACA"), 0, 10, y1);
        const std::pair<double, const char*> subs[] = {
            {12, "CORTE"}, {22, "ATERRO"}, {33, "CORTE"}, {43 + shift.fillArea, "ATERRO"},
            {64, "CORTE"}, {74, "ATERRO"}, {85, "CORTE"}, {95 + shift.fillVolume, "ATERRO"}};
        for (const auto& [from, text] : subs) AddCentredTitle(b, "sub", QString::fromUtf8(text), from, from + 9, y1);
        AddCentredTitle(b, "distance", QStringLiteral("DISTÂNCIA"), 53, 62, y1);
        return b;
    }

    void ReadSummary() override {
        // The totals are the accumulated figures of the last station and of the last
        // interval. A grid without station rows has accumulated nothing: its totals
        // are zero and no row outside the stations is read.
        const int rows = grid_.RowCount();
        const int lastStation = rows - 1, lastInterval = rows - 2;
        auto cell = [this](int col, int row) { return row >= 1 ? grid_.Cell(col, row) : std::string("0"); };
        fillArea_ = Number(cell(engine::kVolAccumulatedFillArea, lastStation), 9, 3);
        cutArea_ = Number(cell(engine::kVolAccumulatedCutArea, lastStation), 9, 3);
        fillVolume_ = Number(cell(engine::kVolAccumulatedFillVolume, lastInterval), 9, 3);
        cutVolume_ = Number(cell(engine::kVolAccumulatedCutVolume, lastInterval), 9, 3);
    }

    std::optional<Band> Summary() const override {
        Band b;
        const double line = LineHeight(kSummaryFont.size);
        const double right = page::kBodyWidth * 0.5;
        const double w = page::kBodyWidth * 0.5;
        AddText(b, "totalFillArea", QStringLiteral("TOTAL ÁREA DE ATERRO: ") + fillArea_ + QStringLiteral(" m2."), 0, 4,
                w, kSummaryFont);
        AddText(b, "totalCutArea", QStringLiteral("TOTAL ÁREA DE CORTE:  ") + cutArea_ + QStringLiteral(" m2."), 0,
                4 + line, w, kSummaryFont);
        AddText(b, "totalFillVolume",
                QStringLiteral("TOTAL VOLUME DE ATERRO:  ") + fillVolume_ + QStringLiteral(" m3."), right, 4, w,
                kSummaryFont);
        AddText(b, "totalCutVolume", QStringLiteral("TOTAL VOLUME DE CORTE:   ") + cutVolume_ + QStringLiteral(" m3."),
                right, 4 + line, w, kSummaryFont);
        b.height = 8 + 2 * line;
        return b;
    }

    // The longitudinal profile and the mass-haul diagram, each a band of its own so the
    // totals stay under the last station. Without stations there is nothing to draw.
    std::vector<Band> Appendix() const override {
        if (grid_.RowCount() < 2) return {};
        std::vector<Band> bands(2);
        AddProfileDiagram(bands[0], ctx_.session, QRectF(0, 6, page::kBodyWidth, kProfileHeight));
        bands[0].height = kProfileHeight + 6;
        AddMassDiagram(bands[1], ctx_.session, QRectF(0, 6, page::kBodyWidth, kDiagramHeight));
        bands[1].height = kDiagramHeight + 10;
        return bands;
    }

private:
    QString fillArea_, cutArea_, fillVolume_, cutVolume_;
};

}  // namespace

ReportDocument RenderVolumeReport(const ReportContext& ctx, const PageProgress& progress) {
    return VolumeReport(ctx).Run(progress);
}

}  // namespace reports
