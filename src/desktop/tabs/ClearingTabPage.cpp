#include "desktop/tabs/ClearingTabPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"

namespace desktop {

ClearingTabPage::ClearingTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent)
    : TabPage(engine::WorkItemId::Clearing, session, ui, host, parent) {
    auto& t = session.clearing;
    QPushButton* b1 = MakeButton("Button1");
    QPushButton* b3 = MakeButton("Button3");
    auto* buttons = ButtonColumn({b1, b3});
    buttons->addStretch(1);
    buttons->addWidget(MakeProgressBar());

    QGridLayout* lg = nullptr;
    QGroupBox* layers = MakeGroup("Desenho", lg);
    AddNameChoice(lg, 0, "Edit4", 14);
    AddNameChoice(lg, 1, "Edit7", 14);
    AddNameChoice(lg, 2, "edit12", 14);
    AddBoundField(lg, 3, "lped", EditKind::Number, 14);
    // Tools for checking the search geometry in the drawing; never shown to the user.
    for (const char* name : {"cb1", "cb2", "cb3"}) BindCheck(name)->hide();

    // Each total beside the title of the grid column it adds up, one under the other so
    // that the tab fits a 1024-pixel screen.
    QGridLayout* tg = nullptr;
    QGroupBox* totals = MakeGroup("Total ", tg);
    AddBoundField(tg, 0, "AlignEdit6", EditKind::Number, 16);
    AddBoundField(tg, 1, "edit5", EditKind::Number, 16);
    AddBoundField(tg, 2, "edit6", EditKind::Number, 16);
    tg->setRowStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(buttons);
    top->addSpacing(8);
    top->addWidget(layers);
    top->addWidget(totals);
    top->addStretch(1);

    sglimp_ = MakeGrid(t.sglimp);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(sglimp_, 1);
}

}  // namespace desktop
