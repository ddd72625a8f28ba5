#pragma once
// The table view of an engine grid: column widths, hidden columns and row height
// come from the Grid; a grid with a fixed first column keeps that column frozen at
// the left edge while the others scroll.
#include <vector>

#include <QTableView>

#include "desktop/models/GridModel.h"
#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"

class QAction;
class QMenu;
class QUndoStack;

namespace desktop {

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(engine::Grid& grid, QWidget* parent = nullptr);

    GridModel* Model() const { return model_; }
    engine::Grid& Grid() const { return model_->Grid(); }

    // Call after the engine changed the grid (texts, styles, row or column count).
    void Refresh();

    // Top-left cell of the current selection, in grid coordinates (column, grid row);
    // the current cell when nothing is selected.
    QPoint SelectionTopLeft() const;
    // Selects the single cell (column, grid row) and makes it current.
    void SelectCell(int col, int gridRow);

    // The view that shows the frozen first column, if the grid has one.
    QTableView* FrozenView() const { return frozen_; }

    // Who is told of refused typing and asked where to export; without one, nothing
    // is exported and a refusal is only signalled. The session's project files are no
    // place to export to.
    void SetInteraction(engine::Interaction* ui, const engine::Session* session = nullptr) {
        ui_ = ui;
        session_ = session;
    }
    // The stack the typed and pasted cells go on (Ctrl+Z).
    void SetEditHistory(QUndoStack* history) { model_->SetEditHistory(history); }

    // Ctrl+C: the selected range (bounding rectangle of the selection, visible columns)
    // as TAB-separated lines, as spreadsheet programs paste it.
    QString SelectionText() const;
    void CopySelection() const;
    // Ctrl+V: the clipboard's range with its top left at the current cell. A text
    // that is no number in a number column refuses the whole paste with a message.
    void Paste();
    void PasteText(const QString& text);
    // "Exportar...": CSV (Brazilian form) or XLSX, by the extension chosen.
    void Export();
    // Selects the row of a station (grid row) and brings it into view.
    void GoToRow(int gridRow);

    // The context menu: Copiar, Colar (editable grids), Exportar...; a tab may add its
    // own entries before these.
    QMenu* ContextMenu() const { return menu_; }

signals:
    // A line for the status bar about the selection: count and sum of its numbers.
    void SelectionSummary(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void applyLayout();
    void setUpMenu();
    void summarizeSelection();
    // The bounding rectangle of the selection: visible columns, grid rows.
    bool selectionRange(std::vector<int>& cols, int& firstRow, int& lastRow) const;
    void setUpFrozenColumn();
    void updateFrozenGeometry();
    int shownWidth(int col) const;

    GridModel* model_;
    QTableView* frozen_ = nullptr;
    engine::Interaction* ui_ = nullptr;
    const engine::Session* session_ = nullptr;
    QMenu* menu_ = nullptr;
    std::vector<int> appliedWidths_;  // grid widths last applied, so user resizing survives a refresh
    int appliedCols_ = -1;
};

}  // namespace desktop
