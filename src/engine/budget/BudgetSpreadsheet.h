#pragma once
// The budget as a spreadsheet (.xlsx) that Excel and LibreOffice open and recompute:
// the header texts of the budget tab above the grid's rows, numbers stored as
// numbers, each service value, group sub total, percent service and the total cost
// as formulas (with the program's figures as their cached results), group lines in
// bold. A computed schedule follows on a sheet of its own (ScheduleSpreadsheet.h).
#include <string>

namespace engine {

struct Session;

// Writes the budget grid of the session to path, atomically. Raises FileError
// naming the path when the file cannot be written.
void WriteBudgetSpreadsheet(const Session& session, const std::string& path);

}  // namespace engine
