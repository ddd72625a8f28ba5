#pragma once
// What a calculation run works on: the session, the user and the CAD bridge.
#include "engine/cad/CadBridge.h"
#include "engine/session/Interaction.h"
#include "engine/session/Session.h"

namespace engine {

struct CalcContext {
    Session& session;
    Interaction& ui;
    cad::CadBridge& cad;
};

}  // namespace engine
