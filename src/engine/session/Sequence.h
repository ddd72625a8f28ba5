#pragma once
// The order of work is read from grid row counts, not kept in flags: the service
// note counts as computed when sgnt has as many rows as volgrid, all quantities
// when every result grid has, the budget when the total-per-km caption is not blank.
#include <optional>
#include <string>

#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"

namespace engine {

inline constexpr const char* kSequenceCaption = "Erro de seqüência...";
inline constexpr const char* kNeedServiceNote =
    "É necessário calcular a nota de serviço antes de executar esta função";
inline constexpr const char* kNeedQuantitiesForBudget =
    "É necessário calcular todos os quantitativos antes de executar o orçamento ";
inline constexpr const char* kNeedQuantitiesForPrint =
    "É necessário calcular todos os quantitativos antes de imprimir o relatório de orçamento ";
inline constexpr const char* kNeedBudget = "É necessário calcular o orçamento antes de imprimir";
inline constexpr const char* kNeedBudgetForSchedule =
    "É necessário calcular o orçamento antes de calcular o cronograma físico-financeiro";
inline constexpr const char* kNeedBudgetForMemo =
    "É necessário calcular o orçamento antes de calcular a memória de cálculo";
inline constexpr const char* kNeedSchedule = "É necessário calcular o cronograma físico-financeiro antes de imprimir";
inline constexpr const char* kNeedDistribution =
    "É necessário calcular a distribuição de terraplenagem antes de imprimir";
// The culvert buttons count into the intervals the drainage run lays out, and the
// bumps are drawn where "Calcular Lombadas" put them: each says which button comes first.
inline constexpr const char* kNeedDrainage =
    "Pressione primeiro \"Calcular Drenagem\": os bueiros são contados nos intervalos entre estacas que "
    "ela calcula. A planilha de drenagem não foi alterada.";
inline constexpr const char* kNeedSpeedBumps =
    "Pressione primeiro \"Calcular Lombadas\": é ela que diz onde ficam as lombadas a desenhar no perfil.";

bool ServiceNoteComputed(const Session& s);
bool AllQuantitiesComputed(const Session& s);
bool BudgetComputed(const Session& s);
bool DistributionComputed(const Session& s);
// The drainage grid has the project's rows and its interval lengths (column 1, which
// only "Calcular Drenagem" writes); likewise the speed-bump grid after "Calcular Lombadas".
bool DrainageComputed(const Session& s);
bool SpeedBumpsComputed(const Session& s);
// The schedule's totals are given (every group's shares add up to 100).
bool ScheduleComputed(const Session& s);

// What a button handler checks before doing anything else (each button's is in the
// calculation table, engine/calc/Calculators.h).
enum class SequenceStep {
    None,                  // Button10, Button12, drawing and configuration buttons
    ServiceNote,           // calculators and work-item prints
    QuantitiesForBudget,   // Button15 "Calcular Orçamento"
    QuantitiesThenBudget,  // Button16, Button17: all quantities, then the budget
    Distribution,          // the print of the earthwork distribution
    Drainage,              // Button2, Button13, Button14: the culverts
    SpeedBumps,            // Button18 "Desenhar no Perfil"
    Budget,                // Button24 "Calcular Cronograma": the budget
    Schedule,              // Button25: the budget, then a whole schedule
    Memo,                  // Button26 "Calcular Memória": the budget
};

// The message of the first failed check, or nullopt when the step may run.
std::optional<std::string> SequenceFailure(const Session& s, SequenceStep step);

// Makes the check; on failure shows the plain message box (no owner, no icon,
// caption "Erro de seqüência...") and returns false.
bool CheckSequence(const Session& s, SequenceStep step, Interaction& ui);

}  // namespace engine
