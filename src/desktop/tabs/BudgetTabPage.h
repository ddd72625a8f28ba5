#pragma once
// "Orçamento": the priced budget, its header texts, the options of the quantities
// it takes, the total cost and the per-kilometre analysis, and the pie chart.
#include <functional>

#include "desktop/tabs/TabPage.h"

class QFrame;

namespace reports {
class BudgetChartView;
}

namespace desktop {

class ChartLegend;

class BudgetTabPage : public TabPage {
    Q_OBJECT
public:
    BudgetTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent = nullptr);

    GridView* sgorc() const { return sgorc_; }
    // The frame that holds the pie chart of the group sub totals, and the chart.
    QFrame* c1Frame() const { return c1Frame_; }
    reports::BudgetChartView* c1() const { return c1_; }
    ChartLegend* Legend() const { return legend_; }

    // Shows the session again, the chart included.
    void ReadSession() override;

    // Before "Calcular Orçamento" builds the grid again over prices or percentages the
    // user typed into it: keep them in the new budget, take the configuration's, or
    // calculate nothing. A message box unless replaced (tests).
    enum class TypedValuesAnswer { Keep, UseConfiguration, Cancel };
    using TypedValuesQuestion = std::function<TypedValuesAnswer(const QString& text)>;
    void SetTypedValuesQuestion(TypedValuesQuestion question) { askTyped_ = std::move(question); }

    // The memo tab at the lines of the service on a budget row (a double-click on a cell
    // of the row that is not typed into: code, description, unit, a quantity that a
    // calculation gives, value). False when the memo has no line of it.
    bool OpenMemoOf(int budgetRow);

public slots:
    // "Exportar Planilha...": the budget as an .xlsx spreadsheet.
    void ExportarPlanilhaClick();
    // The tab became the active page: the default configuration is loaded the first time.
    void tsresumShow();
    // A click on one of the four option boxes; the summary is computed again.
    void cbcultClick();
    // The user left the editor of a budget cell; the summary is computed again.
    void sgorcAfterEdit(int col, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A box ticked or a field typed (or undone): the summary follows, as after cbcultClick.
    void FieldEdited() override { cbcultClick(); }
    bool ConfirmRun(const std::string& button) override;

private:
    GridView* sgorc_;
    QFrame* c1Frame_;
    reports::BudgetChartView* c1_;
    ChartLegend* legend_;
    TypedValuesQuestion askTyped_;
};

}  // namespace desktop
