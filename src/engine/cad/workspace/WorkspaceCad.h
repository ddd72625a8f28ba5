#pragma once
// The CAD application as both programs have it on Linux: the drawing workspace,
// registered where the bridge looks for running applications, and the bridge that
// the calculations use. The desktop hands its window system (the main window comes
// to the front before a bridge message); the batch runner has no screen.
#include <memory>

#include "engine/cad/ApplicationRegistry.h"
#include "engine/cad/CadBridge.h"
#include "engine/cad/WindowSystem.h"
#include "engine/cad/workspace/DrawingWorkspace.h"
#include "engine/interaction/Interaction.h"

namespace engine::cad {

class WorkspaceCad {
public:
    WorkspaceCad(WindowSystem& windows, Interaction& ui);
    ~WorkspaceCad();
    WorkspaceCad(const WorkspaceCad&) = delete;
    WorkspaceCad& operator=(const WorkspaceCad&) = delete;

    ApplicationRegistry& Registry() { return registry_; }
    const std::shared_ptr<DrawingWorkspace>& Workspace() const { return workspace_; }
    CadBridge& Bridge() { return bridge_; }

private:
    ApplicationRegistry registry_;
    std::shared_ptr<DrawingWorkspace> workspace_;
    CadBridge bridge_;
};

}  // namespace engine::cad
