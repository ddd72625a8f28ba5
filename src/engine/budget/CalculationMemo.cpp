/*
 * Builds the calculation memo grid. ComputeMemo walks the budget rows and matches each service row
 * to the configured service at the same position in its group to learn its variable. It then hands
 * the row and the variable to a MemoWriter, which collects lines in memory: one per cited cell,
 * box, typed value or explanation. The writer closes each service with an optional rounding line
 * and a total line, and Write copies everything into sgmem in one pass. MemoRowOfBudgetRow finds a
 * service's first memo line again by its code, its description and the order in which it repeats.
 */
#include "engine/budget/CalculationMemo.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/budget/Budget.h"
#include "engine/distribution/Distribution.h"
#include "engine/distribution/HaulPricing.h"
#include "engine/session/CountedRows.h"
#include "engine/session/SessionExport.h"
#include "engine/session/WorkItems.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

using Line = std::array<std::string, kMemoTitles.size()>;

// Thousandths of a 3-decimal text; nullopt when it is no number.
std::optional<long long> Thousandths(const std::string& text) {
    const std::optional<long double> v = ParseNumber(text);
    // The bound keeps v × 1000 inside long long (9e18 is below its limit of about 9.22e18);
    // llroundl rounds half away from zero, so 1.2345 gives 1235.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 9e15L) return std::nullopt;
    return std::llroundl(*v * 1000);
}

// Holds the memo while it is built: Service is called once per service row in budget order, and
// Write last, since it moves the texts out of lines_. The sources and counted rows are computed
// once per writer and reused by every service that needs them.
class MemoWriter {
public:
    explicit MemoWriter(Session& s) : s_(s) {}

    // The lines of one service of the budget, its total line last.
    void Service(int budgetRow, const std::string& variable) {
        const Grid& g = s_.budget.sgorc;
        // Every line of the service repeats its code, description and variable from head_; first_
        // marks where its lines start, so that Total sums only them.
        head_ = {Trim(g.Cell(kColCodigo, budgetRow)), Trim(g.Cell(kColDescricao, budgetRow)), variable};
        first_ = lines_.size();
        // A percent service cites its own budget row: its percentage from the quantity column,
        // factor 1, and the base it applies to.
        if (IsPercentService(g, budgetRow)) {
            const std::string percent = Trim(g.Cell(kColQuantidade, budgetRow));
            Add(WorkItemOf(WorkItemId::Budget).caption, WholeText(budgetRow),
                "base R$ " + FixedText(PercentBase(), 2), g.Cell(kColQuantidade, 0), percent, 1);
        } else if (!variable.empty() && variable[0] == '$') {
            // Variables with a leading '$' are resolved against the calculated sources and the
            // distribution.
            Variable(variable);
        } else if (!variable.empty()) {
            // Any other non-empty variable is a value typed in the configuration; a service with
            // an empty variable gets only its total line.
            Add("Configuração do Orçamento", "", "", "valor digitado", variable, 1);
        }
        // The parcels are compared with the quantity the budget shows in the row's own quantity
        // cell.
        Total(g.Cell(kColQuantidade, budgetRow));
    }

    void Write() {
        Grid& m = s_.memo.sgmem;
        // Only non-empty cells are written, so the grid is first cut back to the title row and
        // then grown again; an empty memo still gets one blank data row.
        m.SetRowCount(1);
        m.SetRowCount(static_cast<int>(lines_.size()) + 1 + (lines_.empty() ? 1 : 0));
        for (std::size_t i = 0; i < lines_.size(); ++i)
            for (int c = 0; c < static_cast<int>(kMemoTitles.size()); ++c)
                if (!lines_[i][c].empty()) m.SetCell(c, static_cast<int>(i) + 1, std::move(lines_[i][c]));
    }

private:
    void Variable(const std::string& variable) {
        // The first source named like the variable decides: a fixed text gives one explanation
        // line carrying that text as its parcel, and otherwise each of its terms adds its lines.
        for (const QuantitySource& src : Sources()) {
            if (variable != src.name) continue;
            if (src.fixedText) {
                Why(src.why, src.fixedText);
                return;
            }
            for (const QuantityTerm& t : src.terms) Term(t);
            return;
        }
        if (IsDistributionVariable(variable)) {
            // Without the project's accumulated volumes, the reason is written with no parcel,
            // which Total skips.
            if (!s_.project.HasAccumulatedVolumes()) {
                Why("o arquivo de alinhamento da versão 2 não traz as ordenadas de Bruckner", "");
                return;
            }
            const DistributionCells cells = DistributionVariableCells(s_, variable);
            // Each cell of the variable counts once with factor 1, and cells holding 0 are left
            // out.
            Cells(WorkItemId::Distribution, cells.col, cells.rows, 1);
            return;
        }
        Why("variável desconhecida: nenhum cálculo a fornece", "");
    }

    void Term(const QuantityTerm& t) {
        // A negative column means the term is a box of a tab: one line with the field's caption
        // and its text.
        if (t.col < 0) {
            Add(WorkItemOf(t.item).caption, "", "", BoxCaption(t.box), Trim(*t.box), t.factor);
        } else if (t.row > 0) {
            Cells(t.item, t.col, {t.row}, t.factor, true);
        } else {
            // Otherwise the term takes every counted row of the item's grid in that column.
            Cells(t.item, t.col, Counted(t.item), t.factor);
        }
    }

    // A line per cell; cells that hold 0 add nothing and are left out, unless asked for.
    void Cells(WorkItemId item, int col, const std::vector<int>& rows, long double factor, bool always = false) {
        const WorkItem& w = WorkItemOf(item);
        const Grid& g = w.grid(s_);
        const std::string& title = g.Cell(col, 0);
        for (int r : rows) {
            std::string value = Trim(g.Cell(col, r));
            // Texts that are no number are kept, since only a parsed 0 is skipped; the column
            // title comes from row 0 and the station from column 0.
            if (!always) {
                const std::optional<long double> v = ParseNumber(value);
                if (v && *v == 0) continue;
            }
            Add(w.caption, WholeText(r), Trim(g.Cell(0, r)), title, std::move(value), factor);
        }
    }

    void Add(const std::string& origin, std::string row, std::string station, const std::string& column,
             std::string value, long double factor) {
        Line l;
        l[kMemoCode] = head_[0];
        l[kMemoService] = head_[1];
        l[kMemoVariable] = head_[2];
        l[kMemoOrigin] = origin;
        l[kMemoRow] = std::move(row);
        l[kMemoStation] = std::move(station);
        l[kMemoColumn] = column;
        // The parcel is value × factor to 3 decimals, and it stays blank when the value is no
        // number: 12.5 with factor 0.4 gives 5.000.
        if (const std::optional<long double> v = ParseNumber(value)) l[kMemoShare] = FixedText(*v * factor, 3);
        l[kMemoValue] = std::move(value);
        l[kMemoFactor] = NumberToText(factor);
        lines_.push_back(std::move(l));
    }

    // A quantity that is no sum of cells: why, in "Coluna".
    void Why(const std::string& why, const std::string& share) {
        Line l;
        l[kMemoCode] = head_[0];
        l[kMemoService] = head_[1];
        l[kMemoVariable] = head_[2];
        l[kMemoColumn] = why;
        l[kMemoShare] = share;
        lines_.push_back(std::move(l));
    }

    // The rounding line when the parcels miss the quantity, then the total line.
    void Total(const std::string& quantity) {
        // A quantity that is no number gets only its total line, with no check of the parcels.
        if (const std::optional<long long> q = Thousandths(quantity)) {
            long long sum = 0;
            bool numbers = true;
            // n counts all of the service's lines, with or without a parcel, for the tolerance
            // below. With 3 lines, a gap of 2 thousandths is "Arredondamento" (4 ≤ 4) and a gap of
            // 3 is "Diferença" (6 > 4).
            const std::size_t n = lines_.size() - first_;
            // Lines without a parcel are skipped; a single parcel that is no number stops the
            // check, and no rounding line is written.
            for (std::size_t i = first_; i < lines_.size() && numbers; ++i) {
                const std::string& share = lines_[i][kMemoShare];
                if (share.empty()) continue;
                const std::optional<long long> p = Thousandths(share);
                if (p) sum += *p;
                else numbers = false;
            }
            // Each line is rounded to the thousandth: up to half a thousandth apiece,
            // and as much again for the total's own rounding.
            if (numbers && *q != sum)
                Why(std::llabs(*q - sum) * 2 <= static_cast<long long>(n) + 1 ? "Arredondamento" : "Diferença",
                    Decimal(*q - sum, 3));
        }
        // The total line carries the budget's quantity text as it stands, not the sum of the
        // parcels.
        Line l;
        l[kMemoCode] = head_[0];
        l[kMemoService] = head_[1];
        l[kMemoVariable] = head_[2];
        l[kMemoColumn] = "Total";
        l[kMemoShare] = quantity;
        lines_.push_back(std::move(l));
    }

    // The base of the percent services: every priced service that is none.
    long double PercentBase() const {
        const Grid& g = s_.budget.sgorc;
        long double base = 0;
        // Sub totals and percent services are left out, so that no group is counted twice and no
        // percent service counts another; cells that are no number add nothing.
        for (int r = 1; r < g.RowCount(); ++r)
            if (!IsSubTotal(g, r) && !IsPercentService(g, r))
                if (const std::optional<long double> v = ParseNumber(g.Cell(kColValorTotal, r))) base += *v;
        return base;
    }

    std::string BoxCaption(const std::string* box) const {
        // The field is found by the identity of its text pointer, not by equal contents; a box of
        // no field gives an empty caption.
        for (const FieldRef& f : s_.Fields())
            if (f.text == box) return FieldCaption(f);
        return {};
    }

    const std::vector<QuantitySource>& Sources() {
        // Built on first use only, so a budget with no '$' variable never computes the sources.
        if (!sourcesMade_) sources_ = QuantitySources(s_), sourcesMade_ = true;
        return sources_;
    }

    const std::vector<int>& Counted(WorkItemId item) {
        auto it = counted_.find(item);
        // Each work item's counted rows are computed once and kept for later services.
        if (it == counted_.end()) it = counted_.emplace(item, CountedRows(s_, item)).first;
        return it->second;
    }

    Session& s_;
    std::array<std::string, 3> head_;
    std::size_t first_ = 0;
    std::vector<Line> lines_;
    std::vector<QuantitySource> sources_;
    bool sourcesMade_ = false;
    std::map<WorkItemId, std::vector<int>> counted_;
};

// Whether a budget row is a service's: not a header, a sub total or a blank row.
bool IsServiceRow(const Grid& g, int row) {
    return !IsGroupHeader(g, row) && !IsSubTotal(g, row) &&
           !(Trim(g.Cell(kColCodigo, row)).empty() && Trim(g.Cell(kColDescricao, row)).empty());
}

}  // namespace

void ComputeMemo(Session& s) {
    const Grid& g = s.budget.sgorc;
    const std::vector<tgrupo> groups = GatherGroups(s.config.sgcf);
    MemoWriter memo(s);
    // The budget lays the configuration's groups out in order, each service on its row:
    // the variable of a row is that of the service it was built from.
    int group = -1;
    // group stays -1 until the first header, so rows above it get no variable.
    std::size_t service = 0;
    for (int row = 1; row < g.RowCount(); ++row) {
        if (IsGroupHeader(g, row)) {
            ++group;
            service = 0;
            continue;
        }
        if (!IsServiceRow(g, row)) continue;
        std::string variable;
        // The service is the one at the same position in its group. When its code or description
        // differ from the row's, the variable stays empty and the memo shows only the total.
        if (group >= 0 && group < static_cast<int>(groups.size()) && service < groups[group].servicos.size()) {
            const tservico& sv = groups[group].servicos[service];
            if (Trim(sv.codigo) == Trim(g.Cell(kColCodigo, row)) && Trim(sv.descricao) == Trim(g.Cell(kColDescricao, row)))
                variable = Trim(sv.variavel);
        }
        // The position advances even on a mismatch, so that later rows keep lining up with the
        // configuration.
        ++service;
        memo.Service(row, variable);
    }
    memo.Write();
}

void ClearMemo(Session& s) {
    s.memo.sgmem.SetRowCount(1);
    s.memo.sgmem.SetRowCount(2);
}

int MemoRowOfBudgetRow(const Session& s, int budgetRow) {
    const Grid& g = s.budget.sgorc;
    const Grid& m = s.memo.sgmem;
    // Rows that are not a service's have no memo line and give 0.
    if (budgetRow < 1 || budgetRow >= g.RowCount() || !IsServiceRow(g, budgetRow)) return 0;
    // The services come in budget order; the same code and description may repeat.
    int nth = 0;
    // nth counts the earlier service rows with the same code and description: 1 for the second of
    // two identical services.
    for (int r = 1; r < budgetRow; ++r)
        if (IsServiceRow(g, r) && g.Cell(kColCodigo, r) == g.Cell(kColCodigo, budgetRow) &&
            g.Cell(kColDescricao, r) == g.Cell(kColDescricao, budgetRow))
            ++nth;
    const std::string code = Trim(g.Cell(kColCodigo, budgetRow)), name = Trim(g.Cell(kColDescricao, budgetRow));
    for (int r = 1; r < m.RowCount(); ++r) {
        if (m.Cell(kMemoCode, r) != code || m.Cell(kMemoService, r) != name) continue;
        // Each earlier duplicate's lines are skipped up to its Total; the loop's increment then
        // steps past it, so the next match is the first line of the following duplicate.
        if (nth == 0) return r;
        // Past this service's lines to its total.
        while (r < m.RowCount() && m.Cell(kMemoColumn, r) != "Total") ++r;
        --nth;
    }
    return 0;
}

}  // namespace engine
