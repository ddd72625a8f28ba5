#pragma once
// The bundled sample project, loaded as the program loads the project named on its
// command line at start-up.
#include "desktop/Startup.h"
#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"

inline bool LoadSampleAtStartup(engine::Session& s, engine::Interaction& ui) {
    engine::CommandLine cmd;
    cmd.alignmentFile = QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.alg";
    cmd.suiteDir = QUANT_SOURCE_DIR "/sample/telmira";
    return desktop::LoadAtStartup(s, ui, cmd) == desktop::StartupResult::Loaded;
}
