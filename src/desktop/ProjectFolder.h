#pragma once
// Where the file dialogs open: the folder of the project's alignment file, where its
// report file, drawing and exports lie; the user's home without a project.
#include <string>

#include <QString>

#include "engine/session/Session.h"

namespace desktop {

QString ProjectFolder(const engine::Session& session);

// The name an export dialog proposes: the project's name before what is exported
// ("Estrada-Amostra - Orçamento.xlsx"), or what is exported alone without a project.
std::string ProposedFileName(const engine::Session& session, const std::string& what);

}  // namespace desktop
