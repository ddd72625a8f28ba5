/*
 * Exports the budget tab and its calculation memo as a workbook whose figures are live formulas: a
 * budget sheet, the schedule sheet AddScheduleSheet adds, and a memo sheet. Grid row r goes to
 * sheet row kHeaderRows + r. A service's total is unit price × quantity × "a Executar %", a
 * percent service's total is taken over the sum of the priced services, sub totals sum their
 * group, and the total sums the sub totals. A quantity the memo explains is a SUM over that
 * service's memo lines, so MemoRef's layout must match MemoRowOfBudgetRow's numbering. Every
 * formula carries the grid's own figure as its cached result.
 */
#include "engine/budget/BudgetSpreadsheet.h"

#include <xlsxwriter.h>

#include <optional>
#include <vector>

#include "engine/budget/Budget.h"
#include "engine/budget/CalculationMemo.h"
#include "engine/budget/ScheduleSpreadsheet.h"
#include "engine/grid/GridExport.h"
#include "engine/session/Session.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// Grid row 0, the column titles, lands on sheet row 7, so grid row r is sheet row 7 + r.
constexpr int kHeaderRows = 7;  // title, five header lines, a blank line
// SumOf splits longer lists into nested calls, so no single call nears that limit.
constexpr int kArgsPerSum = 200;  // spreadsheet functions take at most 255 arguments
// The letters of the columns the budget's and the memo's sheets use.
const char* const kColumnLetters = "ABCDEFGHIJ";

// Turns a zero-based column and sheet row into an A1 reference: Ref(1, 4) is "B5", the extension
// cell. Only columns 0 to 9 have letters.
std::string Ref(int col, int sheetRow) { return kColumnLetters[col] + WholeText(sheetRow + 1); }

// The memo's sheet: its name, quoted for formulas, and where its lines start.
const char* const kMemoSheet = "Memória de Cálculo";
// Memo grid row 0, its column titles, goes to sheet row 2, and memo line r goes to sheet row 2 +
// r.
constexpr int kMemoHeaderRows = 2;  // title, a blank line; the column titles follow
std::string MemoRef(int col, int memoRow) { return Ref(col, kMemoHeaderRows + memoRow); }

// The memo lines of the service on a budget row, its total line excluded: [first, last].
// Empty (first > last) when the service has none.
struct MemoBlock {
    int first = 0, last = -1, total = 0;
};
// MemoRowOfBudgetRow gives the service's first memo line, and 0 means none because memo row 0
// holds the titles. The block runs to the line before the next "Total" in kMemoColumn, so a
// service with no lines gives first == total, an empty block.
std::optional<MemoBlock> BlockOf(const Session& s, int budgetRow) {
    const Grid& m = s.memo.sgmem;
    const int first = MemoRowOfBudgetRow(s, budgetRow);
    if (first == 0) return std::nullopt;
    int total = first;
    while (total < m.RowCount() && m.Cell(kMemoColumn, total) != "Total") ++total;
    // With no "Total" below, there is no block and the quantity is written as a plain value.
    if (total >= m.RowCount()) return std::nullopt;
    return MemoBlock{first, total - 1, total};
}

// SUM over the given references, nested so no call has too many arguments.
std::string SumOf(const std::vector<std::string>& refs) {
    // An empty list sums to the literal 0, as for a budget with no priced service.
    if (refs.empty()) return "0";
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < refs.size(); i += kArgsPerSum) {
        std::string args;
        for (std::size_t j = i; j < refs.size() && j < i + kArgsPerSum; ++j) args += (args.empty() ? "" : ",") + refs[j];
        parts.push_back("SUM(" + args + ")");
    }
    // With more than 200 references, each chunk becomes its own SUM and those are summed again:
    // 450 references give SUM(SUM(200 refs),SUM(200 refs),SUM(50 refs)).
    if (parts.size() == 1) return parts[0];
    return SumOf(parts);
}

// Consecutive rows of one column as ranges: G9:G17, G20 ...
std::vector<std::string> Ranges(int col, const std::vector<int>& sheetRows) {
    // Rows must come ascending, and a run breaks at any gap: sheet rows 8, 9, 10 and 12 in column
    // 6 give G9:G11 and G13.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sheetRows.size();) {
        std::size_t j = i;
        while (j + 1 < sheetRows.size() && sheetRows[j + 1] == sheetRows[j] + 1) ++j;
        out.push_back(i == j ? Ref(col, sheetRows[i]) : Ref(col, sheetRows[i]) + ":" + Ref(col, sheetRows[j]));
        i = j + 1;
    }
    return out;
}

// Blank text counts as no number, so an empty cell never becomes a 0 in the sheet.
std::optional<double> NumberIn(const std::string& text) {
    if (Trim(text).empty()) return std::nullopt;
    if (auto v = ParseNumber(text)) return static_cast<double>(*v);
    return std::nullopt;
}

// Wraps one worksheet together with the formats the writers share; each format is added to the
// workbook.
class Sheet {
public:
    // Builds the budget's own sheet; the memo writer passes its worksheet to the other constructor
    // instead.
    explicit Sheet(lxw_workbook* book) : Sheet(book, workbook_add_worksheet(book, "Orçamento")) {}
    Sheet(lxw_workbook* book, lxw_worksheet* ws) : ws_(ws), book_(book) {
        bold_ = Format(nullptr, true);
        title_ = workbook_add_format(book_);
        format_set_bold(title_);
        format_set_font_size(title_, 14);
        price_ = Format("#,##0.00");
        quantity_ = Format("#,##0.000");
        quantityBold_ = Format("#,##0.000", true);
        money_ = Format("#,##0.00");
        moneyBold_ = Format("#,##0.00", true);
        percent_ = Format("0.##");
    }

    lxw_workbook* Book() { return book_; }

    // Each call adds a new format to the workbook, so the constructor builds them once and every
    // cell reuses them.
    lxw_format* Format(const char* numbers, bool bold = false) {
        lxw_format* f = workbook_add_format(book_);
        if (numbers) format_set_num_format(f, numbers);
        if (bold) format_set_bold(f);
        return f;
    }

    void Text(int row, int col, const std::string& text, lxw_format* f = nullptr) {
        if (!text.empty()) worksheet_write_string(ws_, row, col, text.c_str(), f);
    }
    // A number when the text is one, else the text as it stands.
    void Value(int row, int col, const std::string& text, lxw_format* f) {
        // When the text is no number, it is trimmed and written without the number format.
        if (auto v = NumberIn(text))
            worksheet_write_number(ws_, row, col, *v, f);
        else
            Text(row, col, Trim(text));
    }
    // The grid's figure goes in as the cached result, so a reader that does not recalculate shows
    // what the program computed. A cached text that is no number shows 0.
    void Formula(int row, int col, const std::string& formula, const std::string& cached, lxw_format* f) {
        const std::string text = "=" + formula;
        worksheet_write_formula_num(ws_, row, col, text.c_str(), f, NumberIn(cached).value_or(0));
    }

    lxw_worksheet* ws_;
    lxw_format *bold_, *title_, *price_, *quantity_, *quantityBold_, *money_, *moneyBold_, *percent_;

private:
    lxw_workbook* book_;
};

// Writes the header block, the grid rows with their formulas, the totals and the BDI lines, then
// adds the schedule sheet.
void WriteSheet(const Session& s, lxw_workbook* book) {
    const BudgetTab& b = s.budget;
    const Grid& g = b.sgorc;
    Sheet sh(book);

    sh.Text(0, 0, "ORÇAMENTO", sh.title_);
    sh.Text(1, 0, "Município:", sh.bold_);
    sh.Text(1, 1, b.Edit8);
    sh.Text(2, 0, "Microbacia:", sh.bold_);
    sh.Text(2, 1, b.Edit9);
    sh.Text(3, 0, "Trecho:", sh.bold_);
    sh.Text(3, 1, b.Edit10);
    sh.Text(4, 0, "Extensão (km):", sh.bold_);
    sh.Value(4, 1, b.edit11, sh.quantity_);
    sh.Text(5, 0, "Data Base:", sh.bold_);
    sh.Text(5, 1, b.edit14);
    // The extension cell, B5, that both per-kilometre formulas divide by.
    const std::string extension = Ref(1, 4);

    static const int kPixels[kBudgetColumnCount] = {48, 332, 55, 72, 73, 75, 99};
    for (int c = 0; c < kBudgetColumnCount; ++c) {
        // Each column takes the grid's width plus a margin, with a wider margin for the first
        // column.
        worksheet_set_column_pixels(sh.ws_, c, c, kPixels[c] + (c == 0 ? 52 : 16), nullptr);
        sh.Text(kHeaderRows, c, g.Title(c), sh.bold_);
    }

    // The grid's rows, as far as its last row with text.
    int lastRow = g.RowCount() - 1;
    // Trailing empty grid rows are dropped, but row 0 is always kept.
    auto rowEmpty = [&g](int r) {
        for (int c = 0; c < kBudgetColumnCount; ++c)
            if (!g.Cell(c, r).empty()) return false;
        return true;
    };
    while (lastRow > 0 && rowEmpty(lastRow)) --lastRow;
    auto sheetRow = [](int gridRow) { return kHeaderRows + gridRow; };

    // Pass 1: which rows are priced services, for the base of the percent services.
    std::vector<int> pricedRows;
    // Headers, sub totals, percent services and rows whose total is no number are left out of the
    // base, so percent services never feed their own base.
    for (int r = 1; r <= lastRow; ++r)
        if (!IsGroupHeader(g, r) && !IsSubTotal(g, r) && !IsPercentService(g, r) && NumberIn(g.Cell(kColValorTotal, r)))
            pricedRows.push_back(sheetRow(r));
    // The base is built from ranges of column G, so each run of priced rows costs one argument.
    const std::string base = SumOf(Ranges(kColValorTotal, pricedRows));

    std::vector<std::string> subtotals;
    int groupFirst = -1;
    for (int r = 1; r <= lastRow; ++r) {
        const int row = sheetRow(r);
        const std::string& value = g.Cell(kColValorTotal, r);
        if (IsGroupHeader(g, r)) {
            for (int c = 0; c < kBudgetColumnCount; ++c) sh.Text(row, c, g.Cell(c, r), sh.bold_);
            // The group's services start on the next sheet row; the sub total sums column G from
            // there down to the row above it.
            groupFirst = row + 1;
            continue;
        }
        if (IsSubTotal(g, r)) {
            sh.Text(row, kColExecutar, g.Cell(kColExecutar, r), sh.bold_);
            // A sub total with no header above it, or directly under its header, sums nothing and
            // writes 0.
            const std::string sum =
                groupFirst >= 0 && groupFirst < row ? "SUM(" + Ref(6, groupFirst) + ":" + Ref(6, row - 1) + ")" : "0";
            sh.Formula(row, kColValorTotal, sum, value, sh.moneyBold_);
            subtotals.push_back(Ref(kColValorTotal, row));
            continue;
        }
        sh.Text(row, kColCodigo, g.Cell(kColCodigo, r));
        sh.Text(row, kColDescricao, g.Cell(kColDescricao, r));
        sh.Text(row, kColUnidade, g.Cell(kColUnidade, r));
        sh.Value(row, kColValorUnitario, g.Cell(kColValorUnitario, r), sh.price_);
        // A quantity the memo explains is the sum of its memo lines.
        const std::optional<MemoBlock> block = BlockOf(s, r);
        // The memo formula is used only when the block has lines and the grid's quantity is a
        // number; otherwise the grid's quantity goes in as it stands.
        if (block && block->first <= block->last && NumberIn(g.Cell(kColQuantidade, r)))
            sh.Formula(row, kColQuantidade,
                       std::string("SUM('") + kMemoSheet + "'!" + MemoRef(kMemoShare, block->first) + ":" +
                           MemoRef(kMemoShare, block->last) + ")",
                       g.Cell(kColQuantidade, r), sh.quantity_);
        else
            sh.Value(row, kColQuantidade, g.Cell(kColQuantidade, r), sh.quantity_);
        sh.Value(row, kColExecutar, g.Cell(kColExecutar, r), sh.percent_);
        if (!NumberIn(value)) {
            sh.Text(row, kColValorTotal, Trim(value));
        } else if (IsPercentService(g, r)) {
            // A percent service takes its column E times the base over 100, rounded to the cent: 5
            // over a base of 20000 gives 1000.00.
            sh.Formula(row, kColValorTotal, "ROUND(" + Ref(4, row) + "*" + base + "/100,2)", value, sh.money_);
        } else if (NumberIn(g.Cell(kColValorUnitario, r)) && NumberIn(g.Cell(kColQuantidade, r)) &&
                   NumberIn(g.Cell(kColExecutar, r))) {
            // Column D × E × F / 100, rounded to the cent: 12.50 × 40 × 100 / 100 gives 500.00. A
            // row missing any of the three numbers keeps the grid's value.
            sh.Formula(row, kColValorTotal,
                       "ROUND(" + Ref(3, row) + "*" + Ref(4, row) + "*" + Ref(5, row) + "/100,2)", value, sh.money_);
        } else {
            sh.Value(row, kColValorTotal, value, sh.money_);
        }
    }

    // Total cost and cost per kilometre under the table.
    const int totalRow = sheetRow(lastRow) + 2;
    sh.Text(totalRow, kColDescricao, Trim(b.Label26), sh.bold_);
    // The total cost is the sum of the sub totals only, written two rows below the last grid row.
    sh.Formula(totalRow, kColValorTotal, SumOf(subtotals), b.Label43, sh.moneyBold_);
    sh.Text(totalRow + 1, kColDescricao, "Custo por km (R$ p/ km)", sh.bold_);
    // N() turns a text extension into 0, and an extension of 0 gives 0 rather than a division
    // error. TRUNC cuts to the cent without rounding: 1000.00 over 3 km gives 333.33.
    sh.Formula(totalRow + 1, kColValorTotal,
               "IF(N(" + extension + ")=0,0,TRUNC(" + Ref(6, totalRow) + "/" + extension + ",2))", b.Label40,
               sh.moneyBold_);
    if (!b.lblBdi.empty()) {
        // The percentage in its own cell, so that changing it reprices the lines below.
        const int bdiRow = totalRow + 2;
        // The BDI percentage sits in column F of the BDI row and the price with BDI one row below.
        // The BDI value is their difference, so the three lines stay consistent.
        const std::string total = Ref(kColValorTotal, totalRow), percent = Ref(kColExecutar, bdiRow);
        const std::string withBdi = Ref(kColValorTotal, bdiRow + 1);
        sh.Text(bdiRow, kColDescricao, "BDI (%)", sh.bold_);
        sh.Value(bdiRow, kColExecutar, b.bdi, sh.percent_);
        sh.Formula(bdiRow, kColValorTotal, withBdi + "-" + total, b.lblBdiValor, sh.moneyBold_);
        sh.Text(bdiRow + 1, kColDescricao, b.lblTotalBdi, sh.bold_);
        // A total of 1000.00 with a BDI of 25 gives 1250.00, and the line above then shows 250.00.
        sh.Formula(bdiRow + 1, kColValorTotal, "ROUND(" + total + "*(1+" + percent + "/100),2)", b.lblTotalComBdi,
                   sh.moneyBold_);
        sh.Text(bdiRow + 2, kColDescricao, "Preço por km com BDI (R$ p/ km)", sh.bold_);
        sh.Formula(bdiRow + 2, kColValorTotal,
                   "IF(N(" + extension + ")=0,0,TRUNC(" + withBdi + "/" + extension + ",2))", b.lblKmComBdi,
                   sh.moneyBold_);
    }
    // The schedule sheet is added after the budget sheet and before the memo sheet.
    AddScheduleSheet(sh.Book(), s);
}

// The memo: its lines as numbers where they are, each parcel value times factor, each
// total the sum of its lines.
void WriteMemoSheet(const Session& s, lxw_workbook* book) {
    const Grid& m = s.memo.sgmem;
    lxw_worksheet* ws = workbook_add_worksheet(book, kMemoSheet);
    Sheet sh(book, ws);
    sh.Text(0, 0, "MEMÓRIA DE CÁLCULO", sh.title_);
    static const int kPixels[kMemoTitles.size()] = {60, 260, 90, 200, 50, 80, 200, 90, 50, 100};
    for (int c = 0; c < static_cast<int>(kMemoTitles.size()); ++c) {
        worksheet_set_column_pixels(ws, c, c, kPixels[c], nullptr);
        sh.Text(kMemoHeaderRows, c, m.Cell(c, 0), sh.bold_);
    }
    // Each "Total" line closes the lines written since the previous total, and first then restarts
    // after it.
    int first = 1;  // the first line of the current service
    for (int r = 1; r < m.RowCount(); ++r) {
        const int row = kMemoHeaderRows + r;
        const bool total = m.Cell(kMemoColumn, r) == "Total";
        lxw_format* text = total ? sh.bold_ : nullptr;
        for (int c : {kMemoCode, kMemoService, kMemoVariable, kMemoOrigin, kMemoStation, kMemoColumn})
            sh.Text(row, c, m.Cell(c, r), text);
        sh.Value(row, kMemoRow, m.Cell(kMemoRow, r), nullptr);
        sh.Value(row, kMemoValue, m.Cell(kMemoValue, r), sh.quantity_);
        sh.Value(row, kMemoFactor, m.Cell(kMemoFactor, r), sh.percent_);
        const std::string& share = m.Cell(kMemoShare, r);
        if (total) {
            // A total whose service has lines and a numeric share sums those lines; otherwise its
            // share is written as it stands.
            if (first < r && NumberIn(share))
                sh.Formula(row, kMemoShare, "SUM(" + MemoRef(kMemoShare, first) + ":" + MemoRef(kMemoShare, r - 1) + ")",
                           share, sh.quantityBold_);
            else
                sh.Value(row, kMemoShare, share, sh.quantityBold_);
            first = r + 1;
        } else if (NumberIn(m.Cell(kMemoValue, r)) && NumberIn(m.Cell(kMemoFactor, r)) && NumberIn(share)) {
            // Value × factor, rounded to three places: 12.5 × 0.5 gives 6.250.
            sh.Formula(row, kMemoShare,
                       "ROUND(" + MemoRef(kMemoValue, r) + "*" + MemoRef(kMemoFactor, r) + ",3)", share, sh.quantity_);
        } else {
            sh.Value(row, kMemoShare, share, sh.quantity_);
        }
    }
}

}  // namespace

void WriteBudgetSpreadsheet(const Session& session, const std::string& path) {
    // The budget sheet's quantity formulas point at the memo sheet by its quoted name, so both
    // writers run in the same workbook.
    WriteWorkbook(path, [&session](lxw_workbook* book) {
        WriteSheet(session, book);
        WriteMemoSheet(session, book);
    });
}

}  // namespace engine
