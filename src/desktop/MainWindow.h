#pragma once
// The main window: one tab per work item over the session, the main menu, and the
// one place where a handler's error becomes a message box.
#include "ProgramInfo.h"
#include <functional>
#include <memory>
#include <vector>

#include <QMainWindow>

#include "desktop/HandlerHost.h"
#include "desktop/drawing/DrawingController.h"
#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"
#include "engine/session/WorkItems.h"

class QAction;
class QMenu;
class QTabWidget;
class QUndoStack;

namespace desktop {

class BudgetTabPage;
class MemoTabPage;
class DrawingController;
class ClearingTabPage;
class CrownTabPage;
class DistributionTabPage;
class DrainageTabPage;
class GridView;
class HelpWindow;
class ServiceNoteTabPage;
class SpeedBumpTabPage;
class HistoryDialog;
class TabPage;
class BudgetConfigurationDialog;
class VolumeTabPage;

// The program's name, as the About box and the closing question give it too; with a
// project open the project's name and its alignment file come first.
inline constexpr const char* kMainCaption = program::kName;
inline constexpr const char* kProjectCaptionSeparator = " — ";
inline constexpr const char* kUnsavedResultsQuestion =
    "Há resultados calculados ou alterados desde a última gravação do relatório de quantitativos. "
    "Deseja salvá-los antes de sair?";
// The same question before another project is opened in the window.
inline constexpr const char* kUnsavedResultsBeforeOpeningQuestion =
    "Há resultados calculados ou alterados desde a última gravação do relatório de quantitativos. "
    "Deseja salvá-los antes de abrir outro projeto?";

class MainWindow : public QMainWindow, public HandlerHost {
    Q_OBJECT
public:
    MainWindow(engine::Session& session, engine::Interaction& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    void RunHandler(const std::function<void()>& work) override;
    engine::cad::CadBridge& Cad() override;
    void PreviewReport(const std::string& report) override;
    QUndoStack* EditHistory() override { return history_; }
    std::vector<std::string> DrawingNames(bool blocks) override;
    const engine::dxf::DxfDrawing* OpenDrawing() override;
    bool HighlightInDrawing(const std::vector<std::uint64_t>& entities) override;
    void ShowCell(engine::WorkItemId item, int col, int gridRow) override;

    // Every tab shows the session again, and the caption follows the project.
    void ReadSession();

    QTabWidget* PageControl1() const { return pageControl_; }
    // The page of each work item.
    ServiceNoteTabPage* tsnota() const;
    VolumeTabPage* tsvol() const;
    DistributionTabPage* tsdist() const;
    CrownTabPage* tsabau() const;
    ClearingTabPage* tslimp() const;
    SpeedBumpTabPage* tslomb() const;
    DrainageTabPage* tsdren() const;
    BudgetTabPage* tsresum() const;
    MemoTabPage* tsmem() const;
    GridView* estgrid() const { return estgrid_; }
    // The drawing workspace, its window and the "Desenho" menu.
    DrawingController* Drawing() const { return drawing_; }
    // The budget configuration window ("Configurar").
    BudgetConfigurationDialog* Form5() const { return form5_.get(); }
    // The update history window, made at start-up and kept for the whole run.
    HistoryDialog* aLog() const { return aLog_; }
    // The user guide's window, made the first time it is asked for.
    HelpWindow* Help() const { return help_; }

    // The question asked on closing with results not yet saved ("Salvar",
    // "Descartar", "Cancelar"); tests answer it themselves.
    using ResultsQuestion = DrawingController::SaveQuestion;
    void SetResultsQuestion(ResultsQuestion question) { askResults_ = std::move(question); }
    // True when nothing unsaved is lost: nothing changed, saved now, or discarded. The
    // question is the one given (closing's by default).
    bool ConfirmReleaseResults(const char* question = kUnsavedResultsQuestion);
    // "Salvar" over a report file that loaded damaged asks first, naming the damage;
    // true writes over it. A message box unless replaced (tests).
    using OverwriteQuestion = std::function<bool(const QString& text)>;
    void SetDamagedReportQuestion(OverwriteQuestion question) { askOverwrite_ = std::move(question); }

    // Opens another project (its alignment file) after asking about unsaved results and
    // unsaved changes of the drawing; the old drawing is closed and the new project's
    // own (the ".dxf" beside its alignment file) opened, its window hidden, as at
    // start-up. The project goes to the top of "Projetos Recentes". False when the user
    // kept the open one or the file was refused (the window is then empty).
    bool OpenProject(const QString& alignmentFile);
    // Puts a project at the top of "Projetos Recentes", the menu following at once.
    void AddRecentProject(const QString& alignmentFile);
    // Ctrl+F: selects the row of the station in the grid of the current tab. False (and
    // a message naming the station and the grid) when it has none.
    bool GoToStation(const QString& station);

public slots:
    // The active tab changed: "Configurar" belongs to the budget tab only.
    void PageControl1Change(int index);
    void Salvar1Click();
    // "Abrir Projeto...", "Salvar Como...", "Ir para estaca...": each asks first.
    void AbrirProjeto1Click();
    void SalvarComo1Click();
    void IrParaEstaca1Click();
    void Sair1Click();
    void Oramento1Click();
    void Sobre1Click();
    void Histrico1Click();
    // "Ajuda > Manual" and F1: the user guide at its table of contents.
    void Manual1Click();

protected:
    // Results not yet in the report file, and additions to the drawing not yet saved,
    // are not let go without asking; either question's "Cancelar" keeps the window.
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    void fillRecentMenu();
    void updateCaption();

    engine::Session& session_;
    engine::Interaction& ui_;
    // The page of the work item, of its own class.
    template <class Page>
    Page* PageOf(engine::WorkItemId item) const;

    QTabWidget* pageControl_;
    GridView* estgrid_;
    std::vector<TabPage*> tabs_;  // in the order of the work items
    QAction* oramento1_ = nullptr;
    QMenu* recent_ = nullptr;
    QUndoStack* history_ = nullptr;
    DrawingController* drawing_ = nullptr;
    ResultsQuestion askResults_;
    OverwriteQuestion askOverwrite_;
    std::unique_ptr<BudgetConfigurationDialog> form5_;
    HistoryDialog* aLog_ = nullptr;
    HelpWindow* help_ = nullptr;
};

}  // namespace desktop
