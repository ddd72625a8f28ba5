#pragma once
// What a calculation works with: the session it reads and writes, the user, and the
// CAD application. The desktop and the batch runner each build one the same way
// (cad::WorkspaceCad) and hand it to the very same run functions.
#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"

namespace engine {

namespace cad {
class CadBridge;
}

struct CalcContext {
    Session& session;
    Interaction& ui;
    cad::CadBridge& cad;
    // The progress bar of the work item whose button runs (component name); RunStep
    // sets it from the item's declaration.
    const char* progressBar = "";
};

}  // namespace engine
