#include "reports/BudgetReports.h"

#include <algorithm>

#include "engine/session/WorkItems.h"
#include "reports/BandedReport.h"
#include "reports/BudgetChart.h"

namespace reports {
namespace {

constexpr FontStyle kGroupFont{FontStyle::Mono, 10, true, false};
constexpr FontStyle kTotalFont{FontStyle::Mono, 12, true, false};
constexpr FontStyle kAnalysisFont{FontStyle::Mono, 8, false, true};
constexpr FontStyle kAnalysisTotalFont{FontStyle::Mono, 8, true, true};
// The chart keeps its proportions but no more than this share of the page's width.
constexpr double kChartMaxWidth = page::kBodyWidth * 0.48;

struct Column {
    const char* name;
    int gridColumn;
    double from, to;  // detail cells
    int align;
    const char* title;
};

// orc: code, description, unit, unit price, quantity, percentage, value.
constexpr Column kBudgetColumns[] = {
    {"code", engine::kColCodigo, 0, 6, Qt::AlignLeft, "Código"},
    {"description", engine::kColDescricao, 7, 50, Qt::AlignLeft, "Descrição dos Serviços"},
    {"unit", engine::kColUnidade, 50, 57, Qt::AlignHCenter, "Unidade"},
    {"unitPrice", engine::kColValorUnitario, 57, 69, Qt::AlignRight, "Valor Unit"},
    {"quantity", engine::kColQuantidade, 69, 81, Qt::AlignRight, "Quantidade"},
    {"percent", engine::kColExecutar, 82, 94, Qt::AlignRight, "a Executar %"},
    {"value", engine::kColValorTotal, 94, 106, Qt::AlignRight, "Valor Total"},
};
// qtt: the same rows without prices.
constexpr Column kQuantityColumns[] = {
    {"code", engine::kColCodigo, 0, 6, Qt::AlignLeft, "Código"},
    {"description", engine::kColDescricao, 7, 70, Qt::AlignLeft, "Descrição dos Serviços"},
    {"unit", engine::kColUnidade, 71, 80, Qt::AlignHCenter, "Unidade"},
    {"quantity", engine::kColQuantidade, 84, 100, Qt::AlignRight, "Quantidade"},
};

bool CellBold(const engine::Grid& g, int col, int row) {
    const engine::CellStyle* s = g.FindStyle(col, row);
    return s && s->bold;
}

// One line per row of sgorc, every cell copied as text; the styles of each row are
// set afresh from its own cells, so none carries over to the next row.
class BudgetGridReport : public BandedReport {
public:
    BudgetGridReport(const ReportContext& ctx, QString title, const Column* columns, int count)
        : BandedReport(ctx.paper),
          ctx_(ctx), grid_(ctx.session.budget.sgorc), title_(std::move(title)), columns_(columns), count_(count) {}

protected:
    QString Title() const override { return title_; }
    Band PageFooter() const override { return MakePageFooter(header_); }

    void BeforePrint() override {
        header_ = ReadHeaderTexts(ctx_);
        ReadSummary();
        row_ = 0;
    }
    virtual void ReadSummary() {}

    Band ColumnHeader() const override {
        Band b = MakeColumnHeader(1, true);
        for (int i = 0; i < count_; ++i) {
            const Column& c = columns_[i];
            AddText(b, c.name, QString::fromUtf8(c.title), X(c.from), ColumnTitleY(0, true), X(c.to) - X(c.from),
                    kDetailBold, c.align);
        }
        return b;
    }

    bool NeedData(Band& detail) override {
        const int k = ++row_;
        if (k >= grid_.RowCount()) return false;
        const bool groupHeader = CellBold(grid_, engine::kColDescricao, k);
        const bool subTotal = CellBold(grid_, engine::kColExecutar, k);
        const double height = LineHeight(groupHeader ? kGroupFont.size : kDetailFont.size);
        detail.height = height;
        for (int i = 0; i < count_; ++i) {
            const Column& c = columns_[i];
            FontStyle font = kDetailFont;
            if (c.gridColumn == engine::kColDescricao && groupHeader) font = kGroupFont;
            if ((c.gridColumn == engine::kColExecutar || c.gridColumn == engine::kColValorTotal) && subTotal)
                font = kDetailBold;
            TextItem& t = AddText(detail, c.name, QString::fromStdString(grid_.Cell(c.gridColumn, k)), X(c.from), 0,
                                  X(c.to) - X(c.from), font, c.align);
            t.rect.setHeight(height);
            t.clip = c.gridColumn == engine::kColDescricao;
        }
        return true;
    }

    const ReportContext& ctx_;
    const engine::Grid& grid_;
    HeaderTexts header_;

private:
    QString title_;
    const Column* columns_;
    int count_;
    int row_ = 0;
};

class BudgetReport : public BudgetGridReport {
public:
    explicit BudgetReport(const ReportContext& ctx)
        : BudgetGridReport(ctx, QString::fromUtf8(engine::kBudgetReport.title), kBudgetColumns, std::size(kBudgetColumns)) {}

protected:
    Band PageHeader(int pageNumber) const override {
        return MakePageHeader(header_, Title(), pageNumber,
                              QStringLiteral("Data Base: ") + QString::fromStdString(ctx_.session.budget.edit14));
    }

    void ReadSummary() override {
        const engine::BudgetTab& b = ctx_.session.budget;
        auto q = [](const std::string& s) { return QString::fromStdString(s); };
        total_ = q(b.Label43);
        bdiCaption_ = q(b.lblBdi);
        bdiValue_ = q(b.lblBdiValor);
        withBdiCaption_ = q(b.lblTotalBdi);
        withBdi_ = q(b.lblTotalComBdi);
        names_.clear();
        values_.clear();
        for (int i = 1; i <= 9; ++i) {
            names_.push_back(q(b.AnalysisName(i)));
            values_.push_back(q(b.AnalysisValue(i)));
        }
        names_.push_back(q(b.Label32));
        values_.push_back(q(b.Label40));
        // The per-km price with the BDI, only when the budget carries one.
        if (!b.lblKmBdi.empty()) {
            names_.push_back(q(b.lblKmBdi));
            values_.push_back(q(b.lblKmComBdi));
        }
        slices_ = b.c1;
    }

    std::optional<Band> Summary() const override {
        Band b;
        const double w = page::kBodyWidth;
        AddRule(b, 0, 1, w, 0.5);
        AddRule(b, 0, 3, w, 0.5);
        const double totalLine = LineHeight(kTotalFont.size);
        AddText(b, "totalCaption", QStringLiteral("CUSTO TOTAL DA OBRA"), 0, 5, w * 0.5, kTotalFont);
        AddText(b, "total", total_, w * 0.5, 5, w * 0.5, kTotalFont, Qt::AlignRight);
        double y = 5 + totalLine + 1;
        if (!bdiCaption_.isEmpty()) {
            const double bdiLine = LineHeight(kGroupFont.size);
            AddText(b, "bdiCaption", bdiCaption_, 0, y, w * 0.5, kGroupFont);
            AddText(b, "bdi", bdiValue_, w * 0.5, y, w * 0.5, kGroupFont, Qt::AlignRight);
            y += bdiLine + 1;
            AddText(b, "withBdiCaption", withBdiCaption_, 0, y, w * 0.5, kTotalFont);
            AddText(b, "withBdi", withBdi_, w * 0.5, y, w * 0.5, kTotalFont, Qt::AlignRight);
            y += totalLine + 1;
        }
        AddRule(b, 0, y, w, 0.5);
        AddRule(b, 0, y + 2, w, 0.5);
        y += 6;

        double chartHeight = 0;
        if (!slices_.empty()) {
            const QSizeF size = QSizeF(kBudgetChartLayoutSize) * (kChartMaxWidth / kBudgetChartLayoutSize.width());
            b.drawings.push_back({"chart", QRectF(QPointF(0, y), size),
                                  [slices = slices_](QPainter& p, const QRectF& r) { PaintBudgetChart(p, r, slices); }});
            chartHeight = size.height();
        }

        // Group lines, then the per-km total (and its twin with the BDI), whose
        // captions say "POR KM" themselves.
        const double line = LineHeight(kAnalysisFont.size);
        const int lines = static_cast<int>(names_.size());
        for (int i = 0; i < lines; ++i) {
            const bool total = i >= 9;
            const FontStyle font = total ? kAnalysisTotalFont : kAnalysisFont;
            const double ly = y + i * line;
            const std::string n = std::to_string(i + 1);
            AddText(b, "analysisName" + n, names_[i], X(50), ly, X(30), font, Qt::AlignRight);
            AddText(b, "analysisValue" + n, values_[i], X(81), ly, X(17), font, Qt::AlignRight);
            AddText(b, "perKm" + n, names_[i].isEmpty() || total ? QString() : QStringLiteral("por km"), X(99), ly,
                    X(7), font, Qt::AlignRight);
        }
        b.height = y + std::max(chartHeight, lines * line) + 4;
        return b;
    }

private:
    QString total_, bdiCaption_, bdiValue_, withBdiCaption_, withBdi_;
    std::vector<QString> names_, values_;
    std::vector<engine::PieSlice> slices_;
};

class QuantitiesReport : public BudgetGridReport {
public:
    explicit QuantitiesReport(const ReportContext& ctx)
        : BudgetGridReport(ctx, QString::fromUtf8(engine::kQuantitiesReport.title), kQuantityColumns, std::size(kQuantityColumns)) {}

protected:
    Band PageHeader(int pageNumber) const override { return MakePageHeader(header_, Title(), pageNumber); }
};

}  // namespace

ReportDocument RenderBudgetReport(const ReportContext& ctx, const PageProgress& progress) {
    return BudgetReport(ctx).Run(progress);
}

ReportDocument RenderQuantitiesReport(const ReportContext& ctx, const PageProgress& progress) {
    return QuantitiesReport(ctx).Run(progress);
}

}  // namespace reports
