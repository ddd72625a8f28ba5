#include "engine/interaction/Interaction.h"

#include "engine/Errors.h"

namespace engine {

void ReportError(Interaction& ui, const std::exception& error, bool ownedByMainWindow) {
    ui.ShowMessage(kErrorCaption, DescribeException(error), MessageIcon::Error, ownedByMainWindow);
}

}  // namespace engine
