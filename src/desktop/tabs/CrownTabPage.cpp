/*
 * Builds the crown tab. A column of two buttons sits beside a "Seção Tipo" group of two number
 * fields and a "Totais" group of three. The grid of session.crown sits below them and takes the
 * rest of the page's height. Each field and button is made by name through the TabPage helpers.
 */
#include "desktop/tabs/CrownTabPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"

namespace desktop {

CrownTabPage::CrownTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent)
    : TabPage(engine::WorkItemId::Crown, session, ui, host, parent) {
    auto& t = session.crown;
    QPushButton* b4 = MakeButton("Button4");
    QPushButton* b6 = MakeButton("Button6");
    auto* buttons = ButtonColumn({b4, b6});
    buttons->addStretch(1);

    QGridLayout* sg = nullptr;
    QGroupBox* section = MakeGroup("Seção Tipo", sg);
    AddBoundField(sg, 0, "edit1", EditKind::Number, 14);
    AddBoundField(sg, 1, "edi", EditKind::Number, 14);
    // Row 2 takes the spare height, so the two fields stay packed at the top of their group.
    sg->setRowStretch(2, 1);

    QGridLayout* tg = nullptr;
    QGroupBox* totals = MakeGroup("Totais", tg);
    AddBoundField(tg, 0, "edit2", EditKind::Number, 14);
    AddBoundField(tg, 1, "edit3", EditKind::Number, 14);
    AddBoundField(tg, 2, "eao", EditKind::Number, 14);

    auto* top = new QHBoxLayout;
    top->addLayout(buttons);
    top->addSpacing(8);
    top->addWidget(section);
    top->addWidget(totals);
    top->addStretch(1);

    sgab_ = MakeGrid(t.sgab);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(sgab_, 1);
}

}  // namespace desktop
