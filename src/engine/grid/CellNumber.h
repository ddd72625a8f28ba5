#pragma once
// Calculators keep their values as text in grid cells and convert them when they
// compute; a cell that holds no number stops the run with a message naming the grid,
// the row and the column.
#include "engine/grid/Grid.h"

namespace engine {

// The number in a cell (point as decimal separator, blanks around it allowed).
// Raises ConversionError naming grid, row, column and text.
long double CellNumber(const Grid& grid, int col, int row);

}  // namespace engine
