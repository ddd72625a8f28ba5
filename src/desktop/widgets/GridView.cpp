/*
 * A table view over a GridModel, which converts between model rows and grid rows. When the grid
 * has fixed columns, a second QTableView sharing the model and the selection model is laid over
 * the left edge as a frozen first column. A context menu offers copy, paste and export; their keys
 * are handled in keyPressEvent. applyLayout caches the width applied to each column and touches
 * only the columns whose grid width changed; a negative width hides the column. Messages and
 * exports go through ui_, which stays null until SetInteraction is called.
 */
#include "desktop/widgets/GridView.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include "engine/Errors.h"
#include "engine/grid/GridExport.h"
#include "engine/grid/GridRange.h"
#include "engine/session/ProgramInputs.h"
#include "engine/text/NumberText.h"
#include "engine/text/TypedNumber.h"

namespace desktop {
namespace {

// Room around a title so that it is not clipped by the section's margins.
constexpr int kTitlePadding = 14;

// A minimum section size of 1 lets the grid's row height go below the style's default minimum.
void SetUpRows(QTableView* v, int rowHeight) {
    QHeaderView* vh = v->verticalHeader();
    vh->setMinimumSectionSize(1);
    vh->setDefaultSectionSize(rowHeight);
    // Fixed heights keep the view fast with thousands of rows: no per-row measuring.
    vh->setSectionResizeMode(QHeaderView::Fixed);
    // The row header is hidden; the grid's own columns carry any labels.
    vh->hide();
}

}  // namespace

GridView::GridView(engine::Grid& grid, QWidget* parent) : QTableView(parent), model_(new GridModel(grid, this)) {
    setObjectName(QString::fromStdString(grid.Name()));
    model_->SetBaseFont(font());
    // setModel has to come first: SetUpRows, the frozen view and the selection connection below
    // all use the header or the selection model it creates.
    setModel(model_);
    SetUpRows(this, grid.DefaultRowHeight());
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(8);
    // Edit triggers are set only for editable grids, and setUpMenu likewise adds Paste only to
    // them.
    setEditTriggers(grid.Editable() ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked)
                                    : QAbstractItemView::NoEditTriggers);
    // The frozen view is made before applyLayout, which sizes it, and before setUpMenu, which
    // gives it the same context menu.
    if (grid.FixedCols() > 0) setUpFrozenColumn();
    applyLayout();
    setUpMenu();
    connect(model_, &GridModel::EditRefused, this, [this](const QString& message) {
        // Without an interaction set, a refused edit shows nothing.
        if (ui_) ui_->ShowMessage(engine::kRefusedValueCaption, message.toStdString(), engine::MessageIcon::Warning, true);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridView::summarizeSelection);
}

void GridView::setUpMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(objectName() + "_menu");
    // slot is a member function pointer of GridView, called on this when the action fires.
    auto add = [this](const char* name, const char* text, QKeySequence key, auto slot) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // Shown in the menu; the keys themselves are taken in keyPressEvent, where the
        // view would otherwise copy one cell.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        menu_->addAction(a);
        return a;
    };
    add("Copiar", "&Copiar", QKeySequence::Copy, &GridView::CopySelection);
    if (Grid().Editable()) add("Colar", "C&olar", QKeySequence::Paste, &GridView::Paste);
    menu_->addSeparator();
    add("Exportar", "&Exportar...", QKeySequence(), &GridView::Export);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(this), static_cast<QAbstractItemView*>(frozen_)}) {
        if (!v) continue;
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& pos) { menu_->popup(v->viewport()->mapToGlobal(pos)); });
    }
}

// Takes the bounding box of all selected ranges. A selection of only B2 and D5 therefore covers
// columns B to D and rows 2 to 5, unselected cells included. With no selection it uses the current
// cell. Hidden columns are dropped and rows are returned as grid rows. The result is false when
// there is no cell or every column in the span is hidden.
bool GridView::selectionRange(std::vector<int>& cols, int& firstRow, int& lastRow) const {
    int left = -1, right = -1, top = -1, bottom = -1;
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        left = left < 0 ? r.left() : std::min(left, r.left());
        right = std::max(right, r.right());
        top = top < 0 ? r.top() : std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
    }
    if (left < 0) {
        const QModelIndex cur = currentIndex();
        if (!cur.isValid()) return false;
        left = right = cur.column();
        top = bottom = cur.row();
    }
    cols.clear();
    for (int c = left; c <= right; ++c)
        if (!isColumnHidden(c)) cols.push_back(c);
    firstRow = model_->GridRow(top);
    lastRow = model_->GridRow(bottom);
    return !cols.empty();
}

QString GridView::SelectionText() const {
    std::vector<int> cols;
    int first = 0, last = 0;
    if (!selectionRange(cols, first, last)) return {};
    return QString::fromStdString(engine::RangeText(Grid(), cols, first, last));
}

void GridView::CopySelection() const {
    const QString text = SelectionText();
    // An empty text leaves the clipboard as it was.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void GridView::Paste() { PasteText(QApplication::clipboard()->text()); }

void GridView::PasteText(const QString& text) {
    const QModelIndex cur = currentIndex();
    // Pasting is anchored at the current cell, not at the selection.
    if (!Grid().Editable() || !cur.isValid() || text.isEmpty()) return;
    try {
        const std::vector<engine::CellChange> changes =
            engine::PasteChanges(Grid(), cur.column(), model_->GridRow(cur.row()), text.toStdString());
        model_->ApplyUserChanges(changes, QString::fromUtf8("Colar em ") + QString::fromStdString(Grid().Caption()));
    } catch (const engine::ConversionError& e) {
        // Sent through EditRefused, so a refused paste is shown the same way as a refused typed
        // value. Exceptions of other types propagate.
        emit model_->EditRefused(QString::fromStdString(e.what()));
    }
}

void GridView::Export() {
    if (!ui_) return;
    const engine::FileQuestion q{"Exportar " + Grid().Caption(),
                                 "Planilha CSV (*.csv)|*.csv|Planilha do Excel (*.xlsx)|*.xlsx", "csv", true,
                                 Grid().Caption() + ".csv"};
    try {
        // With a session, the session-aware chooser is used; otherwise the interaction's plain
        // save dialog.
        const std::optional<std::string> path =
            session_ ? engine::ChooseOutputFile(*ui_, q, *session_) : ui_->ChooseSaveFile(q);
        if (!path) return;
        const QString file = QString::fromStdString(*path);
        // The extension alone picks the format, case-insensitively: any name not ending in .xlsx
        // is written as CSV.
        if (file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            engine::WriteGridSpreadsheet(Grid(), *path);
        else
            engine::WriteGridCsv(Grid(), *path);
        ui_->ShowStatus(Grid().Caption() + " exportada para " + *path);
    } catch (const std::exception& e) {
        engine::ReportError(*ui_, e);
    }
}

void GridView::GoToRow(int gridRow) {
    // Lands on the first scrolling column (FixedCols, but never below 0). A row that does not map
    // to a model row does nothing.
    const QModelIndex idx = model_->index(model_->ModelRow(gridRow), std::max(Grid().FixedCols(), 0));
    if (!idx.isValid()) return;
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(idx, QAbstractItemView::PositionAtCenter);
    setFocus();
}

void GridView::summarizeSelection() {
    long double sum = 0;
    int cells = 0, numbers = 0;
    // Counts the selected cells in visible columns. Only cells of number columns that parse are
    // added to the sum.
    for (const QModelIndex& i : selectionModel()->selectedIndexes()) {
        if (isColumnHidden(i.column())) continue;
        ++cells;
        if (!Grid().Column(i.column()).number) continue;
        if (auto v = engine::ParseNumber(Grid().Cell(i.column(), model_->GridRow(i.row())))) {
            sum += *v;
            ++numbers;
        }
    }
    // A single cell emits nothing, so the status line keeps whatever it showed.
    if (cells < 2) return;
    QString text = QString::number(cells) + QString::fromUtf8(" células selecionadas");
    if (numbers > 0)
        text += QString::fromUtf8("; soma de %1 números: %2")
                    .arg(numbers)
                    .arg(QString::fromStdString(engine::FixedText(sum, 3)).replace('.', ','));
    emit SelectionSummary(text);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // Taken before QTableView, which would copy only the current cell. A paste on a read-only grid
    // ends in PasteText without a change.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    QTableView::keyPressEvent(event);
}

int GridView::shownWidth(int col) const {
    const int width = Grid().Column(col).width;
    const QString title = model_->headerData(col, Qt::Horizontal).toString();
    QFont f = horizontalHeader()->font();
    if (QVariant hf = model_->headerData(col, Qt::Horizontal, Qt::FontRole); hf.isValid()) f = hf.value<QFont>();
    // The column is at least as wide as its title in the header's font (or the model's FontRole
    // font) plus kTitlePadding. A grid width of 40 with a 60 px title gives 74.
    return std::max(width, QFontMetrics(f).horizontalAdvance(title) + kTitlePadding);
}

void GridView::applyLayout() {
    const int cols = model_->columnCount();
    // A change in column count resets the cache; -2 differs from any width a grid column uses, so
    // every column is applied once.
    if (cols != appliedCols_) {
        appliedWidths_.assign(cols, -2);  // -2: never applied
        appliedCols_ = cols;
    }
    for (int c = 0; c < cols; ++c) {
        const int width = Grid().Column(c).width;
        // Unchanged widths are skipped, so a column the user resized keeps its size until the
        // grid's own width for it changes.
        if (width == appliedWidths_[c]) continue;
        appliedWidths_[c] = width;
        if (width < 0) {
            setColumnHidden(c, true);
            continue;
        }
        setColumnHidden(c, false);
        setColumnWidth(c, shownWidth(c));
    }
    if (frozen_) {
        // The frozen view shows only column 0, at the main view's width for it.
        for (int c = 1; c < cols; ++c) frozen_->setColumnHidden(c, true);
        frozen_->setColumnHidden(0, false);
        frozen_->setColumnWidth(0, columnWidth(0));
        updateFrozenGeometry();
    }
}

void GridView::Refresh() {
    const int oldCols = model_->columnCount();
    model_->Refresh();
    if (model_->columnCount() != oldCols) appliedCols_ = -1;  // the reset dropped the section sizes
    applyLayout();
}

// Returns (column, grid row). With no selection it falls back to the current cell, and then to the
// first non-fixed column at model row 0.
QPoint GridView::SelectionTopLeft() const {
    int col = -1, row = -1;
    const QItemSelection sel = selectionModel()->selection();
    for (const QItemSelectionRange& r : sel) {
        if (col < 0 || r.left() < col) col = r.left();
        if (row < 0 || r.top() < row) row = r.top();
    }
    if (col < 0) {
        const QModelIndex cur = currentIndex();
        if (cur.isValid()) {
            col = cur.column();
            row = cur.row();
        } else {
            col = Grid().FixedCols();
            row = 0;
        }
    }
    return QPoint(col, model_->GridRow(row));
}

void GridView::SelectCell(int col, int gridRow) {
    const QModelIndex idx = model_->index(model_->ModelRow(gridRow), col);
    // A grid row that is not shown clears the selection instead of keeping an unrelated cell.
    if (!idx.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
}

// The frozen first column is a second view laid over the left edge, sharing the
// model and the selection, scrolled vertically with the main view.
void GridView::setUpFrozenColumn() {
    frozen_ = new QTableView(this);
    frozen_->setObjectName(objectName() + "_fixo");
    frozen_->setModel(model_);
    // The frozen view never takes focus, so the keyboard and editing stay in the main view.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);
    SetUpRows(frozen_, Grid().DefaultRowHeight());
    frozen_->setWordWrap(false);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setHighlightSections(false);
    // The shared selection model makes a selection in either view appear in both.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The main viewport goes under the overlay, so the frozen column is painted over the scrolled
    // cells.
    viewport()->stackUnder(frozen_);

    // Per-pixel scrolling in both views lets the synced scroll bar values line up row offsets
    // exactly.
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    frozen_->setVerticalScrollMode(ScrollPerPixel);

    // A resize of column 0 in the main header is mirrored in the overlay and its geometry.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (logical != 0) return;
        frozen_->setColumnWidth(0, size);
        updateFrozenGeometry();
    });
    // The two-way sync does not loop, because QAbstractSlider::setValue emits nothing when the
    // value is already the same.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    frozen_->show();
}

void GridView::updateFrozenGeometry() {
    if (!frozen_) return;
    // Placed just right of the vertical header and inside the frame, as wide as column 0 and as
    // tall as the header plus the viewport.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Moving left must not hide the cell under the frozen column.
    if (frozen_ && action == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < frozen_->columnWidth(0)) {
        const int value = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozen_->columnWidth(0);
        horizontalScrollBar()->setValue(value);
    }
    return current;
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The frozen column is always in view: bring its row into view, but do not jump
    // back to the left edge.
    if (frozen_ && index.column() == 0) {
        const int keep = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(keep);
        return;
    }
    QTableView::scrollTo(index, hint);
}

}  // namespace desktop
