// The schedule's tab: only the months of the "%" rows take typing and pasting, an edit
// goes on the undo stack and reprices the months, the term spreads the groups again, a
// budget priced again is followed, and the chart shows a bar per month and the S curve.
// With QUANT_SCREENSHOT_DIR set, the tab is saved there as cronograma.png.
#include <QBarSet>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include "../engine/budget/BudgetFixture.h"
#include "desktop/MainWindow.h"
#include "desktop/tabs/ScheduleTabPage.h"
#include "desktop/widgets/GridView.h"
#include "desktop/widgets/ScheduleChart.h"
#include "doubles/RecordingInteraction.h"
#include "engine/budget/Schedule.h"

using engine::RecordingInteraction;
using engine::Session;

namespace {

// The worked example's five groups, one service each, priced; term 5.
void PricedBudget(Session& s) {
    budgettest::QuantitiesForTheBudget(s);
    budgettest::Configure(s, {{"Fundações", "1", "Fundações", "vb", "1", "180000.00"},
                              {"Estruturas", "2", "Estruturas", "vb", "1", "300000.00"},
                              {"Alvenaria", "3", "Alvenaria", "vb", "1", "120000.00"},
                              {"Instalações", "4", "Instalações", "vb", "1", "180000.00"},
                              {"Acabamentos", "5", "Acabamentos", "vb", "1", "420000.00"}});
    engine::ComputeBudget(s);
    s.schedule.ecron1 = "5";
    engine::SetTypedShares(s.schedule, {"Fundações", {"100"}});
    engine::SetTypedShares(s.schedule, {"Estruturas", {"25", "50", "25"}});
    engine::SetTypedShares(s.schedule, {"Alvenaria", {"", "25", "60", "15"}});
    engine::SetTypedShares(s.schedule, {"Instalações", {"", "10", "20", "50", "20"}});
}

int RowOf(const engine::Grid& g, const std::string& group, const char* kind) {
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.Cell(engine::kCronGroup, r) == group && g.Cell(engine::kCronKind, r) == std::string(kind)) return r;
    return -1;
}

}  // namespace

class ScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void sharesAreTypedPastedAndUndoneOnlyInTheirRows();
    void theTermAndTheBudgetAreFollowed();
};

void ScheduleTest::sharesAreTypedPastedAndUndoneOnlyInTheirRows() {
    Session s;
    PricedBudget(s);
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.ReadSession();
    form.resize(1366, 740);
    form.show();
    auto* page = form.findChild<desktop::ScheduleTabPage*>("tscron");
    QVERIFY(page);
    form.PageControl1()->setCurrentWidget(page);
    const engine::Grid& g = s.schedule.sgcron;
    desktop::GridView* view = page->sgcron();
    desktop::GridModel* model = view->Model();
    const int shares = RowOf(g, "Acabamentos", engine::kShareRow), values = shares + 1;

    // Acabamentos has no shares yet: equal fifths. Only its months take input.
    QCOMPARE(QString::fromStdString(g.Cell(engine::kCronFirstMonth, shares)), QString("20.00"));
    QVERIFY(model->flags(model->index(model->ModelRow(shares), engine::kCronFirstMonth)) & Qt::ItemIsEditable);
    for (int col : {engine::kCronValue, engine::kCronKind})
        QVERIFY(!(model->flags(model->index(model->ModelRow(shares), col)) & Qt::ItemIsEditable));
    QVERIFY(!(model->flags(model->index(model->ModelRow(values), engine::kCronFirstMonth)) & Qt::ItemIsEditable));

    // Typed with the decimal comma: refused until the row adds up, then priced.
    QVERIFY(model->setData(model->index(model->ModelRow(shares), engine::kCronFirstMonth + 3), "50,0"));
    QVERIFY(!page->Refusal()->text().isEmpty());
    QVERIFY(page->Refusal()->text().contains("Acabamentos"));
    // A pasted range: the value row under it is skipped, not written.
    view->setCurrentIndex(model->index(model->ModelRow(shares), engine::kCronFirstMonth));
    view->PasteText("0\t0\t0\t50\t50\n1\t1\t1\t1\t1\n");
    QCOMPARE(page->Refusal()->text(), QString());
    QCOMPARE(QString::fromStdString(g.Cell(engine::kCronFirstMonth + 4, values)), QString("210000.00"));
    QCOMPARE(QString::fromStdString(g.Cell(engine::kCronFirstMonth, values)), QString(""));
    const int totals = g.RowCount() - 4;
    QCOMPARE(QString::fromStdString(g.Cell(engine::kCronFirstMonth + 3, totals)), QString("318000.00"));
    QCOMPARE(QString::fromStdString(g.Cell(engine::kCronFirstMonth + 4, totals + 3)), QString("100.00"));

    // The chart follows: a bar per month, the curve ending at 100 %.
    QCOMPARE(page->Chart()->Bars()->count(), 5);
    QCOMPARE(page->Chart()->Bars()->at(3), 318000.0);
    QCOMPARE(page->Chart()->Curve()->points().back().y(), 100.0);
    const QByteArray dir = qgetenv("QUANT_SCREENSHOT_DIR");
    QCoreApplication::processEvents();
    if (!dir.isEmpty()) form.grab().save(QString::fromUtf8(dir) + "/cronograma.png");

    // Ctrl+Z takes the paste back, then the typing: the group is spread evenly again.
    form.EditHistory()->undo();
    QVERIFY(page->Refusal()->text().contains("Acabamentos"));
    form.EditHistory()->undo();
    QCOMPARE(QString::fromStdString(g.Cell(engine::kCronFirstMonth + 3, shares)), QString("20.00"));
    QCOMPARE(page->Refusal()->text(), QString());
    QVERIFY(engine::TypedShares(s.schedule, "Acabamentos") == nullptr);
}

void ScheduleTest::theTermAndTheBudgetAreFollowed() {
    Session s;
    PricedBudget(s);
    engine::SetTypedShares(s.schedule, {"Acabamentos", {"", "", "", "50", "50"}});
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.ReadSession();
    auto* page = form.findChild<desktop::ScheduleTabPage*>("tscron");
    QVERIFY(page);
    const engine::Grid& g = s.schedule.sgcron;
    QCOMPARE(g.ColCount(), engine::kCronFirstMonth + 5);

    // A term of 3 leaves the typed fifth month out: those groups are refused by name.
    auto* term = page->findChild<QLineEdit*>("ecron1");
    QVERIFY(term);
    term->setText("3");
    QTest::keyClick(term, Qt::Key_Return);
    QCOMPARE(g.ColCount(), engine::kCronFirstMonth + 3);
    QVERIFY(page->Refusal()->text().contains("Instalações"));
    term->setText("5");
    QTest::keyClick(term, Qt::Key_Return);
    QCOMPARE(page->Refusal()->text(), QString());

    // The budget priced again at another price: the schedule follows.
    desktop::GridView* sgorc = nullptr;
    for (auto* v : form.findChildren<desktop::GridView*>())
        if (&v->Grid() == &s.budget.sgorc) sgorc = v;
    QVERIFY(sgorc);
    const int fundacoes = 2;  // header, then its service
    QCOMPARE(QString::fromStdString(s.budget.sgorc.Cell(engine::kColDescricao, fundacoes)), QString("Fundações"));
    QVERIFY(sgorc->Model()->setData(sgorc->Model()->index(sgorc->Model()->ModelRow(fundacoes), engine::kColQuantidade), "2"));
    const int values = RowOf(g, "Fundações", engine::kValueRow);
    QCOMPARE(QString::fromStdString(g.Cell(engine::kCronValue, values)), QString("360000.00"));
    QCOMPARE(QString::fromStdString(g.Cell(engine::kCronValue, g.RowCount() - 4)), QString("1380000.00"));
}

QTEST_MAIN(ScheduleTest)
#include "tst_schedule.moc"
