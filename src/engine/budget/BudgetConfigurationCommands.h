#pragma once
// The budget configuration window's operations over the session: the base date and
// BDI it mirrors to the budget tab, its files opened and saved through the user's
// choice, and the suite folder's default configuration.
#include <string>

#include "engine/session/Session.h"

namespace engine {

// The base date of the configuration window; mirrored at once to the budget tab.
void SetBaseDate(Session& session, const std::string& date);
// The BDI of the configuration window, as typed (a comma becomes the point).
void SetBdi(Session& session, const std::string& text);
// A term of the BDI's composition (kBdiAC ...), as typed; the BDI box follows while
// the terms compose a BDI.
void SetBdiTerm(Session& session, int term, const std::string& text);
// A field of the printed budget's signature (&BudgetSignature::crea ...), as typed.
void SetSignatureField(Session& session, std::string BudgetSignature::*field, const std::string& text);

// SalvaConfiguracao: writes the configuration to path (atomically) and makes path
// the configuration name. A failed write raises FileError and changes nothing.
void SalvaConfiguracao(Session& session, const std::string& path);
// SalvaConfiguracaoComo: asks for a path; false when the user cancels.
bool SalvaConfiguracaoComo(Session& session, Interaction& ui);
// "Salvar Configuração": to the configuration name, or asks for a path.
void SalvarConfiguracao(Session& session, Interaction& ui);
// Reads the configuration file at path: its services, its base date and BDI, path as
// the configuration name. FileError when it cannot be read (nothing changes then).
void OpenConfiguration(Session& session, const std::string& path);
// "Abrir Configuração": asks for a file and reads it; the base date becomes the
// recorded one and the configuration name the path. False when cancelled.
bool AbrirConfiguracao(Session& session, Interaction& ui);
// "Usar como Padrão" (SalvarValoresComoPadro1Click): writes the default
// configuration, recording the current configuration name; "Padrão:" shows it.
void SalvarValoresComoPadrao(Session& session);

// Loads the default configuration when the file exists (false when not): rows,
// configuration name, "Padrão:", BDI and base date. The base date is kept when a
// quantity report file brought one (session.budget.baseDateFromReport).
bool LoadDefaultConfiguration(Session& session);
// The budget tab was shown: the default configuration is loaded only while no file
// was read into the configuration yet. Once loaded (or opened by the user) the
// configuration is the user's, with whatever was typed into it since; showing the
// tab again keeps it. True when the default was loaded now.
bool LoadDefaultConfigurationOnce(Session& session);

}  // namespace engine
