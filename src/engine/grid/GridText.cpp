#include "engine/grid/GridText.h"

namespace engine {

std::string GridText(const Grid& grid, int firstCol, int lastCol, GridTextForm form) {
    std::string out;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (col > firstCol && !form.tabAfterLastCell) out += '\t';
            out += grid.Cell(col, row);
            if (form.tabAfterLastCell) out += '\t';
        }
        out += form.lineEnd;
    }
    return out;
}

}  // namespace engine
