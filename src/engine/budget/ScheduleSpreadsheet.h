#pragma once
// The schedule as a sheet "Cronograma" of the budget's spreadsheet: each group's shares
// as numbers, its month values as formulas of its value and its shares (the last month
// with a share takes the rest), and the four total rows as formulas, so that a share
// changed in the spreadsheet reprices the months.
struct lxw_workbook;

namespace engine {

struct Session;

// Adds the sheet when the schedule is computed (ScheduleComputed); nothing otherwise.
void AddScheduleSheet(lxw_workbook* book, const Session& session);

}  // namespace engine
