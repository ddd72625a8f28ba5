#pragma once
// Every button of the main window that starts work, declared once: its work item (the
// tab it stands on, engine/session/WorkItems.h), its sequence check, and what it starts.
// A calculation has a batch step name and a run function; a print button names its
// report. The tab buttons, the batch runner's steps and --help, the sequence checks and
// the report exports all read this table.
#include <string>
#include <vector>

#include "engine/calc/CalcContext.h"
#include "engine/session/Sequence.h"
#include "engine/interaction/StepOutcome.h"
#include "engine/session/WorkItems.h"

namespace engine {

struct ButtonAction {
    const char* button;               // component name: "Button10"
    WorkItemId item;                  // the work item whose tab it stands on
    const char* caption;              // the button's caption
    SequenceStep check;               // made before anything else
    const char* step = nullptr;       // batch step (--run), for calculations that have one
    void (*run)(CalcContext&) = nullptr;  // the work; none for print buttons
    const char* report = nullptr;     // print buttons: the id of the report they preview
};

// In the order of the tabs, and within a tab in the order of its buttons.
const std::vector<ButtonAction>& ButtonActions();

// The entry of a button. An unknown name is a programming error: std::logic_error.
const ButtonAction& ActionOfButton(const std::string& button);
// The entry of a batch step, or nullptr when no calculation has that step name.
const ButtonAction* FindStep(const std::string& step);
// The print button of a report, or nullptr.
const ButtonAction* FindReportButton(const std::string& report);
// The buttons of a work item, in table order.
std::vector<const ButtonAction*> ButtonsOf(WorkItemId item);

// Makes the button's sequence check, then runs its work, and says how that ended:
// done; cancelled by a failed check (nothing run) or by the work (StepStopped), with the
// message for the user; failed on an engine error, with its message. Nothing is shown
// here: the desktop shows the outcome's message, the batch runner prints it. Any other
// exception is a fault of the program and goes through.
StepOutcome RunStep(const ButtonAction& action, CalcContext& ctx);

}  // namespace engine
