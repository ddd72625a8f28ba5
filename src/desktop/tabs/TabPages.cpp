/*
 * Maps each work item id to a newly made page of its class, passing on the shared session,
 * interaction and host. The page is made without a parent, so the caller takes it into its tab
 * widget and owns it.
 */
#include "desktop/tabs/TabPages.h"

#include <stdexcept>

#include "desktop/tabs/BudgetTabPage.h"
#include "desktop/tabs/ClearingTabPage.h"
#include "desktop/tabs/CrownTabPage.h"
#include "desktop/tabs/DistributionTabPage.h"
#include "desktop/tabs/DrainageTabPage.h"
#include "desktop/tabs/MemoTabPage.h"
#include "desktop/tabs/ScheduleTabPage.h"
#include "desktop/tabs/ServiceNoteTabPage.h"
#include "desktop/tabs/SpeedBumpTabPage.h"
#include "desktop/tabs/VolumeTabPage.h"
#include "engine/Errors.h"

namespace desktop {

TabPage* MakeTabPage(engine::WorkItemId item, engine::Session& session, engine::Interaction& ui, HandlerHost& host) {
    using W = engine::WorkItemId;
    // No default: the compiler names an item without its page.
    switch (item) {
        case W::ServiceNote: return new ServiceNoteTabPage(session, ui, host);
        case W::Volumes: return new VolumeTabPage(session, ui, host);
        case W::Distribution: return new DistributionTabPage(session, ui, host);
        case W::Crown: return new CrownTabPage(session, ui, host);
        case W::Clearing: return new ClearingTabPage(session, ui, host);
        case W::SpeedBumps: return new SpeedBumpTabPage(session, ui, host);
        case W::Drainage: return new DrainageTabPage(session, ui, host);
        case W::Budget: return new BudgetTabPage(session, ui, host);
        case W::Memo: return new MemoTabPage(session, ui, host);
        case W::Schedule: return new ScheduleTabPage(session, ui, host);
    }
    // Reached only when item holds a value that none of the listed cases name, such as an integer
    // cast to the enum.
    throw engine::InternalError("Item de trabalho sem página.");
}

}  // namespace desktop
