#pragma once
// Grids like a spreadsheet: a range of cells copied as the spreadsheet programs paste
// it (TAB between cells, a line per row), a copied range pasted back, and the row of
// a station found by its name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/grid/Grid.h"

namespace engine {

// The number in a cell of a number column, or nullopt: titles (row 0), markers such as
// "Obra de Arte" and text columns hold none.
std::optional<long double> NumberCell(const Grid& grid, int col, int row);

// A cell as a Brazilian spreadsheet reads it: the number of a number column with the
// decimal comma ("2.265" would be read as two thousand); anything else as it is.
std::string CommaDecimalCell(const Grid& grid, int col, int row);

// The cells of rows firstRow..lastRow in the given columns, numbers with the decimal
// comma: TAB between cells, LF after each row.
std::string RangeText(const Grid& grid, const std::vector<int>& cols, int firstRow, int lastRow);

// One cell a paste changes.
struct CellChange {
    int col, row;
    std::string before, after;
};

// What pasting `text` (TAB between cells, a line per row, CR LF or LF) with its top
// left at (col, row) changes: cells beyond the grid's rows and columns, in the fixed
// first column, locked or in hidden columns are left out; a cell that ends up as it was is no
// change. Every number column takes the text as a typed number; one that is no number
// raises ConversionError naming that cell before anything is changed (nothing is
// applied here: the caller applies the list, so that one undo takes it back).
std::vector<CellChange> PasteChanges(const Grid& grid, int col, int row, std::string_view text);

// The grid row of the station whose name is `station` (blanks around it and a decimal
// comma in it are taken: "124+7,35" finds "124+7.35"), or -1. Grids without stations
// are searched by row number.
int FindStationRow(const Grid& grid, std::string_view station);

}  // namespace engine
