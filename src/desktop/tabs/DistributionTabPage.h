#pragma once
// "Distribuição de Terraplenagem": the least-cost distribution of the earthwork, its
// mass-haul diagram, its hauls and totals.
#include "desktop/tabs/TabPage.h"

namespace desktop {

class MassHaulChart;

class DistributionTabPage : public TabPage {
    Q_OBJECT
public:
    DistributionTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host,
                        QWidget* parent = nullptr);

    GridView* sgdist() const { return sgdist_; }
    MassHaulChart* diagram() const { return diagram_; }

    // Shows the session again, the diagram included.
    void ReadSession() override;

private:
    GridView* sgdist_;
    MassHaulChart* diagram_;
};

}  // namespace desktop
