// The calculation memo (mem): the lines of sgmem grouped by service, each group
// opened by the service's code, description and variable, and closed by its total.
#include <algorithm>

#include "engine/session/Session.h"
#include "engine/session/WorkItems.h"
#include "reports/BandedReport.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {

// One detail column of the memo. The same spans serve for its title in ColumnHeader.
struct Column {
    const char* name;
    int gridColumn;
    // These are positions on the report's own scale, converted through X. They run up to 106, the
    // right end that the service heading and the total's rule also use.
    double from, to;  // detail cells
    int align;
    bool wrap;  // words, broken over as many lines as they take
};

constexpr Column kColumns[] = {
    {"origin", engine::kMemoOrigin, 0, 25, Qt::AlignLeft, true},
    {"row", engine::kMemoRow, 25, 30, Qt::AlignRight, false},
    {"station", engine::kMemoStation, 31, 49, Qt::AlignLeft, true},
    {"column", engine::kMemoColumn, 49, 70, Qt::AlignLeft, true},
    {"value", engine::kMemoValue, 70, 82, Qt::AlignRight, false},
    {"factor", engine::kMemoFactor, 82, 88, Qt::AlignRight, false},
    {"share", engine::kMemoShare, 88, 106, Qt::AlignRight, false},
};

// NeedData works as a small state machine. While headed_ is false, it emits the service heading
// for the next row without advancing row_. It then emits the lines one at a time, and a "Total"
// line sets headed_ back to false so that the next service opens with its own heading.
class MemoReport : public BandedReport {
public:
    explicit MemoReport(const ReportContext& ctx)
        : BandedReport(ctx.paper, ctx.numbers), ctx_(ctx), grid_(ctx.session.memo.sgmem) {}

protected:
    QString Title() const override { return QString::fromUtf8(engine::kMemoReport.title); }
    Band PageHeader(int pageNumber) const override { return MakePageHeader(header_, Title(), pageNumber); }
    Band PageFooter() const override { return MakePageFooter(header_); }

    // Resets the read position and heading state, so each run starts again from the first row.
    void BeforePrint() override {
        header_ = ReadHeaderTexts(ctx_);
        row_ = 0;
        headed_ = false;
    }

    // The column titles are the texts in row 0 of the grid.
    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(1, true);
        for (const Column& c : kColumns)
            AddText(b, c.name, QString::fromStdString(grid_.Cell(c.gridColumn, 0)), X(c.from), ColumnTitleY(0, true),
                    X(c.to) - X(c.from), kDetailBold, c.align);
        return b;
    }

    bool NeedData(Band& detail) override {
        // Row 0 holds the titles, so data starts at row 1. Output ends at the grid's end or at the
        // first row whose code and service are both empty.
        if (row_ + 1 >= grid_.RowCount()) return false;
        const int k = row_ + 1;
        auto cell = [&](int col) { return QString::fromStdString(grid_.Cell(col, k)); };
        if (cell(engine::kMemoCode).isEmpty() && cell(engine::kMemoService).isEmpty()) return false;
        // A service opens with its own line: code, description and variable.
        if (!headed_) {
            headed_ = true;
            origin_.clear();
            // origin_ is cleared so that the first line of each service always prints its tab.
            const QString head = cell(engine::kMemoCode) + QStringLiteral("  ") + cell(engine::kMemoService) +
                                 QStringLiteral("  (") + cell(engine::kMemoVariable) + QStringLiteral(")");
            // The heading is wrapped across the full width (0 to 106) in the bold font. Its line
            // count sets the band's height, with 2 points of space above.
            const QString text = WrapText(head, CharsAcross(X(106), kDetailBold));
            const double height = (text.count('\n') + 1) * LineHeight(kDetailBold.size);
            AddText(detail, "service", text, 0, 2, X(106), kDetailBold).kind = TextKind::Plain;
            detail.height = height + 2;
            for (TextItem& t : detail.texts) t.rect.setHeight(height);
            return true;
        }
        row_ = k;
        // The tab a run of lines comes from is printed on its first line only.
        const QString origin = cell(engine::kMemoOrigin);
        // When the tab matches the line before, its cell is left blank.
        const bool sameOrigin = origin == origin_;
        origin_ = origin;
        // Only a line whose column text is exactly "Total" closes the service and is printed in
        // bold.
        const bool total = grid_.Cell(engine::kMemoColumn, k) == "Total";
        const FontStyle font = total ? kDetailBold : kDetailFont;
        int lines = 1;
        for (const Column& c : kColumns) {
            const double width = X(c.to) - X(c.from);
            QString text = c.gridColumn == engine::kMemoOrigin && sameOrigin ? QString() : cell(c.gridColumn);
            if (c.wrap) {
                text = WrapText(text, CharsAcross(width, font));
                // The band takes the tallest wrapped column. For example, a station wrapped to 2
                // lines and a column name wrapped to 3 give a detail 3 lines high.
                lines = std::max<int>(lines, text.count('\n') + 1);
            }
            TextItem& t = AddText(detail, c.name, text, X(c.from), 0, width, font);
            t.align = c.align | Qt::AlignTop;
            // Stations and the base of a percent service are figures; the rest is text.
            if (c.gridColumn != engine::kMemoValue && c.gridColumn != engine::kMemoFactor &&
                c.gridColumn != engine::kMemoShare && c.gridColumn != engine::kMemoStation)
                t.kind = TextKind::Plain;
        }
        detail.height = lines * LineHeight(font.size);
        // Every text gets the full band height, so the top-aligned columns line up.
        for (TextItem& t : detail.texts) t.rect.setHeight(detail.height);
        if (total) {
            // The rule runs above the total, over the share column (88 to 106). The extra 3 points
            // separate this service from the next.
            AddRule(detail, X(88), 0, X(106), 0.5);
            detail.height += 3;
            headed_ = false;
        }
        return true;
    }

private:
    const ReportContext& ctx_;
    const engine::Grid& grid_;
    HeaderTexts header_;
    int row_ = 0;
    bool headed_ = false;
    QString origin_;  // of the line before, within the service
};

}  // namespace

// Each call gets a fresh report object and therefore a fresh reading state.
ReportDocument RenderMemoReport(const ReportContext& ctx, const PageProgress& progress) {
    return MemoReport(ctx).Run(progress);
}

}  // namespace reports
