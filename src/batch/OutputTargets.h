#pragma once
// The files a batch run writes must not be the files it reads, nor each other: an
// --xlsx, --pdf, --grids, --salvar or --salvar-desenho that names (or links to) the
// alignment file, the sections file, the report file, the drawing, a configuration or
// a file of the suite would destroy the project it came from, and two outputs on one
// file would leave only the last.
#include <string>

#include "engine/startup/CommandLine.h"
#include "engine/session/Session.h"

namespace batch {

// Empty when every output of the command line is a file of its own; otherwise the
// Portuguese message that refuses the first one that is an input of the run (links
// followed) or another output of it. Saving the drawing over the drawing it opened,
// and the report file over the one loaded, is a save, not a clash. `session` gives the
// suite folder, the project's file names, the drawing and the grid names.
std::string OutputOverInput(const engine::CommandLine& cmd, const engine::Session& session);

}  // namespace batch
