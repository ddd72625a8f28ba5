#pragma once
// "Calcular Abaulamento e revestimento" (Button4): crown area, surfacing width, area
// and volume station by station into sgab, the totals into edit2 and edit3, the
// surfacing thickness into edit1 and the plan area from offset to offset into eao.
#include "engine/calc/CalcContext.h"

namespace engine {

inline constexpr const char* kTypicalSectionErrorCaption = "Erro no arquivo de seção tipo";
inline constexpr const char* kTypicalSectionBlankPlatform =
    "A largura e a espessura do revestimento não estão cadastradas na seção tipo.\r"
    "Antes de continuar recadastre.";

// The work after the sequence check. The typical sections are read from the suite
// folder (secao_tipo/NAME.tpo). A missing file stops the run silently at its row; a
// platform line without width and thickness shows the error box and stops; in both
// cases the rows written stay and the totals are not updated. A cell that holds no
// number raises ConversionError, a file that cannot be read FileError.
void RunCrown(CalcContext& ctx);

}  // namespace engine
