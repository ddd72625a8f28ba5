/*
 * Serves an engine::Grid to Qt views. Every role is read from the grid when asked, and model rows
 * are mapped to grid rows past the title row. shownRows_ and shownCols_ hold what the views were
 * last told. Refresh compares them with the grid after the engine changes it, emits reset, insert
 * or remove signals, then marks all cells and headers changed. Edits flow from setData into
 * ApplyUserChanges, which pushes an EditCommand onto the undo stack when one is set. Both
 * directions of that command run through applyCells, which writes the grid and emits the same
 * signals as the edit.
 */
#include "desktop/models/GridModel.h"

#include <algorithm>

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QUndoStack>

#include "desktop/models/EditCommand.h"
#include "engine/Errors.h"
#include "engine/grid/CellNumber.h"

namespace desktop {
namespace {

// Font heights in the grids are given for an 8-point screen font; the window uses a
// larger one, so a height keeps its distance from 8 rather than its absolute value.
constexpr int kDesignFontHeight = 8;

QColor ToQColor(const engine::Rgb& c) { return QColor(c.r, c.g, c.b); }

Qt::Alignment ToQtAlignment(engine::CellAlign a) {
    switch (a) {
        case engine::CellAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
        case engine::CellAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case engine::CellAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    }
    // This is reached only for a value outside the three enumerators, and it falls back to left.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

GridModel::GridModel(engine::Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), baseFont_(QGuiApplication::font()) {
    // The counts are taken once here and views read them through rowCount and columnCount; only
    // Refresh moves them, so they can lag the grid until it is called.
    shownRows_ = visibleRows();
    shownCols_ = grid_.ColCount();
}

// A grid of 10 rows with fixed rows gives 9 model rows; a grid of 0 rows gives 0, not -1.
int GridModel::visibleRows() const { return std::max(0, grid_.RowCount() - titleRows()); }

// This is a flat table: only the invisible root has children.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownCols_; }

void GridModel::Refresh() {
    const int rows = visibleRows();
    const int cols = grid_.ColCount();
    // A change in column count resets the whole model, and the row count is then taken as it
    // stands.
    if (cols != shownCols_) {
        // A new column layout (a project with additional volume columns): start over.
        beginResetModel();
        shownRows_ = rows;
        shownCols_ = cols;
        endResetModel();
        return;
    }
    // Rows come and go only at the end: with 5 shown and 8 now, model rows 5..7 are inserted; with
    // 3 now, rows 3..4 are removed.
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
    // Kept rows may hold new texts too, so every cell and every header title is marked changed.
    if (shownRows_ > 0 && shownCols_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, shownCols_ - 1));
    if (shownCols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, shownCols_ - 1);
}

QFont GridModel::fontOf(int col, int gridRow) const {
    QFont f = baseFont_;
    const engine::CellStyle* s = grid_.FindStyle(col, gridRow);
    if (!s) return f;
    if (s->bold) f.setBold(true);
    // With a 10-point base, a height of 10 gives 12 points, and a height of 1 gives 3, raised to
    // 4. A base font sized in pixels has no point size and is left as it is.
    if (s->fontHeight > 0 && s->fontHeight != kDesignFontHeight && baseFont_.pointSizeF() > 0)
        f.setPointSizeF(std::max(4.0, baseFont_.pointSizeF() + (s->fontHeight - kDesignFontHeight)));
    return f;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Rows past what the views were told return nothing, even if the grid already has them.
    if (!index.isValid() || index.row() >= shownRows_ || index.column() >= shownCols_) return {};
    const int col = index.column();
    const int row = GridRow(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(grid_.Cell(col, row));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(ToQtAlignment(grid_.AlignOf(col, row)));
        case Qt::ForegroundRole:
            if (const engine::CellStyle* s = grid_.FindStyle(col, row); s && s->fontColor)
                return QBrush(ToQColor(*s->fontColor));
            return {};
        case Qt::BackgroundRole:
            if (auto bg = grid_.BackgroundOf(col, row)) return QBrush(ToQColor(*bg));
            // A fixed column with no colour of its own takes the palette's button brush, so it
            // reads like a header.
            if (IsFixedColumn(col)) return QGuiApplication::palette().button();
            return {};
        case Qt::FontRole: {
            const engine::CellStyle* s = grid_.FindStyle(col, row);
            // An unstyled cell returns nothing, so the view's own font applies rather than
            // baseFont_.
            if (!s || (!s->bold && s->fontHeight == 0)) return {};
            return fontOf(col, row);
        }
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Vertical sections show grid row numbers, so with a title row the first model row reads
        // 1.
        if (role == Qt::DisplayRole) return GridRow(section);
        return {};
    }
    if (section < 0 || section >= shownCols_) return {};
    // Without a title row, columns are numbered from 0.
    if (titleRows() == 0) return role == Qt::DisplayRole ? QVariant(section) : QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(grid_.Title(section));
        case Qt::ForegroundRole:
            if (const engine::CellStyle* s = grid_.FindStyle(section, 0); s && s->fontColor)
                return QBrush(ToQColor(*s->fontColor));
            return {};
        case Qt::BackgroundRole:
            // Title cells take only their own colour, never the column's.
            if (const engine::CellStyle* s = grid_.FindStyle(section, 0); s && s->background)
                return QBrush(ToQColor(*s->background));
            return {};
        case Qt::FontRole: {
            const engine::CellStyle* s = grid_.FindStyle(section, 0);
            if (!s || (!s->bold && s->fontHeight == 0)) return {};
            return fontOf(section, 0);
        }
        default:
            return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // setData checks this same flag, so a cell the grid refuses can never be written through the
    // model.
    if (grid_.Editable() && grid_.CellTakesInput(index.column(), GridRow(index.row()))) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int col = index.column();
    const int row = GridRow(index.row());
    std::string text;
    try {
        // A rejected text raises ConversionError; the message goes out through EditRefused and the
        // cell keeps its value.
        text = engine::TypedCellText(grid_, col, row, value.toString().toStdString());
    } catch (const engine::ConversionError& e) {
        emit EditRefused(QString::fromStdString(e.what()));
        return false;
    }
    // Only a changed text becomes an undo step, named "Editar " followed by the cell's place.
    if (text != grid_.Cell(col, row)) {
        ApplyUserChanges({{col, row, grid_.Cell(col, row), std::move(text)}},
                         QString::fromUtf8("Editar ") + QString::fromStdString(engine::CellPlace(grid_, col, row)));
        return true;
    }
    // Reported also when the text stayed: leaving the editor is the event, as the
    // budget re-prices after every edit.
    emit CellEdited(col, row);
    return true;
}

void GridModel::ApplyUserChanges(const std::vector<engine::CellChange>& changes, const QString& what) {
    // An empty list makes no undo step.
    if (changes.empty()) return;
    if (!history_) {
        // Without a stack, the after values are written at once and nothing is kept for undo.
        applyCells(changes, true);
        return;
    }
    // The stack applies the step when it takes it.
    history_->push(new EditCommand(
        what, [this, changes] { applyCells(changes, false); }, [this, changes] { applyCells(changes, true); }));
}

void GridModel::applyCells(const std::vector<engine::CellChange>& changes, bool after) {
    for (const engine::CellChange& c : changes) {
        if (c.row >= grid_.RowCount()) continue;  // the grid shrank since (a new calculation)
        grid_.SetCell(c.col, c.row, after ? c.after : c.before);
        // The title row maps to model row -1; that index is invalid, so only dataChanged is
        // skipped and the other signals still go out.
        const QModelIndex i = index(ModelRow(c.row), c.col);
        if (i.isValid()) emit dataChanged(i, i);
        emit CellTextChanged(c.col, c.row);
        // Each change reports CellEdited, so an undo or redo reprices the budget just as the edit
        // did.
        emit CellEdited(c.col, c.row);
    }
}

}  // namespace desktop
