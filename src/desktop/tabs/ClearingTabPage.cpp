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
    AddNameChoice(lg, 0, "Layer do Destocamento", "Edit4", DrawingName::Layer, 14);
    AddNameChoice(lg, 1, "Layer da Limpeza", "Edit7", DrawingName::Layer, 14);
    AddNameChoice(lg, 2, "Layer do bordo existente", "edit12", DrawingName::Layer, 14);
    AddBoundField(lg, 3, nullptr, "lped", EditKind::Number, 14, "m");
    // Tools for checking the search geometry in the drawing; never shown to the user.
    BindCheck("cb1", "Desenhar Área de Pesquisa do Destocamento")->hide();
    BindCheck("cb2", "Desenhar linha de pesquisa da limpeza")->hide();
    BindCheck("cb3", "Desenhar área de pesquisa da cultura")->hide();

    // Each total beside the title of the grid column it adds up, one under the other so
    // that the tab fits a 1024-pixel screen.
    QGridLayout* tg = nullptr;
    QGroupBox* totals = MakeGroup("Total ", tg);
    const char* titles[3] = {"Área Limp Cultura (m2)", "Área Limpeza Mato (m2)", "Destocamento"};
    QLineEdit* boxes[3] = {BindEdit("AlignEdit6", EditKind::Number),
                           BindEdit("edit5", EditKind::Number),
                           BindEdit("edit6", EditKind::Number)};
    for (int i = 0; i < 3; ++i) {
        auto* title = new QLabel(QString::fromUtf8(titles[i]));
        title->setBuddy(boxes[i]);
        boxes[i]->setFixedWidth(CharsWide(16));
        tg->addWidget(title, i, 0);
        tg->addWidget(boxes[i], i, 1);
    }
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
