// The desk around the calculations: Qt's own dialogs in Portuguese, file dialogs in
// the project's folder, the "Arquivo" menu (open a project, recent projects, save as),
// the window title and the access keys of every menu.
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalCloser.h"
#include "desktop/QtInteraction.h"
#include "desktop/RecentProjects.h"
#include "desktop/Startup.h"
#include "desktop/MainWindow.h"
#include "desktop/widgets/GridView.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "doubles/RecordingInteraction.h"
#include "engine/text/AtomicFile.h"

using engine::RecordingInteraction;
using engine::Session;

namespace {

// The sample alignment file that several tests open; its folder is where the file dialogs are
// expected to start, and the drawing beside it is the one the last test expects to see opened.
const QString kSample = QStringLiteral(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.alg");

// The letters after "&" in the entries of a menu (the menu bar's own entries too).
void ExpectAccessKeys(const QList<QAction*>& actions, const QString& where) {
    // Keys are checked for repeats only among the entries of one menu; each submenu starts its own
    // set through the recursive call.
    QSet<QChar> keys;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        const QString text = a->text();
        // The key is the character after the first '&'; an entry with no '&', or whose text ends
        // in it, fails and is reported with the menu's name and its text.
        const qsizetype amp = text.indexOf('&');
        QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(where + ": " + text));
        // Lower-cased, so "&A" and "&a" count as the same key.
        const QChar key = text[amp + 1].toLower();
        QVERIFY2(!keys.contains(key), qPrintable(where + ": " + text + " repete a tecla"));
        keys.insert(key);
        // The submenu's own text becomes the place named in a failure, so a repeat inside it
        // points at that submenu.
        if (a->menu()) ExpectAccessKeys(a->menu()->actions(), text);
    }
}

}  // namespace

// QtTest runs these slots in the order they are declared, and the recent-projects list kept in
// QSettings carries over from one test to the next; the tests that depend on it clear it
// themselves or rely on initTestCase.
class FileMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // Starts from empty settings, so the "Projetos Recentes" menu is still empty and disabled
        // when openProjectAsksFirstThenTitleAndRecentFollow begins.
        QSettings().clear();
    }
    void qtSpeaksPortuguese();
    void fileDialogsOpenInTheProjectFolder();
    void everyMenuHasAccessKeys();
    void openProjectAsksFirstThenTitleAndRecentFollow();
    void saveAsWritesTheReportFileElsewhere();
    void savesAndExportsRefuseTheProjectsFiles();
    void recentProjectsOfTheSameNameShowTheirFolders();
    void openingAnotherProjectAsksAboutTheDrawingAndLetsItGo();
};

// Qt's own texts come from the installed translations: the hand-made captions of the
// standard buttons are gone.
void FileMenuTest::qtSpeaksPortuguese() {
    // The captions below are compared with '&' removed, so only the translated words matter, not
    // where the access key falls.
    QVERIFY(desktop::InstallPortuguese(*qApp));
    QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Save)->text().remove('&'), QString("Salvar"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QString("Cancelar"));
    QMessageBox yesNo(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(yesNo.button(QMessageBox::Yes)->text().remove('&'), QString("Sim"));
    QCOMPARE(yesNo.button(QMessageBox::No)->text().remove('&'), QString("Não"));
    QFileDialog dialog;
    // With the native dialog turned off, the widget-based dialog is built, and its
    // QDialogButtonBox can be found as a child.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Cancelar"));
}

void FileMenuTest::fileDialogsOpenInTheProjectFolder() {
    Session s;
    s.project.AlignmentFileName = kSample.toStdString();
    desktop::QtInteraction ui;
    ui.SetSession(&s);
    QString shown;
    // The callback reads the folder the dialog shows as it comes up; the dialog is then closed
    // without a choice, so ChooseOpenFile returns nothing, as the next line asserts.
    desktoptest::CloseNextModal([&shown](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) shown = d->directory().absolutePath();
    });
    QVERIFY(!ui.ChooseOpenFile({"Abrir", "Configuração (*.cfo)|*.cfo", "cfo", false}));
    QCOMPARE(shown, QFileInfo(kSample).absolutePath());

    // A save dialog proposes the name it was given.
    QString proposed;
    desktoptest::CloseNextModal([&proposed](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) proposed = d->selectedFiles().value(0);
    });
    QVERIFY(!ui.ChooseSaveFile({"Exportar", "Planilha (*.xlsx)|*.xlsx", "xlsx", true, "Estrada - Orçamento.xlsx"}));
    // The expected path is the alignment file's folder joined to the proposed name; the name holds
    // spaces and a 'ç', so it is built from UTF-8.
    QCOMPARE(proposed, QFileInfo(kSample).absolutePath() + QString::fromUtf8("/Estrada - Orçamento.xlsx"));
}

void FileMenuTest::everyMenuHasAccessKeys() {
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    // Walks the whole menu bar, submenus included.
    ExpectAccessKeys(form.menuBar()->actions(), "barra de menus");
    // "Abrir Projeto" must use the platform's standard Open sequence, while "Salvar" is compared
    // with the literal Ctrl+S.
    QCOMPARE(form.findChild<QAction*>("AbrirProjeto1")->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(form.findChild<QAction*>("Salvar1")->shortcut(), QKeySequence("Ctrl+S"));
}

// "Abrir Projeto..." asks about unsaved results as closing does; "Cancelar" keeps the
// open project. The new one names the window and heads "Projetos Recentes".
void FileMenuTest::openProjectAsksFirstThenTitleAndRecentFollow() {
    Session s;
    s.suiteDir = QUANT_SOURCE_DIR "/sample/telmira";
    s.project.AlignmentFileName = "/projetos/Outra.alg";
    // Marking the session as changed is what makes OpenProject ask before it replaces the project;
    // the alignment path is never read.
    s.MarkChanged();
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    int asked = 0;
    QString question;
    // Captured by reference, so changing it later changes what the question returns; Cancel comes
    // first.
    auto answer = desktop::DrawingController::SaveAnswer::Cancel;
    form.SetResultsQuestion([&](const QString& text) {
        ++asked;
        question = text;
        return answer;
    });
    auto* recent = form.findChild<QMenu*>("ProjetosRecentes1");
    // Disabled because the recent list is still empty at this point.
    QVERIFY(!recent->isEnabled());
    QVERIFY(!form.OpenProject(kSample));
    QCOMPARE(asked, 1);
    // The wording must be the one for opening another project, not the one for quitting.
    QVERIFY2(question.contains("antes de abrir outro projeto") && !question.contains("sair"), qPrintable(question));
    QCOMPARE(s.project.AlignmentFileName, std::string("/projetos/Outra.alg"));

    answer = desktop::DrawingController::SaveAnswer::Discard;
    QVERIFY(form.OpenProject(kSample));
    QCOMPARE(s.project.AlignmentFileName, kSample.toStdString());
    // Opening a project leaves the suite folder as it was.
    QCOMPARE(s.suiteDir, std::string(QUANT_SOURCE_DIR "/sample/telmira"));
    // More than a hundred rows shows that the project's data was really read.
    QVERIFY(s.project.volgrid.RowCount() > 100);
    // A project that has just been opened counts as saved.
    QVERIFY(!s.ChangedSinceSave());
    QVERIFY(form.windowTitle().contains(QString::fromUtf8(" — Estrada-Amostra.alg — ")));
    // The title carries the file name between em-dash separators, never its folder path.
    QVERIFY(!form.windowTitle().contains('/'));
    QCOMPARE(desktop::RecentProjects::List().value(0), QFileInfo(kSample).absoluteFilePath());
    // The menu follows at once, though it was empty (and so disabled) before.
    QVERIFY(recent->isEnabled());
    // The "&1 " prefix gives the newest entry the access key 1.
    QCOMPARE(recent->actions().value(0)->text(), QString("&1 Estrada-Amostra.alg"));
    QVERIFY(std::any_of(ui.calls.begin(), ui.calls.end(),
                        [](const auto& c) { return c.text == "Projeto Estrada-Amostra.alg aberto."; }));

    // At most eight, newest first, each once.
    for (int i = 0; i < 10; ++i) desktop::RecentProjects::Add(kSample);
    // Adding the same path many times leaves it in the list once.
    QCOMPARE(desktop::RecentProjects::List().size(), 1);
}

void FileMenuTest::saveAsWritesTheReportFileElsewhere() {
    Session s;
    s.project.AlignmentFileName = "/projetos/A.alg";
    s.budget.Edit10 = "Trecho de teste";
    s.MarkChanged();
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    const QString path = QDir::temp().filePath("quant-salvar-como.rpr");
    // The queued answer is the path RecordingInteraction gives the save dialog that "Salvar
    // Como..." opens.
    ui.fileAnswers.push_back(path.toStdString());
    form.findChild<QAction*>("SalvarComo1")->trigger();
    const std::string bytes = engine::ReadWholeFile(path.toStdString());
    QVERIFY(bytes.find("Trecho de teste") != std::string::npos);
    // Writing a copy elsewhere does not count as saving the project, so the session still holds
    // unsaved changes.
    QVERIFY2(s.ChangedSinceSave(), "the project's own report file was not written");
    QFile::remove(path);
}

// "Salvar Como...", "Exportar..." of a grid and of the budget, and the drawing's and the
// budget configuration's "Salvar Como" refuse every file the program reads for the
// project, by name or through a link, and leave it as it was.
void FileMenuTest::savesAndExportsRefuseTheProjectsFiles() {
    QTemporaryDir dir;
    const QString alg = dir.filePath("Estrada.alg"), scc = dir.filePath("Estrada-Projeto.scc");
    QVERIFY(QFile::copy(QUANT_FIXTURES_DIR "/projeto/Estrada-Teste.alg", alg));
    QVERIFY(QFile::copy(QUANT_FIXTURES_DIR "/projeto/Estrada-Teste-Projeto.scc", scc));
    // A link with a harmless-looking name that points at the section file, so a save under that
    // name would overwrite the project's file through the link.
    QVERIFY(QFile::link(scc, dir.filePath("atalho.csv")));
    const QString suite = QUANT_SOURCE_DIR "/sample/telmira";
    // A type-section file from the suite, which the program also reads for the project.
    const QString tpo = suite + "/secao_tipo/TIPO-6M.tpo";
    Session s;
    s.suiteDir = suite.toStdString();
    s.project.AlignmentFileName = alg.toStdString();
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    auto* budgetPage = form.findChild<QWidget*>("tsresum");
    QVERIFY(budgetPage);
    auto* grid = form.findChild<desktop::GridView*>("sgnt");
    QVERIFY(grid);
    // "what" names the case in a failure, "save" runs the action, "target" is the file offered to
    // the dialog, and "says" is the words that the refusal must contain.
    struct Case {
        const char* what;
        std::function<void()> save;
        QString target;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"Salvar Como", [&] { form.findChild<QAction*>("SalvarComo1")->trigger(); }, alg, "arquivo de alinhamento"},
        {"Exportar grade", [&] { grid->Export(); }, dir.filePath("atalho.csv"), "arquivo de seções"},
        {"Exportar Planilha", [&] { budgetPage->findChild<QPushButton*>("ExportarPlanilha")->click(); }, tpo,
         "seção tipo"},
        {"Salvar Configuração", [&] { engine::SalvaConfiguracaoComo(s, ui); }, alg, "arquivo de alinhamento"},
    };
    // For each case: the target's bytes are kept, the target is queued as the dialog's answer, and
    // the action runs; the last message must begin with "O destino " and name the kind of file,
    // and the bytes must be unchanged.
    for (const Case& c : cases) {
        const std::string before = engine::ReadWholeFile(c.target.toStdString());
        ui.fileAnswers.push_back(c.target.toStdString());
        c.save();
        QVERIFY2(!ui.Of("message").empty(), c.what);
        const std::string said = ui.Of("message").back().text;
        QVERIFY2(said.starts_with("O destino ") && said.find(c.says) != std::string::npos, said.c_str());
        QCOMPARE(engine::ReadWholeFile(c.target.toStdString()), before);
    }
}

// Two projects of the same file name in different folders are told apart by their
// folders; a name that appears once keeps the short form.
void FileMenuTest::recentProjectsOfTheSameNameShowTheirFolders() {
    // Cleared again, because earlier tests added the sample to the recent list.
    QSettings().clear();
    // The process id in the folder name keeps separate runs from sharing files.
    const QString root = QDir::temp().filePath("quant-recentes-" + QString::number(QCoreApplication::applicationPid()));
    for (const char* folder : {"norte", "sul"}) {
        QDir().mkpath(root + "/" + folder);
        QFile::copy(kSample, root + "/" + folder + "/Estrada-Amostra.alg");
    }
    QFile::copy(kSample, root + "/norte/Outra.alg");
    // Added oldest first; the menu lists newest first, so the order expected below is norte, then
    // sul, then Outra.alg.
    desktop::RecentProjects::Add(root + "/norte/Outra.alg");
    desktop::RecentProjects::Add(root + "/sul/Estrada-Amostra.alg");
    desktop::RecentProjects::Add(root + "/norte/Estrada-Amostra.alg");
    Session s;
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    auto* recent = form.findChild<QMenu*>("ProjetosRecentes1");
    // Emitting aboutToShow makes the menu rebuild its entries, as when the user opens it.
    emit recent->aboutToShow();
    QStringList texts;
    for (QAction* a : recent->actions()) texts << a->text();
    // Only the name that appears twice carries its folder, shown with native separators; Outra.alg
    // keeps the short form.
    QCOMPARE(texts, QStringList({"&1 Estrada-Amostra.alg (" + QDir::toNativeSeparators(root + "/norte") + ")",
                                 "&2 Estrada-Amostra.alg (" + QDir::toNativeSeparators(root + "/sul") + ")",
                                 "&3 Outra.alg"}));
    QDir(root).removeRecursively();
    QSettings().clear();
}

// Opening another project asks about the drawing's unsaved changes too ("Cancelar"
// keeps both); then the old drawing is let go, and the new project's own (beside its
// alignment file) is the one the calculations read, or none when it has none.
void FileMenuTest::openingAnotherProjectAsksAboutTheDrawingAndLetsItGo() {
    const QString root = QDir::temp().filePath("quant-sem-desenho-" + QString::number(QCoreApplication::applicationPid()));
    QDir().mkpath(root);
    for (const char* file : {"Estrada-Amostra.alg", "Estrada-Amostra-Projeto.scc"})
        QFile::copy(QUANT_SOURCE_DIR "/sample/projeto/" + QString(file), root + "/" + file);
    Session s;
    s.suiteDir = QUANT_SOURCE_DIR "/sample/telmira";
    RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    QVERIFY(form.OpenProject(kSample));
    desktop::DrawingController* drawing = form.Drawing();
    QVERIFY2(drawing->Workspace()->IsOpen(), "the sample's drawing beside its alignment file");
    // The added line leaves the drawing with unsaved changes, so opening another project must ask
    // about it.
    drawing->Workspace()->Drawing()->AddLine({0, 0, 0}, {5, 5, 0});
    QStringList asked;
    auto answer = desktop::DrawingController::SaveAnswer::Cancel;
    drawing->SetSaveQuestion([&](const QString& text) {
        asked << text;
        return answer;
    });
    // The drawing object is kept so it can be compared by identity afterwards.
    const auto before = drawing->Workspace()->Drawing();
    // With Cancel, the open fails after one question, and both the drawing object and the project
    // stay as they were.
    QVERIFY(!form.OpenProject(root + "/Estrada-Amostra.alg"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(drawing->Workspace()->Drawing(), before);
    QCOMPARE(s.project.AlignmentFileName, kSample.toStdString());

    answer = desktop::DrawingController::SaveAnswer::Discard;
    // With Discard, the second question is asked and the project opens; no drawing is open, since
    // none lies beside it.
    QVERIFY(form.OpenProject(root + "/Estrada-Amostra.alg"));
    QCOMPARE(asked.size(), 2);
    QVERIFY2(!drawing->Workspace()->IsOpen(), "no drawing beside the new project: none open");
    // Reopening the sample loads its drawing anew as a different object, with no changes, so the
    // discarded line is gone.
    QVERIFY(form.OpenProject(kSample));
    QVERIFY(drawing->Workspace()->IsOpen());
    QVERIFY(drawing->Workspace()->Drawing() != before);
    QVERIFY(!drawing->Modified());
    QDir(root).removeRecursively();
}

// Creates the application and runs every slot of FileMenuTest in the order they are declared.
QTEST_MAIN(FileMenuTest)
#include "tst_filemenu.moc"
