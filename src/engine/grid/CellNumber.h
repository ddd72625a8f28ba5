#pragma once
// Calculators keep their values as text in grid cells and convert them when they
// compute; a cell that holds no number stops the run with a message in the user's
// words: the grid's caption, the row's station and the column's title.
#include <string>
#include <string_view>

#include "engine/grid/Grid.h"

namespace engine {

// What a station's cells read on a structure (bridge) row, where no road work is measured.
inline constexpr const char* kStructureRow = "Obra de Arte";

// Where a cell is, as the user sees it: "Nota de Serviço, estaca 62, coluna Dist. Offset D";
// rows of grids without stations go by number ("linha 3").
std::string CellPlace(const Grid& grid, int col, int row);

// The number in a cell (point as decimal separator, blanks around it allowed).
// Raises ConversionError naming the cell by CellPlace and its text.
long double CellNumber(const Grid& grid, int col, int row);

// What a cell stores for a text the user typed into it: in a number column the typed
// number with the point (a decimal comma is taken; ConversionError naming the cell
// when it is no number; the structure marker is taken as well, so a station can be
// marked as a structure by hand), elsewhere the text as it is.
std::string TypedCellText(const Grid& grid, int col, int row, std::string_view typed);

}  // namespace engine
