#include "engine/reportfile/BudgetRestore.h"

#include "engine/budget/Budget.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr int kGroupFontHeight = 12;

void Unmark(Grid& g, int col, int row) {
    if (g.FindStyle(col, row)) {
        CellStyle& s = g.Style(col, row);
        s.bold = false;
        s.fontHeight = 0;
    }
}

}  // namespace

void RestoreBudgetMarkers(Grid& sgorc) {
    for (int row = 1; row < sgorc.RowCount(); ++row) {
        bool onlyDescription = !Trim(sgorc.Cell(kColDescricao, row)).empty();
        for (int c = 0; c < kBudgetColumnCount && onlyDescription; ++c)
            if (c != kColDescricao && !Trim(sgorc.Cell(c, row)).empty()) onlyDescription = false;
        const bool subTotal = Trim(sgorc.Cell(kColExecutar, row)) == "Sub Total";
        for (int c : {kColDescricao, kColExecutar, kColValorTotal}) Unmark(sgorc, c, row);
        if (onlyDescription) {
            CellStyle& s = sgorc.Style(kColDescricao, row);
            s.bold = true;
            s.fontHeight = kGroupFontHeight;
        } else if (subTotal) {
            sgorc.Style(kColExecutar, row).bold = true;
            sgorc.Style(kColValorTotal, row).bold = true;
        }
    }
}

void RestoreBudgetPresentation(Session& session) {
    BudgetTab& b = session.budget;
    Grid& g = b.sgorc;
    RestoreBudgetMarkers(g);

    // The budget's own summary pass gives the group names, the chart and the lines of
    // groups 6 to 9 from the reloaded grid. The texts the file holds (every value of
    // the grid, the total, the first five per-km values and the per-km total) are then
    // shown as they were stored: they are what the user saw before saving.
    std::vector<std::string> values;
    for (int row = 0; row < g.RowCount(); ++row) values.push_back(g.Cell(kColValorTotal, row));
    std::string* stored[] = {&b.Label43, &b.Label35, &b.Label36, &b.Label37, &b.Label38, &b.Label39, &b.Label40};
    std::vector<std::string> storedTexts;
    for (const std::string* s : stored) storedTexts.push_back(*s);

    CalculaResumo(b);

    for (int row = 0; row < g.RowCount(); ++row)
        if (g.Cell(kColValorTotal, row) != values[row]) g.SetCell(kColValorTotal, row, values[row]);
    for (std::size_t i = 0; i < storedTexts.size(); ++i) *stored[i] = storedTexts[i];
    // The prices and percentages the file holds are the budget's own: what the user
    // types over them from now on is what "Calcular Orçamento" keeps.
    RememberBudgetAsBuilt(b);

    // A grid without any group (a file another program wrote, say) still gets the
    // chart of the five groups of the standard budget when their values are there.
    bool allFive = true;
    for (int i = 1; i <= 5; ++i) allFive = allFive && !Trim(b.AnalysisValue(i)).empty();
    if (b.c1.empty() && allFive) {
        const char* names[] = {"Terraplenagem", "Revestimento", "Drenagem", "Complementares", "M & D"};
        for (int i = 1; i <= 5; ++i)
            b.c1.push_back({names[i - 1], ParseNumber(b.AnalysisValue(i)).value_or(0.0L)});
    }
}

}  // namespace engine
