/*
 * Reads grid cells back as trimmed text, whole numbers or structure markers, so later steps and
 * totals work on the values as displayed.
 */
#include "engine/calc/GridNumbers.h"

#include "engine/Errors.h"
#include "engine/session/Session.h"
#include "engine/text/NumberText.h"

namespace engine {

long long CellWholeNumber(const Grid& g, int col, int row) {
    if (auto v = ParseInteger(g.Cell(col, row))) return *v;
    throw ConversionError(CellPlace(g, col, row) + ": \"" + VisibleText(g.Cell(col, row)) + "\" " +
                          IntegerRefusal(g.Cell(col, row)) + ".");
}

bool CellBlank(const Grid& g, int col, int row) { return Trim(g.Cell(col, row)).empty(); }

std::string CellTrimmed(const Grid& g, int col, int row) { return Trim(g.Cell(col, row)); }

// This test trims the cell first; IsStructureInterval compares the length cell exactly as
// RunDrainage wrote it.
bool IsStructureRow(const Grid& sgnt, int row) { return CellTrimmed(sgnt, kNoteLeftOffsetElevation, row) == kStructureRow; }

bool IsStructureInterval(const Grid& sgdren, int row) { return sgdren.Cell(kDrainLength, row) == kStructureRow; }

}  // namespace engine
