#pragma once
// "Lombadas, Caixas de Retenção e  Bigodes": speed bumps along the grade line and
// the retention boxes and outlets at the roadside.
#include "desktop/tabs/TabPage.h"

namespace desktop {

class SpeedBumpTabPage : public TabPage {
    Q_OBJECT
public:
    SpeedBumpTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent = nullptr);

    GridView* sglomb() const { return sglomb_; }

private slots:
    void sglombValidateEdit(int col, int gridRow);

private:
    GridView* sglomb_;
};

}  // namespace desktop
