#include "engine/calc/GridNumbers.h"

#include "engine/Errors.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

[[noreturn]] void NotANumber(const Grid& g, int col, int row, const char* kind) {
    // The station grid numbers its rows in column 0 and names the station in column 1.
    const int nameCol = g.Name() == "estgrid" ? 1 : 0;
    std::string where = "Planilha " + g.Name() + ", estaca " + Trim(g.Cell(nameCol, row)) + " (linha " +
                        std::to_string(row) + "), coluna " + std::to_string(col);
    if (!g.Title(col).empty()) where += " \"" + g.Title(col) + "\"";
    throw ConversionError(where + ": \"" + g.Cell(col, row) + "\" não é um " + kind + " válido.");
}

}  // namespace

long double CellNumber(const Grid& g, int col, int row) {
    if (auto v = ParseNumber(g.Cell(col, row))) return *v;
    NotANumber(g, col, row, "número");
}

long long CellWholeNumber(const Grid& g, int col, int row) {
    if (auto v = ParseInteger(g.Cell(col, row))) return *v;
    NotANumber(g, col, row, "número inteiro");
}

bool CellBlank(const Grid& g, int col, int row) { return Trim(g.Cell(col, row)).empty(); }

std::string CellTrimmed(const Grid& g, int col, int row) { return Trim(g.Cell(col, row)); }

}  // namespace engine
