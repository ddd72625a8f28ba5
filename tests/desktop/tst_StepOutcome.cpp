// How a button's work ends, as the user sees it on the sample project: done without a
// word; cancelled (no drawing open, a block missing, a typical-section file missing)
// with its box; failed (a budget that cannot be priced) with the error box.
#include <filesystem>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "../engine/budget/BudgetFixture.h"
#include "desktop/MainWindow.h"
#include "desktop/drawing/DrawingController.h"
#include "SampleProject.h"
#include "doubles/RecordingInteraction.h"

using engine::RecordingInteraction;
using engine::Session;

class StepOutcomeTest : public QObject {
    Q_OBJECT
private slots:
    void eachOutcomeShowsAsBefore();
};

namespace {

void Click(QWidget& form, const char* button) {
    auto* b = form.findChild<QPushButton*>(button);
    QVERIFY2(b, button);
    b->click();
}

}  // namespace

void StepOutcomeTest::eachOutcomeShowsAsBefore() {
    Session s;
    RecordingInteraction ui;
    QVERIFY(LoadSampleAtStartup(s, ui));
    desktop::MainWindow form(s, ui);

    // Done: nothing to say.
    ui.calls.clear();
    Click(form, "Button10");
    QVERIFY(ui.Of("message").empty() && ui.Of("error").empty());

    // Cancelled, no drawing open: the window comes forward, then the box.
    Click(form, "Button8");  // the culverts are counted in the drainage intervals
    ui.calls.clear();
    Click(form, "Button2");
    QCOMPARE(ui.calls.size(), std::size_t(2));
    QCOMPARE(ui.calls[0].kind, std::string("raise"));
    QCOMPARE(ui.calls[1].caption, std::string("Erro: AutoCAD não encontrado!!!"));
    QVERIFY(ui.calls[1].owned);

    // Cancelled, the bump block missing from the drawing: its box, naming the block and
    // those the drawing has.
    QVERIFY(form.Drawing()->Open(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.dxf"));
    QLineEdit* bumpBlock = form.findChild<QLineEdit*>("Edit13");
    const QString block = bumpBlock->text();
    bumpBlock->setText("NAOEXISTE");
    Click(form, "Button19");
    ui.calls.clear();
    Click(form, "Button18");
    QCOMPARE(ui.Of("message").size(), std::size_t(1));
    QCOMPARE(ui.Of("message")[0].caption, std::string("Bloco não encontrado"));
    const std::string told = ui.Of("message")[0].text;
    QVERIFY2(told.rfind("Lombada: o desenho não tem o bloco \"NAOEXISTE\". Blocos do desenho: ", 0) == 0, told.c_str());
    QVERIFY2(told.find("LOMBADA") != std::string::npos, told.c_str());

    // Cancelled, a typical-section file missing: named, and the grid is left as it was.
    const std::string suite = s.suiteDir;
    const std::filesystem::path empty = std::filesystem::temp_directory_path() /
                                        ("quant-sem-secoes-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(empty);
    s.suiteDir = empty.string();
    const int crownRows = s.crown.sgab.RowCount();
    ui.calls.clear();
    Click(form, "Button4");
    QCOMPARE(ui.Of("message").size(), std::size_t(1));
    QVERIFY2(ui.Of("message")[0].text.find((empty / "secao_tipo").string()) != std::string::npos,
             ui.Of("message")[0].text.c_str());
    QCOMPARE(s.crown.sgab.RowCount(), crownRows);
    s.suiteDir = suite;
    std::filesystem::remove_all(empty);

    // Failed, a unit price written with a comma: the error box names service and cell.
    for (const char* button : {"Button4", "Button1", "Button8"}) Click(form, button);
    bumpBlock->setText(block);
    Click(form, "Button19");
    budgettest::Configure(s, {{"Obras", "7.1", "Muro de arrimo", "m", "$cascalho", "1,5"}});
    ui.calls.clear();
    Click(form, "Button15");
    QCOMPARE(ui.Of("message").size(), std::size_t(1));
    QCOMPARE(ui.Of("message")[0].caption, std::string(engine::kErrorCaption));
    QCOMPARE(int(ui.Of("message")[0].icon), int(engine::MessageIcon::Error));
    QVERIFY2(ui.Of("message")[0].text.find("7.1 \"Muro de arrimo\"") != std::string::npos,
             ui.Of("message")[0].text.c_str());
    // The price is blamed on the configuration, not on the project's quantities.
    QVERIFY2(ui.Of("message")[0].text.find("preço unitário") != std::string::npos &&
                 ui.Of("message")[0].text.find("\"1,5\", não é um número") != std::string::npos,
             ui.Of("message")[0].text.c_str());
}

QTEST_MAIN(StepOutcomeTest)
#include "tst_StepOutcome.moc"
