#pragma once
// The files a batch run writes must not be the files it reads: an --xlsx, --pdf,
// --grids or --salvar-desenho that names (or links to) the alignment file, the
// sections file, the drawing, a configuration or the settings of the suite would
// destroy the project it came from.
#include <string>

#include "engine/startup/CommandLine.h"
#include "engine/session/Session.h"

namespace batch {

// Empty when every output of the command line is a file of its own; otherwise the
// Portuguese message that refuses the first one that is an input of the run (links
// followed). Saving the drawing over the drawing it opened is a save, not a clash.
// `session` gives the suite folder, the project's file names and the grid names.
std::string OutputOverInput(const engine::CommandLine& cmd, const engine::Session& session);

}  // namespace batch
