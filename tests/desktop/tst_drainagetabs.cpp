// The drainage and speed-bump tabs on the bundled sample with its drawing: every
// button of both tabs does its work, a typed cell updates the totals, the
// configuration file goes out and back through the file dialogs; the boxes for layer
// and block names offer the drawing's. With QUANT_SCREENSHOT_DIR set, the two tabs,
// the profile in the drawing window and the layer list of the clearing tab are saved
// there as pictures.
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include "desktop/MainWindow.h"
#include "desktop/drawing/DrawingController.h"
#include "desktop/drawing/DrawingView.h"
#include "desktop/drawing/DrawingWindow.h"
#include "desktop/drawing/SceneRenderer.h"
#include "desktop/tabs/ClearingTabPage.h"
#include "desktop/tabs/DrainageTabPage.h"
#include "desktop/tabs/ServiceNoteTabPage.h"
#include "desktop/tabs/SpeedBumpTabPage.h"
#include "desktop/widgets/GridView.h"
#include "desktop/widgets/NameChoiceBox.h"
#include "SampleProject.h"
#include "doubles/RecordingInteraction.h"

using engine::RecordingInteraction;
using engine::Session;

class DrainageTabsTest : public QObject {
    Q_OBJECT
private slots:
    void everyButtonWorksOnTheSample();
    void nameBoxesOfferTheDrawingsLayersAndBlocks();
};

namespace {

QString Box(QWidget* tab, const char* name) {
    auto* e = tab->findChild<QLineEdit*>(name);
    return e ? e->text().trimmed() : QString("(sem caixa %1)").arg(name);
}

void Click(QWidget* tab, const char* button) {
    auto* b = tab->findChild<QPushButton*>(button);
    QVERIFY2(b, button);
    b->click();
}

void Save(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("QUANT_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QVERIFY(w->grab().save(dir + "/" + name));
}

}  // namespace

void DrainageTabsTest::everyButtonWorksOnTheSample() {
    Session s;
    RecordingInteraction ui;
    QVERIFY(LoadSampleAtStartup(s, ui));
    desktop::MainWindow form(s, ui);
    form.resize(1366, 740);
    QVERIFY(form.Drawing()->Open(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.dxf"));
    form.ReadSession();

    form.tsnota()->findChild<QPushButton*>("Button10")->click();
    QWidget* dren = form.tsdren();
    QWidget* lomb = form.tslomb();
    Click(dren, "Button8");
    Click(dren, "Button2");
    const QString planPipe = Box(dren, "tb4");
    Click(dren, "Button13");
    QCOMPARE(Box(dren, "tb4"), planPipe);  // the same culverts, marked both ways
    QVERIFY(Box(dren, "tb6").toDouble() > 0);
    QVERIFY(Box(dren, "tvb").toDouble() > 0);
    QVERIFY(Box(dren, "tvv").toDouble() > 0);  // the sample's column "SARJETAS"
    Click(dren, "Button14");
    Click(lomb, "Button19");
    const int bumps = Box(lomb, "ed1").toInt();
    QVERIFY(bumps > 5);
    Click(lomb, "Button18");
    QVERIFY(ui.Of("error").empty());
    for (const auto& c : ui.Of("message")) QFAIL(c.text.c_str());
    form.PageControl1()->setCurrentWidget(lomb);
    Save(&form, "aba-lombadas.png");
    form.PageControl1()->setCurrentWidget(dren);
    Save(&form, "aba-drenagem.png");

    // A typed cell: the totals follow at once.
    desktop::GridView* grid = form.tslomb()->sglomb();
    int row = 1;
    while (s.bumps.sglomb.Cell(5, row) != "1") ++row;
    QVERIFY(grid->Model()->setData(grid->Model()->index(grid->Model()->ModelRow(row), 5), "3"));
    QCOMPARE(Box(lomb, "ed1").toInt(), bumps + 2);
    desktop::GridView* dgrid = form.tsdren()->sgdren();
    QVERIFY(dgrid->Model()->setData(dgrid->Model()->index(dgrid->Model()->ModelRow(1), 4), "100"));
    QCOMPARE(Box(dren, "tb4").toDouble(), planPipe.toDouble() + 100);

    // The configuration file out and back.
    const QString clb = QDir::temp().filePath(QString("lombadas-%1.clb").arg(QCoreApplication::applicationPid()));
    ui.fileAnswers.push_back(clb.toStdString());
    Click(lomb, "Button21");
    lomb->findChild<QLineEdit*>("AlignEdit1")->setText("1.50");
    ui.fileAnswers.push_back(clb.toStdString());
    Click(lomb, "Button20");
    QCOMPARE(Box(lomb, "AlignEdit1"), QString("2.00"));
    QFile::remove(clb);


    // The profile around station 44: a 0.60 m culvert, bumps on the grade before it.
    desktop::DrawingWindow* w = form.Drawing()->Window();
    w->resize(1300, 700);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const engine::cad::MarkPoint at =
        engine::cad::ProfilePoint(form.Cad().Profile, 860, std::stold(s.project.estgrid.Cell(7, 45)));
    desktop::ViewTransform v = w->View()->View();
    v.cx = static_cast<double>(at.X);
    v.cy = static_cast<double>(at.Y) + 20;
    v.scale = 4;
    w->View()->SetView(v);
    Save(w, "perfil-bueiros-lombadas.png");
}

void DrainageTabsTest::nameBoxesOfferTheDrawingsLayersAndBlocks() {
    Session s;
    RecordingInteraction ui;
    QVERIFY(LoadSampleAtStartup(s, ui));
    desktop::MainWindow form(s, ui);
    form.resize(1024, 740);
    auto items = [](QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    };
    auto* trees = form.tslimp()->findChild<QComboBox*>("Edit4Lista");
    auto* bush = form.tslimp()->findChild<QComboBox*>("Edit7Lista");
    auto* pipe40 = form.tsdren()->findChild<QComboBox*>("bl4Lista");
    auto* bump = form.tslomb()->findChild<QComboBox*>("Edit13Lista");
    QVERIFY(trees && bush && pipe40 && bump);
    QVERIFY(trees->isEditable());

    // Before a drawing is open there is nothing to offer; the text stays.
    static_cast<desktop::NameChoiceBox*>(trees)->Refill();
    QCOMPARE(trees->count(), 0);
    QCOMPARE(trees->currentText(), QString("ARVORE"));

    QVERIFY(form.Drawing()->Open(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.dxf"));
    static_cast<desktop::NameChoiceBox*>(pipe40)->Refill();
    static_cast<desktop::NameChoiceBox*>(bump)->Refill();
    QVERIFY(items(pipe40).contains("BSTC40") && items(pipe40).contains("BSTC60"));
    QVERIFY(!items(pipe40).contains("BUEIRO"));
    QVERIFY(items(bump).contains("LOMBADA"));
    QCOMPARE(pipe40->currentText(), QString("BSTC40"));

    // A typed name that the drawing lacks is the field's value all the same.
    bush->lineEdit()->setText("MATA_NATIVA");
    emit bush->lineEdit()->editingFinished();  // Enter
    static_cast<desktop::NameChoiceBox*>(bush)->Refill();
    QVERIFY(items(bush).contains("ARVORE") && items(bush).contains("BORDO") && items(bush).contains("MATA"));
    QCOMPARE(bush->currentText(), QString("MATA_NATIVA"));
    QCOMPARE(std::string(s.clearing.Edit7), std::string("MATA_NATIVA"));
    // A name chosen from the list becomes the field's, as a finished edit.
    const int mata = bush->findText("MATA");
    bush->setCurrentIndex(mata);
    emit bush->activated(mata);
    QCOMPARE(std::string(s.clearing.Edit7), std::string("MATA"));
    // Each is an edit of its own, taken back as typed edits are.
    form.EditHistory()->undo();
    QCOMPARE(std::string(s.clearing.Edit7), std::string("MATA_NATIVA"));
    QCOMPARE(bush->currentText(), QString("MATA_NATIVA"));
    form.EditHistory()->redo();
    QCOMPARE(bush->currentText(), QString("MATA"));

    // The list open on the clearing tab, as the user sees it (the drawing window aside).
    if (form.Drawing()->Window()) form.Drawing()->Window()->hide();
    form.PageControl1()->setCurrentWidget(form.tslimp());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    trees->showPopup();
    QTest::qWait(300);
    QVERIFY(trees->view()->isVisible());
    QVERIFY(trees->view()->width() >= trees->view()->sizeHintForColumn(0));  // "BUEIROS_PERFIL" whole
    QCOMPARE(trees->currentText(), QString("ARVORE"));
    const QString dir = qEnvironmentVariable("QUANT_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(!screen.isNull());
        QVERIFY(screen.save(dir + "/camada-limpeza.png"));
    }
    trees->hidePopup();
}

QTEST_MAIN(DrainageTabsTest)
#include "tst_drainagetabs.moc"
