// The budget tab, the configuration window and the service list: the default
// configuration loaded when the tab shows, the budget computed and re-priced, the
// chart, and the configuration edits through the windows' buttons.
// With QUANT_SCREENSHOT_DIR set, the tab and the configuration window are saved
// there as PNG images.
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

#include "../engine/budget/BudgetFixture.h"
#include "desktop/MainWindow.h"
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

void Screenshot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("QUANT_SCREENSHOT_DIR");
    QCoreApplication::processEvents();
    if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace

class BudgetTest : public QObject {
    Q_OBJECT
private slots:
    void showingTheTabLoadsTheDefaultAndTheBudgetIsPriced();
    void configurationWindowInsertsDeletesAndMakesTheDefault();
    void chartRendersToAnImage();
    void bdiTypedInTheConfigurationShowsInTheTabAndThePreview();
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
    form.resize(1366, 740);
    form.show();
    form.PageControl1()->setCurrentWidget(form.tsresum());
    desktop::BudgetConfigurationDialog* f5 = form.Form5();
    f5->ReadConfig();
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
    QCOMPARE(sum.Text("bdiCaption"), QString("BDI (22.5 %)"));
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

QTEST_MAIN(BudgetTest)
#include "tst_budget.moc"
