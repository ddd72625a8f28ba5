#pragma once
// Culverts marked in the drawing: point entities in the plan (one layer per
// diameter) or block references on the longitudinal profile (one block per
// diameter), counted per station interval into sgdren; and the culvert blocks drawn
// onto the profile.
#include "engine/calc/CalcContext.h"

namespace engine {

// "Selecionar Bueiros em Planta (Pontos)" (Button2): the points of the layers b4
// (0.40 m) and b6 (0.60 m) counted in the cell between the offsets of each interval,
// then the pipe lengths and volumes. The interval before a structure is not searched.
// Structure rows are those the drainage run marked. Nothing is counted when the CAD
// application cannot be reached.
void RunCulvertsInPlan(CalcContext& ctx);

// "Selecionar Bueiros no perfil (Blocos)" (Button13): the references of the blocks bl4
// and bl6 counted in a band 100 m above and below the grade line of each interval on
// the reference profile, then the pipe lengths and volumes. Rows beside a structure
// keep what they held. Nothing is counted when the profile cannot be bound.
void RunCulvertsOnProfile(CalcContext& ctx);

// "Desenhar Bueiros no Perfil (Blocos)" (Button14): both culvert blocks are made sure
// of first (a drawing that lacks one gets it from the suite's simbolos/ folder; when
// neither the drawing nor the folder has it, nothing is drawn), then one block per
// diameter on each interval with culverts, 0.1 m ahead of the station, 1 m below the
// grade.
void RunDrawCulverts(CalcContext& ctx);

}  // namespace engine
