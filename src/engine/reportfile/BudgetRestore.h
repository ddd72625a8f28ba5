#pragma once
// The report file keeps the budget grid's texts and the summary's values, not the
// presentation the summary reads (bold group and sub total rows) nor the group
// names beside the per-kilometre values. They are derived again after a reload, so
// the budget tab looks as it did and an edit of the reloaded grid re-prices right.
#include "engine/session/Session.h"

namespace engine {

// Marks the rows of sgorc as "Calcular Orçamento" does: a row whose only text is its
// description is a group header (bold, larger font); a row whose "a Executar %"
// reads "Sub Total" is a sub total (bold columns 5 and 6). Other rows lose any
// earlier marker.
void RestoreBudgetMarkers(Grid& sgorc);

// Everything of the budget tab that the file does not hold, from what it holds.
void RestoreBudgetPresentation(Session& session);

}  // namespace engine
