#include "desktop/tabs/DrainageTabPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"
#include "engine/calc/Drainage.h"

namespace desktop {

DrainageTabPage::DrainageTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent)
    : TabPage(engine::WorkItemId::Drainage, session, ui, host, parent) {
    auto& t = session.drainage;
    QPushButton* b8 = MakeButton("Button8");
    QPushButton* b2 = MakeButton("Button2");
    QPushButton* b13 = MakeButton("Button13");
    QPushButton* b14 = MakeButton("Button14");
    QPushButton* b9 = MakeButton("Button9");
    // The calculation first: the selections and the drawing need its grid. Then the
    // report.
    auto* buttons = ButtonColumn({b8, b2, b13, b14, b9});
    buttons->addStretch(1);
    buttons->addWidget(MakeProgressBar());

    QGridLayout* dg = nullptr;
    QGroupBox* drawing = MakeGroup("Desenho", dg);
    AddNameChoice(dg, 0, "b4", 12);
    AddNameChoice(dg, 1, "b6", 12);
    AddNameChoice(dg, 2, "bl4", 12);
    AddNameChoice(dg, 3, "bl6", 12);
    dg->setRowStretch(4, 1);

    // Each total is named after the grid column it adds up.
    QGridLayout* tg = nullptr;
    QGroupBox* totals = MakeGroup("TOTAIS", tg);
    int row = 0;
    for (const char* name : {"tb4", "tb6", "tvb", "tvr", "tvv"}) AddBoundField(tg, row++, name, EditKind::Number, 14);

    auto* top = new QHBoxLayout;
    top->addLayout(buttons);
    top->addSpacing(8);
    top->addWidget(drawing);
    top->addWidget(totals);
    top->addStretch(1);

    sgdren_ = MakeGrid(t.sgdren);
    connect(sgdren_->Model(), &GridModel::CellEdited, this, &DrainageTabPage::sgdrenValidateEdit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(sgdren_, 1);
}

// A value typed into the grid updates the totals at once.
void DrainageTabPage::sgdrenValidateEdit(int, int) {
    host_.RunHandler([this] { engine::DrainageTotals(session_); });
}

}  // namespace desktop
