// The calculation memo's tab: made with the budget, opened at a service by a
// double-click on the budget's row, and each of its lines opening the tab whose grid
// holds its cell, with the cell selected. With QUANT_SCREENSHOT_DIR set, the tabs are
// saved there as PNG images.
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "SampleProject.h"
#include "Screenshot.h"
#include "../engine/budget/BudgetFixture.h"
#include "desktop/MainWindow.h"
#include "desktop/drawing/DrawingController.h"
#include "desktop/drawing/DrawingView.h"
#include "desktop/drawing/DrawingWindow.h"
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

// A value typed into a cell of a grid view, as the user's editor commits it.
void TypeCell(desktop::GridView* view, int col, int gridRow, const char* text) {
    QVERIFY(view->Model()->setData(view->Model()->index(view->Model()->ModelRow(gridRow), col), QString(text)));
}

}  // namespace

class MemoTest : public QObject {
    Q_OBJECT
private slots:
    void budgetRowsAndMemoLinesLeadToTheirCells();
    void typingIntoTheBudgetRemakesTheMemo();
    void aLineOfTreesMarksThemInTheDrawing();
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

// Every value typed into the budget (price, quantity of a percent service, percentage
// to execute) prices it again and remakes the memo with it.
void MemoTest::typingIntoTheBudgetRemakesTheMemo() {
    Session s;
    budgettest::RandomProject(s, 4, 40);
    budgettest::ConfigureCatalogue(s);
    s.nota.sgnt.SetRowCount(s.project.volgrid.RowCount());
    engine::RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.PageControl1()->setCurrentWidget(form.tsresum());
    form.findChild<QPushButton*>("Button15")->click();
    QVERIFY(ui.calls.empty());

    const engine::Grid& budget = s.budget.sgorc;
    const engine::Grid& memo = s.memo.sgmem;
    desktop::GridView* view = form.tsresum()->sgorc();
    const int percent = RowOf(budget, engine::kColDescricao, "Melhorias ambientais");
    const int priced = RowOf(budget, engine::kColDescricao, "Limpeza de camada vegetal");
    QVERIFY(percent > 0 && priced > 0);
    // The percent service's first line: its base, and the percentage in "Valor".
    auto percentLine = [&] { return RowOf(memo, engine::kMemoService, "Melhorias ambientais"); };
    auto base = [&] {
        long double sum = 0;
        for (int row = 1; row < budget.RowCount(); ++row)
            if (!engine::IsSubTotal(budget, row) && !engine::IsPercentService(budget, row) &&
                !engine::Trim(budget.Cell(engine::kColValorTotal, row)).empty())
                sum += *engine::ParseNumber(budget.Cell(engine::kColValorTotal, row));
        return "base R$ " + engine::FixedText(sum, 2);
    };
    QVERIFY(percentLine() > 0);
    const std::string before = memo.Cell(engine::kMemoStation, percentLine());
    QCOMPARE(before, base());

    TypeCell(view, engine::kColValorUnitario, priced, "1234,5");
    QVERIFY(memo.Cell(engine::kMemoStation, percentLine()) != before);
    QCOMPARE(memo.Cell(engine::kMemoStation, percentLine()), base());
    TypeCell(view, engine::kColQuantidade, percent, "7");
    QCOMPARE(memo.Cell(engine::kMemoValue, percentLine()), std::string("7"));
    QCOMPARE(memo.Cell(engine::kMemoShare, RowOf(memo, engine::kMemoColumn, "Total", percentLine())), std::string("7"));
    TypeCell(view, engine::kColExecutar, priced, "50");
    QCOMPARE(memo.Cell(engine::kMemoStation, percentLine()), base());
}

// A memo line of trees, on the sample project and its drawing: the drawing window comes
// up with as many trees marked as the line counts, all of them tree points, in view.
// A line of another column marks nothing.
void MemoTest::aLineOfTreesMarksThemInTheDrawing() {
    Session s;
    engine::RecordingInteraction ui;
    QVERIFY(LoadSampleAtStartup(s, ui));
    s.budget.cbcult = s.budget.cbmato = true;
    desktop::MainWindow form(s, ui);
    form.ReadSession();
    form.resize(1366, 740);
    form.show();
    QVERIFY(form.Drawing()->Open(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.dxf"));
    form.Drawing()->Window()->hide();
    for (const char* button : {"Button10", "Button4", "Button1", "Button8", "Button2", "Button19", "Button22", "Button15"})
        form.findChild<QPushButton*>(button)->click();
    QVERIFY2(ui.Of("message").empty(), ui.Of("message").empty() ? "" : ui.Of("message").back().text.c_str());

    const engine::Grid& memo = s.memo.sgmem;
    const std::string treesTitle = s.clearing.sglimp.Cell(engine::kClearingTrees, 0);
    int line = -1;
    for (int r = 1; r < memo.RowCount() && line < 0; ++r)
        if (memo.Cell(engine::kMemoColumn, r) == treesTitle && memo.Cell(engine::kMemoValue, r) != "0") line = r;
    QVERIFY2(line > 0, "nenhuma linha de árvores contadas na memória");
    const int count = std::stoi(memo.Cell(engine::kMemoValue, line));

    desktop::DrawingWindow* window = form.Drawing()->Window();
    window->resize(1000, 700);
    QVERIFY(!window->isVisible());
    form.PageControl1()->setCurrentWidget(form.tsmem());
    DoubleClickCell(form.tsmem()->sgmem(), engine::kMemoValue, line);
    QCOMPARE(form.PageControl1()->currentWidget(), static_cast<QWidget*>(form.tslimp()));
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const std::vector<std::uint64_t>& marked = window->View()->Highlighted();
    QCOMPARE(static_cast<int>(marked.size()), count);
    const desktop::SceneBounds shown = window->View()->View().Visible();
    for (std::uint64_t id : marked) {
        const engine::dxf::DrawingEntity* e = window->Drawing()->Find(id);
        QVERIFY(e && e->type == "POINT" && e->layer == "ARVORE");
        QVERIFY(shown.minX <= e->p1.x && e->p1.x <= shown.maxX && shown.minY <= e->p1.y && e->p1.y <= shown.maxY);
    }
    Screenshot(window, "memoria-arvore");

    // A line of the clearing's areas cites its cell and brings up no drawing; nor does
    // an empty list of entities (an interval whose trees left the drawing).
    const int area = RowOf(memo, engine::kMemoOrigin, "Limpeza e Destocamento");
    QVERIFY(area > 0 && memo.Cell(engine::kMemoColumn, area) != treesTitle);
    window->hide();
    window->View()->Highlight({});
    form.PageControl1()->setCurrentWidget(form.tsmem());
    QVERIFY(form.tsmem()->OpenLineCell(area));
    QVERIFY(!form.Drawing()->Highlight({}));
    QVERIFY(!window->isVisible());
    QVERIFY(window->View()->Highlighted().empty());
}

QTEST_MAIN(MemoTest)
#include "tst_memoria.moc"
