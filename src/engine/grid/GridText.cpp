#include "engine/grid/GridText.h"

namespace engine {
namespace {

// A TAB or a line end inside a cell would split it into two cells or two rows for
// whoever reads the text back; each becomes a blank, so every row keeps its columns.
void AppendCell(std::string& out, std::string_view cell) {
    for (char c : cell) out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

}  // namespace

std::string CellLine(std::string_view text) {
    std::string out;
    AppendCell(out, text);
    return out;
}

std::string GridText(const Grid& grid, int firstCol, int lastCol, GridTextForm form) {
    std::string out;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (col > firstCol && !form.tabAfterLastCell) out += '\t';
            AppendCell(out, grid.Cell(col, row));
            if (form.tabAfterLastCell) out += '\t';
        }
        out += form.lineEnd;
    }
    return out;
}

}  // namespace engine
