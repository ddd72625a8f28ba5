// The main window: tabs, menus, buttons and their sequence checks, the bound boxes,
// the one error path of every handler, and the copy of the staking table.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTabBar>
#include <QtTest>

#include "ButtonRules.h"
#include "ModalCloser.h"
#include "SampleProject.h"
#include "desktop/MainWindow.h"
#include "desktop/drawing/DrawingController.h"
#include "desktop/tabs/ServiceNoteTabPage.h"
#include "desktop/widgets/GridView.h"
#include "engine/Errors.h"
#include "engine/calc/Calculators.h"
#include "engine/session/Sequence.h"
#include "doubles/RecordingInteraction.h"

using engine::RecordingInteraction;
using engine::Session;

namespace {

// A project of 20 stations: volgrid has its title row and 20 station rows, while the
// result grids still have their design-time 5 rows.
void TwentyStations(Session& s) { s.project.volgrid.SetRowCount(21); }

void ComputeAllQuantities(Session& s) {
    for (engine::Grid* g : {&s.nota.sgnt, &s.crown.sgab, &s.clearing.sglimp, &s.bumps.sglomb, &s.drainage.sgdren})
        g->SetRowCount(s.project.volgrid.RowCount());
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void tabsInOrderAndAuxHidden();
    void menusAndConfigurarOnBudgetTabOnly();
    void everyButtonHasItsCaptionAndCheck_data();
    void everyButtonHasItsCaptionAndCheck();
    void everyTableRowHasItsButtonAndProgressBar();
    void printBudgetNeedsTheBudget();
    void handlerErrorShownOnceAndGridsKeepWhatWasWritten();
    void boxesWriteIntoTheSessionAndFollowIt();
    void copyWholeServiceNote();
    void windowFitsA1024By768ScreenAndTheTabBarScrolls();
    void calculationsStandBeforeTheButtonsThatNeedThem();
};

void MainWindowTest::tabsInOrderAndAuxHidden() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    QCOMPARE(form.windowTitle(), QString("Quantitativos e Orçamento"));

    QTabWidget* pc = form.PageControl1();
    QCOMPARE(pc->objectName(), QString("PageControl1"));
    QStringList visible;
    QStringList names;
    for (int i = 0; i < pc->count(); ++i) {
        names << pc->widget(i)->objectName();
        if (pc->isTabVisible(i)) visible << pc->tabText(i);
    }
    const QStringList expected = {"Nota de Serviço",
                                  "Volume de Terraplenagem",
                                  "Distribuição de Terraplenagem",
                                  "Abaulamento do Leito e Revestimento Primário",
                                  "Limpeza e Destocamento",
                                  "Lombadas, Caixas de Retenção e  Bigodes",
                                  "Drenagem",
                                  "Orçamento",
                                  "Memória de Cálculo",
                                  "Cronograma Físico-Financeiro"};
    QCOMPARE(visible, expected);
    QCOMPARE(names, QStringList({"tsnota", "tsvol", "tsdist", "tsabau", "tslimp", "tslomb", "tsdren", "tsresum", "tsmem", "tscron"}));
    QCOMPARE(pc->currentIndex(), 0);

    // The station grid's page is no tab: disabled and never shown.
    auto* tsaux = form.findChild<QWidget*>("tsaux");
    QVERIFY(tsaux);
    QCOMPARE(tsaux->windowTitle(), QString("AUX"));
    QCOMPARE(pc->indexOf(tsaux), -1);
    QVERIFY(!tsaux->isVisible());
    QVERIFY(!tsaux->isEnabled());
    auto* estgrid = tsaux->findChild<desktop::GridView*>("estgrid");
    QVERIFY(estgrid);
    QCOMPARE(&estgrid->Grid(), &s.project.estgrid);

    // Without a project the grids keep their design-time rows: 5 (4 below the titles), sgorc 2.
    for (const char* name : {"sgnt", "volgrid", "sgab", "sglimp", "sglomb", "sgdren"})
        QCOMPARE(form.findChild<desktop::GridView*>(name)->model()->rowCount(), 4);
    QCOMPARE(form.findChild<desktop::GridView*>("sgorc")->model()->rowCount(), 1);
    // "Distância" of the speed-bump grid is hidden from the start.
    QVERIFY(form.findChild<desktop::GridView*>("sglomb")->isColumnHidden(4));
}

void MainWindowTest::menusAndConfigurarOnBudgetTabOnly() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    // The window's own entries, in this order (other windows may add theirs between).
    QStringList top;
    for (QAction* a : form.menuBar()->actions())
        if (QStringList({"&Arquivo", "&Editar", "&Configurar", "S&obre"}).contains(a->text())) top << a->text();
    QCOMPARE(top, QStringList({"&Arquivo", "&Editar", "&Configurar", "S&obre"}));
    auto texts = [&](const char* menu) {
        QStringList out;
        for (QAction* a : form.findChild<QMenu*>(menu)->actions()) out << a->text();
        return out;
    };
    QCOMPARE(texts("Arquivos1"), QStringList({"&Abrir Projeto...", "Projetos &Recentes", "", "&Salvar",
                                              "Salvar &Como...", "", "Sa&ir"}));
    QCOMPARE(texts("Sobrea1"), QStringList({"&Sobre", "&Histórico"}));

    QAction* configurar = form.findChild<QAction*>("Oramento1");
    QVERIFY(configurar);
    QVERIFY(!configurar->isEnabled());
    // Forward over every tab, then back from the budget tab to another: only the budget
    // tab has a configuration.
    const auto& items = engine::WorkItems();
    for (int i = 0; i < int(items.size()); ++i) {
        form.PageControl1()->setCurrentIndex(i);
        QCOMPARE(configurar->isEnabled(), items[i].id == engine::WorkItemId::Budget);
    }
    form.PageControl1()->setCurrentIndex(1);
    QVERIFY(!configurar->isEnabled());
}

void MainWindowTest::everyButtonHasItsCaptionAndCheck_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");  // empty: no sequence message
    for (const auto& rule : testrules::ButtonRules())
        QTest::newRow(rule.button) << rule.button << rule.tab << QString::fromUtf8(rule.caption)
                                   << QString::fromUtf8(rule.freshMessage ? rule.freshMessage : "");
}

// With 20 stations and nothing computed, each button shows its own check's message
// (plain box, no owner, no icon) and changes nothing.
void MainWindowTest::everyButtonHasItsCaptionAndCheck() {
    QFETCH(QString, button);
    QFETCH(QString, tab);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    Session s;
    TwentyStations(s);
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    auto* b = form.findChild<QPushButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->parentWidget()->objectName(), tab);
    // The volume report has no check: its preview opens, and is closed here.
    QString preview;
    if (message.isEmpty() && button == "Button12")
        desktoptest::CloseNextModal([&preview](QWidget* w) { preview = w->objectName(); });
    b->click();
    if (button == "Button12") QCOMPARE(preview, QString("ReportPreview"));
    if (message.isEmpty()) {
        // No check: whatever the work asks of the user (the CAD application, a file),
        // it is no sequence message.
        for (const auto& c : ui.calls) QVERIFY(c.caption != "Erro de seqüência...");
        return;
    }
    QCOMPARE(ui.calls.size(), size_t(1));
    const auto& c = ui.calls[0];
    QCOMPARE(c.kind, std::string("message"));
    QCOMPARE(QString::fromStdString(c.caption), QString("Erro de seqüência..."));
    QCOMPARE(QString::fromStdString(c.text), message);
    QCOMPARE(c.icon, engine::MessageIcon::None);
    QVERIFY(!c.owned);
    QCOMPARE(s.crown.sgab.RowCount(), 5);
}

// The calculation table, the work items and the window agree: the tabs are the items,
// in their order and with their captions; each row's button stands on its item's tab
// with the row's caption; an item's progress bar lives on its tab.
void MainWindowTest::everyTableRowHasItsButtonAndProgressBar() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    int buttons = 0, index = 0;
    for (const engine::WorkItem& item : engine::WorkItems()) {
        QWidget* tab = form.PageControl1()->widget(index);
        QCOMPARE(tab->objectName(), QString(item.tab));
        QCOMPARE(form.PageControl1()->tabText(index++), QString::fromUtf8(item.caption));
        if (item.progressBar) QVERIFY2(tab->findChild<QProgressBar*>(item.progressBar), item.progressBar);
        QCOMPARE(tab->findChildren<QProgressBar*>().size(), item.progressBar ? 1 : 0);
    }
    for (const engine::ButtonAction& a : engine::ButtonActions()) {
        const char* tabName = engine::WorkItemOf(a.item).tab;
        QWidget* tab = form.findChild<QWidget*>(tabName);
        QVERIFY2(tab, tabName);
        auto* b = tab->findChild<QPushButton*>(a.button);
        QVERIFY2(b, a.button);
        QCOMPARE(b->text(), QString::fromUtf8(a.caption));
        ++buttons;
    }
    // And no button of the tabs is missing from the table.
    QCOMPARE(form.PageControl1()->findChildren<QPushButton*>(QRegularExpression("^Button\\d+$")).size(), buttons);
}

void MainWindowTest::printBudgetNeedsTheBudget() {
    Session s;
    TwentyStations(s);
    ComputeAllQuantities(s);
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.findChild<QPushButton*>("Button16")->click();
    QCOMPARE(ui.calls.size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui.calls[0].text), QString("É necessário calcular o orçamento antes de imprimir"));
    // Button15 passes its check now: no sequence message (the empty project then
    // fails on its first chainage, which is another message).
    form.findChild<QPushButton*>("Button15")->click();
    for (std::size_t i = 1; i < ui.calls.size(); ++i) QVERIFY(ui.calls[i].caption != "Erro de seqüência...");
}

void MainWindowTest::handlerErrorShownOnceAndGridsKeepWhatWasWritten() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    auto* sgab = form.findChild<desktop::GridView*>("sgab");
    form.RunHandler([&] {
        s.crown.sgab.SetRowCount(8);
        s.crown.sgab.SetCell(0, 1, "0");
        s.crown.edit2 = "12.500";
        throw engine::ConversionError("\"abc\" não é um número válido.");
    });
    QCOMPARE(ui.calls.size(), size_t(1));
    QCOMPARE(ui.calls[0].kind, std::string("message"));
    QCOMPARE(ui.calls[0].caption, std::string("Erro"));
    QCOMPARE(ui.calls[0].icon, engine::MessageIcon::Error);
    QCOMPARE(QString::fromStdString(ui.calls[0].text), QString("\"abc\" não é um número válido."));
    // What the handler wrote before the error is shown.
    QCOMPARE(sgab->model()->rowCount(), 7);
    QCOMPARE(sgab->model()->index(0, 0).data().toString(), QString("0"));
    QCOMPARE(form.findChild<QLineEdit*>("edit2")->text(), QString("12.500"));

    // "Calcular Nota de Serviço" goes through the same path: whatever the engine did
    // (an error or a new table), the view shows the grid as it stands.
    ui.calls.clear();
    form.findChild<QPushButton*>("Button10")->click();
    for (const auto& c : ui.calls) QCOMPARE(c.caption, std::string("Erro"));
    QCOMPARE(form.findChild<desktop::GridView*>("sgnt")->model()->rowCount(), s.nota.sgnt.RowCount() - 1);
}

void MainWindowTest::boxesWriteIntoTheSessionAndFollowIt() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);

    // Default texts come from the session.
    const std::pair<const char*, const char*> defaults[] = {
        {"edi", "3.0"},       {"Edit4", "ARVORE"},  {"Edit7", "MATA"},      {"edit12", "BORDO"},
        {"lped", "40"},       {"AlignEdit1", "2.00"}, {"AlignEdit2", "35.00"}, {"AlignEdit3", "3.50"},
        {"AlignEdit4", "2.00"}, {"AlignEdit5", "35.00"}, {"Edit13", "LOMBADA"}, {"Edit15", "CXDIR"},
        {"Edit16", "CXESQ"},  {"Edit17", "BIGDIR"}, {"Edit18", "BIGESQ"},   {"b4", "BUEIRO2"},
        {"b6", "BUEIRO"},     {"bl4", "BSTC40"},    {"bl6", "BSTC60"},      {"edit14", "01/11/1999"}};
    for (const auto& [name, text] : defaults) {
        auto* e = form.findChild<QLineEdit*>(name);
        QVERIFY2(e, name);
        QCOMPARE(e->text(), QString(text));
    }

    auto* lped = form.findChild<QLineEdit*>("lped");
    lped->selectAll();
    QTest::keyClicks(lped, "55");
    QCOMPARE(s.clearing.lped, std::string("55"));
    auto* edit8 = form.findChild<QLineEdit*>("Edit8");
    QTest::keyClicks(edit8, "Sao Jose");
    edit8->insert("é");  // typed accents arrive as text, kept as UTF-8
    QCOMPARE(s.budget.Edit8, std::string("Sao Joseé"));
    QVERIFY(form.findChild<QLineEdit*>("edit14")->isReadOnly());

    auto* aterro = form.findChild<QCheckBox*>("CheckBox5");
    QCOMPARE(aterro->text(), QString("Aterro"));
    aterro->click();
    QVERIFY(s.budget.CheckBox5);

    // The engine writes, the tab shows it after the next read.
    s.drainage.tvv = "123.400";
    s.budget.Label40 = "1.66";
    form.ReadSession();
    QCOMPARE(form.findChild<QLineEdit*>("tvv")->text(), QString("123.400"));
    QCOMPARE(form.findChild<QLabel*>("Label40")->text(), QString("1.66"));

    // Hidden helpers of the clearing tab and idle progress bars are never shown.
    for (const char* cb : {"cb1", "cb2", "cb3"}) QVERIFY(form.findChild<QCheckBox*>(cb)->isHidden());
    for (const char* pb : {"pb1", "pb2", "pb3"}) QVERIFY(form.findChild<QProgressBar*>(pb)->isHidden());
    QVERIFY(form.findChild<QWidget*>("c1"));
}

// The whole table, titles included, columns 0 to 21 only; then the selection shrinks
// to the cell that was its top-left corner.
void MainWindowTest::copyWholeServiceNote() {
    Session s;
    engine::Grid& g = s.nota.sgnt;
    g.SetRowCount(3);
    g.SetCell(0, 1, "0");
    g.SetCell(1, 1, "101.250");
    g.SetCell(21, 2, "7000.5");
    g.SetCell(22, 1, "-3.500");  // hidden platform edge: not copied
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.ReadSession();
    auto* view = form.tsnota()->sgnt();
    view->selectionModel()->select(QItemSelection(view->model()->index(0, 3), view->model()->index(1, 5)),
                                   QItemSelectionModel::ClearAndSelect);

    QAction* copy = form.findChild<QAction*>("CopiarPlanilhaInteira1");
    QVERIFY(copy);
    QCOMPARE(copy->text(), QString("Copiar Planilha &Inteira"));
    copy->trigger();

    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split("\r\n");
    QCOMPARE(lines.size(), 4);  // three rows, each ended by CR LF
    QVERIFY(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) QCOMPARE(lines[i].count('\t'), 22);
    QVERIFY(lines[0].startsWith("Estaca\tCota Offset E\t"));
    QVERIFY(lines[0].endsWith("Offset D (CE)\t"));
    QVERIFY(lines[1].startsWith("0\t101.250\t"));
    QVERIFY(lines[2].endsWith("\t7000.5\t"));
    QVERIFY(!text.contains("-3.500"));

    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), 0);
    QCOMPARE(selected[0].column(), 3);
}

// With the sample loaded, whichever tab is shown, the window needs no more than a
// 1024 x 768 screen; the tabs that do not fit are reached with the tab bar's arrows.
void MainWindowTest::windowFitsA1024By768ScreenAndTheTabBarScrolls() {
    desktop::ApplyApplicationLook(*qApp);  // the program's style and font
    Session s;
    RecordingInteraction ui;
    QVERIFY(LoadSampleAtStartup(s, ui));
    desktop::MainWindow form(s, ui);
    form.ReadSession();
    form.resize(1024, 740);
    form.show();
    // Every grid, total and the budget filled, as the user sees them at the end.
    QVERIFY(form.Drawing()->Open(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.dxf"));
    for (const char* button : {"Button10", "Button4", "Button1", "Button8", "Button2", "Button19", "Button22", "Button15"})
        form.findChild<QPushButton*>(button)->click();
    QVERIFY2(!s.budget.Label40.empty() && s.budget.Label40.find_first_not_of(' ') != std::string::npos,
             ui.Of("message").empty() ? "" : ui.Of("message").back().text.c_str());
    QTabWidget* pc = form.PageControl1();
    for (int i = 0; i < pc->count(); ++i) {
        if (!pc->isTabVisible(i)) continue;
        pc->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QSize needed = form.minimumSizeHint().expandedTo(form.minimumSize());
        QVERIFY2(needed.width() <= 1024 && needed.height() <= 740 && form.width() <= 1024,
                 qPrintable(QString("%1: %2 x %3, janela %4").arg(pc->tabText(i)).arg(needed.width()).arg(needed.height()).arg(form.width())));
    }

    QTabBar* bar = pc->tabBar();
    pc->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const int last = pc->count() - 1;
    QVERIFY2(bar->tabRect(last).right() > bar->width(), "the tabs fit: nothing to scroll");
    QToolButton* right = nullptr;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->arrowType() == Qt::RightArrow) right = b;
    QVERIFY(right);
    QVERIFY(right->isVisible() && right->isEnabled());
    QVERIFY(right->geometry().right() <= bar->width());
    const int before = bar->tabRect(0).left();
    for (int i = 0; i < pc->count() && right->isEnabled(); ++i) right->click();
    QVERIFY2(bar->tabRect(0).left() < before, "the arrow did not scroll the tabs");
    QVERIFY2(bar->tabRect(last).right() <= right->geometry().left() + 1 || bar->tabRect(last).right() <= bar->width(),
             "the last tab is still out of reach");
}

// A button that needs its tab's calculation (its sequence check asks for it) stands
// after that calculation's button, in reading order and in the focus chain.
void MainWindowTest::calculationsStandBeforeTheButtonsThatNeedThem() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.resize(1024, 740);
    form.show();
    const std::vector<std::pair<const char*, std::vector<const char*>>> needs = {
        {"Button8", {"Button2", "Button13", "Button14"}},
        {"Button19", {"Button18"}},
        {"Button22", {"Button23"}},
        {"Button15", {"Button16", "Button17"}},
    };
    for (const auto& [calculation, buttons] : needs) {
        auto* calc = form.findChild<QPushButton*>(calculation);
        QVERIFY2(calc, calculation);
        form.PageControl1()->setCurrentWidget(calc->parentWidget());
        QCoreApplication::processEvents();
        const QPoint at = calc->mapTo(&form, QPoint(0, 0));
        for (const char* name : buttons) {
            auto* b = form.findChild<QPushButton*>(name);
            const QPoint p = b->mapTo(&form, QPoint(0, 0));
            QVERIFY2(p.y() > at.y() || (p.y() == at.y() && p.x() > at.x()), name);
            // Tab from the calculation reaches the button before coming back to it.
            bool reached = false;
            for (QWidget* w = calc->nextInFocusChain(); w && w != calc && !reached; w = w->nextInFocusChain()) reached = w == b;
            QVERIFY2(reached, name);
        }
    }
}

QTEST_MAIN(MainWindowTest)
#include "tst_MainWindow.moc"
