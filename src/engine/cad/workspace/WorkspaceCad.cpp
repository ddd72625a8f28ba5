#include "engine/cad/workspace/WorkspaceCad.h"

#include "engine/cad/workspace/WorkspaceRegistration.h"

namespace engine::cad {

WorkspaceCad::WorkspaceCad(WindowSystem& windows, Interaction& ui)
    : workspace_(DrawingWorkspace::Create()), bridge_(registry_, windows, ui) {
    // Without a drawing open the workspace answers as no application at all, and the
    // bridge says that AutoCAD must be open, as it would on a desk without one.
    RegisterDrawingWorkspace(registry_, workspace_);
}

WorkspaceCad::~WorkspaceCad() { registry_.Unregister(kAutoCadIdentifier); }

}  // namespace engine::cad
