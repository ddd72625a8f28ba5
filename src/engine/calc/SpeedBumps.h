#pragma once
// "Lombadas, Caixas de Retenção e  Bigodes": speed bumps along the grade line, one
// each time a falling stretch has dropped the standard elevation difference H from
// its crest but none nearer than Dmin to its low end, and per bump a retention box on
// each side where the road stands above the offset, an outlet on each other side.
#include <optional>

#include "engine/calc/CalcContext.h"
#include "engine/grid/Grid.h"

namespace engine {

enum class WalkDirection { Forward, Backward };

// Chainage where the grade line (station grid columns 3 and 7) reaches elevation zt,
// walking the segments between stations from s0. Forward, the first segment is
// (j, j+1) with j the last station whose chainage is not greater than s0, and the walk
// ends with (L-1, L); backward, the first is (m-1, m) with m the first station whose
// chainage is not less than s0, and the walk ends with (1, 2). The first segment (a, b)
// with zt beyond z(a) and not beyond z(b) gives the result; nullopt when none does.
std::optional<long double> FindChainageAtElevation(const Grid& estgrid, WalkDirection direction, long double s0,
                                                   long double zt);

// "Calcular Lombadas" (Button19). H (AlignEdit1) of 0 or less and Dmin (AlignEdit2)
// below 0 are refused before anything changes, with a message naming the field. The
// sequence check is the caller's. The cells a bump writes keep five characters and the
// totals ten: a value whose cell cannot hold it (a bump volume of 110.250 kept as
// "110.2") is told at the end, naming the cell or total and the whole value.
void RunSpeedBumps(CalcContext& ctx);

// ed1 to ed6 from columns 5 to 10 as displayed, over the rows whose six cells are all
// filled; also after the user edits a cell of sglomb. A total cut to its width goes
// into `notes` when given.
class ValueNotes;
void SpeedBumpTotals(Session& session, ValueNotes* notes = nullptr);

// "Desenhar no Perfil" (Button18): the bump block (Edit13) on the profile, one per
// interval with bumps, at the last bump placed in it.
void RunDrawSpeedBumps(CalcContext& ctx);

}  // namespace engine
