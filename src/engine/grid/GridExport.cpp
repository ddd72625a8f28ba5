/*
 * Exports a grid's visible columns row by row, titles included. It writes either
 * semicolon-separated CSV with a byte-order mark, or an xlsx workbook through libxlsxwriter. Both
 * go through atomic file writing: the CSV as one whole string, the workbook through a temporary
 * path that the library writes. While the library runs, standard error is silenced, and its error
 * codes become Portuguese messages.
 */
#include "engine/grid/GridExport.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Errors.h"
#include "engine/grid/GridRange.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// Hidden columns (width -1) are left out, and only the first ColCount() columns are looked at,
// even when more are stored.
std::vector<int> VisibleColumns(const Grid& grid) {
    std::vector<int> cols;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.Column(c).width >= 0) cols.push_back(c);
    return cols;
}

std::string CsvCell(const Grid& grid, int col, int row) {
    // Number cells go out through CommaDecimalCell unquoted. Other text is quoted only when it
    // holds the separator, a quote or a line break, with inner quotes doubled: a"b becomes "a""b".
    if (NumberCell(grid, col, row)) return Trim(CommaDecimalCell(grid, col, row));
    const std::string text = Trim(grid.Cell(col, row));
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

// The spreadsheet library prints its errors and warnings on the standard error, in
// English and naming the temporary file; the caller says what failed in Portuguese.
// While one is alive, what is written to file descriptor 2 goes nowhere.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        // Standard error is duplicated, close-on-exec, to a descriptor at or above 3 so it can be
        // restored. Flushing first sends what stdio already buffered to the real stream.
        saved_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If either the copy or /dev/null fails, descriptor 2 stays as it was; without a copy the
        // destructor restores nothing.
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::string GridCsv(const Grid& grid) {
    const std::vector<int> cols = VisibleColumns(grid);
    // The UTF-8 byte-order mark lets spreadsheet programs read the accented text.
    std::string out = "\xEF\xBB\xBF";
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i > 0) out += ';';
            out += CsvCell(grid, cols[i], row);
        }
        out += "\r\n";
    }
    return out;
}

void WriteGridCsv(const Grid& grid, const std::string& path) { WriteFileAtomically(path, GridCsv(grid)); }

std::string SpreadsheetErrorText(int error, int err) {
    switch (static_cast<lxw_error>(error)) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED: return "memória insuficiente";
        case LXW_ERROR_CREATING_XLSX_FILE:
            // err is the errno captured right after workbook_close; zero means no system cause was
            // left, so only the general text is given.
            return err ? "o arquivo não pôde ser criado: " + DescribeErrno(err) : "o arquivo não pôde ser criado";
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
            return err ? "erro num arquivo temporário: " + DescribeErrno(err) : "erro num arquivo temporário (disco cheio?)";
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_PARAMETER_ERROR:
        case LXW_ERROR_ZIP_BAD_ZIP_FILE:
        case LXW_ERROR_ZIP_INTERNAL_ERROR:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            return err ? "erro ao compactar a planilha: " + DescribeErrno(err) : "erro ao compactar a planilha (disco cheio?)";
        default: return "erro " + std::to_string(error) + " da biblioteca de planilhas";
    }
}

void WriteWorkbook(const std::string& path, const std::function<void(lxw_workbook*)>& fill) {
    WriteFileAtomicallyThrough(path, [&](const std::string& temp) {
        // Silencing covers creating, filling and closing the workbook, and ends when this lambda
        // returns.
        const QuietStandardError quiet;
        lxw_workbook* book = workbook_new(temp.c_str());
        if (!book) throw FileError("Não foi possível criar a planilha " + path + ": memória insuficiente.");
        try {
            fill(book);
        } catch (...) {
            // A failing fill still closes the workbook to release it; the close result is ignored
            // so that the fill's exception is the one that propagates.
            workbook_close(book);
            throw;
        }
        // errno is cleared first so that a value left by earlier calls is not blamed on the close.
        errno = 0;
        const lxw_error e = workbook_close(book);
        if (e != LXW_NO_ERROR)
            throw FileError("Não foi possível gravar a planilha " + path + ": " + SpreadsheetErrorText(e, errno) + ".");
    });
}

void WriteGridSpreadsheet(const Grid& grid, const std::string& path) {
    WriteWorkbook(path, [&grid](lxw_workbook* book) {
        // A sheet name has at most 31 characters and none of []:*?/\ .
        std::string name = grid.Caption().empty() ? std::string("Planilha") : grid.Caption();
        std::replace_if(
            name.begin(), name.end(), [](char c) { return std::string_view("[]:*?/\\").find(c) != std::string_view::npos; },
            ' ');
        lxw_worksheet* sheet = workbook_add_worksheet(book, LeftChars(name, 31).c_str());
        // If the library refuses the name, the sheet takes the library's default name.
        if (!sheet) sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        // Figures show with thousands separators and the decimals the grid gives them;
        // the spreadsheet program writes both in its own locale.
        std::map<std::size_t, lxw_format*> numberFormats;
        auto numberFormat = [&](const std::string& text) {
            const std::size_t point = text.find('.');
            // The decimals follow the cell text, capped at 10, and exponent notation or no point
            // gives none: "1234.50" gets "#,##0.00" and "1e3" gets "#,##0".
            const std::size_t decimals = point == std::string::npos || text.find_first_of("eE") != std::string::npos
                                             ? 0
                                             : std::min<std::size_t>(text.size() - point - 1, 10);
            // One format per decimal count is created once and reused for every cell with that
            // count.
            lxw_format*& f = numberFormats[decimals];
            if (!f) {
                f = workbook_add_format(book);
                format_set_num_format(f, ("#,##0" + (decimals ? "." + std::string(decimals, '0') : "")).c_str());
            }
            return f;
        };
        const std::vector<int> cols = VisibleColumns(grid);
        for (int row = 0; row < grid.RowCount(); ++row)
            for (std::size_t i = 0; i < cols.size(); ++i) {
                const auto sheetCol = static_cast<lxw_col_t>(i);
                // Numbers are written as numbers so the sheet can compute with them; blank
                // non-number cells write nothing, and only row 0's text is bold.
                if (auto v = NumberCell(grid, cols[i], row))
                    worksheet_write_number(sheet, static_cast<lxw_row_t>(row), sheetCol, static_cast<double>(*v),
                                           numberFormat(Trim(grid.Cell(cols[i], row))));
                else if (const std::string text = Trim(grid.Cell(cols[i], row)); !text.empty())
                    worksheet_write_string(sheet, static_cast<lxw_row_t>(row), sheetCol, text.c_str(),
                                           row == 0 ? bold : nullptr);
            }
    });
}

}  // namespace engine
