#pragma once
// Which rows of a result grid its tab's totals add. The calculators sum their totals
// over these rows, and the calculation memo lists the cells of these rows, so that the
// memo's lines are the very cells behind each total.
#include <vector>

#include "engine/session/WorkItems.h"

namespace engine {

struct Session;

// The station grids (crown, clearing, drainage): every interval, that is every data
// row but the last station's, that is no structure's (its length cell holds the
// structure marker). The speed bumps: every row whose counts and volumes are all
// filled. No other tab's totals are sums of its grid's rows: an empty list.
std::vector<int> CountedRows(const Session& session, WorkItemId item);

}  // namespace engine
