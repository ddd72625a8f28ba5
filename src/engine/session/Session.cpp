/*
 * Builds each tab's field set and grid, and gives the session lookups over every grid and field.
 * Most tabs pass their grid through ResultGrid for the shared shape and then override what
 * differs. Those overrides must come after that call, or ResultGrid would undo them. Grids and
 * Fields walk the WorkItems table, so their order is that table's, with estgrid appended last.
 * Reset rebuilds the session in place and keeps only the suite folder and the drawing file.
 */
#include "engine/session/Session.h"

#include <new>
#include <stdexcept>

#include "engine/Errors.h"
#include "engine/session/WorkItems.h"

namespace engine {
namespace {

template <std::size_t N>
void SetTitles(Grid& g, const std::array<const char*, N>& titles) {
    // Title i goes to row 0 of column i; columns past the array's size keep whatever they had.
    int c = 0;
    for (const char* t : titles) g.SetCell(c++, 0, t);
}

void SetWidths(Grid& g, std::initializer_list<int> widths) {
    int c = 0;
    // Width i goes to column i; a shorter list leaves the remaining columns' widths unchanged.
    for (int w : widths) g.Column(c++).width = w;
}

// The common shape of a result grid: one fixed title row, centred cells, row height 20,
// the station in column 0 and numbers in every other column; messages call it by its
// tab's caption.
void ResultGrid(Grid& g, WorkItemId item, bool fixedFirstColumn) {
    g.SetCaption(WorkItemOf(item).caption);
    g.SetFixed(1, fixedFirstColumn ? 1 : 0);
    g.SetDefaultAlign(CellAlign::Center);
    g.SetDefaultRowHeight(20);
    g.SetStationCol(0);
    // Column 0 is skipped because it holds the station text.
    for (int c = 1; c < g.StoredColCount(); ++c) g.Column(c).number = true;
}

const char* TabOf(WorkItemId id) { return WorkItemOf(id).tab; }

}  // namespace

ServiceNoteTab::ServiceNoteTab() : FieldSet(TabOf(WorkItemId::ServiceNote)), sgnt("sgnt", kServiceNoteTitles.size(), 5, 85) {
    ResultGrid(sgnt, WorkItemId::ServiceNote, true);
    sgnt.SetEditable(true);
    SetTitles(sgnt, kServiceNoteTitles);
}

DistributionTab::DistributionTab()
    : FieldSet(TabOf(WorkItemId::Distribution)), sgdist("sgdist", kDistributionTitles.size(), 5) {
    ResultGrid(sgdist, WorkItemId::Distribution, false);
    // Rows are hauls, not stations; origin, destination and band are names.
    sgdist.SetStationCol(-1);
    // These three columns hold names, so they reverse the numeric flag ResultGrid just set.
    for (int c : {kDistDestination, kDistBand, kDistCategory}) sgdist.Column(c).number = false;
    SetTitles(sgdist, kDistributionTitles);
    // Eight widths, one for each of the eight distribution columns.
    SetWidths(sgdist, {85, 85, 95, 85, 110, 130, 100, 75});
}

CrownTab::CrownTab() : FieldSet(TabOf(WorkItemId::Crown)), sgab("sgab", kCrownTitles.size(), 5, 100) {
    ResultGrid(sgab, WorkItemId::Crown, false);
    SetTitles(sgab, kCrownTitles);
}

ClearingTab::ClearingTab() : FieldSet(TabOf(WorkItemId::Clearing)), sglimp("sglimp", kClearingTitles.size(), 5, 100) {
    ResultGrid(sglimp, WorkItemId::Clearing, false);
    SetTitles(sglimp, kClearingTitles);
}

SpeedBumpTab::SpeedBumpTab() : FieldSet(TabOf(WorkItemId::SpeedBumps)), sglomb("sglomb", kSpeedBumpTitles.size(), 5) {
    ResultGrid(sglomb, WorkItemId::SpeedBumps, false);
    sglomb.SetEditable(true);
    SetTitles(sglomb, kSpeedBumpTitles);
    SetWidths(sglomb, {85, 71, 88, 79, 48, 85, 85, 68, 82, 52, 64});
    // The main window's creation hides "Distância".
    sglomb.Column(kBumpDistance).width = -1;
}

DrainageTab::DrainageTab() : FieldSet(TabOf(WorkItemId::Drainage)), sgdren("sgdren", kDrainageTitles.size(), 5) {
    ResultGrid(sgdren, WorkItemId::Drainage, false);
    sgdren.SetEditable(true);
    SetTitles(sgdren, kDrainageTitles);
    SetWidths(sgdren, {85, 81, 85, 85, 85, 85, 85, 81, 85});
}

// ResultGrid is not used here, so no station column is set and only the three columns listed below
// are numeric.
BudgetTab::BudgetTab() : FieldSet(TabOf(WorkItemId::Budget)), sgorc("sgorc", kBudgetTitles.size(), 2) {
    sgorc.SetCaption(WorkItemOf(WorkItemId::Budget).caption);
    sgorc.SetFixed(1, 0);
    sgorc.SetEditable(true);
    sgorc.SetDefaultRowHeight(20);
    SetTitles(sgorc, kBudgetTitles);
    SetWidths(sgorc, {48, 332, 55, 72, 73, 75, 99});
    // One alignment per budget column; the array is sized by kBudgetColumnCount, so it must list
    // exactly seven.
    const CellAlign aligns[kBudgetColumnCount] = {CellAlign::Center, CellAlign::Left,   CellAlign::Center,
                                                  CellAlign::Right,  CellAlign::Center, CellAlign::Center,
                                                  CellAlign::Right};
    for (int c = 0; c < kBudgetColumnCount; ++c) sgorc.Column(c).align = aligns[c];
    for (int c : {kColValorUnitario, kColQuantidade, kColExecutar}) sgorc.Column(c).number = true;
}

MemoTab::MemoTab() : FieldSet(TabOf(WorkItemId::Memo)), sgmem("sgmem", kMemoTitles.size(), 2) {
    sgmem.SetCaption(WorkItemOf(WorkItemId::Memo).caption);
    sgmem.SetFixed(1, 0);
    sgmem.SetDefaultRowHeight(20);
    sgmem.SetStationCol(-1);
    SetTitles(sgmem, kMemoTitles);
    SetWidths(sgmem, {48, 260, 90, 200, 50, 70, 130, 80, 45, 90});
    for (int c : {kMemoRow, kMemoValue, kMemoFactor, kMemoShare}) sgmem.Column(c).number = true;
    for (int c : {kMemoRow, kMemoValue, kMemoFactor, kMemoShare}) sgmem.Column(c).align = CellAlign::Right;
}

// The grid starts with the four fixed columns plus three month columns, the same as ecron1's
// default term of 3.
ScheduleTab::ScheduleTab() : FieldSet(TabOf(WorkItemId::Schedule)), sgcron("sgcron", kCronFirstMonth + 3, 1) {
    ResultGrid(sgcron, WorkItemId::Schedule, true);
    // Rows are budget groups; the group's name and the row's kind are texts. Only the
    // cells of the "%" rows are the user's (the others are locked when computed).
    sgcron.SetStationCol(-1);
    // ResultGrid made every column from 1 numeric; "Tipo" holds "%" or "R$" and is turned back to
    // text.
    sgcron.Column(kCronKind).number = false;
    sgcron.SetEditable(true);
    SetTitles(sgcron, kScheduleTitles);
    SetWidths(sgcron, {200, 100, 64, 36});
    sgcron.Column(kCronGroup).align = CellAlign::Left;
    for (int c : {kCronValue, kCronWeight}) sgcron.Column(c).align = CellAlign::Right;
}

std::string& BudgetTab::AnalysisName(int i) {
    std::string* names[9] = {&Label27, &Label28, &Label29, &Label30, &Label31, &Label64, &Label68, &Label70, &Label72};
    // i is 1-based and maps to slot i - 1, so i = 6 gives Label64. Anything outside 1 to 9 throws
    // before the array is indexed.
    if (i < 1 || i > 9) throw InternalError("linha de análise inexistente");
    return *names[i - 1];
}

std::string& BudgetTab::AnalysisValue(int i) {
    std::string* values[9] = {&Label35, &Label36, &Label37, &Label38, &Label39, &Label65, &Label69, &Label71, &Label73};
    if (i < 1 || i > 9) throw InternalError("linha de análise inexistente");
    return *values[i - 1];
}

Session::Session() = default;

void Session::Reset() {
    // The two kept strings are moved out first, because the destructor below frees them.
    std::string suite = std::move(suiteDir);
    std::string drawing = std::move(drawingFile);
    // Made again in place: every member, grid and field list is at the address it had.
    this->~Session();
    // Placement new runs the default constructor and every in-class initializer, so changeCount_
    // and savedChangeCount_ both return to 0 and ChangedSinceSave is false afterwards.
    new (this) Session();
    suiteDir = std::move(suite);
    drawingFile = std::move(drawing);
}

std::vector<Grid*> Session::Grids() {
    std::vector<Grid*> grids;
    // Each work item contributes one grid, in table order.
    for (const WorkItem& w : WorkItems()) grids.push_back(&w.grid(*this));
    grids.push_back(&project.estgrid);
    return grids;
}

std::vector<const Grid*> Session::Grids() const {
    // This reuses the non-const overload and then converts each pointer to const.
    auto grids = const_cast<Session*>(this)->Grids();
    return {grids.begin(), grids.end()};
}

Grid* Session::FindGrid(const std::string& name) {
    // The first grid with that name wins; nullptr when no grid has it.
    for (Grid* g : Grids())
        if (g->Name() == name) return g;
    return nullptr;
}

std::vector<FieldRef> Session::Fields() const {
    std::vector<FieldRef> all;
    for (const WorkItem& w : WorkItems())
        if (const FieldSet* tab = w.fields(const_cast<Session&>(*this)))
            all.insert(all.end(), tab->Fields().begin(), tab->Fields().end());
    return all;
}

std::optional<FieldRef> Session::FindField(const std::string& name) const {
    for (const FieldRef& f : Fields())
        if (name == f.name) return f;
    return std::nullopt;
}

}  // namespace engine
