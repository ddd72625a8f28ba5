/*
 * Builds the table once, on the first call, and hands every caller the same vector by reference.
 * The message texts are function-local statics or engine constants, so the pointers in the table
 * stay valid for the whole run. Rows are grouped by tab.
 */
#pragma once
// Every button of the tabs as the user meets it on a project of 20 stations where
// nothing has been computed yet: the tab it stands on, its caption, and the message its
// sequence check shows (nullptr: none). The engine's sequence test and the main
// window's test walk this one table.
#include <vector>

#include "engine/session/Sequence.h"

namespace testrules {

struct ButtonRule {
    const char* button;
    const char* tab;
    const char* caption;
    // Points at a static text or an engine constant, or is nullptr; the struct does not own it.
    const char* freshMessage;
};

// Function-local statics are initialised once, and thread-safely since C++11, so repeated calls
// neither rebuild the table nor copy it.
inline const std::vector<ButtonRule>& ButtonRules() {
    static const char* const note = "É necessário calcular a nota de serviço antes de executar esta função";
    // The trailing space after "orçamento" is part of the message, as are the spaces in
    // quantitiesPrint, and it is kept as written.
    static const char* const quantities =
        "É necessário calcular todos os quantitativos antes de executar o orçamento ";
    static const char* const quantitiesPrint =
        "É necessário calcular todos os quantitativos antes de imprimir o relatório de orçamento ";
    static const char* const distribution = "É necessário calcular a distribuição de terraplenagem antes de imprimir";
    // The print buttons of tsresum and tsmem share quantitiesPrint, while Button25 on tscron uses
    // engine::kNeedBudget instead.
    static const std::vector<ButtonRule> rules = {
        {"Button10", "tsnota", "Calcular Nota de Serviço", nullptr},
        {"Button11", "tsnota", "Imprimir Relatório", note},
        {"Button12", "tsvol", "Imprimir Relatório", nullptr},
        {"Button22", "tsdist", "Calcular Distribuição", nullptr},
        {"Button23", "tsdist", "Imprimir Relatório", distribution},
        {"Button4", "tsabau", "Calcular Abaulamento e revestimento", note},
        {"Button6", "tsabau", "Imprimir Relatório de abaulamento", note},
        {"Button1", "tslimp", "Calcular Limpeza e Destocamento", note},
        {"Button3", "tslimp", "Imprimir Relatório", note},
        {"Button19", "tslomb", "Calcular Lombadas", note},
        {"Button18", "tslomb", "Desenhar no Perfil", engine::kNeedSpeedBumps},
        {"Button20", "tslomb", "Abrir Configuração", nullptr},
        {"Button21", "tslomb", "Salvar Configuração", nullptr},
        {"Button7", "tslomb", "Imprimir Relatório", note},
        {"Button8", "tsdren", "Calcular Drenagem", note},
        {"Button2", "tsdren", "Selecionar Bueiros em Planta (Pontos)", engine::kNeedDrainage},
        {"Button14", "tsdren", "Desenhar Bueiros no Perfil (Blocos)", engine::kNeedDrainage},
        {"Button13", "tsdren", "Selecionar Bueiros no perfil (Blocos)", engine::kNeedDrainage},
        {"Button9", "tsdren", "Imprimir Relatório", note},
        {"Button15", "tsresum", "Calcular Orçamento", quantities},
        {"Button16", "tsresum", "Imprimir Orçamento", quantitiesPrint},
        {"Button17", "tsresum", "Imprimir Quantitativos", quantitiesPrint},
        {"Button26", "tsmem", "Calcular Memória", engine::kNeedBudgetForMemo},
        {"Button27", "tsmem", "Imprimir Memória", quantitiesPrint},
        {"Button24", "tscron", "Calcular Cronograma", engine::kNeedBudgetForSchedule},
        {"Button25", "tscron", "Imprimir Cronograma", engine::kNeedBudget},
    };
    return rules;
}

}  // namespace testrules
