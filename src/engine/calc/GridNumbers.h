#pragma once
// Reading result grids back: later steps and totals work on the values as displayed.
#include <string>

#include "engine/grid/CellNumber.h"
#include "engine/grid/Grid.h"

namespace engine {

// The whole number in a cell; ConversionError naming the cell (CellPlace) and its text.
long long CellWholeNumber(const Grid& g, int col, int row);
// Whether the cell's text is empty or blanks only.
bool CellBlank(const Grid& g, int col, int row);
// Cell text without the blanks around it.
std::string CellTrimmed(const Grid& g, int col, int row);

// Whether a service-note row is a structure's: its first data column holds the marker
// (blanks around it allowed).
bool IsStructureRow(const Grid& sgnt, int row);
// Whether a drainage row is a structure's: the marker stands in its interval length.
bool IsStructureInterval(const Grid& sgdren, int row);

}  // namespace engine
