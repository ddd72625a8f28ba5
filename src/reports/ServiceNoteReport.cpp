// nt: the staking table, one band per row of sgnt with an upper and a lower text
// row under each group.
#include "engine/text/NumberText.h"
#include "reports/BandedReport.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {

// The small serif face of the header's red-elevation note, set on the Extensão line.
constexpr FontStyle kNoteFont{FontStyle::Serif, 7, false, false};

struct NoteField {
    const char* name;
    int column;
    double from;  // first detail cell; each number takes 9
    bool lower;   // on the lower text row
};

// Groups, left to right: Offset (E), Bordo (E), Eixo Cotas, Bordo(D), Offset (D).
constexpr double kGroups[5][2] = {{13, 22}, {26, 35}, {39, 59}, {63, 72}, {76, 85}};
// Each group spans 9 cells for one number: the upper row holds the elevation and the lower row the
// distance. In the axis group, cutFill starts at 44.5 so that its 9 cells (44.5 to 53.5) are
// centred under the 39 to 59 span.
constexpr NoteField kFields[] = {
    {"leftOffsetElevation", engine::kNoteLeftOffsetElevation, 13, false},
    {"leftOffsetDistance", engine::kNoteLeftOffsetDistance, 13, true},
    {"leftEdgeElevation", engine::kNoteLeftEdgeElevation, 26, false},
    {"leftEdgeDistance", engine::kNoteLeftEdgeDistance, 26, true},
    {"groundElevation", engine::kNoteGroundElevation, 39, false},
    {"gradeElevation", engine::kNoteGradeElevation, 50, false},
    {"cutFill", engine::kNoteCutFill, 44.5, true},
    {"rightEdgeElevation", engine::kNoteRightEdgeElevation, 63, false},
    {"rightEdgeDistance", engine::kNoteRightEdgeDistance, 63, true},
    {"rightOffsetElevation", engine::kNoteRightOffsetElevation, 76, false},
    {"rightOffsetDistance", engine::kNoteRightOffsetDistance, 76, true},
};

class ServiceNoteReport : public BandedReport {
public:
    explicit ServiceNoteReport(const ReportContext& ctx)
        : BandedReport(ctx.paper, ctx.numbers), ctx_(ctx), grid_(ctx.session.nota.sgnt) {}

protected:
    QString Title() const override { return QString::fromUtf8(engine::kServiceNoteReport.title); }

    // Starts the row counter over; NeedData advances it before reading.
    void BeforePrint() override {
        header_ = ReadHeaderTexts(ctx_);
        row_ = 0;
    }

    Band PageHeader(int pageNumber) const override {
        return MakePageHeader(header_, Title(), pageNumber, QStringLiteral("Cotas Vermelhas: Aterro [-] e Corte [+]"),
                              kNoteFont);
    }

    Band PageFooter() const override { return MakePageFooter(header_); }

    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(3);
        // There are three title lines: group names on y0, Cota or Terreno/Greide on y1, and
        // Distância or C V on y2. Each group's rule at y2 separates the upper titles from the
        // lower, as the rule at line + 1 does in each detail band.
        const double y0 = ColumnTitleY(0), y1 = ColumnTitleY(1), y2 = ColumnTitleY(2);
        AddCentredTitle(b, "station", QStringLiteral("ESTACA"), 0, 11, y1);
        const char* groups[5] = {"Offset (E)", "Bordo (E)", "Eixo Cotas", "Bordo(D)", "Offset (D)"};
        for (int g = 0; g < 5; ++g) {
            const double from = kGroups[g][0], to = kGroups[g][1];
            AddCentredTitle(b, "group", QString::fromUtf8(groups[g]), from, to, y0, kDetailBold);
            AddRule(b, X(from), y2, X(to), 0.5);
            if (g == 2) {
                AddCentredTitle(b, "ground", QStringLiteral("Terreno"), 39, 48, y1);
                AddCentredTitle(b, "grade", QStringLiteral("Greide"), 50, 59, y1);
                AddCentredTitle(b, "cutFill", QStringLiteral("C V"), from, to, y2);
            } else {
                AddCentredTitle(b, "elevation", QStringLiteral("Cota"), from, to, y1);
                AddCentredTitle(b, "distance", QStringLiteral("Distância"), from, to, y2);
            }
        }
        return b;
    }

    bool NeedData(Band& detail) override {
        // Pre-increment makes the first row read 1, so grid row 0, the titles, is never printed;
        // the report ends when k reaches RowCount.
        const int k = ++row_;
        if (k >= grid_.RowCount()) return false;
        const double line = LineHeight(kDetailFont.size);
        // A little air under each station keeps its two rows together to the eye.
        detail.height = 2 * line + 5;
        // The station sits at half a line plus 1 point, between the band's two text rows.
        AddText(detail, "station", QString::fromStdString(grid_.Cell(engine::kNoteStation, k)), 0, line / 2 + 1, X(12),
                kDetailFont);
        // A structure has no staking figures: its name stands in their place.
        if (engine::Trim(grid_.Cell(engine::kNoteLeftOffsetElevation, k)) == kStructure) {
            // Reached when the trimmed cell equals kStructure, so padding in the cell still
            // matches. The name spans 20 cells from cell 13, and the row gets no group rules.
            AddText(detail, "structure", QString::fromUtf8(kStructure), X(13), 0, X(20), kDetailFont);
            return true;
        }
        // Each figure is right-aligned in 9 characters with 3 decimals; upper-row fields go at y 0
        // and lower-row fields at line + 2.
        for (const NoteField& f : kFields)
            AddText(detail, f.name, Number(grid_.Cell(f.column, k), 9, 3), X(f.from), f.lower ? line + 2 : 0, X(9),
                    kDetailFont);
        // The rule at line + 1 falls between the two rows under every group.
        for (const auto& g : kGroups) AddRule(detail, X(g[0]), line + 1, X(g[1]), 0.3);
        return true;
    }

private:
    const ReportContext& ctx_;
    const engine::Grid& grid_;
    HeaderTexts header_;
    int row_ = 0;
};

}  // namespace

// Each call builds a fresh report, so no row or header state carries over from an earlier render.
ReportDocument RenderServiceNoteReport(const ReportContext& ctx, const PageProgress& progress) {
    return ServiceNoteReport(ctx).Run(progress);
}

}  // namespace reports
