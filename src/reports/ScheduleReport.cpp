// cron: the physical-financial schedule: each group's shares and values month by month,
// the four total rows, and the chart of the months' totals with the accumulated share
// (the S curve) on a second scale. The months run in blocks as wide as the sheet allows;
// a schedule of more months than a portrait sheet holds is printed on turned sheets.
#include <algorithm>

#include "engine/budget/Schedule.h"
#include "reports/BandedReport.h"
#include "reports/ChartFrame.h"
#include "reports/ScheduleColours.h"
#include "reports/WorkItemReports.h"

namespace reports {
namespace {

// Detail cells of the fixed columns and of one month.
constexpr double kGroupCells = 26, kKindCells = 3, kValueCells = 13, kWeightCells = 8, kMonthCells = 11;
constexpr double kFixedCells = kGroupCells + kKindCells + kValueCells + kWeightCells;
constexpr double kChartHeight = 230;

int MonthsAcross(bool landscape) {
    return static_cast<int>((page::BodyWidth(landscape) / kCell - kFixedCells) / kMonthCells);
}

class ScheduleReport : public BandedReport {
public:
    explicit ScheduleReport(const ReportContext& ctx)
        : BandedReport(ctx.paper, ctx.numbers), ctx_(ctx), grid_(ctx.session.schedule.sgcron) {
        months_ = std::max(0, grid_.ColCount() - engine::kCronFirstMonth);
        SetLandscape(months_ > MonthsAcross(false));
        perBlock_ = std::max(1, MonthsAcross(Landscape()));
    }

protected:
    QString Title() const override { return QString::fromUtf8(engine::kScheduleReport.title); }
    double Width() const { return page::BodyWidth(Landscape()); }
    Band PageHeader(int pageNumber) const override {
        return MakePageHeader(header_, Title(), pageNumber, {}, kTextFont, Width());
    }
    Band PageFooter() const override { return MakePageFooter(header_, Width()); }
    // The month titles change from block to block: they head each block's rows instead.
    Band ColumnHeader() const override {
        Band b;
        b.kind = BandKind::ColumnHeader;
        b.height = 2;
        return b;
    }

    void BeforePrint() override {
        header_ = ReadHeaderTexts(ctx_);
        block_ = 0;
        row_ = 0;
    }

    bool NeedData(Band& detail) override {
        const int blocks = std::max(1, (months_ + perBlock_ - 1) / perBlock_);
        if (row_ >= grid_.RowCount()) {
            ++block_;
            row_ = 0;
        }
        // A grid of titles only has no row to print.
        if (block_ >= blocks || grid_.RowCount() <= 1) return false;
        const int first = block_ * perBlock_, last = std::min(months_, first + perBlock_);
        const int row = row_++;
        const double line = LineHeight(kDetailFont.size);
        detail.height = line;
        if (row == 0) {
            // The block's titles, between rules.
            detail.height = 2 * line + 6;
            if (blocks > 1)
                AddText(detail, "block",
                        QStringLiteral("Meses %1 a %2").arg(first + 1).arg(last), 0, 0, Width(), kDetailBold);
            AddRule(detail, 0, line + 1, Width(), 0.5);
            Cells(detail, 0, first, last, line + 2, kDetailBold);
            AddRule(detail, 0, 2 * line + 4, Width(), 0.5);
            return true;
        }
        const bool total = row >= grid_.RowCount() - 4;
        if (row == grid_.RowCount() - 4) {
            detail.height += 3;
            AddRule(detail, 0, 1, Width(), 0.5);
        }
        Cells(detail, row, first, last, detail.height - line, total ? kDetailBold : kDetailFont);
        return true;
    }

    std::vector<Band> Appendix() const override {
        Band b;
        b.height = kChartHeight + 20;
        AddText(b, "chartTitle", QStringLiteral("Valor de cada mês (R$) e valor acumulado (%)"), 0, 4, Width(),
                kSummaryFont, Qt::AlignHCenter);
        AddScheduleChart(b, QRectF(0, 20, Width() - X(8), kChartHeight));
        return {b};
    }

private:
    // One row of the grid (its titles for row 0), months first..last-1.
    void Cells(Band& b, int row, int first, int last, double y, FontStyle font) const {
        const bool values = grid_.Cell(engine::kCronKind, row) == engine::kValueRow;
        // A group's name heads its "%" row; its "R$" row follows under it.
        const bool groupValues = values && row > 0 && row < grid_.RowCount() - 4;
        double x = 0;
        auto cell = [&](const char* name, int col, double cells, int align) {
            TextItem& t = AddText(b, name, QString::fromStdString(grid_.Cell(col, row)), X(x), y, X(cells) - X(0.5),
                                  font, align);
            t.clip = col == engine::kCronGroup;
            x += cells;
        };
        if (groupValues) {
            x += kGroupCells;
        } else {
            cell("group", engine::kCronGroup, kGroupCells, Qt::AlignLeft);
        }
        cell("kind", engine::kCronKind, kKindCells, Qt::AlignLeft);
        cell("value", engine::kCronValue, kValueCells, Qt::AlignRight);
        cell("weight", engine::kCronWeight, kWeightCells, Qt::AlignRight);
        for (int m = first; m < last; ++m) cell("month", engine::kCronFirstMonth + m, kMonthCells, Qt::AlignRight);
    }

    void AddScheduleChart(Band& b, const QRectF& area) const {
        const engine::ScheduleTotals totals = engine::ReadScheduleTotals(ctx_.session);
        const int n = static_cast<int>(totals.month.size());
        double top = 1;
        for (long double v : totals.month) top = std::max(top, static_cast<double>(v));
        top *= 1.1;
        ChartFrame f(b, area, 0.5, n + 0.5, 0, top, QStringLiteral("Mês"), QStringLiteral("Valor do mês (R$)"));
        if (n == 0) {
            AddText(b, "noChart", QStringLiteral("Cronograma não calculado."), f.Plot().left(), f.Plot().center().y(),
                    f.Plot().width(), kTextFont, Qt::AlignHCenter);
            return;
        }
        // Bars of the months' totals.
        for (int m = 0; m < n; ++m) {
            const QPointF base = f.At(m + 1 - 0.35, 0), peak = f.At(m + 1 + 0.35, double(totals.month[m]));
            b.fills.push_back({"bar", QRectF(base, peak).normalized(), ScheduleBarColour()});
        }
        // The S curve on the scale of 0 to 100 % at the right.
        const QRectF plot = f.Plot();
        auto at = [&](int m, long double percent) {
            return QPointF(f.At(m, 0).x(), plot.bottom() - double(percent) / 100 * plot.height());
        };
        AddColouredRule(b, plot.topRight(), plot.bottomRight(), Qt::black, 0.5);
        for (int p = 0; p <= 100; p += 20) {
            const double y = plot.bottom() - p / 100.0 * plot.height();
            AddColouredRule(b, QPointF(plot.right(), y), QPointF(plot.right() + 2, y), Qt::black, 0.5);
            AddText(b, "scalePercent", QString::number(p), plot.right() + 3, y - 4, X(5), kScaleFont);
        }
        AddText(b, "axisPercent", QStringLiteral("Acumulado (%)"), plot.right() - X(20), area.top(), X(20), kScaleFont,
                Qt::AlignRight);
        QPointF previous = at(0, 0);
        for (int m = 0; m < n; ++m) {
            const QPointF p = at(m + 1, totals.accumulatedPercent[m]);
            AddColouredRule(b, previous, p, ScheduleCurveColour(), 1.2);
            previous = p;
        }
        f.Legend(QStringLiteral("Total do mês (R$)"), ScheduleBarColour());
        f.Legend(QStringLiteral("Acumulado (%)"), ScheduleCurveColour());
    }

    const ReportContext& ctx_;
    const engine::Grid& grid_;
    HeaderTexts header_;
    int months_ = 0, perBlock_ = 1;
    int block_ = 0, row_ = 0;
};

}  // namespace

ReportDocument RenderScheduleReport(const ReportContext& ctx, const PageProgress& progress) {
    return ScheduleReport(ctx).Run(progress);
}

}  // namespace reports
