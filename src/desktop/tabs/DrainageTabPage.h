#pragma once
// "Drenagem": culverts marked in the drawing, their excavation and backfill, and
// the lateral ditches.
#include "desktop/tabs/TabPage.h"

namespace desktop {

class DrainageTabPage : public TabPage {
    Q_OBJECT
public:
    DrainageTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent = nullptr);

    GridView* sgdren() const { return sgdren_; }

private slots:
    void sgdrenValidateEdit(int col, int gridRow);

private:
    GridView* sgdren_;
};

}  // namespace desktop
