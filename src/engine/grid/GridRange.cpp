/*
 * Copies and pastes grid ranges as spreadsheet text, and finds station rows. RangeText builds
 * TAB-separated lines through CommaDecimalCell, which swaps the decimal point only where
 * NumberCell finds a number. PasteChanges parses the same format back into a list of CellChange
 * records and leaves the grid untouched. FindStationRow scans the data rows from row 1 on.
 */
#include "engine/grid/GridRange.h"

#include <algorithm>

#include "engine/grid/CellNumber.h"
#include "engine/text/NumberText.h"

namespace engine {

std::optional<long double> NumberCell(const Grid& grid, int col, int row) {
    // Row 0 holds titles and text columns hold no numbers. In a number column ParseNumber can
    // still fail on a cell, as on a marker, and so give nullopt.
    if (row == 0 || !grid.Column(col).number) return std::nullopt;
    return ParseNumber(grid.Cell(col, row));
}

std::string CommaDecimalCell(const Grid& grid, int col, int row) {
    std::string text = grid.Cell(col, row);
    // Only cells that parse as numbers get the comma: "2.265" becomes "2,265", while "Obra de
    // Arte" stays as it is.
    if (NumberCell(grid, col, row)) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string RangeText(const Grid& grid, const std::vector<int>& cols, int firstRow, int lastRow) {
    std::string out;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i > 0) out += '\t';
            out += CommaDecimalCell(grid, cols[i], row);
        }
        out += '\n';
    }
    return out;
}

std::vector<CellChange> PasteChanges(const Grid& grid, int col, int row, std::string_view text) {
    // The last line break ends the last row; it does not start an empty one.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // Stripping LF and then CR drops a final CR LF. A text "1\n\n" keeps one LF, so it pastes an
    // empty second row.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::vector<CellChange> changes;
    int r = row;
    // Because the test is start <= size, an empty text or an empty last line still counts as one
    // row with one empty cell. Lines past RowCount are dropped.
    for (std::size_t start = 0; start <= text.size() && r < grid.RowCount(); ++r) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Hidden columns are not seen, so the pasted cells go to the visible ones.
        int c = col;
        for (std::size_t cellStart = 0; cellStart <= line.size(); ++c) {
            while (c < grid.ColCount() && grid.Column(c).width < 0) ++c;
            if (c >= grid.ColCount()) break;
            std::size_t cellEnd = line.find('\t', cellStart);
            if (cellEnd == std::string_view::npos) cellEnd = line.size();
            const std::string_view cell = line.substr(cellStart, cellEnd - cellStart);
            if (grid.CellTakesInput(c, r)) {
                std::string after = TypedCellText(grid, c, r, cell);
                // Only cells whose typed text differs from the current text are listed. Both texts
                // are kept.
                if (after != grid.Cell(c, r)) changes.push_back({c, r, grid.Cell(c, r), std::move(after)});
            }
            cellStart = cellEnd + 1;
        }
        start = end + 1;
    }
    return changes;
}

int FindStationRow(const Grid& grid, std::string_view station) {
    std::string wanted = Trim(station);
    if (wanted.empty()) return -1;
    // Only the search text gets the decimal point. Grid cells are compared trimmed but otherwise
    // as stored, and the first matching row wins.
    std::replace(wanted.begin(), wanted.end(), ',', '.');
    for (int row = 1; row < grid.RowCount(); ++row) {
        const std::string name =
            grid.StationCol() >= 0 ? Trim(grid.Cell(grid.StationCol(), row)) : std::to_string(row);
        if (name == wanted) return row;
    }
    return -1;
}

}  // namespace engine
