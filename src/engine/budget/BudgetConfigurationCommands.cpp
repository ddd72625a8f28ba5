#include "engine/budget/BudgetConfigurationCommands.h"

#include <algorithm>
#include <filesystem>

#include "engine/Errors.h"
#include "engine/session/ProgramInputs.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

FileQuestion ConfigurationFileQuestion(const char* caption) {
    return {caption, "Arquivo de Configuração de Orçamento (*.cfo)|*.cfo", "cfo", false};
}

}  // namespace

void SetBaseDate(Session& session, const std::string& date) {
    session.config.edit14 = date;
    session.budget.edit14 = date;
    // A date the user sets replaces the one a quantity report file brought.
    session.budget.baseDateFromReport = false;
}

namespace {

std::string PointText(const std::string& text) {
    std::string t = Trim(text);
    std::replace(t.begin(), t.end(), ',', '.');
    return t;
}

}  // namespace

void SetBdi(Session& session, const std::string& text) { session.config.edtBdi = PointText(text); }

void SetBdiTerm(Session& session, int term, const std::string& text) {
    BudgetConfiguration& cfg = session.config;
    if (term < 0 || term >= kBdiTerms) return;
    cfg.bdiTerms[term] = PointText(text);
    // A term on its way to a number ("1.") leaves the BDI as it was; pricing names
    // the term when it stays so.
    try {
        if (const std::optional<BdiComposition> c = ComposedBdi(cfg)) cfg.edtBdi = c->BdiText();
    } catch (const ConversionError&) {
    }
}

void SetSignatureField(Session& session, std::string BudgetSignature::*field, const std::string& text) {
    session.config.signature.*field = SignatureFieldText(text);
}

void SalvaConfiguracao(Session& session, const std::string& path) {
    BudgetConfiguration& cfg = session.config;
    WriteFileAtomically(path, ConfigurationFileBytes(cfg, path));
    cfg.Label3 = path;
}

bool SalvaConfiguracaoComo(Session& session, Interaction& ui) {
    // A configuration may replace the one in use or the default one, nothing else the
    // program reads.
    auto path = ChooseOutputFile(ui, ConfigurationFileQuestion("Salvar Configuração"), session,
                                 {session.config.Label3, DefaultConfigurationPath(session.suiteDir)});
    if (!path) return false;
    SalvaConfiguracao(session, *path);
    return true;
}

void SalvarConfiguracao(Session& session, Interaction& ui) {
    if (!session.config.Label3.empty())
        SalvaConfiguracao(session, session.config.Label3);
    else
        SalvaConfiguracaoComo(session, ui);
}

void OpenConfiguration(Session& session, const std::string& path) {
    ConfigurationFileContent content = ReadConfigurationInto(session.config, path);
    if (content.hasTrailer) SetBaseDate(session, content.recordedBaseDate);
    session.config.edtBdi = content.recordedBdi;
    ShowBdiComposition(session.config, content.composition);
    session.config.signature = content.signature;
    session.config.Label3 = path;
    session.config.loaded = true;
}

bool AbrirConfiguracao(Session& session, Interaction& ui) {
    auto path = ui.ChooseOpenFile(ConfigurationFileQuestion("Abrir Configuração"));
    if (!path) return false;
    OpenConfiguration(session, *path);
    return true;
}

void SalvarValoresComoPadrao(Session& session) {
    BudgetConfiguration& cfg = session.config;
    WriteFileAtomically(DefaultConfigurationPath(session.suiteDir),
                        ConfigurationFileBytes(cfg, cfg.Label3));
    session.budget.Label63 = cfg.Label3;
}

bool LoadDefaultConfiguration(Session& session) {
    const std::string path = DefaultConfigurationPath(session.suiteDir);
    if (session.suiteDir.empty() || !std::filesystem::exists(path)) return false;
    ConfigurationFileContent content = ReadConfigurationInto(session.config, path);
    session.config.Label3 = content.recordedName;
    session.budget.Label63 = content.recordedName;
    session.config.edtBdi = content.recordedBdi;
    ShowBdiComposition(session.config, content.composition);
    session.config.signature = content.signature;
    session.config.loaded = true;
    // The base date a quantity report file restored is the one its budget was
    // priced at: showing the tab does not replace it with the default's.
    if (session.budget.baseDateFromReport)
        session.config.edit14 = session.budget.edit14;
    else if (content.hasTrailer) {
        session.config.edit14 = content.recordedBaseDate;
        session.budget.edit14 = content.recordedBaseDate;
    }
    return true;
}

bool LoadDefaultConfigurationOnce(Session& session) {
    return !session.config.loaded && LoadDefaultConfiguration(session);
}

}  // namespace engine
