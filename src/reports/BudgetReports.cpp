/*
 * Builds the two reports over the budget grid sgorc. BudgetGridReport turns each grid row into one
 * detail band, using a column table, group and sub-total fonts, and item numbers. Its two
 * subclasses add their own page headers. BeforePrint captures the header texts and item numbers,
 * and through the ReadSummary hook the summary values, and resets the row cursor. NeedData,
 * Summary and Appendix then read only that captured state and the session. The budget report picks
 * its column table by whether a BDI is set. Its summary stacks the totals, the BDI composition, a
 * deferred chart drawing and the analysis lines. The signature block follows as its appendix.
 */
#include "reports/BudgetReports.h"

#include <algorithm>

#include <QLocale>
#include <QStringList>

#include "engine/budget/Budget.h"
#include "engine/catalogue/BdiComposition.h"
#include "engine/session/WorkItems.h"
#include "engine/text/NumberText.h"
#include "reports/BandedReport.h"
#include "reports/BudgetChart.h"

namespace reports {
namespace {

// Group headers use kGroupFont for their item and description, and the total lines kTotalFont. The
// analysis lines beside the chart use the 8-point pair, the second one for rows from index 9 on
// (the per-km totals).
constexpr FontStyle kGroupFont{FontStyle::Mono, 10, true, false};
constexpr FontStyle kTotalFont{FontStyle::Mono, 12, true, false};
constexpr FontStyle kAnalysisFont{FontStyle::Mono, 8, false, true};
constexpr FontStyle kAnalysisTotalFont{FontStyle::Mono, 8, true, true};
// The chart keeps its proportions but no more than this share of the page's width.
constexpr double kChartMaxWidth = page::kBodyWidth * 0.48;

// Columns that are no cell of sgorc: the item number and the unit price with the BDI.
constexpr int kItemColumn = -1;
// Both markers are negative, so they never name a grid cell. NeedData tests for them before it
// reads a cell, and only reads the grid for other columns.
constexpr int kPriceWithBdiColumn = -2;

// from and to are in X() units and give a cell's left and right edges. name is the text item's
// name. Later title lines get "Title1", "Title2" and so on appended, so every item in the header
// band has a distinct name.
struct Column {
    const char* name;
    int gridColumn;
    double from, to;  // detail cells
    int align;
    const char* title;  // "\n" between its lines
};

// orc: item, code, description, unit, unit price, quantity, percentage, value.
constexpr Column kBudgetColumns[] = {
    {"item", kItemColumn, 0, 5, Qt::AlignLeft, "Item"},
    {"code", engine::kColCodigo, 5, 12, Qt::AlignLeft, "Código"},
    {"description", engine::kColDescricao, 12, 47, Qt::AlignLeft, "Descrição dos Serviços"},
    {"unit", engine::kColUnidade, 47, 54, Qt::AlignHCenter, "Unidade"},
    {"unitPrice", engine::kColValorUnitario, 54, 66, Qt::AlignRight, "Valor Unit"},
    {"quantity", engine::kColQuantidade, 66, 78, Qt::AlignRight, "Quantidade"},
    {"percent", engine::kColExecutar, 79, 91, Qt::AlignRight, "a Executar %"},
    {"value", engine::kColValorTotal, 91, 106, Qt::AlignRight, "Valor Total"},
};
// orc with a BDI: the unit price with it beside the unit price, titles on two lines.
constexpr Column kBudgetColumnsWithBdi[] = {
    {"item", kItemColumn, 0, 5, Qt::AlignLeft, "Item"},
    {"code", engine::kColCodigo, 5, 12, Qt::AlignLeft, "Código"},
    {"description", engine::kColDescricao, 12, 42, Qt::AlignLeft, "Descrição dos Serviços"},
    {"unit", engine::kColUnidade, 42, 47, Qt::AlignHCenter, "Unid."},
    {"unitPrice", engine::kColValorUnitario, 47, 58, Qt::AlignRight, "Valor\nUnit"},
    {"unitPriceWithBdi", kPriceWithBdiColumn, 58, 70, Qt::AlignRight, "Preço Unit.\nc/ BDI"},
    {"quantity", engine::kColQuantidade, 70, 82, Qt::AlignRight, "Quantidade"},
    {"percent", engine::kColExecutar, 82, 92, Qt::AlignRight, "% a\nExecutar"},
    {"value", engine::kColValorTotal, 92, 106, Qt::AlignRight, "Valor Total"},
};
// qtt: the same rows without prices.
constexpr Column kQuantityColumns[] = {
    {"item", kItemColumn, 0, 5, Qt::AlignLeft, "Item"},
    {"code", engine::kColCodigo, 5, 12, Qt::AlignLeft, "Código"},
    {"description", engine::kColDescricao, 12, 70, Qt::AlignLeft, "Descrição dos Serviços"},
    {"unit", engine::kColUnidade, 71, 80, Qt::AlignHCenter, "Unidade"},
    {"quantity", engine::kColQuantidade, 84, 100, Qt::AlignRight, "Quantidade"},
};

// A cell with no recorded style counts as not bold. NeedData treats a bold description as a group
// header and a bold percent cell as a sub total.
bool CellBold(const engine::Grid& g, int col, int row) {
    const engine::CellStyle* s = g.FindStyle(col, row);
    return s && s->bold;
}

// One band per row of sgorc, every cell copied as text, the items numbered and the
// descriptions wrapped over as many lines as they take; the styles of each row are set
// afresh from its own cells, so none carries over to the next row.
class BudgetGridReport : public BandedReport {
public:
    // columns must point at count entries that outlive the report (the tables here are constexpr
    // arrays). grid_ and ctx_ are references, so the session must outlive the report as well.
    BudgetGridReport(const ReportContext& ctx, QString title, const Column* columns, int count)
        : BandedReport(ctx.paper, ctx.numbers),
          ctx_(ctx), grid_(ctx.session.budget.sgorc), title_(std::move(title)), columns_(columns), count_(count) {}

protected:
    QString Title() const override { return title_; }
    Band PageFooter() const override { return MakePageFooter(header_); }

    // Resetting row_ to 0 makes the first NeedData read row 1, so row 0 of sgorc is never printed
    // as a detail. items_ is indexed by grid row, the same k that NeedData uses.
    void BeforePrint() override {
        header_ = ReadHeaderTexts(ctx_);
        items_ = engine::ItemNumbers(grid_);
        ReadSummary();
        row_ = 0;
    }
    // Hook for subclasses to capture their summary texts at the start of a run. The base captures
    // nothing.
    virtual void ReadSummary() {}

    Band ColumnHeader() const override {
        int lines = 1;
        // The header is as tall as the title with the most lines. With the BDI table,
        // "Valor\nUnit" gives 2 lines.
        for (int i = 0; i < count_; ++i) lines = std::max<int>(lines, QString::fromUtf8(columns_[i].title).count('\n') + 1);
        Band b = MakeColumnHeader(lines, true);
        for (int i = 0; i < count_; ++i) {
            const Column& c = columns_[i];
            const QStringList titleLines = QString::fromUtf8(c.title).split('\n');
            // A shorter title sits on the last line, over the values.
            for (int l = 0; l < titleLines.size(); ++l) {
                const int line = lines - static_cast<int>(titleLines.size()) + l;
                AddText(b, l ? c.name + std::string("Title") + std::to_string(l) : c.name, titleLines[l], X(c.from),
                        ColumnTitleY(line, true), X(c.to) - X(c.from), kDetailBold, c.align);
            }
        }
        return b;
    }

    // The cursor is advanced before the test, so k runs 1, 2, … and printing stops once k reaches
    // RowCount. A group header row gets the taller line of the group font.
    bool NeedData(Band& detail) override {
        const int k = ++row_;
        if (k >= grid_.RowCount()) return false;
        const bool groupHeader = CellBold(grid_, engine::kColDescricao, k);
        const bool subTotal = CellBold(grid_, engine::kColExecutar, k);
        const double line = LineHeight(groupHeader ? kGroupFont.size : kDetailFont.size);
        int lines = 1;
        for (int i = 0; i < count_; ++i) {
            const Column& c = columns_[i];
            FontStyle font = kDetailFont;
            // Only the item and description switch to the group font in a header row. Only the
            // percent and value cells become bold in a sub-total row, so a row can be both.
            if ((c.gridColumn == engine::kColDescricao || c.gridColumn == kItemColumn) && groupHeader) font = kGroupFont;
            if ((c.gridColumn == engine::kColExecutar || c.gridColumn == engine::kColValorTotal) && subTotal)
                font = kDetailBold;
            const double width = X(c.to) - X(c.from);
            QString text;
            if (c.gridColumn == kItemColumn)
                text = QString::fromStdString(items_[k]);
            else if (c.gridColumn == kPriceWithBdiColumn)
                text = QString::fromStdString(engine::UnitPriceWithBdi(grid_, k, ctx_.session.budget.bdi));
            else
                text = QString::fromStdString(grid_.Cell(c.gridColumn, k));
            if (c.gridColumn == engine::kColDescricao) {
                text = WrapText(text, CharsAcross(width, font));
                lines = std::max<int>(lines, text.count('\n') + 1);
            }
            TextItem& t = AddText(detail, c.name, text, X(c.from), 0, width, font);
            // Top alignment keeps one-line cells level with the first line of a wrapped
            // description.
            t.align = c.align | Qt::AlignTop;
            // Item numbers, codes, descriptions and units are text, never figures.
            if (c.gridColumn == kItemColumn || c.gridColumn == engine::kColCodigo ||
                c.gridColumn == engine::kColDescricao || c.gridColumn == engine::kColUnidade)
                t.kind = TextKind::Plain;
        }
        // Every cell spans the row, however many lines its description took.
        detail.height = lines * line;
        // Every rect is stretched after the loop, because the row height is known only once all
        // descriptions are wrapped.
        for (TextItem& t : detail.texts) t.rect.setHeight(detail.height);
        return true;
    }

    // Protected so that the subclasses can read the session and the captured header texts.
    const ReportContext& ctx_;
    const engine::Grid& grid_;
    HeaderTexts header_;

private:
    QString title_;
    const Column* columns_;
    int count_;
    int row_ = 0;
    std::vector<std::string> items_;
};

class BudgetReport : public BudgetGridReport {
public:
    // A non-empty bdi string selects the BDI table. The private constructor picks the table and
    // its count from the same flag, so the two always match.
    explicit BudgetReport(const ReportContext& ctx) : BudgetReport(ctx, !ctx.session.budget.bdi.empty()) {}

private:
    BudgetReport(const ReportContext& ctx, bool withBdi)
        : BudgetGridReport(ctx, QString::fromUtf8(engine::kBudgetReport.title),
                           withBdi ? kBudgetColumnsWithBdi : kBudgetColumns,
                           withBdi ? std::size(kBudgetColumnsWithBdi) : std::size(kBudgetColumns)) {}

protected:
    // Only the budget adds the base date (edit14) to its page header.
    Band PageHeader(int pageNumber) const override {
        return MakePageHeader(header_, Title(), pageNumber,
                              QStringLiteral("Data Base: ") + QString::fromStdString(ctx_.session.budget.edit14));
    }

    // Copies the tab's label texts as they are shown. Nine analysis rows come first, then
    // Label32/Label40 as the tenth. An eleventh row is added only when lblKmBdi is non-empty.
    // Summary treats index 9 and above as totals.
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
        // The slices are copied here so that the chart drawing in Summary can capture its own
        // copy.
        slices_ = b.c1;
        composition_ = engine::ParseBdiComposition(b.bdiComposition);
    }

    // The BDI's composition under the price with it: the terms in two columns
    // (indirect costs and profit; the taxes and their sum), then the formula with its
    // result. Returns the height taken.
    double AddComposition(Band& b, double y) const {
        // Dereferences composition_, so it may only be called while that holds a value, as Summary
        // checks.
        const engine::BdiComposition& c = *composition_;
        const double w = page::kBodyWidth;
        const double line = LineHeight(kDetailFont.size);
        AddText(b, "bdiCompositionTitle", QString::fromUtf8("Composição do BDI (Acórdão TCU 2622/2013)"), 0, y, w,
                kDetailBold)
            .kind = TextKind::Plain;
        // The terms start one line plus 1 below the composition title.
        const double top = y + line + 1;
        auto term = [&](const std::string& name, const QString& caption, long double value, double x, int row,
                        const FontStyle& font) {
            AddText(b, name + "Caption", caption, x, top + row * line, X(40), font);
            AddText(b, name, Percent(value), x + X(40), top + row * line, X(10), font, Qt::AlignRight);
        };
        const auto& infos = engine::BdiTermInfos();
        for (int t = 0; t < engine::kBdiTerms; ++t) {
            const bool tax = t >= engine::kBdiPIS;
            const QString caption = QString::fromUtf8(infos[t].key) + QStringLiteral(" - ") + QString::fromUtf8(infos[t].caption);
            term(std::string("bdi") + infos[t].key, caption, c.percent[t], tax ? X(54) : 0,
                 tax ? t - engine::kBdiPIS : t, kDetailFont);
        }
        term("bdiI", QStringLiteral("I = PIS + COFINS + ISS + CPRB"), c.Taxes(), X(54), 4, kDetailBold);
        const double formulaY = top + 6 * line + 2;
        AddText(b, "bdiFormula",
                QString::fromUtf8(engine::kBdiFormula) + QStringLiteral(" = ") + QString::fromStdString(c.BdiText()) +
                    QStringLiteral(" %"),
                0, formulaY, w, kDetailBold);
        // The height taken is formulaY + line − y = 8 lines + 3. For example, with a line height
        // of 10 it returns 83.
        return formulaY + line - y;
    }

    // The signature block closes the budget: a line to sign over the responsible
    // engineer's name, the CREA and the ART, then place and date; blank fields are
    // lines to fill by hand.
    std::vector<Band> Appendix() const override {
        const engine::BudgetSignature& sig = ctx_.session.config.signature;
        // An empty field prints as blank underscores of the given count, a line to fill by hand.
        auto field = [](const std::string& value, int blank) {
            return value.empty() ? QString(blank, QLatin1Char('_')) : QString::fromStdString(value);
        };
        Band b;
        const double line = LineHeight(kTextFont.size);
        // The block occupies the right 60% of the body width.
        const double x = page::kBodyWidth * 0.4, w = page::kBodyWidth - x;
        double y = 3 * line;  // room to sign
        AddText(b, "signatureLine", QString(CharsAcross(w, kTextFont), QLatin1Char('_')), x, y, w, kTextFont);
        y += line;
        AddText(b, "responsible", QString::fromUtf8("Responsável Técnico: ") + field(sig.responsible, 30), x, y, w,
                kTextFont);
        y += line;
        AddText(b, "crea", QStringLiteral("CREA: ") + field(sig.crea, 14), x, y, w * 0.5, kTextFont);
        AddText(b, "art", QStringLiteral("ART: ") + field(sig.art, 14), x + w * 0.5, y, w * 0.5, kTextFont);
        y += 1.5 * line;
        // The date is written only when a place is set, from ctx_.date in Brazilian Portuguese ("d
        // de MMMM de yyyy"). Otherwise a blank date pattern is printed.
        const QString date = sig.place.empty()
                                 ? QStringLiteral("____ de ______________ de ______")
                                 : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ctx_.date, QStringLiteral("d 'de' MMMM 'de' yyyy"));
        AddText(b, "placeDate", field(sig.place, 24) + QStringLiteral(", ") + date, x, y, w, kTextFont);
        b.height = y + line;
        // Everything is marked Plain, so the CREA and ART numbers and the date are not treated as
        // figures.
        for (TextItem& t : b.texts) t.kind = TextKind::Plain;
        return {b};
    }

    static QString Percent(long double v) { return QString::fromStdString(engine::FixedText(v, 2)) + QStringLiteral(" %"); }

    // Two rules at 1 and 3 frame the total at 5. The BDI lines, and inside them the composition,
    // appear only when the tab shows a BDI caption. A second pair of rules then opens the chart
    // area 6 below.
    std::optional<Band> Summary() const override {
        Band b;
        const double w = page::kBodyWidth;
        AddRule(b, 0, 1, w, 0.5);
        AddRule(b, 0, 3, w, 0.5);
        const double totalLine = LineHeight(kTotalFont.size);
        AddText(b, "totalCaption", QStringLiteral("CUSTO TOTAL DA OBRA"), 0, 5, w * 0.5, kTotalFont);
        AddText(b, "total", total_, w * 0.5, 5, w * 0.5, kTotalFont, Qt::AlignRight).kind = TextKind::Money;
        double y = 5 + totalLine + 1;
        if (!bdiCaption_.isEmpty()) {
            const double bdiLine = LineHeight(kGroupFont.size);
            AddText(b, "bdiCaption", bdiCaption_, 0, y, w * 0.5, kGroupFont);
            AddText(b, "bdi", bdiValue_, w * 0.5, y, w * 0.5, kGroupFont, Qt::AlignRight).kind = TextKind::Money;
            y += bdiLine + 1;
            AddText(b, "withBdiCaption", withBdiCaption_, 0, y, w * 0.5, kTotalFont);
            AddText(b, "withBdi", withBdi_, w * 0.5, y, w * 0.5, kTotalFont, Qt::AlignRight).kind = TextKind::Money;
            y += totalLine + 1;
            if (composition_) {
                AddRule(b, 0, y, w, 0.5);
                y += 2 + AddComposition(b, y + 2) + 1;
            }
        }
        AddRule(b, 0, y, w, 0.5);
        AddRule(b, 0, y + 2, w, 0.5);
        y += 6;

        double chartHeight = 0;
        if (!slices_.empty()) {
            // The chart is scaled from its 400×260 layout to kChartMaxWidth wide, so its height is
            // 0.65 of that width.
            const QSizeF size = QSizeF(kBudgetChartLayoutSize) * (kChartMaxWidth / kBudgetChartLayoutSize.width());
            // The drawing is deferred to paint time. The lambda holds its own copy of the slices
            // and the number style, so it does not depend on the report object.
            b.drawings.push_back({"chart", QRectF(QPointF(0, y), size),
                                  [slices = slices_, numbers = ctx_.numbers](QPainter& p, const QRectF& r) {
                                      PaintBudgetChart(p, r, slices, numbers);
                                  }});
            chartHeight = size.height();
        }

        // Group lines, then the per-km total (and its twin with the BDI), whose
        // captions say "POR KM" themselves.
        const double line = LineHeight(kAnalysisFont.size);
        const int lines = static_cast<int>(names_.size());
        for (int i = 0; i < lines; ++i) {
            // Rows from index 9 on are the per-km totals. Their captions already say so, so "por
            // km" is added only to non-empty group rows.
            const bool total = i >= 9;
            const FontStyle font = total ? kAnalysisTotalFont : kAnalysisFont;
            const double ly = y + i * line;
            const std::string n = std::to_string(i + 1);
            AddText(b, "analysisName" + n, names_[i], X(50), ly, X(30), font, Qt::AlignRight).kind = TextKind::Plain;
            AddText(b, "analysisValue" + n, values_[i], X(81), ly, X(17), font, Qt::AlignRight).kind = TextKind::Money;
            AddText(b, "perKm" + n, names_[i].isEmpty() || total ? QString() : QStringLiteral("por km"), X(99), ly,
                    X(7), font, Qt::AlignRight);
        }
        // The chart and the analysis column both start at y, so the band takes the taller of the
        // two, plus 4.
        b.height = y + std::max(chartHeight, lines * line) + 4;
        return b;
    }

private:
    QString total_, bdiCaption_, bdiValue_, withBdiCaption_, withBdi_;
    std::vector<QString> names_, values_;
    std::vector<engine::PieSlice> slices_;
    std::optional<engine::BdiComposition> composition_;
};

class QuantitiesReport : public BudgetGridReport {
public:
    explicit QuantitiesReport(const ReportContext& ctx)
        : BudgetGridReport(ctx, QString::fromUtf8(engine::kQuantitiesReport.title), kQuantityColumns, std::size(kQuantityColumns)) {}

protected:
    Band PageHeader(int pageNumber) const override { return MakePageHeader(header_, Title(), pageNumber); }
};

}  // namespace

// Each call builds a fresh report, so each run reads the session anew.
ReportDocument RenderBudgetReport(const ReportContext& ctx, const PageProgress& progress) {
    return BudgetReport(ctx).Run(progress);
}

ReportDocument RenderQuantitiesReport(const ReportContext& ctx, const PageProgress& progress) {
    return QuantitiesReport(ctx).Run(progress);
}

}  // namespace reports
