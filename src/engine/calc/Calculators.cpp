#include "engine/calc/Calculators.h"

#include <stdexcept>

#include "engine/Errors.h"
#include "engine/budget/Budget.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/budget/CalculationMemo.h"
#include "engine/budget/Schedule.h"
#include "engine/catalogue/ServiceCatalogue.h"
#include "engine/text/NumberText.h"
#include "engine/calc/Clearing.h"
#include "engine/calc/Crown.h"
#include "engine/calc/Culverts.h"
#include "engine/calc/Drainage.h"
#include "engine/calc/ServiceNote.h"
#include "engine/calc/SpeedBumpConfig.h"
#include "engine/calc/SpeedBumps.h"
#include "engine/distribution/Distribution.h"
#include "engine/distribution/MassIncrements.h"

namespace engine {
namespace {

using S = SequenceStep;
using W = WorkItemId;

void RunServiceNote(CalcContext& ctx) { ComputeServiceNote(ctx.session); }

// "Calcular Distribuição": cancels the step, telling the user why, when the project has
// no ordinates.
void RunDistribution(CalcContext& ctx) {
    // Before the budget tab was ever shown no configuration is loaded yet: price with
    // the suite's default, as the budget will. One that is loaded (the batch runner's
    // --config) or typed is used as it stands.
    bool configured = ctx.session.config.loaded;
    const Grid& cfg = ctx.session.config.sgcf;
    for (int row = 1; row < cfg.RowCount() && !configured; ++row) configured = !Trim(cfg.Cell(kServiceVariable, row)).empty();
    if (!configured) LoadDefaultConfiguration(ctx.session);
    // Without ordinates nothing was computed: the step is cancelled, so that the batch
    // runner does not report a distribution it never made.
    if (!ComputeDistribution(ctx.session))
        CancelStep({"Distribuição de Terraplenagem", MissingOrdinates(ctx.session.project), MessageIcon::Information});
}
// The buttons whose calculation writes each total the budget prices: what to press
// when the total is still blank. The culverts' totals come from either selection.
struct TotalSource {
    const char* field;
    std::vector<const char*> buttons;
    const char* note = nullptr;
};
constexpr const char* kNoCulverts =
    "numa estrada sem bueiros a seleção não encontra nenhum, e o orçamento leva os bueiros com quantidade 0";
const std::vector<TotalSource>& TotalSources() {
    static const std::vector<TotalSource> kSources = {
        {"AlignEdit6", {"Button1"}},
        {"edit5", {"Button1"}},
        {"edit6", {"Button1"}},
        {"edit2", {"Button4"}},
        {"edit3", {"Button4"}},
        {"eao", {"Button4"}},
        {"ed2", {"Button19"}},
        {"ed4", {"Button19"}},
        {"ed6", {"Button19"}},
        {"tvv", {"Button8"}},
        {"tvb", {"Button2", "Button13"}, kNoCulverts},
        {"tvr", {"Button2", "Button13"}, kNoCulverts},
        {"tb4", {"Button2", "Button13"}, kNoCulverts},
        {"tb6", {"Button2", "Button13"}, kNoCulverts},
    };
    return kSources;
}

// "Pressione primeiro ..." with the captions of the buttons that write the total.
std::string PressFirst(const std::string& field) {
    for (const TotalSource& source : TotalSources()) {
        if (field != source.field) continue;
        std::string text = "Pressione primeiro ";
        for (std::size_t i = 0; i < source.buttons.size(); ++i) {
            const ButtonAction& a = ActionOfButton(source.buttons[i]);
            if (i > 0) text += " ou ";
            text += "\"" + std::string(a.caption) + "\"";
            if (i + 1 == source.buttons.size()) text += std::string(" na aba \"") + WorkItemOf(a.item).caption + "\"";
        }
        if (source.note) text += std::string("; ") + source.note;
        return text + ".";
    }
    return {};
}

void RunBudget(CalcContext& ctx) {
    std::string cuts;
    try {
        cuts = ComputeBudget(ctx.session);
    } catch (const UnwrittenQuantityError& e) {
        // Like a sequence check: the user has a calculation to run first.
        CancelStep({"Orçamento", std::string(e.what()) + " " + PressFirst(e.field), MessageIcon::Information});
    }
    // Values too long for their cells are kept cut, as the files need, but not silently.
    if (!cuts.empty()) ctx.ui.ShowMessage("Orçamento", cuts, MessageIcon::Warning, true);
}

// "Calcular Memória": the memo of the budget as it stands (the budget makes it too).
void RunMemo(CalcContext& ctx) { ComputeMemo(ctx.session); }

void RunSchedule(CalcContext& ctx) { ComputeSchedule(ctx.session); }

}  // namespace

const std::vector<ButtonAction>& ButtonActions() {
    // clang-format off
    static const std::vector<ButtonAction> kActions = {
        {"Button10", W::ServiceNote, "Calcular Nota de Serviço", S::None, "nota", RunServiceNote},
        {"Button11", W::ServiceNote, "Imprimir Relatório", S::ServiceNote, nullptr, nullptr, kServiceNoteReport.id},
        {"Button12", W::Volumes, "Imprimir Relatório", S::None, nullptr, nullptr, kVolumeReport.id},
        {"Button22", W::Distribution, "Calcular Distribuição", S::None, "distribuicao", RunDistribution},
        {"Button23", W::Distribution, "Imprimir Relatório", S::Distribution, nullptr, nullptr, kDistributionReport.id},
        {"Button4", W::Crown, "Calcular Abaulamento e revestimento", S::ServiceNote, "abaulamento", RunCrown},
        {"Button6", W::Crown, "Imprimir Relatório de abaulamento", S::ServiceNote, nullptr, nullptr, kCrownReport.id},
        {"Button1", W::Clearing, "Calcular Limpeza e Destocamento", S::ServiceNote, "limpeza", RunClearing},
        {"Button3", W::Clearing, "Imprimir Relatório", S::ServiceNote, nullptr, nullptr, kClearingReport.id},
        {"Button19", W::SpeedBumps, "Calcular Lombadas", S::ServiceNote, "lombadas", RunSpeedBumps},
        {"Button18", W::SpeedBumps, "Desenhar no Perfil", S::SpeedBumps, "desenhar-lombadas", RunDrawSpeedBumps},
        {"Button20", W::SpeedBumps, "Abrir Configuração", S::None, nullptr, RunOpenSpeedBumpConfig},
        {"Button21", W::SpeedBumps, "Salvar Configuração", S::None, nullptr, RunSaveSpeedBumpConfig},
        {"Button7", W::SpeedBumps, "Imprimir Relatório", S::ServiceNote, nullptr, nullptr, kSpeedBumpReport.id},
        {"Button8", W::Drainage, "Calcular Drenagem", S::ServiceNote, "drenagem", RunDrainage},
        {"Button2", W::Drainage, "Selecionar Bueiros em Planta (Pontos)", S::Drainage, "bueiros-planta", RunCulvertsInPlan},
        {"Button13", W::Drainage, "Selecionar Bueiros no perfil (Blocos)", S::Drainage, "bueiros-perfil", RunCulvertsOnProfile},
        {"Button14", W::Drainage, "Desenhar Bueiros no Perfil (Blocos)", S::Drainage, "desenhar-bueiros", RunDrawCulverts},
        {"Button9", W::Drainage, "Imprimir Relatório", S::ServiceNote, nullptr, nullptr, kDrainageReport.id},
        {"Button15", W::Budget, "Calcular Orçamento", S::QuantitiesForBudget, "orcamento", RunBudget},
        {"Button16", W::Budget, "Imprimir Orçamento", S::QuantitiesThenBudget, nullptr, nullptr, kBudgetReport.id},
        {"Button17", W::Budget, "Imprimir Quantitativos", S::QuantitiesThenBudget, nullptr, nullptr, kQuantitiesReport.id},
        {"Button26", W::Memo, "Calcular Memória", S::Memo, "memoria", RunMemo},
        {"Button27", W::Memo, "Imprimir Memória", S::QuantitiesThenBudget, nullptr, nullptr, kMemoReport.id},
        {"Button24", W::Schedule, "Calcular Cronograma", S::Budget, "cronograma", RunSchedule},
        {"Button25", W::Schedule, "Imprimir Cronograma", S::Schedule, nullptr, nullptr, kScheduleReport.id},
    };
    // clang-format on
    return kActions;
}

const ButtonAction& ActionOfButton(const std::string& button) {
    for (const auto& a : ButtonActions())
        if (button == a.button) return a;
    throw InternalError("Botão desconhecido: " + button);
}

const ButtonAction* FindStep(const std::string& step) {
    for (const auto& a : ButtonActions())
        if (a.step && step == a.step) return &a;
    return nullptr;
}

std::vector<const ButtonAction*> ButtonsOf(WorkItemId item) {
    std::vector<const ButtonAction*> buttons;
    for (const auto& a : ButtonActions())
        if (a.item == item) buttons.push_back(&a);
    return buttons;
}

const ButtonAction* FindReportButton(const std::string& report) {
    for (const auto& a : ButtonActions())
        if (a.report && report == a.report) return &a;
    return nullptr;
}

StepOutcome RunStep(const ButtonAction& action, CalcContext& ctx) {
    if (std::optional<std::string> why = SequenceFailure(ctx.session, action.check))
        return StepOutcome::Cancelled({kSequenceCaption, *why, MessageIcon::None, false});
    if (!action.run) return StepOutcome::Done();
    // What the run writes, even when it stops midway, is not in the report file yet.
    ctx.session.MarkChanged();
    const char* bar = WorkItemOf(action.item).progressBar;
    ctx.progressBar = bar ? bar : "";
    try {
        action.run(ctx);
    } catch (const StepStopped& stop) {
        return stop.Outcome();
    } catch (const EngineError& error) {
        return FailedBy(error);
    }
    return StepOutcome::Done();
}

}  // namespace engine
