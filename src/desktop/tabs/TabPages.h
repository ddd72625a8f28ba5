#pragma once
// The page of each work item's tab: the one place that knows which page class shows
// which item. The main window makes its tabs from the work items, in their order.
#include "desktop/tabs/TabPage.h"
#include "engine/session/WorkItems.h"

namespace desktop {

TabPage* MakeTabPage(engine::WorkItemId item, engine::Session& session, engine::Interaction& ui, HandlerHost& host);

}  // namespace desktop
