#pragma once
// "Volume de Terraplenagem": the earthwork volumes as the project file gives them,
// under the longitudinal profile of the road.
#include "desktop/tabs/TabPage.h"

namespace desktop {

class ProfileChart;

class VolumeTabPage : public TabPage {
    Q_OBJECT
public:
    VolumeTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent = nullptr);

    GridView* volgrid() const { return volgrid_; }
    ProfileChart* profile() const { return profile_; }

    // Shows the session again, the profile included.
    void ReadSession() override;

private:
    GridView* volgrid_;
    ProfileChart* profile_;
};

}  // namespace desktop
