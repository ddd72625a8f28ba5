#pragma once
// "Memória de Cálculo": where each quantity of the budget comes from, line by line.
#include "desktop/tabs/TabPage.h"

namespace desktop {

class MemoTabPage : public TabPage {
    Q_OBJECT
public:
    MemoTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent = nullptr);

    GridView* sgmem() const { return sgmem_; }

    // Double-click on a memo line: the tab whose grid holds its cell, the cell
    // selected. False when the line cites no cell.
    bool OpenLineCell(int memoRow);

private:
    GridView* sgmem_;
};

}  // namespace desktop
