#include "desktop/tabs/BudgetTabPage.h"

#include "desktop/widgets/ChartLegend.h"
#include "desktop/ProjectFolder.h"

#include <QCheckBox>
#include <QEvent>
#include <QMouseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"
#include "engine/budget/Budget.h"
#include "engine/budget/CalculationMemo.h"
#include "desktop/models/GridModel.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/budget/BudgetSpreadsheet.h"
#include "engine/session/ProgramInputs.h"
#include "engine/calc/Calculators.h"
#include "engine/session/Sequence.h"
#include "reports/BudgetChart.h"

namespace desktop {
namespace {

QLabel* Bold(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* Text(const char* text) { return new QLabel(QString::fromUtf8(text)); }

constexpr const char* kCalculateBudget = "Button15";

}  // namespace

BudgetTabPage::BudgetTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent)
    : TabPage(engine::WorkItemId::Budget, session, ui, host, parent) {
    auto& t = session.budget;

    // Header texts of every report, the extension and the price base.
    QGridLayout* hg = nullptr;
    QGroupBox* header = MakeGroup("Identificação", hg);
    QLineEdit* edit8 = BindEdit("Edit8");
    QLineEdit* edit9 = BindEdit("Edit9");
    QLineEdit* edit10 = BindEdit("Edit10");
    QLineEdit* edit11 = BindEdit("edit11", EditKind::Number);
    QLineEdit* edit14 = BindEdit("edit14", EditKind::ReadOnly);
    // Narrow enough that on a 1024-pixel screen, with a priced budget beside them, the
    // chart keeps room for its whole legend; the names widen with the window. The
    // extension ("12.345") and the date ("01/03/2024") need no more.
    for (QLineEdit* e : {edit8, edit9, edit10}) e->setMinimumWidth(CharsWide(10));
    edit11->setFixedWidth(CharsWide(9));
    edit14->setFixedWidth(CharsWide(10));
    AddField(hg, 0, Declaration("Edit8").FormLabel(), edit8);
    AddField(hg, 1, Declaration("Edit9").FormLabel(), edit9);
    AddField(hg, 2, Declaration("Edit10").FormLabel(), edit10);
    auto* extension = new QHBoxLayout;
    extension->setSpacing(6);
    extension->addWidget(edit11);
    extension->addWidget(Text(Declaration("edit11").Unit()));
    extension->addStretch(1);
    auto* extensionLabel = Text(Declaration("edit11").FormLabel());
    extensionLabel->setBuddy(edit11);
    hg->addWidget(extensionLabel, 3, 0);
    hg->addLayout(extension, 3, 1);
    AddField(hg, 4, Declaration("edit14").FormLabel(), edit14);
    hg->addWidget(Bold(Text(session.budget.Label63.Declaration().FormLabel())), 5, 0);
    QLabel* label63 = BindLabel("Label63");
    // The default configuration's name ("Orçamento Rural 2024 (amostra)", or a path)
    // wraps within the column instead of widening the window past a 1024-pixel screen.
    label63->setWordWrap(true);
    label63->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hg->addWidget(label63, 5, 1);
    hg->setColumnStretch(1, 1);
    hg->setRowStretch(6, 1);

    QPushButton* b15 = MakeButton(kCalculateBudget);
    QPushButton* b16 = MakeButton("Button16");
    QPushButton* b17 = MakeButton("Button17");
    // Not a button of the original window, so not in the calculation table.
    auto* export_ = new QPushButton(QString::fromUtf8("Exportar Planilha..."), this);
    export_->setObjectName("ExportarPlanilha");
    export_->setAutoDefault(false);
    export_->setMinimumSize(export_->sizeHint().width() + 20, export_->sizeHint().height() + 4);
    connect(export_, &QPushButton::clicked, this, &BudgetTabPage::ExportarPlanilhaClick);
    auto* actions = ButtonColumn({b15, b16, b17, export_});

    auto optionBox = [](const char* title, QCheckBox* a, QCheckBox* b) {
        auto* box = new QGroupBox(QString::fromUtf8(title));
        auto* row = new QHBoxLayout(box);
        row->addWidget(a);
        row->addWidget(b);
        row->addStretch(1);
        // A click prices again through FieldEdited, which an undo of the click calls too.
        return box;
    };
    actions->addWidget(optionBox("Limpeza a orçar", BindCheck("cbcult"), BindCheck("cbmato")));
    actions->addWidget(optionBox("Suavização de Greide", BindCheck("CheckBox4"), BindCheck("CheckBox5")));
    actions->addStretch(1);

    // Total cost and the cost per kilometre of each group.
    auto* analysis = new QFrame;
    analysis->setObjectName("analise");
    analysis->setFrameShape(QFrame::StyledPanel);
    auto* ag = new QGridLayout(analysis);
    ag->setVerticalSpacing(1);
    ag->setHorizontalSpacing(12);
    // Caption and value, bold, the value right-aligned: the totals and the BDI lines,
    // which stay empty while the budget carries no BDI.
    int row = 0;
    auto addTotal = [this, ag, &row](const char* caption, const char* value) {
        ag->addWidget(Bold(BindLabel(caption)), row, 0);
        QLabel* v = Bold(BindLabel(value));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ag->addWidget(v, row++, 1);
    };
    addTotal("Label26", "Label43");
    addTotal("lblBdi", "lblBdiValor");
    addTotal("lblTotalBdi", "lblTotalComBdi");
    // The heading over both columns and the unit on a line of its own keep the panel
    // narrow: on a 1024-pixel screen the chart beside it keeps its whole legend.
    auto* heading = new QHBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(Bold(Text("Análise do")));
    heading->addWidget(Bold(Text("Custo da Obra")));
    heading->addStretch(1);
    ag->addLayout(heading, row++, 0, 1, 2);
    QLabel* perKm = Bold(Text("Valores em R$ p/ km"));
    perKm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ag->addWidget(perKm, row++, 0, 1, 2);
    const char* names[9] = {"Label27", "Label28", "Label29", "Label30", "Label31",
                            "Label64", "Label68", "Label70", "Label72"};
    const char* values[9] = {"Label35", "Label36", "Label37", "Label38", "Label39",
                             "Label65", "Label69", "Label71", "Label73"};
    for (int i = 0; i < 9; ++i) {
        ag->addWidget(BindLabel(names[i]), row, 0);
        QLabel* v = BindLabel(values[i]);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(CharsWide(12));
        ag->addWidget(v, row++, 1);
    }
    addTotal("Label32", "Label40");
    addTotal("lblKmBdi", "lblKmComBdi");

    // The pie with its title and legend as widgets: the layout gives the legend the
    // width of its longest text, so on a 1024-pixel screen no group name is cut.
    c1Frame_ = new QFrame;
    c1Frame_->setObjectName("c1Frame");
    c1Frame_->setFrameShape(QFrame::StyledPanel);
    c1Frame_->setStyleSheet(
        "QFrame#c1Frame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffc8, stop:1 #c8ffc8); }");
    auto* chartTitle = new QLabel(QString::fromUtf8(reports::kBudgetChartTitle));
    QFont titleFont = chartTitle->font();
    titleFont.setBold(true);
    titleFont.setItalic(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 1);
    chartTitle->setFont(titleFont);
    chartTitle->setStyleSheet("color: blue; background: transparent;");
    c1_ = new reports::BudgetChartView(c1Frame_);
    c1_->Chart()->ShowPieOnly();
    c1_->setStyleSheet("background: transparent;");
    c1_->setFrameShape(QFrame::NoFrame);
    c1_->setMinimumSize(CharsWide(12), CharsWide(12));
    legend_ = new ChartLegend(c1Frame_);
    legend_->setStyleSheet("background: transparent;");
    auto* chartLayout = new QVBoxLayout(c1Frame_);
    chartLayout->setContentsMargins(6, 4, 4, 4);
    chartLayout->addWidget(chartTitle);
    auto* pieAndLegend = new QHBoxLayout;
    pieAndLegend->addWidget(c1_, 1);
    pieAndLegend->addWidget(legend_);
    chartLayout->addLayout(pieAndLegend, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(header, 2);
    top->addLayout(actions);
    top->addWidget(analysis);
    top->addWidget(c1Frame_, 1);

    sgorc_ = MakeGrid(t.sgorc);
    connect(sgorc_->Model(), &GridModel::CellEdited, this, &BudgetTabPage::sgorcAfterEdit);
    sgorc_->viewport()->installEventFilter(this);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(sgorc_, 1);

    askTyped_ = [this](const QString& text) {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8("Calcular Orçamento"), text, QMessageBox::NoButton,
                        this);
        box.setObjectName(QStringLiteral("TypedValuesQuestion"));
        QPushButton* keep = box.addButton(QString::fromUtf8("Manter os digitados"), QMessageBox::YesRole);
        QPushButton* config = box.addButton(QString::fromUtf8("Usar a configuração"), QMessageBox::NoRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(keep);
        box.exec();
        if (box.clickedButton() == keep) return TypedValuesAnswer::Keep;
        if (box.clickedButton() == config) return TypedValuesAnswer::UseConfiguration;
        return TypedValuesAnswer::Cancel;
    };
}

bool BudgetTabPage::ConfirmRun(const std::string& button) {
    // Only "Calcular Orçamento" builds the grid again; a failed sequence check is told first.
    if (button != kCalculateBudget ||
        engine::SequenceFailure(session_, engine::ActionOfButton(kCalculateBudget).check))
        return true;
    const std::vector<engine::TypedBudgetValue> typed = engine::TypedBudgetValues(session_.budget);
    if (typed.empty()) return true;
    const QString text = QString::fromUtf8("Valores digitados na planilha do orçamento:\n\n") +
                         QString::fromStdString(engine::TypedBudgetValuesText(typed)) +
                         QString::fromUtf8("\nManter esses valores no novo cálculo? Com \"Usar a configuração\", "
                                           "os preços e percentuais voltam a ser os da configuração.");
    switch (askTyped_(text)) {
        case TypedValuesAnswer::Keep: return true;
        case TypedValuesAnswer::UseConfiguration: engine::RememberBudgetAsBuilt(session_.budget); return true;
        case TypedValuesAnswer::Cancel: return false;
    }
    return false;
}

bool BudgetTabPage::OpenMemoOf(int budgetRow) {
    const int line = engine::MemoRowOfBudgetRow(session_, budgetRow);
    if (line == 0) return false;
    host_.ShowCell(engine::WorkItemId::Memo, engine::kMemoCode, line);
    return true;
}

bool BudgetTabPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgorc_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index = sgorc_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) {
            const int row = sgorc_->Model()->GridRow(index.row());
            const int col = index.column();
            // Prices, percentages and a percent service's quantity are typed into: those
            // cells open their editor as always.
            const bool typed = col == engine::kColValorUnitario || col == engine::kColExecutar ||
                               (col == engine::kColQuantidade && engine::IsPercentService(session_.budget.sgorc, row));
            if (!typed && OpenMemoOf(row)) return true;
        }
    }
    return TabPage::eventFilter(watched, event);
}

void BudgetTabPage::ReadSession() {
    TabPage::ReadSession();
    c1_->SetSlices(session_.budget.c1);
    legend_->Show(*c1_->Chart()->PieSeries1());
}

void BudgetTabPage::cbcultClick() {
    host_.RunHandler([this] { engine::RetotalBudget(session_); });
}

void BudgetTabPage::sgorcAfterEdit(int, int) {
    host_.RunHandler([this] { engine::RetotalBudget(session_); });
}

void BudgetTabPage::ExportarPlanilhaClick() {
    host_.RunHandler([this] {
        const engine::FileQuestion q{"Exportar Planilha", "Planilha do Excel (*.xlsx)|*.xlsx", "xlsx", true,
                                     ProposedFileName(session_, "Orçamento.xlsx")};
        if (auto path = engine::ChooseOutputFile(ui_, q, session_)) {
            engine::WriteBudgetSpreadsheet(session_, *path);
            ui_.ShowStatus("Orçamento exportado para " + *path);
        }
    });
}

// The first showing loads the default configuration; later ones keep what the user
// made of it. A quantity report file that restored the budget keeps its base date:
// the default configuration then brings its services and name, not its date (see
// LoadDefaultConfiguration and BudgetTab::baseDateFromReport).
void BudgetTabPage::tsresumShow() {
    host_.RunHandler([this] { engine::LoadDefaultConfigurationOnce(session_); });
}

}  // namespace desktop
