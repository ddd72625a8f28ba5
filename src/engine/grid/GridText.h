#pragma once
// Grids as plain text: the clipboard copy of the service note, the batch runner's
// TSV files. Every row from row 0 (the titles), one line per row.
#include <string>
#include <string_view>

#include "engine/grid/Grid.h"

namespace engine {

struct GridTextForm {
    bool tabAfterLastCell;  // a TAB after every cell, or only between cells
    const char* lineEnd;    // "\r\n" or "\n"
};

inline constexpr GridTextForm kClipboardForm{true, "\r\n"};
inline constexpr GridTextForm kTsvForm{false, "\n"};

// Columns firstCol..lastCol of every row. A TAB, CR or LF inside a cell is written as
// a blank, so that every row has as many cells as columns.
std::string GridText(const Grid& grid, int firstCol, int lastCol, GridTextForm form);

// A text as one cell of such a line: TAB, CR and LF become blanks.
std::string CellLine(std::string_view text);

// The clipboard copy: each cell followed by a TAB (the last one too), CR LF after each row.
inline std::string ClipboardText(const Grid& grid, int firstCol, int lastCol) {
    return GridText(grid, firstCol, lastCol, kClipboardForm);
}

// Every stored column, hidden ones included: TAB between cells, LF after each row.
inline std::string GridToTsv(const Grid& grid) { return GridText(grid, 0, grid.StoredColCount() - 1, kTsvForm); }

}  // namespace engine
