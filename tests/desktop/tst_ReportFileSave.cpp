// "Arquivo" -> "Salvar" writes the quantity report file; closing the window with
// results not yet saved asks "Salvar", "Descartar" or "Cancelar".
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "desktop/MainWindow.h"
#include "desktop/models/GridModel.h"
#include "desktop/tabs/ServiceNoteTabPage.h"
#include "desktop/widgets/GridView.h"
#include "engine/startup/ProjectReader.h"
#include "doubles/RecordingInteraction.h"
#include "engine/text/AtomicFile.h"

namespace fs = std::filesystem;
using Answer = desktop::DrawingController::SaveAnswer;

namespace {

// The fixture project copied to a fresh folder, loaded into a session.
struct Project {
    // Folder holding this test's copy of the project; the destructor removes it whole, so no
    // report file outlives the test.
    fs::path dir;
    engine::Session s;
    engine::RecordingInteraction ui;
    Project() {
        // Named from the process id, so two test processes running at once do not share a folder;
        // tests in one process reuse the name, which is why the folder is cleared first.
        dir = fs::temp_directory_path() / ("quant-salvar-" + std::to_string(::getpid()));
        // Clearing first matters because copy_file with default options fails when the target
        // already exists, as it would after a run that stopped before its destructor.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(QUANT_FIXTURES_DIR "/projeto/Estrada-Teste.alg", dir / "Estrada.alg");
        fs::copy_file(QUANT_FIXTURES_DIR "/projeto/Estrada-Teste-Projeto.scc", dir / "Estrada-Projeto.scc");
        s.project.AlignmentFileName = (dir / "Estrada.alg").string();
        s.suiteDir = QUANT_FIXTURES_DIR "/projeto/telmira";
        engine::LoadProject(s, ui);
    }
    ~Project() { fs::remove_all(dir); }
    // The report file sits beside the alignment file under the same stem, so with the copy above
    // it is dir/Estrada.rpr.
    fs::path Rpr() const { return dir / "Estrada.rpr"; }
};

}  // namespace

class ReportFileSaveTest : public QObject {
    Q_OBJECT
private slots:
    void salvarWritesTheFile();
    void closingAsksOnlyAboutUnsavedResults_data();
    void closingAsksOnlyAboutUnsavedResults();
    void failedSaveKeepsTheWindowOpen();
    void damagedFileIsSavedOverOnlyWhenTheUserSaysSo();
};

void ReportFileSaveTest::salvarWritesTheFile() {
    Project p;
    desktop::MainWindow form(p.s, p.ui);
    auto* salvar = form.findChild<QAction*>("Salvar1");
    QVERIFY(salvar);
    QCOMPARE(salvar->shortcut(), QKeySequence("Ctrl+S"));
    // Button10 is the press the table's "calcular" rows stand for; after it the session counts as
    // changed since the last save.
    form.findChild<QPushButton*>("Button10")->click();
    QVERIFY(p.s.ChangedSinceSave());
    salvar->trigger();
    QVERIFY(fs::is_regular_file(p.Rpr()));
    QVERIFY(!p.s.ChangedSinceSave());
    // Checks what was written, not only that a file appeared.
    QVERIFY(engine::ReadWholeFile(p.Rpr().string()).find("NTSV 0 ") != std::string::npos);
}

void ReportFileSaveTest::closingAsksOnlyAboutUnsavedResults_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // Columns: the steps taken, what the question hook answers, whether it was asked, what close()
    // returns and whether the .rpr exists afterwards. This row answers Cancel yet still closes,
    // which shows the hook is never consulted when nothing changed.
    QTest::newRow("nada mudou") << "" << int(Answer::Cancel) << false << true << false;
    QTest::newRow("calculado, Salvar") << "calcular" << int(Answer::Save) << true << true << true;
    QTest::newRow("calculado, Descartar") << "calcular" << int(Answer::Discard) << true << true << false;
    QTest::newRow("calculado, Cancelar") << "calcular" << int(Answer::Cancel) << true << false << false;
    // An edited cell or a typed box counts as unsaved without any computing: both rows answer
    // Cancel and expect the window kept.
    QTest::newRow("célula editada") << "celula" << int(Answer::Cancel) << true << false << false;
    QTest::newRow("caixa editada") << "caixa" << int(Answer::Cancel) << true << false << false;
    // After the save the Cancel answer would keep the window open, so a true close shows no
    // question was put.
    QTest::newRow("calculado e salvo") << "calcular,salvar" << int(Answer::Cancel) << false << true << true;
}

void ReportFileSaveTest::closingAsksOnlyAboutUnsavedResults() {
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Project p;
    desktop::MainWindow form(p.s, p.ui);
    QStringList questions;
    // Stands in for the dialog: records each question's text and returns the row's answer cast
    // back to the enum.
    form.SetResultsQuestion([&](const QString& text) {
        questions << text;
        return Answer(answer);
    });
    form.show();
    // change is a comma list and each step is matched by contains, so "calcular,salvar" computes
    // and then saves, in that order.
    if (change.contains("calcular")) form.findChild<QPushButton*>("Button10")->click();
    if (change.contains("celula")) {
        // Rows are set before ReadSession so the grid model has a row 0 to edit; setData goes
        // through the model as a typed edit would, with a comma decimal.
        p.s.nota.sgnt.SetRowCount(3);
        form.ReadSession();
        auto* model = form.tsnota()->sgnt()->Model();
        QVERIFY(model->setData(model->index(0, 2), "12,5", Qt::EditRole));
    }
    if (change.contains("caixa")) QTest::keyClicks(form.findChild<QLineEdit*>("lped"), "5");
    if (change.contains("salvar")) form.findChild<QAction*>("Salvar1")->trigger();

    // close() returns false when the close is refused, as with Cancel while results are unsaved.
    QCOMPARE(form.close(), closed);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) QCOMPARE(questions[0], QString::fromUtf8(desktop::kUnsavedResultsQuestion));
    QCOMPARE(fs::exists(p.Rpr()), saved);
}

// A save that fails on closing shows why and keeps the window, so nothing is lost.
void ReportFileSaveTest::failedSaveKeepsTheWindowOpen() {
    Project p;
    // A folder in place of the report file makes writing it fail.
    fs::create_directories(p.Rpr());
    desktop::MainWindow form(p.s, p.ui);
    form.SetResultsQuestion([](const QString&) { return Answer::Save; });
    form.show();
    form.findChild<QPushButton*>("Button10")->click();
    // Drops messages from loading and computing, so only the failed save's message is counted.
    p.ui.calls.clear();
    QVERIFY(!form.close());
    QCOMPARE(p.ui.calls.size(), std::size_t(1));
    QVERIFY(p.ui.calls[0].text.find("Estrada.rpr") != std::string::npos);
    // The session stays marked as changed, so the next close asks again.
    QVERIFY(p.s.ChangedSinceSave());
}

// A report file that loaded in part: "Salvar" asks first, naming the damaged line;
// "Não" leaves the file as it was, "Sim" writes it whole, and then nothing more is asked.
void ReportFileSaveTest::damagedFileIsSavedOverOnlyWhenTheUserSaysSo() {
    Project p;
    {
        // Inner scope: this window writes a whole file and is destroyed before the file is
        // damaged.
        desktop::MainWindow form(p.s, p.ui);
        form.findChild<QPushButton*>("Button10")->click();
        form.findChild<QAction*>("Salvar1")->trigger();
    }
    std::string bytes = engine::ReadWholeFile(p.Rpr().string());
    // Searching from size-3 skips the file's final CRLF and finds the one before the last record;
    // +2 is that record's start. For "A\r\nB\r\n" (size 6) rfind from 3 finds 1, giving 3, the
    // start of "B".
    const std::size_t lastLine = bytes.rfind("\r\n", bytes.size() - 3) + 2;
    bytes += bytes.substr(lastLine, 40);  // one more record, cut short
    { std::ofstream(p.Rpr(), std::ios::binary | std::ios::trunc) << bytes; }
    // The damaged file is loaded into a fresh session, so the new window sees a report that loaded
    // only in part.
    p.s.Reset();
    p.s.project.AlignmentFileName = (p.dir / "Estrada.alg").string();
    p.s.suiteDir = QUANT_FIXTURES_DIR "/projeto/telmira";
    engine::LoadProject(p.s, p.ui);

    desktop::MainWindow form(p.s, p.ui);
    QStringList asked;
    bool answer = false;
    // answer is captured by reference and read on each call, so changing it later changes what the
    // next question gets.
    form.SetDamagedReportQuestion([&](const QString& text) {
        asked << text;
        return answer;
    });
    auto* salvar = form.findChild<QAction*>("Salvar1");
    salvar->trigger();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains("danificado") && asked[0].contains("Estrada.rpr"), qPrintable(asked[0]));
    // Byte-for-byte equality shows the "Não" answer wrote nothing.
    QCOMPARE(engine::ReadWholeFile(p.Rpr().string()), bytes);
    answer = true;
    salvar->trigger();
    QCOMPARE(asked.size(), 2);
    QVERIFY(engine::ReadWholeFile(p.Rpr().string()) != bytes);
    // The file is whole now, so this save puts no question.
    salvar->trigger();
    QCOMPARE(asked.size(), 2);
}

// QTEST_MAIN builds the application and runs each private slot; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ReportFileSaveTest)
#include "tst_ReportFileSave.moc"
