/*
 * Writes the computed schedule grid into a "Cronograma" worksheet, with each grid row r on sheet
 * row 3 + r below the title, term and header lines. Share rows go in as plain numbers. Value rows
 * and the four total rows go in as formulas over the value column and the share row above. Each
 * formula carries the grid's own text as its cached result, so a reader that does not recalculate
 * shows the engine's figures. The total rows sum only the rows marked kValueRow, so the
 * percentages never enter a total.
 */
#include "engine/budget/ScheduleSpreadsheet.h"

#include <xlsxwriter.h>

#include <optional>
#include <string>

#include "engine/session/Sequence.h"
#include "engine/session/Session.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// With this, grid row 1 (the first group) lands on zero-based sheet row 4, which is row 5 in the
// spreadsheet.
constexpr int kFirstRow = 4;  // title, term, a blank line, the titles

// Zero-based row and column to an A1 name, for example (4, 1) gives "B5", or "$B$5" when absolute,
// so a reference to the whole value stays fixed wherever it is used.
std::string Cell(int row, int col, bool absolute = false) {
    char name[LXW_MAX_CELL_NAME_LENGTH];
    if (absolute)
        lxw_rowcol_to_cell_abs(name, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), 1, 1);
    else
        lxw_rowcol_to_cell(name, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col));
    return name;
}

// Text that does not parse counts as 0, both for the cached results and for the shares.
double NumberOf(const std::string& text) { return static_cast<double>(ParseNumber(text).value_or(0)); }

}  // namespace

void AddScheduleSheet(lxw_workbook* book, const Session& s) {
    if (!ScheduleComputed(s)) return;
    const Grid& g = s.schedule.sgcron;
    lxw_worksheet* ws = workbook_add_worksheet(book, "Cronograma");
    lxw_format* title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00");
    lxw_format* moneyBold = workbook_add_format(book);
    format_set_num_format(moneyBold, "#,##0.00");
    format_set_bold(moneyBold);
    lxw_format* percent = workbook_add_format(book);
    format_set_num_format(percent, "0.00");
    lxw_format* percentBold = workbook_add_format(book);
    format_set_num_format(percentBold, "0.00");
    format_set_bold(percentBold);

    const int months = g.ColCount() - kCronFirstMonth;
    const int lastMonthCol = kCronFirstMonth + months - 1;
    auto sheetRow = [](int gridRow) { return kFirstRow - 1 + gridRow; };
    auto formula = [ws](int row, int col, const std::string& f, const std::string& cached, lxw_format* fmt) {
        worksheet_write_formula_num(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), ("=" + f).c_str(),
                                    fmt, NumberOf(cached));
    };

    worksheet_write_string(ws, 0, 0, "CRONOGRAMA FÍSICO-FINANCEIRO", title);
    worksheet_write_string(ws, 1, 0, "Prazo (meses):", bold);
    worksheet_write_number(ws, 1, 1, months, nullptr);
    worksheet_set_column_pixels(ws, kCronGroup, kCronGroup, 230, nullptr);
    worksheet_set_column_pixels(ws, kCronValue, kCronValue, 110, nullptr);
    worksheet_set_column_pixels(ws, kCronFirstMonth, lastMonthCol, 95, nullptr);
    for (int c = 0; c < g.ColCount(); ++c) worksheet_write_string(ws, kFirstRow - 1, c, g.Title(c).c_str(), bold);

    // The grid ends with four total rows: month total, its share, accumulated and accumulated
    // share; rows 1 to totalsRow - 1 are the groups.
    const int totalsRow = g.RowCount() - 4;  // grid row of "Total do mês"
    const int firstGroupRow = sheetRow(1), lastGroupRow = sheetRow(totalsRow - 1);
    const std::string whole = Cell(sheetRow(totalsRow), kCronValue, true);
    // The sum of the groups' value rows of a column.
    auto sumOfValueRows = [&](int col) {
        // Without group rows the range would run backwards, so the sum is the literal 0.
        if (lastGroupRow < firstGroupRow) return std::string("0");
        return "SUMIF(" + Cell(firstGroupRow, kCronKind, true) + ":" + Cell(lastGroupRow, kCronKind, true) + ",\"" +
               kValueRow + "\"," + Cell(firstGroupRow, col) + ":" + Cell(lastGroupRow, col) + ")";
    };
    // Percentage of the whole total, rounded to 2 places, for example 2500 of 10000 gives 25; a
    // zero total gives 0 instead of a division by zero.
    auto share = [&](const std::string& of) { return "IF(" + whole + "=0,0,ROUND(" + of + "/" + whole + "*100,2))"; };

    for (int r = 1; r < totalsRow; ++r) {
        const int row = sheetRow(r);
        worksheet_write_string(ws, row, kCronGroup, g.Cell(kCronGroup, r).c_str(), nullptr);
        worksheet_write_string(ws, row, kCronKind, g.Cell(kCronKind, r).c_str(), nullptr);
        // An empty share cell stays blank in the sheet rather than being written as 0.
        if (g.Cell(kCronKind, r) == kShareRow) {
            for (int c = kCronFirstMonth; c <= lastMonthCol; ++c)
                if (!Trim(g.Cell(c, r)).empty()) worksheet_write_number(ws, row, c, NumberOf(g.Cell(c, r)), percent);
            continue;
        }
        // A value row under its shares: each month its share of the value, the last month
        // with a share the rest of it.
        const std::string value = Cell(row, kCronValue, true);
        worksheet_write_number(ws, row, kCronValue, NumberOf(g.Cell(kCronValue, r)), money);
        formula(row, kCronWeight, share(value), g.Cell(kCronWeight, r), percent);
        // The last month whose share in the row above is positive; with no positive share, last
        // stays -1 and every month takes its rounded product.
        int last = -1;
        for (int c = kCronFirstMonth; c <= lastMonthCol; ++c)
            if (NumberOf(g.Cell(c, r - 1)) > 0) last = c;
        for (int c = kCronFirstMonth; c <= lastMonthCol; ++c) {
            if (c != last) {
                formula(row, c, "ROUND(" + value + "*" + Cell(row - 1, c) + "/100,2)", g.Cell(c, r), money);
                continue;
            }
            // The rest absorbs rounding: value 100 with shares 33.33, 33.33, 33.34 gives 33.33 and
            // 33.33 by product, then 100 - 66.66 = 33.34, so the months always add up to the
            // value.
            std::string rest = value;
            if (c > kCronFirstMonth) rest += "-SUM(" + Cell(row, kCronFirstMonth) + ":" + Cell(row, c - 1) + ")";
            if (c < lastMonthCol) rest += "-SUM(" + Cell(row, c + 1) + ":" + Cell(row, lastMonthCol) + ")";
            formula(row, c, rest, g.Cell(c, r), money);
        }
    }

    const int total = sheetRow(totalsRow);
    for (int k = 0; k < 4; ++k) {
        worksheet_write_string(ws, total + k, kCronGroup, g.Cell(kCronGroup, totalsRow + k).c_str(), bold);
        worksheet_write_string(ws, total + k, kCronKind, g.Cell(kCronKind, totalsRow + k).c_str(), bold);
    }
    // This cell is the one `whole` names, so every share formula divides by the sum of the groups'
    // values.
    formula(total, kCronValue, sumOfValueRows(kCronValue), g.Cell(kCronValue, totalsRow), moneyBold);
    for (int c = kCronFirstMonth; c <= lastMonthCol; ++c) {
        const std::string month = Cell(total, c), accumulated = Cell(total + 2, c);
        formula(total, c, sumOfValueRows(c), g.Cell(c, totalsRow), moneyBold);
        formula(total + 1, c, share(month), g.Cell(c, totalsRow + 1), percentBold);
        // The running sum: the first month is its own total, and each later month adds its total
        // to the previous accumulated cell.
        formula(total + 2, c, c == kCronFirstMonth ? month : Cell(total + 2, c - 1) + "+" + month,
                g.Cell(c, totalsRow + 2), moneyBold);
        formula(total + 3, c, share(accumulated), g.Cell(c, totalsRow + 3), percentBold);
    }
}

}  // namespace engine
