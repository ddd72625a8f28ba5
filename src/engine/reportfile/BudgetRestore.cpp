#include "engine/reportfile/BudgetRestore.h"

#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr int kBudgetColumns = 7;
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
        bool onlyDescription = !Trim(sgorc.Cell(1, row)).empty();
        for (int c = 0; c < kBudgetColumns && onlyDescription; ++c)
            if (c != 1 && !Trim(sgorc.Cell(c, row)).empty()) onlyDescription = false;
        const bool subTotal = Trim(sgorc.Cell(5, row)) == "Sub Total";
        for (int c : {1, 5, 6}) Unmark(sgorc, c, row);
        if (onlyDescription) {
            CellStyle& s = sgorc.Style(1, row);
            s.bold = true;
            s.fontHeight = kGroupFontHeight;
        } else if (subTotal) {
            sgorc.Style(5, row).bold = true;
            sgorc.Style(6, row).bold = true;
        }
    }
}

void RestoreBudgetPresentation(Session& session) {
    RestoreBudgetMarkers(session.budget.sgorc);
}

}  // namespace engine
