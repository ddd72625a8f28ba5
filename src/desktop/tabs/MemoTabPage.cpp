/*
 * Builds the calculation memo tab, two buttons over the memo grid, and turns a double-click on a
 * memo line into a jump to the cell it cites. OpenLineCell reads the line's row, origin and column
 * cells and finds the work item whose caption matches the origin. It then finds the grid column
 * whose title matches and asks the host to show that cell. For the clearing tree count it also
 * highlights the trees in the open drawing.
 */
#include "desktop/tabs/MemoTabPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/models/GridModel.h"
#include "desktop/widgets/GridView.h"
#include "engine/calc/Clearing.h"
#include "engine/text/NumberText.h"

namespace desktop {

MemoTabPage::MemoTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent)
    : TabPage(engine::WorkItemId::Memo, session, ui, host, parent) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton("Button26"));
    buttons->addWidget(MakeButton("Button27"));
    buttons->addStretch(1);

    sgmem_ = MakeGrid(session.memo.sgmem);
    connect(sgmem_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenLineCell(sgmem_->Model()->GridRow(index.row())); });
    auto* page = new QVBoxLayout(this);
    page->addLayout(buttons);
    page->addWidget(sgmem_, 1);
}

bool MemoTabPage::OpenLineCell(int memoRow) {
    const engine::Grid& m = session_.memo.sgmem;
    // Row 0 holds the titles, so only rows from 1 up are lines; row 0 or a row past the end
    // returns false.
    if (memoRow < 1 || memoRow >= m.RowCount()) return false;
    const std::optional<int> row = engine::ParseInteger(m.Cell(engine::kMemoRow, memoRow));
    // A row cell that does not parse as an integer means the line cites no cell.
    if (!row) return false;
    for (const engine::WorkItem& w : engine::WorkItems()) {
        if (m.Cell(engine::kMemoOrigin, memoRow) != w.caption) continue;
        const engine::Grid& g = w.grid(session_);
        // The column by its title, as the line names it; the budget's own line cites its quantity.
        for (int c = 0; c < g.StoredColCount(); ++c)
            if (g.Cell(c, 0) == m.Cell(engine::kMemoColumn, memoRow)) {
                host_.ShowCell(w.id, c, *row);
                // A count of trees: the trees themselves, marked in the drawing window.
                if (w.id == engine::WorkItemId::Clearing && c == engine::kClearingTrees)
                    if (const engine::dxf::DxfDrawing* drawing = host_.OpenDrawing())
                        host_.HighlightInDrawing(engine::TreesOfInterval(session_, *drawing, *row));
                return true;
            }
    }
    return false;
}

}  // namespace desktop
