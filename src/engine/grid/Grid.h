#pragma once
// A grid of text cells with its presentation: the engine's form of a string grid.
// Cells are addressed (column, row) as in the user-interface definitions; row 0
// holds the titles. Columns beyond the visible column count are stored and read
// like the others. Changing the row count keeps the cells that remain; a run that
// does not write a cell leaves its text.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colors {
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kAqua{0, 255, 255};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kLightYellow{255, 255, 128};
inline constexpr Rgb kLightRed{255, 128, 128};
}  // namespace colors

enum class CellAlign { Left, Center, Right };

// Presentation of one cell; unset fields fall back to the column and the grid.
struct CellStyle {
    std::optional<Rgb> fontColor;
    std::optional<Rgb> background;
    bool bold = false;
    int fontHeight = 0;  // 0: the grid's font
    bool locked = false;  // the user may not change it, in a grid that is otherwise editable
};

struct ColumnFormat {
    int width = 64;  // pixels; -1 hides the column
    std::optional<CellAlign> align;
    std::optional<Rgb> background;
    bool number = false;  // what the user types here is read as a typed number
};

class Grid {
public:
    Grid(std::string name, int colCount, int rowCount, int defaultColWidth = 64);

    // The component name ("sgnt"): files and the batch runner's TSV use it, never a message.
    const std::string& Name() const { return name_; }
    // What the user calls the grid, the title of its tab or window ("Nota de Serviço").
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // The column whose cell names a row's station, or -1 when rows go by their number.
    int StationCol() const { return stationCol_; }
    void SetStationCol(int col) { stationCol_ = col; }

    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    int ColCount() const { return colCount_; }
    void SetColCount(int cols);
    // Rows from k on move down by one and row k becomes empty (texts and styles);
    // the row count grows by one. k is clamped to 0..RowCount().
    void InsertRow(int k);
    // Removes row k (texts and styles); the rows below move up, the count shrinks.
    void DeleteRow(int k);
    // Visible columns plus any stored beyond them (at least ColCount()).
    int StoredColCount() const;

    // Cells and cell styles the grid keeps in memory: what a file fills it with.
    std::size_t StoredCellCount() const;

    // Empty text for a cell never written.
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    const std::string& Title(int col) const { return Cell(col, 0); }

    // Style of a cell; the mutable form creates it.
    const CellStyle* FindStyle(int col, int row) const;
    CellStyle& Style(int col, int row);
    void ClearStyle(int col, int row);

    ColumnFormat& Column(int col);
    const ColumnFormat& Column(int col) const;

    CellAlign DefaultAlign() const { return defaultAlign_; }
    void SetDefaultAlign(CellAlign a) { defaultAlign_ = a; }
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int h) { rowHeight_ = h; }
    bool Editable() const { return editable_; }
    void SetEditable(bool e) { editable_ = e; }
    // Whether a cell of an editable grid takes what the user types or pastes: outside
    // the fixed columns and not locked.
    bool CellTakesInput(int col, int row) const;
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixed(int rows, int cols) { fixedRows_ = rows, fixedCols_ = cols; }

    // Alignment, background and font colour that a cell is shown with.
    CellAlign AlignOf(int col, int row) const;
    std::optional<Rgb> BackgroundOf(int col, int row) const;

    // Counts every change of a text or of the row or column count: two equal readings
    // mean nothing was written in between.
    std::uint64_t Revision() const { return revision_; }

private:
    static std::uint64_t Key(int col, int row) {
        return (std::uint64_t(std::uint32_t(row)) << 32) | std::uint32_t(col);
    }

    std::string name_;
    std::string caption_;
    int stationCol_ = -1;
    int colCount_;
    int rowCount_;
    int defaultColWidth_;
    int rowHeight_ = 20;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    bool editable_ = false;
    CellAlign defaultAlign_ = CellAlign::Left;
    std::vector<std::vector<std::string>> rows_;  // may hold rows beyond rowCount_ until it shrinks
    std::vector<ColumnFormat> columns_;
    std::unordered_map<std::uint64_t, CellStyle> styles_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
