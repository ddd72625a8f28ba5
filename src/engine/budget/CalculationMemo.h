#pragma once
// "Memória de Cálculo": for every service of the budget, where its "Quantidade" comes
// from. One line per cell of a result grid that its variable adds (the cells behind
// the tab's total, per station interval, or per haul of the distribution), with the
// factor the budget applies, then the service's total line: "Parcela" is the budget's
// quantity as the budget shows it. When the lines' parcels do not add up to it to the
// thousandth, an "Arredondamento" line (or a "Diferença" line, when more than the
// rounding of the lines parts them) says by how much.
//
// Lines that cite no grid cell: the footprint area (a box of its tab), "$escavacao"
// and a quantity the project cannot give (the reason in "Coluna"), a number typed in
// the configuration ("valor digitado"), and a percent service (its percentage, with
// the base it applies to in "Estaca").
#include "engine/session/Session.h"

namespace engine {

// Fills sgmem from the budget grid as it stands and the configuration it was built from.
void ComputeMemo(Session& session);

// Empties sgmem: a budget that is being rebuilt has no memo yet.
void ClearMemo(Session& session);

// The first memo row of the service on budget row `budgetRow`, or 0 when it has none.
int MemoRowOfBudgetRow(const Session& session, int budgetRow);

}  // namespace engine
