/*
 * Keeps cell texts in ragged rows that grow only where written, column formats in a vector grown
 * on demand, and styles in a hash map keyed by row in the high 32 bits and column in the low. The
 * row count is kept apart from the stored rows: reads past stored cells return an empty string,
 * and shrinking trims both texts and styles. Changes to texts and counts bump revision_; style and
 * format changes do not.
 */
#include "engine/grid/Grid.h"

#include <algorithm>

#include "engine/Errors.h"

namespace engine {

Grid::Grid(std::string name, int colCount, int rowCount, int defaultColWidth)
    : name_(std::move(name)), colCount_(colCount), rowCount_(rowCount), defaultColWidth_(defaultColWidth) {
    columns_.resize(colCount_, ColumnFormat{defaultColWidth_, {}, {}});
}

void Grid::SetRowCount(int rows) {
    if (rows < 0) rows = 0;
    ++revision_;
    rowCount_ = rows;
    // Stored rows are cut only when shrinking; growing adds no storage, since Cell reads missing
    // rows as empty.
    if (static_cast<int>(rows_.size()) > rows) rows_.resize(rows);
    for (auto it = styles_.begin(); it != styles_.end();)
        it = (int(it->first >> 32) >= rows) ? styles_.erase(it) : std::next(it);
}

void Grid::SetColCount(int cols) {
    if (cols < 0) cols = 0;
    ++revision_;
    colCount_ = cols;
    if (static_cast<int>(columns_.size()) < cols) columns_.resize(cols, ColumnFormat{defaultColWidth_, {}, {}});
}

void Grid::InsertRow(int k) {
    k = std::clamp(k, 0, rowCount_);
    ++revision_;
    // Rows are stored only up to the last one written; when k lies past them there is nothing to
    // shift.
    if (static_cast<int>(rows_.size()) > k) rows_.insert(rows_.begin() + k, std::vector<std::string>{});
    std::unordered_map<std::uint64_t, CellStyle> moved;
    for (auto& [key, style] : styles_) {
        const int row = int(key >> 32), col = int(std::uint32_t(key));
        // Map keys cannot change in place, so styles move into a new map: with k = 3, a style on
        // row 5 goes to row 6 and one on row 2 stays.
        moved.emplace(Key(col, row >= k ? row + 1 : row), std::move(style));
    }
    styles_ = std::move(moved);
    ++rowCount_;
}

void Grid::DeleteRow(int k) {
    if (k < 0 || k >= rowCount_) return;
    ++revision_;
    if (static_cast<int>(rows_.size()) > k) rows_.erase(rows_.begin() + k);
    std::unordered_map<std::uint64_t, CellStyle> moved;
    for (auto& [key, style] : styles_) {
        const int row = int(key >> 32), col = int(std::uint32_t(key));
        // Styles of the deleted row are dropped; those below move up by one.
        if (row != k) moved.emplace(Key(col, row > k ? row - 1 : row), std::move(style));
    }
    styles_ = std::move(moved);
    --rowCount_;
}

int Grid::StoredColCount() const {
    std::size_t n = colCount_;
    for (const auto& r : rows_) n = std::max(n, r.size());
    return static_cast<int>(n);
}

std::size_t Grid::StoredCellCount() const {
    std::size_t n = styles_.size();
    for (const auto& r : rows_) n += r.size();
    return n;
}

const std::string& Grid::Cell(int col, int row) const {
    static const std::string kEmpty;
    // Negative indices and unwritten cells all return one static empty string.
    if (row < 0 || col < 0 || row >= static_cast<int>(rows_.size())) return kEmpty;
    const auto& r = rows_[row];
    return col < static_cast<int>(r.size()) ? r[col] : kEmpty;
}

void Grid::SetCell(int col, int row, std::string text) {
    if (col < 0 || row < 0) throw InternalError("célula fora da planilha " + name_);
    ++revision_;
    // Writing past the stored rows adds empty rows up to this one without touching rowCount_, so a
    // cell can be stored below the visible rows.
    if (row >= static_cast<int>(rows_.size())) rows_.resize(row + 1);
    auto& r = rows_[row];
    if (col >= static_cast<int>(r.size())) {
        // Calculators fill a row left to right: room for the whole row at once, not
        // a reallocation of its cells every few columns.
        if (col >= static_cast<int>(r.capacity())) r.reserve(static_cast<std::size_t>(std::max(col + 1, colCount_)));
        r.resize(col + 1);
    }
    r[col] = std::move(text);
}

const CellStyle* Grid::FindStyle(int col, int row) const {
    auto it = styles_.find(Key(col, row));
    return it == styles_.end() ? nullptr : &it->second;
}

bool Grid::CellTakesInput(int col, int row) const {
    if (col < fixedCols_) return false;
    const CellStyle* s = FindStyle(col, row);
    return !(s && s->locked);
}

CellStyle& Grid::Style(int col, int row) { return styles_[Key(col, row)]; }

void Grid::ClearStyle(int col, int row) { styles_.erase(Key(col, row)); }

ColumnFormat& Grid::Column(int col) {
    if (col < 0) throw InternalError("coluna negativa na planilha " + name_);
    // The mutable form grows the formats with the default width, so a column past ColCount() can
    // be given a format.
    if (col >= static_cast<int>(columns_.size())) columns_.resize(col + 1, ColumnFormat{defaultColWidth_, {}, {}});
    return columns_[col];
}

const ColumnFormat& Grid::Column(int col) const {
    static const ColumnFormat kDefault;
    if (col < 0 || col >= static_cast<int>(columns_.size())) return kDefault;
    return columns_[col];
}

CellAlign Grid::AlignOf(int col, int /*row*/) const {
    return Column(col).align.value_or(defaultAlign_);
}

std::optional<Rgb> Grid::BackgroundOf(int col, int row) const {
    // A cell's own background wins over its column's; with neither set the result is nullopt.
    if (const CellStyle* s = FindStyle(col, row); s && s->background) return s->background;
    return Column(col).background;
}

}  // namespace engine
