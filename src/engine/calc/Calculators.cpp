#include "engine/calc/Calculators.h"

#include <stdexcept>

#include "engine/budget/Budget.h"
#include "engine/calc/Clearing.h"
#include "engine/calc/Crown.h"
#include "engine/calc/Culverts.h"
#include "engine/calc/Drainage.h"
#include "engine/calc/ServiceNote.h"
#include "engine/calc/SpeedBumpConfig.h"
#include "engine/calc/SpeedBumps.h"

namespace engine {
namespace {

using S = SequenceStep;

void RunServiceNote(CalcContext& ctx) { ComputeServiceNote(ctx.session); }
void RunBudget(CalcContext& ctx) { ComputeBudget(ctx.session); }

}  // namespace

const std::vector<ButtonAction>& ButtonActions() {
    // clang-format off
    static const std::vector<ButtonAction> kActions = {
        // "Nota de Serviço"
        {"Button10", "tsnota", "Calcular Nota de Serviço", S::None, "nota", RunServiceNote},
        {"Button11", "tsnota", "Imprimir Relatório", S::ServiceNote, nullptr, nullptr, nullptr, "nt"},
        // "Volume de Terraplenagem"
        {"Button12", "tsvol", "Imprimir Relatório", S::None, nullptr, nullptr, nullptr, "rv"},
        // "Abaulamento do Leito e Revestimento Primário"
        {"Button4", "tsabau", "Calcular Abaulamento e revestimento", S::ServiceNote, "abaulamento", RunCrown},
        {"Button6", "tsabau", "Imprimir Relatório de abaulamento", S::ServiceNote, nullptr, nullptr, nullptr, "ab"},
        // "Limpeza e Destocamento"
        {"Button1", "tslimp", "Calcular Limpeza e Destocamento", S::ServiceNote, "limpeza", RunClearing, "pb1"},
        {"Button3", "tslimp", "Imprimir Relatório", S::ServiceNote, nullptr, nullptr, nullptr, "lp"},
        // "Lombadas, Caixas de Retenção e  Bigodes"
        {"Button19", "tslomb", "Calcular Lombadas", S::ServiceNote, "lombadas", RunSpeedBumps},
        {"Button18", "tslomb", "Desenhar no Perfil", S::SpeedBumps, "desenhar-lombadas", RunDrawSpeedBumps, "pb3"},
        {"Button20", "tslomb", "Abrir Configuração", S::None, nullptr, RunOpenSpeedBumpConfig},
        {"Button21", "tslomb", "Salvar Configuração", S::None, nullptr, RunSaveSpeedBumpConfig},
        {"Button7", "tslomb", "Imprimir Relatório", S::ServiceNote, nullptr, nullptr, nullptr, "lb"},
        // "Drenagem"
        {"Button8", "tsdren", "Calcular Drenagem", S::ServiceNote, "drenagem", RunDrainage},
        {"Button2", "tsdren", "Selecionar Bueiros em Planta (Pontos)", S::Drainage, "bueiros-planta", RunCulvertsInPlan, "pb2"},
        {"Button13", "tsdren", "Selecionar Bueiros no perfil (Blocos)", S::Drainage, "bueiros-perfil", RunCulvertsOnProfile, "pb2"},
        {"Button14", "tsdren", "Desenhar Bueiros no Perfil (Blocos)", S::Drainage, "desenhar-bueiros", RunDrawCulverts, "pb2"},
        {"Button9", "tsdren", "Imprimir Relatório", S::ServiceNote, nullptr, nullptr, nullptr, "dr"},
        // "Orçamento"
        {"Button15", "tsresum", "Calcular Orçamento", S::QuantitiesForBudget, "orcamento", RunBudget},
        {"Button16", "tsresum", "Imprimir Orçamento", S::QuantitiesThenBudget, nullptr, nullptr, nullptr, "orc"},
        {"Button17", "tsresum", "Imprimir Quantitativos", S::QuantitiesThenBudget, nullptr, nullptr, nullptr, "qtt"},
    };
    // clang-format on
    return kActions;
}

const ButtonAction& ActionOfButton(const std::string& button) {
    for (const auto& a : ButtonActions())
        if (button == a.button) return a;
    throw std::logic_error("Botão desconhecido: " + button);
}

const ButtonAction* FindStep(const std::string& step) {
    for (const auto& a : ButtonActions())
        if (a.step && step == a.step) return &a;
    return nullptr;
}

const ButtonAction* FindReportButton(const std::string& report) {
    for (const auto& a : ButtonActions())
        if (a.report && report == a.report) return &a;
    return nullptr;
}

bool RunButtonAction(const ButtonAction& action, CalcContext& ctx) {
    if (!CheckSequence(ctx.session, action.check, ctx.ui)) return false;
    if (action.run) {
        // What the run writes, even when it stops midway, is not in the report file yet.
        ctx.session.MarkChanged();
        action.run(ctx);
    }
    return true;
}

}  // namespace engine
