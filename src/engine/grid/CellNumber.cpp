/*
 * Converts cell text to numbers and typed input to stored text. A failing cell is named as the
 * user sees it, through CellPlace: the caption, the station or row, and the column title or
 * number.
 */
#include "engine/grid/CellNumber.h"

#include "engine/Errors.h"
#include "engine/text/NumberText.h"
#include "engine/text/TypedNumber.h"

namespace engine {

std::string CellPlace(const Grid& grid, int col, int row) {
    std::string place = grid.Caption().empty() ? std::string("Planilha") : grid.Caption();
    // Row 0 is the title row, so it never names a station; a blank station falls back to the row
    // number.
    const std::string station = grid.StationCol() >= 0 && row > 0 ? Trim(grid.Cell(grid.StationCol(), row)) : "";
    place += station.empty() ? ", linha " + std::to_string(row) : ", estaca " + VisibleText(station, 20);
    const std::string title = Trim(grid.Title(col));
    place += title.empty() ? ", coluna " + std::to_string(col) : ", coluna " + title;
    return place;
}

long double CellNumber(const Grid& grid, int col, int row) {
    const std::string& text = grid.Cell(col, row);
    if (auto v = ParseNumber(text)) return *v;
    throw ConversionError(CellPlace(grid, col, row) + ": \"" + VisibleText(text) + "\" " + NumberRefusal(text) + ".");
}

std::string TypedCellText(const Grid& grid, int col, int row, std::string_view typed) {
    // Leaving a cell as it was (a marker such as "Obra de Arte" or "Sub Total") is no typing.
    if (!grid.Column(col).number || typed == grid.Cell(col, row)) return std::string(typed);
    // The structure marker is kept, trimmed, even in a number column, so typing it with blanks
    // around it still marks the station.
    if (Trim(typed) == kStructureRow) return kStructureRow;
    return StoredNumberText(typed, CellPlace(grid, col, row));
}

}  // namespace engine
