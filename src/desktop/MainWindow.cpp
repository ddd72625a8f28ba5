/*
 * Builds the desktop program's main window and serves as the HandlerHost of its tabs: one tab page
 * per work item, a hidden station grid, the menus, the drawing controller and the dialogs. Button
 * work runs through RunHandler, which catches what the work throws, re-reads the session into
 * every tab and only then reports the error, so partial results stay visible. Opening a project
 * and closing the window pass through ConfirmReleaseResults, which commits pending cell edits and
 * asks before unsaved results are dropped. The undo stack is cleared whenever a project is opened.
 */
#include "desktop/MainWindow.h"

#include <exception>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include "desktop/RecentProjects.h"
#include "desktop/dialogs/ReportPreview.h"
#include "desktop/dialogs/AboutDialog.h"
#include "desktop/dialogs/HistoryDialog.h"
#include "desktop/dialogs/BudgetConfigurationDialog.h"
#include "desktop/drawing/DrawingController.h"
#include "desktop/help/HelpWindow.h"
#include "desktop/help/ManualLocation.h"
#include "desktop/tabs/BudgetTabPage.h"
#include "desktop/tabs/MemoTabPage.h"
#include "desktop/tabs/ClearingTabPage.h"
#include "desktop/tabs/CrownTabPage.h"
#include "desktop/tabs/DistributionTabPage.h"
#include "desktop/tabs/DrainageTabPage.h"
#include "desktop/tabs/ServiceNoteTabPage.h"
#include "desktop/tabs/SpeedBumpTabPage.h"
#include "desktop/tabs/TabPages.h"
#include "desktop/tabs/VolumeTabPage.h"
#include "engine/Errors.h"
#include "desktop/widgets/GridView.h"
#include "engine/grid/GridRange.h"
#include "engine/session/ProgramInputs.h"
#include "engine/startup/ProjectReader.h"
#include "engine/reportfile/QuantityReportFile.h"
#include "engine/text/NumberText.h"
#include "reports/ReportRegistry.h"

namespace desktop {

// Order matters here. The tabs and the drawing controller exist before buildMenu, which installs
// the drawing menu and creates oramento1_. PageControl1Change then runs last, so the Configurar
// entry starts in step with the first tab.
MainWindow::MainWindow(engine::Session& session, engine::Interaction& ui, QWidget* parent)
    : QMainWindow(parent), session_(session), ui_(ui) {
    setObjectName("Form1");
    resize(1024, 700);
    // Parented to the window, so Qt deletes it with the window.
    history_ = new QUndoStack(this);

    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName("PageControl1");
    pageControl_->setDocumentMode(true);
    pageControl_->tabBar()->setExpanding(false);
    pageControl_->tabBar()->setElideMode(Qt::ElideNone);
    pageControl_->tabBar()->setUsesScrollButtons(true);

    // One page per work item, in the order WorkItems gives. tabs_ keeps that order and is searched
    // linearly by PageOf and ShowCell.
    for (const engine::WorkItem& item : engine::WorkItems()) {
        TabPage* page = MakeTabPage(item.id, session, ui, *this);
        tabs_.push_back(page);
        pageControl_->addTab(page, QString::fromUtf8(item.caption));
    }

    // The station grid is working data of the calculators: its page "AUX" exists,
    // disabled and never shown. It stays out of the tab bar, whose scroll arrows would
    // otherwise measure the tabs up to a hidden last one and never move.
    auto* tsaux = new QWidget(this);
    tsaux->setObjectName("tsaux");
    tsaux->setWindowTitle(QStringLiteral("AUX"));
    estgrid_ = new GridView(session.project.estgrid, tsaux);
    estgrid_->SetInteraction(&ui_, &session_);
    (new QVBoxLayout(tsaux))->addWidget(estgrid_);
    tsaux->setEnabled(false);
    tsaux->hide();

    pageControl_->setCurrentIndex(0);
    // Connected after the first index is set, so no change signal arrives before the menu exists.
    // The explicit call at the end of the constructor covers the first page instead.
    connect(pageControl_, &QTabWidget::currentChanged, this, &MainWindow::PageControl1Change);
    setCentralWidget(pageControl_);
    statusBar()->setSizeGripEnabled(true);

    drawing_ = new DrawingController(this, ui_);
    drawing_->SetSession(&session_);
    // Asked before unsaved results are dropped. Save is the default button, and any result other
    // than Save or Discard counts as Cancel.
    askResults_ = [this](const QString& text) {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(kMainCaption), text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("UnsavedResultsQuestion"));
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
            case QMessageBox::Save: return DrawingController::SaveAnswer::Save;
            case QMessageBox::Discard: return DrawingController::SaveAnswer::Discard;
            default: return DrawingController::SaveAnswer::Cancel;
        }
    };
    // Asked before saving over a damaged report file. No is the default button, so pressing Enter
    // alone keeps the file as it is.
    askOverwrite_ = [this](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kMainCaption), text,
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QStringLiteral("DamagedReportQuestion"));
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    // A window of its own (no parent): its buttons share names with the tabs' ones,
    // which lookups by name among the main window's children must not meet.
    form5_ = std::make_unique<BudgetConfigurationDialog>(session_, ui_, *this);
    // Application-modal, so it blocks every other window of the program while open, even though it
    // has no parent.
    form5_->setWindowModality(Qt::ApplicationModal);
    // Made once and kept for the window's lifetime; Histrico1Click reuses it.
    aLog_ = new HistoryDialog(this);
    buildMenu();
    PageControl1Change(pageControl_->currentIndex());
    updateCaption();
}

MainWindow::~MainWindow() = default;

// Finds the tab of a work item and casts it to the requested page class. Returns nullptr when no
// tab has that item or when the tab is of another class.
template <class Page>
Page* MainWindow::PageOf(engine::WorkItemId item) const {
    for (TabPage* t : tabs_)
        if (t->Item().id == item) return qobject_cast<Page*>(t);
    return nullptr;
}

// Each named accessor is a linear search through tabs_ and may return nullptr.
ServiceNoteTabPage* MainWindow::tsnota() const { return PageOf<ServiceNoteTabPage>(engine::WorkItemId::ServiceNote); }
VolumeTabPage* MainWindow::tsvol() const { return PageOf<VolumeTabPage>(engine::WorkItemId::Volumes); }
DistributionTabPage* MainWindow::tsdist() const {
    return PageOf<DistributionTabPage>(engine::WorkItemId::Distribution);
}
CrownTabPage* MainWindow::tsabau() const { return PageOf<CrownTabPage>(engine::WorkItemId::Crown); }
ClearingTabPage* MainWindow::tslimp() const { return PageOf<ClearingTabPage>(engine::WorkItemId::Clearing); }
SpeedBumpTabPage* MainWindow::tslomb() const { return PageOf<SpeedBumpTabPage>(engine::WorkItemId::SpeedBumps); }
DrainageTabPage* MainWindow::tsdren() const { return PageOf<DrainageTabPage>(engine::WorkItemId::Drainage); }
BudgetTabPage* MainWindow::tsresum() const { return PageOf<BudgetTabPage>(engine::WorkItemId::Budget); }
MemoTabPage* MainWindow::tsmem() const { return PageOf<MemoTabPage>(engine::WorkItemId::Memo); }

// Does nothing when no tab has the item. A tab without a main grid is still brought to the front,
// but no cell is selected.
void MainWindow::ShowCell(engine::WorkItemId item, int col, int gridRow) {
    for (TabPage* page : tabs_) {
        if (page->Item().id != item) continue;
        pageControl_->setCurrentWidget(page);
        if (GridView* grid = page->MainGrid()) {
            grid->GoToRow(gridRow);  // into view
            grid->SelectCell(col, gridRow);
            grid->setFocus();
        }
        return;
    }
}

void MainWindow::buildMenu() {
    // Every menu and entry has an access key (Alt+letter), none taken twice in a menu.
    QMenu* arquivo = menuBar()->addMenu(QString::fromUtf8("&Arquivo"));
    arquivo->setObjectName("Arquivos1");
    QAction* abrir = arquivo->addAction(QString::fromUtf8("&Abrir Projeto..."), this, &MainWindow::AbrirProjeto1Click);
    abrir->setObjectName("AbrirProjeto1");
    abrir->setShortcut(QKeySequence::Open);
    recent_ = arquivo->addMenu(QString::fromUtf8("Projetos &Recentes"));
    recent_->setObjectName("ProjetosRecentes1");
    connect(recent_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    fillRecentMenu();
    arquivo->addSeparator();
    QAction* salvar = arquivo->addAction(QString::fromUtf8("&Salvar"), this, &MainWindow::Salvar1Click);
    salvar->setObjectName("Salvar1");
    salvar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* salvarComo = arquivo->addAction(QString::fromUtf8("Salvar &Como..."), this, &MainWindow::SalvarComo1Click);
    salvarComo->setObjectName("SalvarComo1");
    salvarComo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    arquivo->addSeparator();
    QAction* sair = arquivo->addAction(QString::fromUtf8("Sa&ir"), this, &MainWindow::Sair1Click);
    sair->setObjectName("Sair1");
    sair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* editar = menuBar()->addMenu(QString::fromUtf8("&Editar"));
    editar->setObjectName("Editar1");
    // The stack itself enables these actions and updates their text as commands are pushed and
    // undone.
    QAction* desfazer = history_->createUndoAction(this, QString::fromUtf8("&Desfazer"));
    desfazer->setObjectName("Desfazer1");
    desfazer->setShortcut(QKeySequence::Undo);
    QAction* refazer = history_->createRedoAction(this, QString::fromUtf8("&Refazer"));
    refazer->setObjectName("Refazer1");
    refazer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    editar->addAction(desfazer);
    editar->addAction(refazer);
    editar->addSeparator();
    QAction* irPara = editar->addAction(QString::fromUtf8("&Ir para estaca..."), this, &MainWindow::IrParaEstaca1Click);
    irPara->setObjectName("IrParaEstaca1");
    irPara->setShortcut(QKeySequence::Find);

    // The drawing controller adds its own menu here, so that menu sits between Editar and
    // Configurar.
    drawing_->InstallMenu(menuBar());

    // A top-level entry without a submenu. It is enabled only while the budget tab is current (see
    // PageControl1Change).
    oramento1_ = menuBar()->addAction(QString::fromUtf8("&Configurar"), this, &MainWindow::Oramento1Click);
    oramento1_->setObjectName("Oramento1");
    oramento1_->setEnabled(false);

    QMenu* sobre = menuBar()->addMenu(QString::fromUtf8("S&obre"));
    sobre->setObjectName("Sobrea1");
    QAction* sobre1 = sobre->addAction(QString::fromUtf8("&Sobre"), this, &MainWindow::Sobre1Click);
    sobre1->setObjectName("Sobre1");
    QAction* historico = sobre->addAction(QString::fromUtf8("&Histórico"), this, &MainWindow::Histrico1Click);
    historico->setObjectName("Histrico1");

    // Alt+U: Alt+A belongs to "Arquivo".
    QMenu* ajuda = menuBar()->addMenu(QString::fromUtf8("Aj&uda"));
    ajuda->setObjectName("Ajuda1");
    QAction* manual = ajuda->addAction(QString::fromUtf8("&Manual"), this, &MainWindow::Manual1Click);
    manual->setObjectName("Manual1");
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 from any window of the program: the drawing window, the guide itself.
    manual->setShortcutContext(Qt::ApplicationShortcut);
}

// Also runs each time the menu is about to open, so the entries always match what
// RecentProjects::List returns at that moment.
void MainWindow::fillRecentMenu() {
    recent_->clear();
    const QStringList files = RecentProjects::List();
    QStringList names;
    for (const QString& file : files) names << QFileInfo(file).fileName();
    for (int i = 0; i < files.size(); ++i) {
        // "&1 Estrada-Amostra.alg", the folder in the tip; when two projects share the
        // file name, the folder follows it, so they can be told apart.
        QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(names[i]);
        // Example: C:/a/x.alg and C:/b/x.alg both read "x.alg", so each entry gets its folder in
        // parentheses. A file name that appears only once gets no folder.
        if (names.count(names[i]) > 1)
            text += QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(QFileInfo(files[i]).absolutePath()));
        QAction* a = recent_->addAction(text);
        a->setToolTip(files[i]);
        a->setStatusTip(files[i]);
        // The path is copied into the lambda because files and the loop variable are gone by the
        // time the entry is triggered.
        const QString file = files[i];
        connect(a, &QAction::triggered, this, [this, file] { OpenProject(file); });
    }
    recent_->setEnabled(!files.isEmpty());
}

void MainWindow::AddRecentProject(const QString& alignmentFile) {
    RecentProjects::Add(alignmentFile);
    fillRecentMenu();
}

// Example: Edit10 blank and file Estrada-Amostra.alg give the title "Estrada-Amostra", the
// separator, "Estrada-Amostra.alg", the separator, then the program caption.
void MainWindow::updateCaption() {
    const std::string& file = session_.project.AlignmentFileName;
    if (file.empty()) {
        setWindowTitle(QString::fromUtf8(kMainCaption));
        return;
    }
    // The road's stretch names the project; a project without one goes by its file.
    const QFileInfo info(QString::fromStdString(file));
    QString project = QString::fromStdString(engine::Trim(session_.budget.Edit10));
    if (project.isEmpty()) project = info.completeBaseName();
    const QString separator = QString::fromUtf8(kProjectCaptionSeparator);
    setWindowTitle(project + separator + info.fileName() + separator + QString::fromUtf8(kMainCaption));
}

// Pushes the session back into every tab and the hidden station grid, then into the title, which
// depends on the budget's Edit10.
void MainWindow::ReadSession() {
    for (TabPage* t : tabs_) t->ReadSession();
    estgrid_->Refresh();
    updateCaption();
}

// The session is re-read whether or not the work threw, and before the error box appears. An
// exception that is not a std::exception is reported as an unknown error.
void MainWindow::RunHandler(const std::function<void()>& work) {
    // An error ends the handler where it arose; what it wrote stays and is shown.
    std::exception_ptr error;
    try {
        work();
    } catch (...) {
        error = std::current_exception();
    }
    ReadSession();
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::ReportError(ui_, e);
    } catch (...) {
        engine::ReportError(ui_, std::runtime_error("erro desconhecido"));
    }
}

engine::cad::CadBridge& MainWindow::Cad() { return drawing_->Bridge(); }

// Returns nullptr when the drawing controller has no workspace. Otherwise it returns the
// workspace's drawing pointer as it is.
const engine::dxf::DxfDrawing* MainWindow::OpenDrawing() {
    const auto& workspace = drawing_->Workspace();
    return workspace ? workspace->Drawing().get() : nullptr;
}

std::vector<std::string> MainWindow::DrawingNames(bool blocks) {
    const engine::dxf::DxfDrawing* drawing = OpenDrawing();
    if (!drawing) return {};
    return blocks ? drawing->BlockNames() : drawing->LayerNames();
}

bool MainWindow::HighlightInDrawing(const std::vector<std::uint64_t>& entities) {
    return drawing_->Highlight(entities);
}

// An unknown report key throws an InternalError to the caller instead of opening anything.
void MainWindow::PreviewReport(const std::string& report) {
    const reports::ReportInfo* info = reports::FindReport(report);
    if (!info) throw engine::InternalError("Relatório desconhecido: " + report);
    OpenReportPreview(this, *info, session_);
}

// Runs on every tab change and again after each project open. Only the budget tab enables
// Configurar and gets tsresumShow.
void MainWindow::PageControl1Change(int index) {
    const bool budget = pageControl_->widget(index) == tsresum();
    if (oramento1_) oramento1_->setEnabled(budget);
    if (budget) tsresum()->tsresumShow();
}

// Commits cell edits still open in a tab first, so they reach the file.
void MainWindow::Salvar1Click() {
    for (TabPage* tab : tabs_) tab->CommitPendingEdits();
    // What a damaged file still holds beyond what was loaded is lost by saving over it.
    if (!session_.reportDamage.empty() &&
        !askOverwrite_(QString::fromStdString(session_.reportDamage +
                                              "\n\nGravar os resultados por cima dele assim mesmo? O que não pôde "
                                              "ser carregado do arquivo se perderá.")))
        return;
    // saved is set only after SaveQuantityReport returns. A thrown error leaves it false, so no
    // status line appears; a save that only produced notes still counts.
    bool saved = false;
    RunHandler([this, &saved] {
        const std::string notes = engine::SaveQuantityReport(session_);
        saved = true;
        if (!notes.empty())
            ui_.ShowMessage("Relatório de quantitativos", notes, engine::MessageIcon::Warning, true);
    });
    if (saved) ui_.ShowStatus("Relatório de quantitativos gravado em " + session_.project.QuantityReportFileName());
}

// Returns true when the caller may drop the session's results: nothing changed, no project is
// open, the user chose Discard, or Save left nothing unsaved. Cancel, or a save that failed and
// left ChangedSinceSave true, returns false.
bool MainWindow::ConfirmReleaseResults(const char* question) {
    for (TabPage* tab : tabs_) tab->CommitPendingEdits();
    // Without a project there is no report file to save into.
    if (!session_.ChangedSinceSave() || session_.project.AlignmentFileName.empty()) return true;
    switch (askResults_(QString::fromUtf8(question))) {
        case DrawingController::SaveAnswer::Save: Salvar1Click(); return !session_.ChangedSinceSave();
        case DrawingController::SaveAnswer::Discard: return true;
        case DrawingController::SaveAnswer::Cancel: return false;
    }
    // Reached only by a value outside the three answers.
    return false;
}

void MainWindow::Sair1Click() { close(); }

void MainWindow::AbrirProjeto1Click() {
    const engine::FileQuestion q{"Abrir Projeto", "Arquivo de alinhamento (*.alg)|*.alg", "alg", false};
    if (const std::optional<std::string> path = ui_.ChooseOpenFile(q)) OpenProject(QString::fromStdString(*path));
}

// Both the results and the open drawing must be released before anything is reset. A refusal of
// either leaves the current project untouched and returns false.
bool MainWindow::OpenProject(const QString& alignmentFile) {
    if (!ConfirmReleaseResults(kUnsavedResultsBeforeOpeningQuestion) || !drawing_->ConfirmRelease()) return false;
    // The old project's drawing goes with it: the calculations of the new one must
    // not read or draw on it.
    drawing_->Close();
    // The session is emptied and given the new path before loading, since LoadProject receives
    // only the session and the interaction.
    session_.Reset();
    history_->clear();
    session_.project.AlignmentFileName = alignmentFile.toStdString();
    bool loaded = false;
    // A rejected file resets the session again, and an exception leaves loaded false. Either way,
    // the recent list below gets the file only if the alignment file name is still set.
    RunHandler([this, &loaded] {
        if (engine::LoadProject(session_, ui_) == engine::LoadOutcome::Rejected) {
            // The file was refused (and told): the window stays, empty.
            session_.Reset();
            return;
        }
        loaded = true;
    });
    // Loading writes every grid and field: that is the file's state, not an edit.
    session_.MarkSaved();
    // Cleared again after loading, so nothing done before or during the load can be undone.
    history_->clear();
    if (!session_.project.AlignmentFileName.empty()) AddRecentProject(alignmentFile);
    // The budget tab loads its configuration when shown; the project's own is loaded now.
    PageControl1Change(pageControl_->currentIndex());
    if (!loaded) return false;
    ui_.ShowStatus("Projeto " + QFileInfo(alignmentFile).fileName().toStdString() + " aberto.");
    // The new project's drawing beside its alignment file, as at start-up.
    drawing_->OpenAtStartup({}, session_.project);
    return true;
}

void MainWindow::SalvarComo1Click() {
    // The project's own report file name, to be put in another folder or renamed.
    const std::string& alignment = session_.project.AlignmentFileName;
    const engine::FileQuestion q{
        "Salvar Relatório de Quantitativos Como", "Relatório de quantitativos (*.rpr)|*.rpr", "rpr", true,
        alignment.empty() ? std::string()
                          : QFileInfo(QString::fromStdString(session_.project.QuantityReportFileName())).fileName().toStdString()};
    // Choosing and saving both run inside RunHandler, so a refused choice or a failed save is
    // shown like any other error. A cancelled choice writes nothing.
    RunHandler([this, &q] {
        if (const std::optional<std::string> path = engine::ChooseOutputFile(ui_, q, session_)) {
            const std::string notes = engine::SaveQuantityReportAs(session_, *path);
            ui_.ShowStatus("Relatório de quantitativos gravado em " + *path);
            if (!notes.empty())
                ui_.ShowMessage("Relatório de quantitativos", notes, engine::MessageIcon::Warning, true);
        }
    });
}

// Cancelled, empty or blank input is ignored. The search runs in the current tab's main grid.
void MainWindow::IrParaEstaca1Click() {
    bool ok = false;
    const QString station = QInputDialog::getText(this, QString::fromUtf8("Ir para estaca"),
                                                  QString::fromUtf8("Estaca:"), QLineEdit::Normal, QString(), &ok);
    if (ok && !station.trimmed().isEmpty()) GoToStation(station);
}

// Returns false with no message when the current tab has no main grid. A station not found in the
// grid gets an information box that names the grid.
bool MainWindow::GoToStation(const QString& station) {
    auto* tab = qobject_cast<TabPage*>(pageControl_->currentWidget());
    GridView* grid = tab ? tab->MainGrid() : nullptr;
    if (!grid) return false;
    const int row = engine::FindStationRow(grid->Grid(), station.toStdString());
    if (row < 0) {
        ui_.ShowMessage("Ir para estaca",
                        "A estaca " + engine::Trim(station.toStdString()) + " não está na planilha " +
                            grid->Grid().Caption() + ".",
                        engine::MessageIcon::Information, true);
        return false;
    }
    grid->GoToRow(row);
    return true;
}

// The window closes only when both the results and the drawing are released; otherwise the close
// event is ignored and the window stays.
void MainWindow::closeEvent(QCloseEvent* e) {
    if (!ConfirmReleaseResults() || (drawing_ && !drawing_->ConfirmRelease())) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

// ReadConfig runs before every exec, so the dialog opens on the current configuration rather than
// on what it last showed.
void MainWindow::Oramento1Click() {
    form5_->ReadConfig();
    form5_->exec();
}

// A fresh About box each time, gone when it closes.
void MainWindow::Sobre1Click() {
    AboutDialog box(this);
    box.exec();
}

// The history window is the one made at start-up, so what was typed into it stays.
void MainWindow::Histrico1Click() { aLog_->exec(); }

// The help window is made on first use and kept afterwards. When no manual folder is found nothing
// is made, so the next F1 searches again and lists the folders it tried.
void MainWindow::Manual1Click() {
    if (!help_) {
        const QString dir = FindManualDirectory(QCoreApplication::applicationDirPath());
        if (dir.isEmpty()) {
            const QStringList looked = ManualCandidates(QCoreApplication::applicationDirPath());
            ui_.ShowMessage("Manual",
                            "O manual não foi encontrado. Procurado em:\n" + looked.join('\n').toStdString(),
                            engine::MessageIcon::Error, true);
            return;
        }
        // A window of its own that lives as long as the main one, so it keeps its page.
        help_ = new HelpWindow(dir, this);
    }
    help_->ShowIndex();
}

}  // namespace desktop
