/*
 * Builds the earthwork distribution tab. Two buttons sit beside two groups of three read-only
 * totals, over a vertical splitter with the mass-haul diagram above the distribution grid. The
 * diagram is drawn from the session when the page is built. It is drawn again on each ReadSession,
 * after the base class has shown the fields and the grid.
 */
#include "desktop/tabs/DistributionTabPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"
#include "desktop/widgets/MassHaulChart.h"

namespace desktop {

DistributionTabPage::DistributionTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host,
                                         QWidget* parent)
    : TabPage(engine::WorkItemId::Distribution, session, ui, host, parent) {
    auto* buttons = ButtonColumn({MakeButton("Button22"), MakeButton("Button23")});
    buttons->addStretch(1);

    QGridLayout* tg = nullptr;
    QGroupBox* totals = MakeGroup("Totais", tg);
    // ReadOnly: these six totals are shown to the user, not typed.
    AddBoundField(tg, 0, "edist1", EditKind::ReadOnly, 14);
    AddBoundField(tg, 1, "edist2", EditKind::ReadOnly, 14);
    AddBoundField(tg, 2, "edist3", EditKind::ReadOnly, 14);
    QGridLayout* tg2 = nullptr;
    QGroupBox* totals2 = MakeGroup("Empréstimo, Bota-fora e Custo", tg2);
    AddBoundField(tg2, 0, "edist4", EditKind::ReadOnly, 14);
    AddBoundField(tg2, 1, "edist5", EditKind::ReadOnly, 14);
    AddBoundField(tg2, 2, "edist6", EditKind::ReadOnly, 14);

    auto* top = new QHBoxLayout;
    top->addLayout(buttons);
    top->addSpacing(8);
    top->addWidget(totals);
    top->addWidget(totals2);
    top->addStretch(1);

    diagram_ = new MassHaulChart(this);
    sgdist_ = MakeGrid(session.distribution.sgdist);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(diagram_);
    split->addWidget(sgdist_);
    // Stretch factors 3 and 2 give the diagram about three fifths of the splitter's height, e.g.
    // 300 of 500 pixels.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(split, 1);
    // Drawn at once, so the diagram is not empty before the first ReadSession.
    diagram_->Show(session_);
}

void DistributionTabPage::ReadSession() {
    TabPage::ReadSession();
    diagram_->Show(session_);
}

}  // namespace desktop
