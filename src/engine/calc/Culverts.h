#pragma once
// Culverts marked in the drawing: point entities in the plan (one layer per
// diameter) or block references on the longitudinal profile (one block per
// diameter), counted per station interval into sgdren; and the culvert blocks drawn
// onto the profile.
#include "engine/calc/CalcContext.h"

namespace engine {

// "Desenhar Bueiros no Perfil (Blocos)" (Button14): both culvert blocks are made sure
// of first (a drawing that lacks one gets it from the suite's simbolos/ folder; when
// neither the drawing nor the folder has it, nothing is drawn), then one block per
// diameter on each interval with culverts, 0.1 m ahead of the station, 1 m below the
// grade.
void RunDrawCulverts(CalcContext& ctx);

}  // namespace engine
