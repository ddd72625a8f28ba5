// The calculation memo's tab: made with the budget, opened at a service by a
// double-click on the budget's row, and each of its lines opening the tab whose grid
// holds its cell, with the cell selected. With QUANT_SCREENSHOT_DIR set, the tabs are
// saved there as PNG images.
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "Screenshot.h"
#include "../engine/budget/BudgetFixture.h"
#include "desktop/MainWindow.h"
#include "desktop/models/GridModel.h"
#include "desktop/tabs/BudgetTabPage.h"
#include "desktop/tabs/ClearingTabPage.h"
#include "desktop/tabs/MemoTabPage.h"
#include "desktop/widgets/GridView.h"
#include "doubles/RecordingInteraction.h"
#include "engine/budget/CalculationMemo.h"

using engine::Session;

namespace {

int RowOf(const engine::Grid& g, int col, const std::string& text, int from = 1) {
    for (int row = from; row < g.RowCount(); ++row)
        if (g.Cell(col, row) == text) return row;
    return -1;
}

// A double-click of the mouse on a cell of a grid view.
void DoubleClickCell(desktop::GridView* view, int col, int gridRow) {
    const QModelIndex index = view->Model()->index(view->Model()->ModelRow(gridRow), col);
    static_cast<QAbstractItemView*>(view)->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // A press and release first, as a real double-click brings.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class MemoTest : public QObject {
    Q_OBJECT
private slots:
    void budgetRowsAndMemoLinesLeadToTheirCells();
};

void MemoTest::budgetRowsAndMemoLinesLeadToTheirCells() {
    Session s;
    budgettest::RandomProject(s, 4, 40);
    budgettest::ConfigureCatalogue(s);
    s.nota.sgnt.SetRowCount(s.project.volgrid.RowCount());
    s.budget.cbcult = s.budget.cbmato = true;
    engine::RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.resize(1366, 740);
    form.show();
    QTabWidget* tabs = form.PageControl1();
    QCOMPARE(tabs->indexOf(form.tsmem()), tabs->indexOf(form.tsresum()) + 1);

    tabs->setCurrentWidget(form.tsresum());
    form.findChild<QPushButton*>("Button15")->click();
    QVERIFY(ui.calls.empty());
    QVERIFY(s.memo.sgmem.RowCount() > 40);

    // A double-click on the description of "Limpeza de camada vegetal": the memo at
    // its first line.
    const engine::Grid& budget = s.budget.sgorc;
    const int service = RowOf(budget, engine::kColDescricao, "Limpeza de camada vegetal");
    QVERIFY(service > 0);
    DoubleClickCell(form.tsresum()->sgorc(), engine::kColDescricao, service);
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(form.tsmem()));
    const int first = engine::MemoRowOfBudgetRow(s, service);
    QVERIFY(first > 0);
    QCOMPARE(QString::fromStdString(s.memo.sgmem.Cell(engine::kMemoService, first)), QString("Limpeza de camada vegetal"));
    QCOMPARE(form.tsmem()->sgmem()->SelectionTopLeft(), QPoint(engine::kMemoCode, first));
    Screenshot(&form, "memoria-aba");

    // A price is typed into: its double-click edits, the tab stays.
    tabs->setCurrentWidget(form.tsresum());
    DoubleClickCell(form.tsresum()->sgorc(), engine::kColValorUnitario, service);
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(form.tsresum()));

    // A memo line of the clearing: its tab, the cell it cites selected.
    tabs->setCurrentWidget(form.tsmem());
    const engine::Grid& memo = s.memo.sgmem;
    const int line = RowOf(memo, engine::kMemoOrigin, "Limpeza e Destocamento");
    QVERIFY(line > 0);
    DoubleClickCell(form.tsmem()->sgmem(), engine::kMemoValue, line);
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(form.tslimp()));
    const int row = std::stoi(memo.Cell(engine::kMemoRow, line));
    const QPoint cell = form.tslimp()->MainGrid()->SelectionTopLeft();
    QCOMPARE(cell.y(), row);
    QVERIFY(s.clearing.sglimp.Cell(cell.x(), 0) == memo.Cell(engine::kMemoColumn, line));
    QVERIFY(engine::Trim(s.clearing.sglimp.Cell(cell.x(), row)) == memo.Cell(engine::kMemoValue, line));
    Screenshot(&form, "memoria-celula");

    // A total line cites no cell: nothing moves.
    tabs->setCurrentWidget(form.tsmem());
    QVERIFY(!form.tsmem()->OpenLineCell(RowOf(memo, engine::kMemoColumn, "Total")));
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(form.tsmem()));
}

QTEST_MAIN(MemoTest)
#include "tst_memoria.moc"
