#include "desktop/tabs/VolumeTabPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"

namespace desktop {

VolumeTabPage::VolumeTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent)
    : TabPage(engine::WorkItemId::Volumes, session, ui, host, parent) {
    QPushButton* b12 = MakeButton("Button12");
    volgrid_ = MakeGrid(session.project.volgrid);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b12);
    buttons->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(buttons);
    page->addWidget(volgrid_, 1);
}

}  // namespace desktop
