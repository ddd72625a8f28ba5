#include "engine/grid/CellNumber.h"

#include "engine/Errors.h"
#include "engine/text/NumberText.h"

namespace engine {

long double CellNumber(const Grid& grid, int col, int row) {
    const std::string& text = grid.Cell(col, row);
    if (auto v = ParseNumber(text)) return *v;
    throw ConversionError("Planilha " + grid.Name() + ", linha " + std::to_string(row) + ", coluna " +
                          std::to_string(col) + ": \"" + text + "\" não é um número válido.");
}

}  // namespace engine
