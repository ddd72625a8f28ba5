// Typing into the desk as a Brazilian engineer does: numbers with a decimal comma in
// boxes and grid cells, a refusal that names the field and keeps the value, Ctrl+Z over
// typed cells and fields with the totals following, and the grids worked like a
// spreadsheet (range copy, paste, export, go to a station).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include "../engine/budget/BudgetFixture.h"
#include "desktop/MainWindow.h"
#include "desktop/tabs/BudgetTabPage.h"
#include "desktop/tabs/SpeedBumpTabPage.h"
#include "desktop/widgets/GridView.h"
#include "engine/budget/Budget.h"
#include "doubles/RecordingInteraction.h"
#include "engine/text/AtomicFile.h"

using engine::RecordingInteraction;
using engine::Session;

namespace {

// A budget priced from the system's services over totals the calculators left.
void PricedBudget(Session& s, desktop::MainWindow& form) {
    budgettest::FillTotals(s);
    budgettest::ConfigureCatalogue(s);
    for (engine::Grid* g : {&s.nota.sgnt, &s.crown.sgab, &s.clearing.sglimp, &s.bumps.sglomb, &s.drainage.sgdren})
        g->SetRowCount(s.project.volgrid.RowCount());
    form.findChild<QPushButton*>("Button15")->click();
}

// Types into a box and leaves it, as the user does.
void TypeInto(QLineEdit* e, const QString& text) {
    e->setText(text);
    emit e->editingFinished();
}

}  // namespace

class TypedInputTest : public QObject {
    Q_OBJECT
private slots:
    void numberBoxesReadTheDecimalComma_data();
    void numberBoxesReadTheDecimalComma();
    void budgetCellTakesTheCommaAndUndoBringsTheTotalBack();
    void fieldChangesAreUndoneToo();
    void undoOutlivesACalculationThatWroteNothing();
    void gridsWorkLikeASpreadsheet();
};

void TypedInputTest::numberBoxesReadTheDecimalComma_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");  // empty with refused: the old value stays
    QTest::addColumn<bool>("refused");
    QTest::newRow("vírgula") << "99,5" << "99.5" << false;
    QTest::newRow("ponto") << "99.5" << "99.5" << false;
    QTest::newRow("milhar") << "1.234,5" << "40" << true;
    QTest::newRow("palavra") << "quarenta" << "40" << true;
    QTest::newRow("vazio") << "" << "" << false;
}

// "Comprimento da Linha de Pesquisa": what is kept, and the word a refusal gets.
void TypedInputTest::numberBoxesReadTheDecimalComma() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, refused);
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    auto* lped = form.findChild<QLineEdit*>("lped");
    TypeInto(lped, typed);
    QCOMPARE(QString::fromStdString(s.clearing.lped), kept);
    QCOMPARE(lped->text(), kept);
    const auto messages = ui.Of("message");
    QCOMPARE(messages.size(), std::size_t(refused ? 1 : 0));
    if (refused) {
        QCOMPARE(messages[0].caption, std::string("Valor inválido"));
        const QString text = QString::fromStdString(messages[0].text);
        QVERIFY2(text.startsWith(QString("Comprimento da Linha de Pesquisa: \"%1\" não é um número").arg(typed)),
                 qPrintable(text));
    }
    QCOMPARE(form.EditHistory()->count(), refused || kept == "40" ? 0 : 1);
}

// "a Executar %" typed as 99,5 prices the service at 99.5 %; 1.234,5 is refused with
// the cell named in the user's words; Ctrl+Z puts 100 back and the total with it.
void TypedInputTest::budgetCellTakesTheCommaAndUndoBringsTheTotalBack() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    PricedBudget(s, form);
    auto* total = form.findChild<QLabel*>("Label43");
    const QString before = total->text();
    QVERIFY(!before.trimmed().isEmpty());
    auto* view = form.tsresum()->sgorc();
    const QModelIndex cell = view->Model()->index(view->Model()->ModelRow(2), engine::kColExecutar);
    QCOMPARE(cell.data().toString(), QString("100"));

    QVERIFY(view->Model()->setData(cell, "99,5"));
    QCOMPARE(s.budget.sgorc.Cell(engine::kColExecutar, 2), std::string("99.5"));
    const QString edited = total->text();
    QVERIFY(edited != before);

    QVERIFY(!view->Model()->setData(cell, "1.234,5"));
    QCOMPARE(s.budget.sgorc.Cell(engine::kColExecutar, 2), std::string("99.5"));
    const auto refused = ui.Of("message");
    QCOMPARE(refused.size(), std::size_t(1));
    QVERIFY2(refused[0].text.rfind("Orçamento, linha 2, coluna a Executar %: \"1.234,5\"", 0) == 0,
             refused[0].text.c_str());

    QAction* undo = form.findChild<QAction*>("Desfazer1");
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    undo->trigger();
    QCOMPARE(s.budget.sgorc.Cell(engine::kColExecutar, 2), std::string("100"));
    QCOMPARE(total->text(), before);
    form.findChild<QAction*>("Refazer1")->trigger();
    QCOMPARE(total->text(), edited);
}

// A field typed and a box ticked are steps of the same history; a calculation clears it.
void TypedInputTest::fieldChangesAreUndoneToo() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    auto* lped = form.findChild<QLineEdit*>("lped");
    TypeInto(lped, "25,5");
    form.findChild<QCheckBox*>("CheckBox1")->click();
    QVERIFY(!s.bumps.CheckBox1);
    QAction* undo = form.findChild<QAction*>("Desfazer1");
    undo->trigger();
    QVERIFY(s.bumps.CheckBox1);
    QVERIFY(form.findChild<QCheckBox*>("CheckBox1")->isChecked());
    undo->trigger();
    QCOMPARE(s.clearing.lped, std::string("40"));
    QCOMPARE(lped->text(), QString("40"));
    QVERIFY(!undo->isEnabled());

    TypeInto(lped, "30");
    form.findChild<QPushButton*>("Button10")->click();  // the service note is computed anew
    QVERIFY(!undo->isEnabled());
}

// A calculation that failed or was cancelled before writing anything leaves the edits
// before it undoable; one that wrote its results takes them out of reach. The failure
// names the box as the user sees it.
void TypedInputTest::undoOutlivesACalculationThatWroteNothing() {
    Session s;
    budgettest::FillTotals(s);
    budgettest::ConfigureCatalogue(s);
    for (engine::Grid* g : {&s.nota.sgnt, &s.crown.sgab, &s.clearing.sglimp, &s.bumps.sglomb, &s.drainage.sgdren})
        g->SetRowCount(s.project.volgrid.RowCount());
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.findChild<QPushButton*>("Button15")->click();
    s.bumps.AlignEdit1 = "0";
    s.drainage.tvb = "";
    form.ReadSession();
    TypeInto(form.findChild<QLineEdit*>("lped"), "30");
    QAction* undo = form.findChild<QAction*>("Desfazer1");
    QVERIFY(undo->isEnabled());

    form.findChild<QPushButton*>("Button19")->click();  // fails: "Desnível Padrão" of 0
    QCOMPARE(ui.Of("message").size(), std::size_t(1));
    QVERIFY2(ui.Of("message")[0].text.find("Desnível Padrão: o valor") != std::string::npos, ui.Of("message")[0].text.c_str());
    QVERIFY2(ui.Of("message")[0].text.find("AlignEdit") == std::string::npos, ui.Of("message")[0].text.c_str());
    QVERIFY(undo->isEnabled());
    form.findChild<QPushButton*>("Button15")->click();  // cancelled: a culvert total never calculated
    QCOMPARE(ui.Of("message").size(), std::size_t(2));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(s.clearing.lped, std::string("40"));

    TypeInto(form.findChild<QLineEdit*>("lped"), "30");
    s.drainage.tvb = "40.500";
    form.findChild<QPushButton*>("Button15")->click();
    QCOMPARE(ui.Of("message").size(), std::size_t(2));
    QVERIFY(!undo->isEnabled());
}

void TypedInputTest::gridsWorkLikeASpreadsheet() {
    Session s;
    engine::Grid& g = s.bumps.sglomb;
    s.project.volgrid.SetRowCount(5);
    g.SetRowCount(5);
    for (int r = 1; r <= 4; ++r) {
        g.SetCell(0, r, std::to_string(r - 1));
        g.SetCell(1, r, "20.000");
        g.SetCell(3, r, "-1.5");
        for (int c = 5; c <= 10; ++c) g.SetCell(c, r, "1");
    }
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.ReadSession();
    form.PageControl1()->setCurrentWidget(form.tslomb());
    desktop::GridView* view = form.tslomb()->sglomb();

    // A range, not one cell: TAB between cells, a line per row, hidden "Distância" left out.
    view->selectionModel()->select(QItemSelection(view->model()->index(0, 1), view->model()->index(1, 5)),
                                   QItemSelectionModel::ClearAndSelect);
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QString("20,000\t\t-1,5\t1\n20,000\t\t-1,5\t1\n"));
    QVERIFY(QString::fromStdString(ui.Of("status").back().text).contains("8 células selecionadas; soma de 6 números: 39,000"));

    // Pasted from a spreadsheet at "Rampa (%)": commas read, one undo takes it all back.
    view->setCurrentIndex(view->model()->index(0, 3));
    QApplication::clipboard()->setText("2,5\t3\r\n-0,5\t2\r\n");
    QTest::keySequence(view, QKeySequence::Paste);
    QCOMPARE(g.Cell(3, 1), std::string("2.5"));
    QCOMPARE(g.Cell(5, 2), std::string("2"));
    QCOMPARE(s.bumps.ed1, std::string("7"));  // the totals follow the pasted counts
    QApplication::clipboard()->setText("1\n1.234,5\n");
    QTest::keySequence(view, QKeySequence::Paste);
    QCOMPARE(g.Cell(3, 1), std::string("2.5"));  // a refused paste changes nothing
    QCOMPARE(ui.Of("message").back().caption, std::string("Valor inválido"));
    form.findChild<QAction*>("Desfazer1")->trigger();
    QCOMPARE(g.Cell(3, 1), std::string("-1.5"));
    QCOMPARE(g.Cell(5, 2), std::string("1"));

    // "Exportar..." on the grid's menu: CSV with decimal commas, or XLSX.
    QMenu* menu = view->ContextMenu();
    QAction* exportar = view->findChild<QAction*>("Exportar");
    QVERIFY(menu->actions().contains(exportar));
    const QString dir = QDir::temp().filePath("quant-exportar-" + QString::number(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    ui.fileAnswers.push_back((dir + "/lombadas.csv").toStdString());
    ui.fileAnswers.push_back((dir + "/lombadas.xlsx").toStdString());
    exportar->trigger();
    exportar->trigger();
    const std::string csv = engine::ReadWholeFile((dir + "/lombadas.csv").toStdString());
    QVERIFY(csv.find("\r\n0;20,000;;-1,5;1;") != std::string::npos);
    QVERIFY(QFile::exists(dir + "/lombadas.xlsx"));
    QCOMPARE(ui.Of("status").back().text, "Lombadas, Caixas de Retenção e  Bigodes exportada para " + (dir + "/lombadas.xlsx").toStdString());
    QDir(dir).removeRecursively();

    // Ctrl+F: the station's row in the current tab; one it lacks is told.
    QVERIFY(form.GoToStation(" 2 "));
    QCOMPARE(view->currentIndex().row(), 2);
    QVERIFY(!form.GoToStation("99"));
    QCOMPARE(ui.Of("message").back().text,
             std::string("A estaca 99 não está na planilha Lombadas, Caixas de Retenção e  Bigodes."));
    QCOMPARE(form.findChild<QAction*>("IrParaEstaca1")->shortcut(), QKeySequence(QKeySequence::Find));
}

QTEST_MAIN(TypedInputTest)
#include "tst_typedinput.moc"
