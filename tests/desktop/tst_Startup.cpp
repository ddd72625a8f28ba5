// Start-up (command line, loading the project, what the window shows afterwards)
// and the Qt side of the engine's interaction: boxes, file filters, progress bars.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include "desktop/QtInteraction.h"
#include "desktop/Startup.h"
#include "desktop/MainWindow.h"
#include "desktop/widgets/GridView.h"
#include "engine/Errors.h"
#include "doubles/RecordingInteraction.h"

using desktop::StartupResult;
using engine::LoadOutcome;
using engine::RecordingInteraction;
using engine::Session;

namespace {

// Closes the next modal message box as soon as it is up, keeping what it showed.
struct BoxSeen {
    // Copied from the box's windowTitle() and text() when CloseNextBox sees it.
    QString caption, text;
    // Each box that CloseNextBox sees overwrites every field, so one BoxSeen can be reused across
    // boxes. The defaults only remain if no box was seen.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    // True when the box had a parent widget. ShowMessage's last argument decides this: false gives
    // no parent, true gives one.
    bool hasParent = false;
};

// Call this before the call that opens the box, because that call blocks in the box's exec() until
// it closes. The timer has no parent and fires every 10 ms inside the box's own event loop. After
// closing one box it deletes itself. `seen` is captured by reference, so it must outlive that box.
void CloseNextBox(BoxSeen& seen) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Either no modal widget is up yet or it is not a message box. Wait for the next tick.
        if (!box) return;
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->windowModality(),
                box->parentWidget() != nullptr};
        // accept() ends the box's exec(), so the ShowMessage or ShowErrorBox call under test
        // returns.
        box->accept();
        // Stop before deleteLater so that no further tick can close a later box meant for another
        // CloseNextBox.
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows that the
// same-named slot reads with QFETCH.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void withoutArgumentNothingIsLoaded();
    void loadedProjectIsShown();
    void readerErrorShownAndWindowStillOpens();
    void rejectedProjectEndsTheProgram();
    void nameFilters_data();
    void nameFilters();
    void messageAndErrorBoxes();
    void progressBarsByComponentName();
};

// Each args list starts with the program name. With two files, only the first is kept. A trailing
// "--suite" with no folder sets a non-empty error and leaves both paths empty.
void StartupTest::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("suite");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("error");
    QTest::newRow("empty") << QStringList{"q"} << "" << "" << false;
    QTest::newRow("file") << QStringList{"q", "/p/Estrada.alg"} << "" << "/p/Estrada.alg" << false;
    QTest::newRow("suite then file") << QStringList{"q", "--suite", "/s", "/p/E.alg"} << "/s" << "/p/E.alg" << false;
    QTest::newRow("only the first file") << QStringList{"q", "/p/A.alg", "/p/B.alg"} << "" << "/p/A.alg" << false;
    QTest::newRow("suite without folder") << QStringList{"q", "--suite"} << "" << "" << true;
}

void StartupTest::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, suite);
    QFETCH(QString, file);
    QFETCH(bool, error);
    const desktop::CommandLine cmd = desktop::ParseCommandLine(args);
    QCOMPARE(QString::fromStdString(cmd.suiteDir), suite);
    QCOMPARE(QString::fromStdString(cmd.alignmentFile), file);
    // The error is a message string; these rows check only whether it is empty.
    QCOMPARE(!cmd.error.empty(), error);
}

// With no file given, the loader is never called, but the suite folder still reaches the session.
// The title is then only the application's name.
void StartupTest::withoutArgumentNothingIsLoaded() {
    Session s;
    RecordingInteraction ui;
    bool called = false;
    auto loader = [&](Session&, engine::Interaction&) {
        called = true;
        return LoadOutcome::Loaded;
    };
    desktop::CommandLine cmd;
    cmd.suiteDir = "/opt/telmira";
    QCOMPARE(desktop::LoadAtStartup(s, ui, cmd, loader), StartupResult::Empty);
    QVERIFY(!called);
    QCOMPARE(s.suiteDir, std::string("/opt/telmira"));
    // The window is built after loading and reads the session through ReadSession.
    desktop::MainWindow form(s, ui);
    form.ReadSession();
    QCOMPARE(form.windowTitle(), QString("Quantitativos e Orçamento"));
}

void StartupTest::loadedProjectIsShown() {
    Session s;
    RecordingInteraction ui;
    // Here the window exists before loading. ReadSession after the load still shows what the
    // loader put in the session.
    desktop::MainWindow form(s, ui);
    desktop::CommandLine cmd;
    cmd.alignmentFile = "/projetos/Estrada Nova/Estrada-Amostra.alg";
    auto loader = [](Session& session, engine::Interaction&) {
        // There are 11 grid rows, but the view shows 10: grid row 10 appears at model row 9.
        session.project.volgrid.SetRowCount(11);
        session.project.volgrid.SetCell(0, 10, "9 + 5.000");
        session.budget.Edit8 = "Município de Exemplo";
        session.budget.edit11 = "0.185";
        return LoadOutcome::Loaded;
    };
    QCOMPARE(desktop::LoadAtStartup(s, ui, cmd, loader), StartupResult::Loaded);
    // LoadAtStartup itself stores the command-line path; the loader does not set it.
    QCOMPARE(s.project.AlignmentFileName, cmd.alignmentFile);
    form.ReadSession();
    // The project's name (its file's, without a stretch) and the file's name, not its path.
    QCOMPARE(form.windowTitle(),
             QString("Estrada-Amostra — Estrada-Amostra.alg — Quantitativos e Orçamento"));
    auto* vol = form.findChild<desktop::GridView*>("volgrid");
    QCOMPARE(vol->model()->rowCount(), 10);
    QCOMPARE(vol->model()->index(9, 0).data().toString(), QString("9 + 5.000"));
    QCOMPARE(form.findChild<QLineEdit*>("Edit8")->text(), QString("Município de Exemplo"));
    // A long header line shows from its start, not scrolled to its end.
    QCOMPARE(form.findChild<QLineEdit*>("Edit8")->cursorPosition(), 0);
    QCOMPARE(form.findChild<QLineEdit*>("edit11")->text(), QString("0.185"));
    // A successful load records no interaction call, so no box is shown.
    QVERIFY(ui.calls.empty());
}

void StartupTest::readerErrorShownAndWindowStillOpens() {
    Session s;
    RecordingInteraction ui;
    desktop::CommandLine cmd;
    cmd.alignmentFile = "/projetos/A.alg";
    // The loader writes to the session and then throws. LoadAtStartup catches the exception, shows
    // one "Erro" box carrying its text, and returns LoadFailed. What was read before the throw
    // stays in the session.
    auto loader = [](Session& session, engine::Interaction&) -> LoadOutcome {
        session.budget.Edit10 = "Trecho lido";
        throw engine::ConversionError("Linha 27 de /projetos/A.alg: \"1.2.3\" não é um número.");
    };
    QCOMPARE(desktop::LoadAtStartup(s, ui, cmd, loader), StartupResult::LoadFailed);
    QCOMPARE(ui.calls.size(), size_t(1));
    QCOMPARE(ui.calls[0].caption, std::string("Erro"));
    QCOMPARE(ui.calls[0].icon, engine::MessageIcon::Error);
    QVERIFY(ui.calls[0].text.find("Linha 27") != std::string::npos);
    desktop::MainWindow form(s, ui);
    form.ReadSession();
    QCOMPARE(form.findChild<QLineEdit*>("Edit10")->text(), QString("Trecho lido"));
    // With Edit10 set, it gives the first part of the title in place of the file's stem.
    QCOMPARE(form.windowTitle(), QString("Trecho lido — A.alg — Quantitativos e Orçamento"));

    // The real reader with a file that does not exist fails the same way.
    Session s2;
    RecordingInteraction ui2;
    cmd.alignmentFile = QDir::temp().filePath("nao-existe-quantitativos.alg").toStdString();
    // Without a loader argument, the real reader is used. The file in the temp folder is expected
    // not to exist.
    QCOMPARE(desktop::LoadAtStartup(s2, ui2, cmd), StartupResult::LoadFailed);
    QCOMPARE(ui2.calls.size(), size_t(1));
    QCOMPARE(ui2.calls[0].caption, std::string("Erro"));
}

void StartupTest::rejectedProjectEndsTheProgram() {
    Session s;
    RecordingInteraction ui;
    desktop::CommandLine cmd;
    cmd.alignmentFile = "/projetos/velho.alg";
    // The loader shows its own box and returns Rejected. LoadAtStartup adds none, so exactly one
    // call is recorded.
    auto loader = [](Session&, engine::Interaction& i) {
        i.ShowErrorBox("Arquivo Inválido", "O Arquivo /projetos/velho.alg é inválido ou de versão anterior.");
        return LoadOutcome::Rejected;
    };
    QCOMPARE(desktop::LoadAtStartup(s, ui, cmd, loader), StartupResult::Rejected);
    QCOMPARE(ui.calls.size(), size_t(1));
    QCOMPARE(ui.calls[0].kind, std::string("error"));
}

// The first column holds description|pattern pairs; the second is Qt's form, with pairs joined by
// ";;". A description without a parenthesis gets "(pattern)" appended, and ';' between patterns
// becomes a space.
void StartupTest::nameFilters_data() {
    QTest::addColumn<QString>("vcl");
    QTest::addColumn<QString>("qt");
    QTest::newRow("speed bumps") << "Arquivos de Configuração de Lombadas (*.clb)|*.clb"
                                 << "Arquivos de Configuração de Lombadas (*.clb)";
    QTest::newRow("description without pattern") << "Orçamento|*.cfo" << "Orçamento (*.cfo)";
    QTest::newRow("two pairs, two patterns") << "Desenhos (*.dxf;*.dwg)|*.dxf;*.dwg|Todos (*.*)|*.*"
                                             << "Desenhos (*.dxf *.dwg);;Todos (*.*)";
    QTest::newRow("empty") << "" << "";
}

void StartupTest::nameFilters() {
    QFETCH(QString, vcl);
    QFETCH(QString, qt);
    QCOMPARE(desktop::QtInteraction::NameFilters(vcl.toStdString()), qt);
}

// These are real QtInteraction boxes. Each blocks until closed, so CloseNextBox is armed before
// every call. ShowErrorBox gives an application-modal box with no parent.
void StartupTest::messageAndErrorBoxes() {
    desktop::QtInteraction ui;
    QWidget owner;
    ui.SetMainWindow(&owner);
    BoxSeen seen;
    CloseNextBox(seen);
    ui.ShowMessage("Erro de seqüência...", "É necessário calcular o orçamento antes de imprimir",
                   engine::MessageIcon::None, false);
    QCOMPARE(seen.caption, QString("Erro de seqüência..."));
    QCOMPARE(seen.text, QString("É necessário calcular o orçamento antes de imprimir"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!seen.hasParent);

    CloseNextBox(seen);
    ui.ShowMessage("Erro", "falhou", engine::MessageIcon::Error, true);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY(seen.hasParent);

    CloseNextBox(seen);
    ui.ShowErrorBox("Arquivo Inválido", "O Arquivo x.alg é inválido ou de versão anterior.");
    QCOMPARE(seen.caption, QString("Arquivo Inválido"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QVERIFY(!seen.hasParent);
}

// Bars are found by object name under the window given to SetMainWindow. They start hidden.
// ProgressShow sets the maximum and unhides, ProgressSet sets the value, and ProgressHide hides
// again.
void StartupTest::progressBarsByComponentName() {
    Session s;
    desktop::QtInteraction ui;
    desktop::MainWindow form(s, ui);
    ui.SetMainWindow(&form);
    auto* pb1 = form.findChild<QProgressBar*>("pb1");
    QVERIFY(pb1->isHidden());
    ui.ProgressShow("pb1", 21);
    QVERIFY(!pb1->isHidden());
    QCOMPARE(pb1->maximum(), 21);
    ui.ProgressSet("pb1", 2);
    QCOMPARE(pb1->value(), 2);
    ui.ProgressHide("pb1");
    QVERIFY(pb1->isHidden());
    // Another tab's bar is untouched; an unknown name is a programming error, not silence.
    QVERIFY(form.findChild<QProgressBar*>("pb2")->isHidden());
    // An unknown bar name throws std::logic_error instead of being ignored.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, ui.ProgressShow("pb9", 10));
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots.
QTEST_MAIN(StartupTest)
#include "tst_Startup.moc"
