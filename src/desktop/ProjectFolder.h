#pragma once
// Where the file dialogs open: the folder of the project's alignment file, where its
// report file, drawing and exports lie; the user's home without a project.
#include <QString>

#include "engine/session/Session.h"

namespace desktop {

QString ProjectFolder(const engine::Session& session);

}  // namespace desktop
