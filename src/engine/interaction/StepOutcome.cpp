/*
 * Builds failed outcomes from engine errors and shows an outcome's message. It uses the task-modal
 * error box when errorBox is set, and otherwise a plain message with its icon and owner.
 */
#include "engine/interaction/StepOutcome.h"

#include "engine/Errors.h"

namespace engine {

StepOutcome FailedBy(const std::exception& error) {
    return StepOutcome::Failed({kErrorCaption, DescribeException(error), MessageIcon::Error, true});
}

void ShowOutcome(Interaction& ui, const StepOutcome& outcome) {
    if (!outcome.message) return;
    const UserMessage& m = *outcome.message;
    if (m.errorBox)
        ui.ShowErrorBox(m.caption, m.text);
    else
        ui.ShowMessage(m.caption, m.text, m.icon, m.ownedByMainWindow);
}

}  // namespace engine
