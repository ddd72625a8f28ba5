// Every kind of file the desktop writes, under the users' locale (pt_BR.UTF-8, where
// the C library writes and reads numbers with a decimal comma): the budget's and a
// grid's spreadsheets, the CSV, a report's PDF, the quantity report file, the budget
// configuration and the drawing. Each file is read back and gives the numbers the
// session holds.
#include <clocale>
#include <cmath>
#include <locale.h>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "../engine/budget/BudgetFixture.h"
#include "desktop/MainWindow.h"
#include "desktop/Startup.h"
#include "desktop/dialogs/BudgetConfigurationDialog.h"
#include "desktop/dialogs/ReportPreview.h"
#include "desktop/drawing/DrawingController.h"
#include "desktop/tabs/BudgetTabPage.h"
#include "desktop/widgets/GridView.h"
#include "doubles/RecordingInteraction.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/cad/dxf/DxfDrawing.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/reportfile/QuantityReportFile.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/BrazilianNumbers.h"
#include "engine/text/NumberText.h"
#include "reports/ReportRegistry.h"

using engine::RecordingInteraction;
using engine::Session;

namespace {

constexpr const char* kUsersLocale = "pt_BR.UTF-8";

// Runs a shell command; false when it fails.
bool Shell(const QString& command) { return std::system(command.toLocal8Bit().constData()) == 0; }

QString Quoted(const QString& s) { return "'" + QString(s).replace("'", "'\\''") + "'"; }

// The cached values (<v>) of the first worksheet of an .xlsx, unpacked by Python's zipfile.
QStringList SheetValues(const QString& xlsx) {
    const QString xml = xlsx + ".sheet1.xml";
    if (!Shell("/usr/bin/python3 -c \"import sys,zipfile; open(sys.argv[2],'wb').write("
               "zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))\" " +
               Quoted(xlsx) + " " + Quoted(xml)))
        return {};
    const std::string text = engine::ReadWholeFile(xml.toStdString());
    QStringList values;
    static const std::regex kValue("<v>([^<]*)</v>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kValue); it != std::sregex_iterator(); ++it)
        values << QString::fromStdString((*it)[1].str());
    return values;
}

// Every cached value is a number written with the point; returns them.
std::vector<long double> Numbers(const QStringList& values) {
    std::vector<long double> numbers;
    for (const QString& v : values) {
        const std::optional<long double> n = engine::ParseNumber(v.toStdString());
        if (!n) {
            qWarning("valor que não é número com ponto decimal: <v>%s</v>", qPrintable(v));
            return {};
        }
        numbers.push_back(*n);
    }
    return numbers;
}

bool Holds(const std::vector<long double>& numbers, long double value) {
    for (long double n : numbers)
        if (std::fabs(n - value) < 1e-9L * std::max(1.0L, std::fabs(value))) return true;
    return false;
}

// The numbers of a grid's cells (the priced budget's unit prices, quantities, totals).
std::vector<long double> GridNumbers(const engine::Grid& g, std::initializer_list<int> cols) {
    std::vector<long double> out;
    for (int row = 1; row < g.RowCount(); ++row)
        for (int col : cols)
            if (auto v = engine::ParseNumber(g.Cell(col, row)); v && !engine::Trim(g.Cell(col, row)).empty())
                out.push_back(*v);
    return out;
}

}  // namespace

class ExportsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFileHoldsTheSessionsNumbers();
};

void ExportsTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    if (locale_t br = newlocale(LC_ALL_MASK, kUsersLocale, nullptr))
        freelocale(br);
    else
        QSKIP("a localidade pt_BR.UTF-8 não está instalada (scripts/instalar-dependencias.sh a gera)");
    // Qt has taken the comma from the environment; the test is worth nothing otherwise.
    QCOMPARE(std::localeconv()->decimal_point, ",");
    // The program sets its application up so; the comma locale is then the user's
    // alone, what the files hold is not.
    desktop::InstallPortuguese(*qApp);
}

void ExportsTest::everyFileHoldsTheSessionsNumbers() {
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(name); };
    Session s;
    s.suiteDir = budgettest::TempDir("exportacoes");
    budgettest::ConfigureCatalogue(s);
    budgettest::FillTotals(s);
    for (engine::Grid* g : {&s.nota.sgnt, &s.crown.sgab, &s.clearing.sglimp, &s.bumps.sglomb, &s.drainage.sgdren})
        g->SetRowCount(s.project.volgrid.RowCount());
    s.config.edtBdi = "22.5";
    s.project.AlignmentFileName = at("Estrada.alg").toStdString();
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    form.PageControl1()->setCurrentWidget(form.tsresum());
    form.findChild<QPushButton*>("Button15")->click();
    QVERIFY2(ui.Of("message").empty(), ui.Of("message").empty() ? "" : ui.Of("message").back().text.c_str());
    const engine::Grid& budget = s.budget.sgorc;
    const std::vector<long double> priced =
        GridNumbers(budget, {engine::kColValorUnitario, engine::kColQuantidade, engine::kColValorTotal});
    QVERIFY(priced.size() > 20);
    const long double extension = engine::TextToNumber(s.budget.edit11);
    QVERIFY(extension != std::floor(extension));  // a fraction, which a comma would spoil

    // The budget's spreadsheet: the extension and every price, quantity and total.
    ui.fileAnswers.push_back(at("orcamento.xlsx").toStdString());
    form.tsresum()->findChild<QPushButton*>("ExportarPlanilha")->click();
    const std::vector<long double> sheet = Numbers(SheetValues(at("orcamento.xlsx")));
    QVERIFY(!sheet.empty());
    QVERIFY(Holds(sheet, extension));
    for (long double v : priced) QVERIFY2(Holds(sheet, v), qPrintable(QString::number(double(v))));

    // The budget grid's own export, as a spreadsheet and as CSV (the CSV in the
    // Brazilian form: decimal comma, by design).
    QAction* exportGrid = form.tsresum()->sgorc()->findChild<QAction*>("Exportar");
    ui.fileAnswers.push_back(at("grade.xlsx").toStdString());
    ui.fileAnswers.push_back(at("grade.csv").toStdString());
    exportGrid->trigger();
    exportGrid->trigger();
    // The grid's number columns are numbers there (its totals are text, as subtotal lines are).
    const std::vector<long double> gridSheet = Numbers(SheetValues(at("grade.xlsx")));
    QVERIFY(!gridSheet.empty());
    for (long double v : GridNumbers(budget, {engine::kColValorUnitario, engine::kColQuantidade}))
        QVERIFY2(Holds(gridSheet, v), qPrintable(QString::number(double(v))));
    const QString csv = QString::fromStdString(engine::ReadWholeFile(at("grade.csv").toStdString()));
    for (int row = 1; row < budget.RowCount(); ++row) {
        const QString price = QString::fromStdString(engine::Trim(budget.Cell(engine::kColValorUnitario, row)));
        const QString quantity = QString::fromStdString(engine::Trim(budget.Cell(engine::kColQuantidade, row)));
        if (!engine::ParseNumber(price.toStdString()) || !engine::ParseNumber(quantity.toStdString())) continue;
        const QString cells = ";" + QString(price).replace('.', ',') + ";" + QString(quantity).replace('.', ',') + ";";
        QVERIFY2(csv.contains(cells), qPrintable(cells));
    }

    // The budget report's PDF: the total and the BDI line, in the printed reports' Brazilian form.
    if (Shell("command -v pdftotext >/dev/null 2>&1")) {
        desktop::ReportPreview preview(
            [&s](reports::Paper paper) {
                return reports::FindReport("orc")->render(reports::ReportContext{s, QDate(2026, 12, 12), paper}, {});
            },
            "orcamento.pdf");
        QVERIFY(preview.SavePdf(at("orcamento.pdf")));
        QVERIFY(Shell("pdftotext -layout " + Quoted(at("orcamento.pdf")) + " " + Quoted(at("orcamento.txt"))));
        const QString text = QString::fromStdString(engine::ReadWholeFile(at("orcamento.txt").toStdString()));
        for (const std::string* shown : {&s.budget.Label43, &s.budget.lblTotalComBdi, &s.budget.lblBdi}) {
            QVERIFY(!engine::Trim(*shown).empty());
            const std::string printed = engine::WithBrazilianNumbers(engine::Trim(*shown), false);
            QVERIFY2(text.contains(QString::fromStdString(printed)), printed.c_str());
        }
    } else {
        qWarning("pdftotext (poppler-utils) não está instalado: o PDF não foi lido");
    }

    // The quantity report file ("Salvar Como..."), read into another session.
    ui.fileAnswers.push_back(at("copia.rpr").toStdString());
    form.findChild<QAction*>("SalvarComo1")->trigger();
    Session back;
    engine::ReadQuantityReport(back, engine::ReadWholeFile(at("copia.rpr").toStdString()), "copia.rpr");
    QCOMPARE(back.budget.edit11, s.budget.edit11);
    QCOMPARE(back.clearing.AlignEdit6, s.clearing.AlignEdit6);
    QVERIFY(GridNumbers(back.budget.sgorc, {engine::kColValorUnitario, engine::kColValorTotal}) ==
            GridNumbers(budget, {engine::kColValorUnitario, engine::kColValorTotal}));

    // The budget configuration ("Salvar Como" of its window), read back.
    desktop::BudgetConfigurationDialog* f5 = form.Form5();
    f5->ReadConfig();
    ui.fileAnswers.push_back(at("rural.cfo").toStdString());
    f5->Button3->click();
    engine::BudgetConfiguration cfg;
    const engine::ConfigurationFileContent recorded = engine::ReadConfigurationInto(cfg, at("rural.cfo").toStdString());
    QCOMPARE(recorded.recordedBdi, std::string("22.5"));
    QVERIFY(GridNumbers(cfg.sgcf, {5}) == GridNumbers(s.config.sgcf, {5}));

    // The drawing, with a line added at fractional coordinates.
    QVERIFY(std::filesystem::copy_file(QUANT_FIXTURES_DIR "/desenho/janela.dxf", at("desenho.dxf").toStdString()));
    desktop::DrawingController* drawing = form.Drawing();
    QVERIFY(drawing->Open(at("desenho.dxf").toStdString()));
    drawing->Workspace()->Drawing()->AddLine({1234.5678, -98.125, 0}, {0.5, 2.25, 0});
    QVERIFY(drawing->SaveAs(at("desenho-salvo.dxf").toStdString()));
    const auto saved = engine::dxf::DxfDrawing::Open(at("desenho-salvo.dxf").toStdString());
    const engine::dxf::DrawingEntity* read = nullptr;
    for (const auto& e : saved->Entities())
        if (e.type == "LINE" && e.p1.x > 1000) read = &e;
    QVERIFY(read);
    QCOMPARE(read->p1.x, 1234.5678);
    QCOMPARE(read->p1.y, -98.125);
    QCOMPARE(read->p2.y, 2.25);
}

int main(int argc, char** argv) {
    // As on a Brazilian desktop: the application takes its locale from the environment.
    qputenv("LANG", kUsersLocale);
    qputenv("LC_ALL", kUsersLocale);
    QApplication app(argc, argv);
    ExportsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exports.moc"
