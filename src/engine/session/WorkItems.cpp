/*
 * Holds the single table of work items, built once on first use, and looks items and their reports
 * up in it. WorkItemOf and FindWorkItem search it by id or by tab component name, while
 * ReportDeclarations flattens the reports of every row and FindReportDeclaration searches that
 * list by report id. Each row reaches into a Session only through its two accessor functions, so
 * the table itself holds no session state.
 */
#include "engine/session/WorkItems.h"

#include <stdexcept>

#include "engine/Errors.h"
#include "engine/session/Session.h"

namespace engine {

// Rows are in tab order, which every walker of this table inherits. Volumes has no field set (its
// accessor returns nullptr) and its grid is the project's volgrid; Budget is the one row with two
// reports.
const std::vector<WorkItem>& WorkItems() {
    using W = WorkItemId;
    // clang-format off
    static const std::vector<WorkItem> kItems = {
        {W::ServiceNote, "tsnota", "Nota de Serviço",
         [](Session& s) -> FieldSet* { return &s.nota; }, [](Session& s) -> Grid& { return s.nota.sgnt; },
         true, nullptr, {&kServiceNoteReport}},
        {W::Volumes, "tsvol", "Volume de Terraplenagem",
         [](Session&) -> FieldSet* { return nullptr; }, [](Session& s) -> Grid& { return s.project.volgrid; },
         false, nullptr, {&kVolumeReport}},
        {W::Distribution, "tsdist", "Distribuição de Terraplenagem",
         [](Session& s) -> FieldSet* { return &s.distribution; }, [](Session& s) -> Grid& { return s.distribution.sgdist; },
         false, nullptr, {&kDistributionReport}},
        {W::Crown, "tsabau", "Abaulamento do Leito e Revestimento Primário",
         [](Session& s) -> FieldSet* { return &s.crown; }, [](Session& s) -> Grid& { return s.crown.sgab; },
         true, nullptr, {&kCrownReport}},
        {W::Clearing, "tslimp", "Limpeza e Destocamento",
         [](Session& s) -> FieldSet* { return &s.clearing; }, [](Session& s) -> Grid& { return s.clearing.sglimp; },
         true, "pb1", {&kClearingReport}},
        {W::SpeedBumps, "tslomb", "Lombadas, Caixas de Retenção e  Bigodes",
         [](Session& s) -> FieldSet* { return &s.bumps; }, [](Session& s) -> Grid& { return s.bumps.sglomb; },
         true, "pb3", {&kSpeedBumpReport}},
        {W::Drainage, "tsdren", "Drenagem",
         [](Session& s) -> FieldSet* { return &s.drainage; }, [](Session& s) -> Grid& { return s.drainage.sgdren; },
         true, "pb2", {&kDrainageReport}},
        {W::Budget, "tsresum", "Orçamento",
         [](Session& s) -> FieldSet* { return &s.budget; }, [](Session& s) -> Grid& { return s.budget.sgorc; },
         false, nullptr, {&kBudgetReport, &kQuantitiesReport}},
        {W::Memo, "tsmem", "Memória de Cálculo",
         [](Session& s) -> FieldSet* { return &s.memo; }, [](Session& s) -> Grid& { return s.memo.sgmem; },
         false, nullptr, {&kMemoReport}},
        {W::Schedule, "tscron", "Cronograma Físico-Financeiro",
         [](Session& s) -> FieldSet* { return &s.schedule; }, [](Session& s) -> Grid& { return s.schedule.sgcron; },
         false, nullptr, {&kScheduleReport}},
    };
    // clang-format on
    return kItems;
}

const WorkItem& WorkItemOf(WorkItemId id) {
    for (const WorkItem& w : WorkItems())
        if (w.id == id) return w;
    // Reached only for an id that has no row in the table.
    throw InternalError("Item de trabalho sem declaração.");
}

const WorkItem* FindWorkItem(std::string_view tab) {
    for (const WorkItem& w : WorkItems())
        if (tab == w.tab) return &w;
    return nullptr;
}

std::vector<const ReportDeclaration*> ReportDeclarations() {
    std::vector<const ReportDeclaration*> all;
    for (const WorkItem& w : WorkItems()) all.insert(all.end(), w.reports.begin(), w.reports.end());
    return all;
}

const ReportDeclaration* FindReportDeclaration(std::string_view id) {
    // A linear search over a freshly built list, in tab order and then button order; the first
    // report with that id wins.
    for (const ReportDeclaration* r : ReportDeclarations())
        if (id == r->id) return r;
    return nullptr;
}

}  // namespace engine
