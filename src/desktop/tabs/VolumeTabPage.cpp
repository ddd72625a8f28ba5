/*
 * Builds the earthwork volumes tab: its single calculation button in a row, then a vertical
 * splitter with the profile chart above the volume grid at equal stretch. ReadSession refreshes
 * the base bindings and then redraws the profile from the session.
 */
#include "desktop/tabs/VolumeTabPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"
#include "desktop/widgets/ProfileChart.h"

namespace desktop {

VolumeTabPage::VolumeTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent)
    : TabPage(engine::WorkItemId::Volumes, session, ui, host, parent) {
    QPushButton* b12 = MakeButton("Button12");
    // Made before any other grid, so this becomes the tab's MainGrid.
    volgrid_ = MakeGrid(session.project.volgrid);
    profile_ = new ProfileChart(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b12);
    buttons->addStretch(1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(profile_);
    split->addWidget(volgrid_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(buttons);
    page->addWidget(split, 1);
    // The constructor does not call ReadSession, so the profile is drawn here once.
    profile_->Show(session_);
}

void VolumeTabPage::ReadSession() {
    TabPage::ReadSession();
    profile_->Show(session_);
}

}  // namespace desktop
