#pragma once
// A grid written out for a spreadsheet program: every row from the titles, the
// visible columns only (hidden ones are working values).
#include <string>

#include "engine/grid/Grid.h"

namespace engine {

// CSV as Brazilian spreadsheets open it: UTF-8 with a byte order mark, ";" between
// cells, CR LF after each row, the numbers of number columns with a decimal comma,
// a cell holding ";", a quote or a line break quoted.
std::string GridCsv(const Grid& grid);

// Writes GridCsv atomically. FileError naming the path when it cannot.
void WriteGridCsv(const Grid& grid, const std::string& path);

// Writes the grid as a spreadsheet (.xlsx) with one sheet named after its caption:
// the titles in bold, numbers of number columns as numbers. Atomically; FileError
// naming the path when it cannot.
void WriteGridSpreadsheet(const Grid& grid, const std::string& path);

// The spreadsheet library's error codes in Portuguese (its own texts are English).
std::string SpreadsheetErrorText(int error);

}  // namespace engine
