// The budget tab, the configuration window and the service list: the default
// configuration loaded when the tab shows, the budget computed and re-priced, the
// chart, and the configuration edits through the windows' buttons.
// With QUANT_SCREENSHOT_DIR set, the tab and the configuration window are saved
// there as PNG images.
#include <QComboBox>
#include <QAction>
#include <QClipboard>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "Screenshot.h"
#include "../engine/budget/BudgetFixture.h"
#include "ModalCloser.h"
#include "desktop/MainWindow.h"
#include "engine/budget/Budget.h"
#include "engine/text/NumberText.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "desktop/dialogs/BudgetConfigurationDialog.h"
#include "desktop/dialogs/ServiceCatalogueDialog.h"
#include "desktop/tabs/BudgetTabPage.h"
#include "desktop/widgets/ChartLegend.h"
#include "desktop/widgets/GridView.h"
#include "doubles/RecordingInteraction.h"
#include "reports/BudgetChart.h"
#include "desktop/dialogs/ReportPreview.h"
#include "reports/PdfExport.h"
#include "reports/ReportRegistry.h"

#include <sstream>

using budgettest::QuantitiesForTheBudget;
using engine::RecordingInteraction;
using engine::Session;

namespace {

// The window on the budget tab, its configuration window read from the session.
desktop::BudgetConfigurationDialog* ShowBudgetTab(desktop::MainWindow& form) {
    form.resize(1366, 740);
    form.show();
    form.PageControl1()->setCurrentWidget(form.tsresum());
    desktop::BudgetConfigurationDialog* f5 = form.Form5();
    f5->ReadConfig();
    return f5;
}

// The row of the budget grid whose description is `description`; -1 when none is.
int RowOf(const engine::Grid& g, const char* description) {
    for (int row = 1; row < g.RowCount(); ++row)
        if (g.Cell(engine::kColDescricao, row) == description) return row;
    return -1;
}

// Types into a cell of the budget grid as the user does, through the grid's model.
void TypeCell(desktop::GridView* view, int col, int gridRow, const char* text) {
    QVERIFY(view->Model()->setData(view->Model()->index(view->Model()->ModelRow(gridRow), col), QString(text)));
}

}  // namespace

class BudgetTest : public QObject {
    Q_OBJECT
private slots:
    void showingTheTabLoadsTheDefaultAndTheBudgetIsPriced();
    void configurationWindowInsertsDeletesAndMakesTheDefault();
    void chartRendersToAnImage();
    void bdiTypedInTheConfigurationShowsInTheTabAndThePreview();
    void bdiComposedInTheConfigurationWindowWarnsOutsideTheRanges();
    void previewRemembersHowNumbersAreWritten();
    void whatWasTypedInConfigurarSurvivesATabRoundTrip();
    void recalculatingAsksAboutPricesTypedInTheGrid_data();
    void recalculatingAsksAboutPricesTypedInTheGrid();
    void aTotalNeverCalculatedNamesTheButtonThatGivesIt_data();
    void aTotalNeverCalculatedNamesTheButtonThatGivesIt();
    void previewKeepsTheClipboardAndExportsProposeANameAndSpeakNoInternalNames();
};

void BudgetTest::showingTheTabLoadsTheDefaultAndTheBudgetIsPriced() {
    Session s;
    s.suiteDir = budgettest::TempDir("aba");
    budgettest::ConfigureCatalogue(s);
    s.config.Label3 = "/obras/rural.cfo";
    engine::SetBaseDate(s, "01/10/2003");
    engine::SalvarValoresComoPadrao(s);
    budgettest::Configure(s, {});
    QuantitiesForTheBudget(s);
    s.budget.Edit8 = "São Bento do Ribeirão";
    s.budget.Edit9 = "Microbacia do Córrego das Três Pedras";
    s.budget.Edit10 = "Estrada Municipal SBR-040";
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.resize(1366, 740);
    form.show();

    form.PageControl1()->setCurrentWidget(form.tsresum());
    QCOMPARE(form.findChild<QLabel*>("Label63")->text(), QString("/obras/rural.cfo"));
    QCOMPARE(form.tsresum()->findChild<QLineEdit*>("edit14")->text(), QString("01/10/2003"));
    QCOMPARE(s.config.sgcf.RowCount(), 21);

    form.findChild<QPushButton*>("Button15")->click();
    QVERIFY(ui.calls.empty());
    QCOMPARE(form.tsresum()->c1()->Chart()->PieSeries1()->count(), 5);
    const QString total = form.findChild<QLabel*>("Label43")->text();
    QVERIFY(!total.trimmed().isEmpty());

    // Editing a cell re-prices at once: the first service at half.
    auto* view = form.tsresum()->sgorc();
    view->Model()->setData(view->Model()->index(view->Model()->ModelRow(2), engine::kColExecutar), "50");
    QVERIFY(form.findChild<QLabel*>("Label43")->text() != total);
    QCOMPARE(QString::fromStdString(s.budget.sgorc.Cell(engine::kColValorTotal, 2)), QString("225.11"));
    Screenshot(&form, "orcamento-aba");

    // On a 1024 x 700 screen the window fits, and the legend keeps room for its longest text.
    form.resize(1024, 700);
    QCoreApplication::processEvents();
    QVERIFY2(form.width() <= 1024 && form.height() <= 700,
             qPrintable(QString("%1 x %2").arg(form.width()).arg(form.height())));
    // Every group's line of the legend is whole, inside the chart's frame.
    const QWidget* frame = form.tsresum()->findChild<QWidget*>("c1Frame");
    QStringList labels;
    for (const QPieSlice* slice : form.tsresum()->c1()->Chart()->PieSeries1()->slices()) labels << slice->label();
    QCOMPARE(form.tsresum()->Legend()->Texts(), labels);
    for (const QLabel* line : form.tsresum()->Legend()->findChildren<QLabel*>("legenda-texto")) {
        QVERIFY2(line->width() >= line->sizeHint().width(), qPrintable(line->text()));
        const QRect inFrame(line->mapTo(frame, QPoint(0, 0)), line->size());
        QVERIFY2(frame->rect().contains(inFrame), qPrintable(line->text()));
    }
    Screenshot(&form, "orcamento-aba-1024x700");
    if (!qgetenv("QUANT_SCREENSHOT_DIR").isEmpty()) {
        std::ostringstream err;
        reports::WriteReportPdfs(s, qgetenv("QUANT_SCREENSHOT_DIR").toStdString() + "/orcamento-pdf", err);
    }
}

void BudgetTest::configurationWindowInsertsDeletesAndMakesTheDefault() {
    Session s;
    s.suiteDir = budgettest::TempDir("janela");
    budgettest::Configure(s, {{"A", "1", "um", "m", "1", "1"}, {"A", "2", "dois", "m", "1", "1"}});
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    desktop::BudgetConfigurationDialog* f5 = form.Form5();
    f5->ReadConfig();
    f5->sgcf()->SelectCell(2, 2);
    QCOMPARE(s.config.Row, 2);

    // "Inserir Todos ->>" of the service list, then back in the configuration window.
    f5->Form6()->Button3->click();
    f5->ReadConfig();
    QCOMPARE(s.config.sgcf.RowCount(), 23);
    QCOMPARE(QString::fromStdString(s.config.sgcf.Cell(2, 2)), QString("Limpeza de camada vegetal"));
    QCOMPARE(s.config.Row, 22);
    f5->Button10->click();  // deletes "dois"
    QCOMPARE(s.config.sgcf.RowCount(), 22);

    // The base date typed here shows on the budget tab at once.
    f5->edit14->setFocus();
    f5->edit14->setCursorPosition(0);
    f5->edit14->selectAll();
    QTest::keyClicks(f5->edit14, "15032004");
    QCOMPARE(s.budget.edit14, std::string("15/03/2004"));
    QCOMPARE(form.tsresum()->findChild<QLineEdit*>("edit14")->text(), QString("15/03/2004"));

    const std::string path = s.suiteDir + "/minha.cfo";
    ui.fileAnswers.push_back(path);
    f5->Button7->click();  // no name yet: asks for one
    QCOMPARE(f5->Label3->text(), QString::fromStdString(path));
    f5->Button8->click();
    QCOMPARE(form.findChild<QLabel*>("Label63")->text(), QString::fromStdString(path));
    QVERIFY(QFile::exists(QString::fromStdString(engine::DefaultConfigurationPath(s.suiteDir))));
    f5->resize(800, 520);
    f5->show();
    Screenshot(f5, "orcamento-configuracao");
    f5->Form6()->show();
    Screenshot(f5->Form6(), "orcamento-servicos-do-sistema");
}

void BudgetTest::chartRendersToAnImage() {
    const QImage img = reports::RenderBudgetChart({{"Terraplenagem", 60}, {"Drenagem", 30}, {"M e D", 10}}, {400, 300});
    QCOMPARE(img.size(), QSize(400, 300));
    if (!qgetenv("QUANT_SCREENSHOT_DIR").isEmpty()) img.save(qgetenv("QUANT_SCREENSHOT_DIR") + "/orcamento-grafico.png");
    // The background shades from yellow at the top to green at the bottom.
    const QColor top = img.pixelColor(15, 40), bottom = img.pixelColor(15, 285);
    QVERIFY(top.blue() < 230 && top.red() > 240);
    QVERIFY(bottom.red() < top.red() && bottom.green() > 240);
    reports::BudgetChart chart;
    chart.SetSlices({{"A", 1}, {"B", 3}});
    QCOMPARE(chart.PieSeries1()->slices()[0]->label(), QString("A  25.0 %"));
    QVERIFY(chart.PieSeries1()->slices()[1]->isExploded());
    QVERIFY(!chart.PieSeries1()->slices()[1]->isLabelVisible());
}

// "BDI (%)" beside the base date: typed with a comma it is stored with the point, the
// budget tab shows its lines after pricing, and the budget preview prints them with
// the chart drawn into the page (with QUANT_SCREENSHOT_DIR: the preview whole and
// zoomed in on the chart).
void BudgetTest::bdiTypedInTheConfigurationShowsInTheTabAndThePreview() {
    QStandardPaths::setTestModeEnabled(true);
    Session s;
    s.suiteDir = budgettest::TempDir("bdi");
    budgettest::ConfigureCatalogue(s);
    QuantitiesForTheBudget(s);
    s.project.companyText = "Prefeitura Municipal de São Bento do Ribeirão";
    s.budget.Edit8 = "São Bento do Ribeirão";
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    desktop::BudgetConfigurationDialog* f5 = ShowBudgetTab(form);
    auto* bdi = f5->findChild<QLineEdit*>("edtBdi");
    QVERIFY(bdi);
    QTest::keyClicks(bdi, "22,5");
    QCOMPARE(s.config.edtBdi, std::string("22.5"));
    QCOMPARE(bdi->text(), QString("22,5"));  // what was typed stays as typed

    form.findChild<QPushButton*>("Button15")->click();
    QVERIFY(ui.calls.empty());
    QCOMPARE(form.findChild<QLabel*>("lblBdi")->text(), QString("BDI (22.5 %)"));
    QCOMPARE(form.findChild<QLabel*>("lblTotalBdi")->text(), QString::fromUtf8("PREÇO TOTAL COM BDI"));
    QCOMPARE(form.findChild<QLabel*>("lblTotalComBdi")->text(), QString::fromStdString(s.budget.lblTotalComBdi));
    QVERIFY(!s.budget.lblTotalComBdi.empty());
    Screenshot(&form, "orcamento-aba-bdi");

    desktop::SavePaper(reports::Paper::Letter);
    desktop::ReportPreview preview(
        [&s](reports::Paper paper) {
            return reports::FindReport("orc")->render(reports::ReportContext{s, QDate(2026, 12, 12), paper}, {});
        },
        "orcamento.pdf");
    const reports::Band& sum = *preview.Document().pages.back().Bands(reports::BandKind::Summary)[0];
    QCOMPARE(sum.Text("bdiCaption"), QString("BDI (22,5 %)"));  // printed as Brazil writes it
    QCOMPARE(sum.drawings.size(), std::size_t(1));
    preview.resize(1000, 900);
    preview.show();
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    QVERIFY(view);
    view->setCurrentPage(view->pageCount());
    view->fitInView();
    Screenshot(&preview, "orcamento-previa-bdi");
    // Zoomed in on the chart of the last page: at 4x the slices' edges and the legend's
    // letters stay sharp, as vector graphics do.
    view->setZoomFactor(4);
    if (auto* gv = view->findChild<QGraphicsView*>()) {
        const auto pages = gv->scene()->items(Qt::AscendingOrder);
        QGraphicsItem* last = nullptr;
        for (QGraphicsItem* it : pages)
            if (!last || it->sceneBoundingRect().top() > last->sceneBoundingRect().top()) last = it;
        if (last) {
            const QRectF page = last->sceneBoundingRect();
            const double ptToScene = page.width() / reports::page::kWidth;
            const QRectF chart = sum.drawings[0].rect.translated(reports::page::kLeft, reports::page::kTop + sum.top);
            gv->centerOn(page.left() + chart.center().x() * ptToScene, page.top() + chart.center().y() * ptToScene);
        }
    }
    Screenshot(&preview, "orcamento-previa-grafico-zoom");
}

// The terms typed with commas compose the BDI, which the BDI box shows and no longer
// takes typing; a term outside its reference range is named with the range; the
// budget is priced with the composed figure.
void BudgetTest::bdiComposedInTheConfigurationWindowWarnsOutsideTheRanges() {
    QStandardPaths::setTestModeEnabled(true);
    Session s;
    s.suiteDir = budgettest::TempDir("bdi-composicao");
    budgettest::ConfigureCatalogue(s);
    QuantitiesForTheBudget(s);
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    desktop::BudgetConfigurationDialog* f5 = ShowBudgetTab(form);
    f5->show();
    auto* bdi = f5->findChild<QLineEdit*>("edtBdi");
    auto* warnings = f5->findChild<QLabel*>("lblBdiWarnings");
    QVERIFY(bdi && warnings);
    QVERIFY(!bdi->isReadOnly());
    const std::pair<const char*, const char*> terms[] = {{"edtBdiAC", "6"}, {"edtBdiS", "1"}, {"edtBdiDF", "1"},
                                                         {"edtBdiL", "5"}, {"edtBdiISS", "10,00"}};
    for (const auto& [name, text] : terms) {
        auto* edit = f5->findChild<QLineEdit*>(name);
        QVERIFY2(edit, name);
        QTest::keyClicks(edit, text);
    }
    QCOMPARE(s.config.edtBdi, std::string("26.08"));
    QCOMPARE(bdi->text(), QString("26.08"));
    QVERIFY(bdi->isReadOnly());
    QCOMPARE(f5->findChild<QLineEdit*>("edtBdiISS")->text(), QString("10,00"));  // as typed
    QVERIFY(warnings->isVisible());
    const QString w = warnings->text();
    QVERIFY2(w.contains(QString::fromUtf8("AC de 6,00 % fora da faixa de referência: 3,80 % a 4,67 %")), qPrintable(w));
    QVERIFY2(w.contains(QString::fromUtf8("BDI de 26,08 % acima do 3º quartil")), qPrintable(w));
    QCOMPARE(w.split('\n').size(), 7);  // the heading, then AC, S + G, R, DF, L and the BDI
    Screenshot(f5, "configuracao-bdi-composto");

    form.findChild<QPushButton*>("Button15")->click();
    QVERIFY(ui.calls.empty());
    QCOMPARE(form.findChild<QLabel*>("lblBdi")->text(), QString("BDI (26.08 %)"));

    // Emptied again, the BDI box takes typing as before.
    for (const auto& [name, text] : terms) {
        auto* edit = f5->findChild<QLineEdit*>(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    QVERIFY(!bdi->isReadOnly());
    QVERIFY(!warnings->isVisible());
}

// "Números nos relatórios" lays the preview out again and is kept for the next one.
void BudgetTest::previewRemembersHowNumbersAreWritten() {
    QStandardPaths::setTestModeEnabled(true);
    Session s;
    budgettest::ConfigureCatalogue(s);
    QuantitiesForTheBudget(s);
    engine::ComputeBudget(s);
    desktop::SaveNumberStyle(reports::NumberStyle::Brazilian);
    auto layout = [&s](reports::Paper paper) {
        return reports::FindReport("orc")->render(
            reports::ReportContext{s, QDate(2026, 12, 12), paper, desktop::SavedNumberStyle()}, {});
    };
    const QString point = QString::fromStdString(engine::Trim(s.budget.Label43));
    // The total cost, on whichever page the summary fell.
    auto totalOf = [](const reports::ReportDocument& doc) {
        for (const reports::Page& p : doc.pages)
            for (const reports::Band* b : p.Bands(reports::BandKind::Summary))
                if (b->Find("total")) return b->Text("total");
        return QString();
    };
    {
        desktop::ReportPreview preview(layout, "orcamento.pdf");
        auto total = [&] { return totalOf(preview.Document()); };
        QVERIFY2(total().startsWith("R$ ") && total().contains(','), qPrintable(total()));
        QVERIFY(preview.NumberChoice());
        preview.SetNumberStyle(reports::NumberStyle::Point);
        QCOMPARE(total(), point);
    }
    QCOMPARE(desktop::SavedNumberStyle(), reports::NumberStyle::Point);
    desktop::ReportPreview again(layout, "orcamento.pdf");
    QCOMPARE(again.NumberChoice()->currentText(), QString("1234.56"));
    QCOMPARE(totalOf(again.Document()), point);
    desktop::SaveNumberStyle(reports::NumberStyle::Brazilian);
}

// The default configuration is loaded the first time the tab shows; what the user then
// types or deletes in "Configurar" (the BDI, a service) stays when another tab is shown
// and the budget tab again, and the budget prices it.
void BudgetTest::whatWasTypedInConfigurarSurvivesATabRoundTrip() {
    Session s;
    s.suiteDir = budgettest::TempDir("ida-e-volta");
    budgettest::ConfigureCatalogue(s);
    engine::SalvarValoresComoPadrao(s);
    budgettest::Configure(s, {});
    QuantitiesForTheBudget(s);
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.resize(1024, 700);
    form.show();
    QTabWidget* tabs = form.PageControl1();
    tabs->setCurrentWidget(form.tsresum());
    QCOMPARE(s.config.sgcf.RowCount(), 21);

    // "Configurar", a BDI typed and the first service deleted, "Sair".
    desktoptest::CloseNextModal([](QWidget* w) {
        auto* f5 = qobject_cast<desktop::BudgetConfigurationDialog*>(w);
        QVERIFY(f5);
        QTest::keyClicks(f5->edtBdi, "12,5");
        f5->sgcf()->SelectCell(2, 1);
        f5->Button10->click();
    });
    form.findChild<QAction*>("Oramento1")->trigger();
    QCOMPARE(s.config.sgcf.RowCount(), 20);

    for (int other : {0, tabs->indexOf(form.tsresum()) - 1}) {
        tabs->setCurrentIndex(other);
        tabs->setCurrentWidget(form.tsresum());
        QCOMPARE(s.config.edtBdi, std::string("12.5"));
        QCOMPARE(s.config.sgcf.RowCount(), 20);
    }
    form.Form5()->ReadConfig();
    QCOMPARE(form.Form5()->edtBdi->text(), QString("12,5"));
    form.findChild<QPushButton*>("Button15")->click();
    QCOMPARE(form.findChild<QLabel*>("lblBdi")->text(), QString("BDI (12.5 %)"));
    QCOMPARE(RowOf(s.budget.sgorc, "Limpeza de camada vegetal"), -1);
}

// Prices, "a Executar %" and a percentage typed into the budget grid, then "Configurar"
// (a service added above them) and "Sair", then "Calcular Orçamento": the user is asked,
// and the values follow their services to their new rows, give way to the
// configuration's, or nothing is calculated.
void BudgetTest::recalculatingAsksAboutPricesTypedInTheGrid_data() {
    using A = desktop::BudgetTabPage::TypedValuesAnswer;
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("rebuilt");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("executar");
    QTest::addColumn<QString>("percent");
    QTest::newRow("manter") << int(A::Keep) << true << "0.45" << "50" << "4";
    QTest::newRow("usar a configuração") << int(A::UseConfiguration) << true << "0.30" << "100" << "2";
    QTest::newRow("cancelar") << int(A::Cancel) << false << "0.45" << "50" << "4";
}

void BudgetTest::recalculatingAsksAboutPricesTypedInTheGrid() {
    QFETCH(int, answer);
    QFETCH(bool, rebuilt);
    QFETCH(QString, price);
    QFETCH(QString, executar);
    QFETCH(QString, percent);
    Session s;
    budgettest::ConfigureCatalogue(s);
    QuantitiesForTheBudget(s);
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.show();
    form.PageControl1()->setCurrentWidget(form.tsresum());
    QStringList asked;
    form.tsresum()->SetTypedValuesQuestion([&](const QString& text) {
        asked << text;
        return desktop::BudgetTabPage::TypedValuesAnswer(answer);
    });
    auto* calculate = form.findChild<QPushButton*>("Button15");
    calculate->click();
    calculate->click();
    QVERIFY2(asked.isEmpty(), "nothing typed yet: nothing to ask");

    const engine::Grid& g = s.budget.sgorc;
    desktop::GridView* view = form.tsresum()->sgorc();
    TypeCell(view, engine::kColValorUnitario, RowOf(g, "Limpeza de camada vegetal"), "0,45");
    TypeCell(view, engine::kColExecutar, RowOf(g, "Limpeza de camada vegetal"), "50");
    TypeCell(view, engine::kColQuantidade, RowOf(g, "Melhorias ambientais"), "4");
    const std::string typedTotal = s.budget.Label43;
    desktoptest::CloseNextModal([&s](QWidget*) {
        s.config.Row = 1;
        engine::InsertUserService(s.config);
        for (int c = 0; c < 6; ++c) s.config.sgcf.SetCell(c, 1, std::array<const char*, 6>{"Sinalização", "1", "Placa", "ud", "3", "100"}[c]);
    });
    form.findChild<QAction*>("Oramento1")->trigger();
    calculate->click();

    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QString::fromUtf8("\"Limpeza de camada vegetal\", Valor Unitário: 0.45 (calculado: 0.30)")),
             qPrintable(asked[0]));
    QVERIFY2(asked[0].contains(QString::fromUtf8("a Executar %: 50 (calculado: 100)")), qPrintable(asked[0]));
    QCOMPARE(RowOf(g, "Placa") > 0, rebuilt);
    const int row = RowOf(g, "Limpeza de camada vegetal");
    QCOMPARE(QString::fromStdString(g.Cell(engine::kColValorUnitario, row)), price);
    QCOMPARE(QString::fromStdString(g.Cell(engine::kColExecutar, row)), executar);
    QCOMPARE(QString::fromStdString(g.Cell(engine::kColQuantidade, RowOf(g, "Melhorias ambientais"))), percent);
    if (!rebuilt) QCOMPARE(s.budget.Label43, typedTotal);
    QVERIFY(ui.Of("message").empty());
}

// A quantity the configuration prices whose total no calculation has written yet: the
// budget says which button gives it, not that a number lacks its decimal point. A
// road whose selection found no culvert prices them at 0.
void BudgetTest::aTotalNeverCalculatedNamesTheButtonThatGivesIt_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("told");
    const QStringList culverts{"tb4", "tb6", "tvb", "tvr"};
    QTest::newRow("bueiros não selecionados")
        << culverts << ""
        << QString::fromUtf8("Pressione primeiro \"Selecionar Bueiros em Planta (Pontos)\" ou \"Selecionar Bueiros "
                             "no perfil (Blocos)\" na aba \"Drenagem\"");
    QTest::newRow("lombadas não calculadas")
        << QStringList{"ed2"} << "" << QString::fromUtf8("Pressione primeiro \"Calcular Lombadas\" na aba \"Lombadas");
    QTest::newRow("área de mato em branco")
        << QStringList{"edit5"} << "" << QString::fromUtf8("Pressione primeiro \"Calcular Limpeza e Destocamento\"");
    QTest::newRow("estrada sem bueiros") << culverts << "0.000" << QString();
}

void BudgetTest::aTotalNeverCalculatedNamesTheButtonThatGivesIt() {
    QFETCH(QStringList, fields);
    QFETCH(QString, value);
    QFETCH(QString, told);
    Session s;
    budgettest::ConfigureCatalogue(s);
    QuantitiesForTheBudget(s);
    for (const QString& f : fields) *s.FindField(f.toStdString())->text = value.toStdString();
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.findChild<QPushButton*>("Button15")->click();
    if (told.isEmpty()) {
        QVERIFY(ui.Of("message").empty());
        const engine::Grid& g = s.budget.sgorc;
        for (const char* service : {"Escavação de bueiros em 1a. categoria", "Reaterro de bueiros",
                                    "Assentamento de tubo 0.40m sem berço", "Transp. corpo de BSTC 0.60m"})
            QCOMPARE(QString::fromStdString(g.Cell(engine::kColValorTotal, RowOf(g, service))), QString("0.00"));
        return;
    }
    QCOMPARE(ui.Of("message").size(), std::size_t(1));
    const QString text = QString::fromStdString(ui.Of("message")[0].text);
    QVERIFY2(text.contains(told), qPrintable(text));
    QVERIFY2(!text.contains("ponto decimal") && !text.contains('*'), qPrintable(text));
    QVERIFY2(!text.contains(fields[0]), qPrintable(text));
    QCOMPARE(s.budget.Label40.find_first_not_of(' '), std::string::npos);  // nothing was priced
}

// Printing the budget leaves the clipboard as the user had it; exporting proposes a file
// named after the project and what is exported; a total that is no number is told by
// the name the user sees beside its box.
void BudgetTest::previewKeepsTheClipboardAndExportsProposeANameAndSpeakNoInternalNames() {
    Session s;
    budgettest::ConfigureCatalogue(s);
    QuantitiesForTheBudget(s);
    s.project.AlignmentFileName = "/obras/Estrada-Norte.alg";
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.findChild<QPushButton*>("Button15")->click();
    QGuiApplication::clipboard()->setText("o que o usuário copiou");
    desktoptest::CloseNextModal();
    form.findChild<QPushButton*>("Button16")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("o que o usuário copiou"));

    form.tsresum()->findChild<QPushButton*>("ExportarPlanilha")->click();
    form.tsresum()->sgorc()->findChild<QAction*>("Exportar")->trigger();
    form.findChild<QAction*>("SalvarComo1")->trigger();
    QCOMPARE(ui.fileQuestions.size(), std::size_t(3));
    QCOMPARE(QString::fromStdString(ui.fileQuestions[0].proposedName), QString::fromUtf8("Estrada-Norte - Orçamento.xlsx"));
    QCOMPARE(QString::fromStdString(ui.fileQuestions[1].proposedName), QString::fromUtf8("Orçamento.csv"));
    QCOMPARE(QString::fromStdString(ui.fileQuestions[2].proposedName), QString::fromUtf8("Estrada-Norte.rpr"));

    s.clearing.AlignEdit6 = "abc";
    ui.calls.clear();
    form.findChild<QPushButton*>("Button15")->click();
    QCOMPARE(ui.Of("message").size(), std::size_t(1));
    const std::string text = ui.Of("message")[0].text;
    QVERIFY2(text.find("Área de limpeza de cultura") != std::string::npos, text.c_str());
    QVERIFY2(text.find("AlignEdit6") == std::string::npos, text.c_str());
}

QTEST_MAIN(BudgetTest)
#include "tst_budget.moc"
