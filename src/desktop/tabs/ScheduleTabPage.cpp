/*
 * Builds the schedule tab: two buttons, the term field with a hint about the "%" rows, a red label
 * for refusals, and a splitter with the schedule grid above its chart. ReadSession first
 * recomputes the schedule through RefreshSchedule, then lets the base class show the fields and
 * the grid. It then joins the returned refusals into the label and redraws the chart. Edits to the
 * term or to the grid's shares run through the host's RunHandler.
 */
#include "desktop/tabs/ScheduleTabPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"
#include "desktop/widgets/ScheduleChart.h"
#include "engine/budget/Schedule.h"

namespace desktop {

ScheduleTabPage::ScheduleTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host,
                                 QWidget* parent)
    : TabPage(engine::WorkItemId::Schedule, session, ui, host, parent) {
    auto* buttons = ButtonColumn({MakeButton("Button24"), MakeButton("Button25")});
    buttons->addStretch(1);

    QGridLayout* tg = nullptr;
    QGroupBox* term = MakeGroup("Prazo da Obra", tg);
    AddBoundField(tg, 0, "ecron1", EditKind::Number, 6);
    auto* hint = new QLabel(QString::fromUtf8("Digite nas linhas \"%\" a parcela de cada grupo em cada mês;\n"
                                              "um grupo sem parcelas é dividido em partes iguais."));
    // The hint spans three columns of row 1, under the term field.
    tg->addWidget(hint, 1, 0, 1, 3);
    tg->setRowStretch(2, 1);

    refusal_ = new QLabel;
    refusal_->setObjectName("recusa");
    refusal_->setWordWrap(true);
    refusal_->setStyleSheet("color: #b00000;");

    auto* top = new QHBoxLayout;
    top->addLayout(buttons);
    top->addSpacing(8);
    top->addWidget(term);
    top->addWidget(refusal_, 1);

    sgcron_ = MakeGrid(session.schedule.sgcron);
    connect(sgcron_->Model(), &GridModel::CellEdited, this, [this](int, int) { sharesEdited(); });

    chart_ = new ScheduleChart(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(sgcron_);
    split->addWidget(chart_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(split, 1);
}

void ScheduleTabPage::ReadSession() {
    // Recomputed before the base refresh, so the grid shown already holds the new schedule.
    const std::vector<std::string> refusals = engine::RefreshSchedule(session_);
    TabPage::ReadSession();
    QString text;
    // One refusal per line; with no refusals the text stays empty, which clears the label.
    for (const std::string& r : refusals) text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(r);
    refusal_->setText(text);
    chart_->Show(session_);
}

void ScheduleTabPage::FieldEdited() {
    host_.RunHandler([] {});
}

void ScheduleTabPage::sharesEdited() {
    // Typed shares pass to the engine's TakeTypedShares inside RunHandler, as the drainage and
    // bump totals do.
    host_.RunHandler([this] { engine::TakeTypedShares(session_.schedule); });
}

}  // namespace desktop
