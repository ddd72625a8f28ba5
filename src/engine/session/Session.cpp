#include "engine/session/Session.h"

#include <new>
#include <stdexcept>

#include "engine/budget/Budget.h"

namespace engine {
namespace {

template <std::size_t N>
void SetTitles(Grid& g, const std::array<const char*, N>& titles) {
    int c = 0;
    for (const char* t : titles) g.SetCell(c++, 0, t);
}

void SetWidths(Grid& g, std::initializer_list<int> widths) {
    int c = 0;
    for (int w : widths) g.Column(c++).width = w;
}

// The common shape of a result grid: one fixed title row, centred cells, row height 20,
// the station in column 0 and numbers in every other column; messages call it by its
// tab's caption.
void ResultGrid(Grid& g, const char* caption, bool fixedFirstColumn) {
    g.SetCaption(caption);
    g.SetFixed(1, fixedFirstColumn ? 1 : 0);
    g.SetDefaultAlign(CellAlign::Center);
    g.SetDefaultRowHeight(20);
    g.SetStationCol(0);
    for (int c = 1; c < g.StoredColCount(); ++c) g.Column(c).number = true;
}

}  // namespace

ServiceNoteTab::ServiceNoteTab() : FieldSet("tsnota"), sgnt("sgnt", kServiceNoteTitles.size(), 5, 85) {
    ResultGrid(sgnt, "Nota de Serviço", true);
    sgnt.SetEditable(true);
    SetTitles(sgnt, kServiceNoteTitles);
}

CrownTab::CrownTab() : FieldSet("tsabau"), sgab("sgab", kCrownTitles.size(), 5, 100) {
    ResultGrid(sgab, "Abaulamento do Leito e Revestimento Primário", false);
    SetTitles(sgab, kCrownTitles);
}

ClearingTab::ClearingTab() : FieldSet("tslimp"), sglimp("sglimp", kClearingTitles.size(), 5, 100) {
    ResultGrid(sglimp, "Limpeza e Destocamento", false);
    SetTitles(sglimp, kClearingTitles);
}

SpeedBumpTab::SpeedBumpTab() : FieldSet("tslomb"), sglomb("sglomb", kSpeedBumpTitles.size(), 5) {
    ResultGrid(sglomb, "Lombadas, Caixas de Retenção e  Bigodes", false);
    sglomb.SetEditable(true);
    SetTitles(sglomb, kSpeedBumpTitles);
    SetWidths(sglomb, {85, 71, 88, 79, 48, 85, 85, 68, 82, 52, 64});
    // The main window's creation hides "Distância".
    sglomb.Column(kBumpDistance).width = -1;
}

DrainageTab::DrainageTab() : FieldSet("tsdren"), sgdren("sgdren", kDrainageTitles.size(), 5) {
    ResultGrid(sgdren, "Drenagem", false);
    sgdren.SetEditable(true);
    SetTitles(sgdren, kDrainageTitles);
    SetWidths(sgdren, {85, 81, 85, 85, 85, 85, 85, 81, 85});
}

BudgetTab::BudgetTab() : FieldSet("tsresum"), sgorc("sgorc", kBudgetTitles.size(), 2) {
    sgorc.SetCaption("Orçamento");
    sgorc.SetFixed(1, 0);
    sgorc.SetEditable(true);
    sgorc.SetDefaultRowHeight(20);
    SetTitles(sgorc, kBudgetTitles);
    SetWidths(sgorc, {48, 332, 55, 72, 73, 75, 99});
    const CellAlign aligns[kBudgetColumnCount] = {CellAlign::Center, CellAlign::Left,   CellAlign::Center,
                                                  CellAlign::Right,  CellAlign::Center, CellAlign::Center,
                                                  CellAlign::Right};
    for (int c = 0; c < kBudgetColumnCount; ++c) sgorc.Column(c).align = aligns[c];
    for (int c : {kColValorUnitario, kColQuantidade, kColExecutar}) sgorc.Column(c).number = true;
}

std::string& BudgetTab::AnalysisName(int i) {
    std::string* names[9] = {&Label27, &Label28, &Label29, &Label30, &Label31, &Label64, &Label68, &Label70, &Label72};
    if (i < 1 || i > 9) throw std::out_of_range("linha de análise inexistente");
    return *names[i - 1];
}

std::string& BudgetTab::AnalysisValue(int i) {
    std::string* values[9] = {&Label35, &Label36, &Label37, &Label38, &Label39, &Label65, &Label69, &Label71, &Label73};
    if (i < 1 || i > 9) throw std::out_of_range("linha de análise inexistente");
    return *values[i - 1];
}

Session::Session() = default;

void Session::Reset() {
    std::string suite = std::move(suiteDir);
    // Made again in place: every member, grid and field list is at the address it had.
    this->~Session();
    new (this) Session();
    suiteDir = std::move(suite);
}

std::vector<Grid*> Session::Grids() {
    return {&nota.sgnt, &project.volgrid, &crown.sgab, &clearing.sglimp, &bumps.sglomb,
            &drainage.sgdren, &budget.sgorc, &project.estgrid};
}

std::vector<const Grid*> Session::Grids() const {
    auto grids = const_cast<Session*>(this)->Grids();
    return {grids.begin(), grids.end()};
}

Grid* Session::FindGrid(const std::string& name) {
    for (Grid* g : Grids())
        if (g->Name() == name) return g;
    return nullptr;
}

std::vector<FieldRef> Session::Fields() const {
    std::vector<FieldRef> all;
    for (const FieldSet* tab : std::initializer_list<const FieldSet*>{&nota, &crown, &clearing, &bumps, &drainage, &budget})
        all.insert(all.end(), tab->Fields().begin(), tab->Fields().end());
    return all;
}

std::optional<FieldRef> Session::FindField(const std::string& name) const {
    for (const FieldRef& f : Fields())
        if (name == f.name) return f;
    return std::nullopt;
}

}  // namespace engine
