#pragma once
// A grid written out for a spreadsheet program: every row from the titles, the
// visible columns only (hidden ones are working values).
#include <functional>
#include <string>

#include "engine/grid/Grid.h"

struct lxw_workbook;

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

// Writes a spreadsheet (.xlsx) at `path` through a temporary file renamed over it:
// `fill` adds the sheets to the workbook. The spreadsheet library's own lines (English,
// naming the temporary file) are kept off the terminal; a failure raises FileError in
// Portuguese naming `path`, and the earlier file stays as it was.
void WriteWorkbook(const std::string& path, const std::function<void(lxw_workbook*)>& fill);

// The spreadsheet library's error codes in Portuguese (its own texts are English);
// `err` is the system's error number when the library failed on one, 0 otherwise.
std::string SpreadsheetErrorText(int error, int err = 0);

}  // namespace engine
