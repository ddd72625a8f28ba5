#pragma once
// Reading numbers back from result grids: totals and later steps work on the values
// as displayed, so a cell that holds no number stops the run with a message naming
// the grid, the station and the column.
#include <string>

#include "engine/grid/Grid.h"

namespace engine {

inline constexpr const char* kStructureRow = "Obra de Arte";

// The number in a cell; ConversionError naming grid, station (column 0) and column
// title when it holds none.
long double CellNumber(const Grid& g, int col, int row);
// The whole number in a cell; ConversionError likewise.
long long CellWholeNumber(const Grid& g, int col, int row);
// Whether the cell's text is empty or blanks only.
bool CellBlank(const Grid& g, int col, int row);
// Cell text without the blanks around it.
std::string CellTrimmed(const Grid& g, int col, int row);

}  // namespace engine
