/*
 * Pairs each report the engine declares with its render function and keeps the list, built once on
 * first use, for lookups by id. A report can also be checked against its print button's sequence
 * step before it is drawn.
 */
#include "reports/ReportRegistry.h"

#include <stdexcept>
#include <utility>

#include "engine/Errors.h"
#include "engine/calc/Calculators.h"
#include "reports/BudgetReports.h"

namespace reports {
namespace {

using Render = ReportDocument (*)(const ReportContext&, const PageProgress&);

// What draws each declared report.
const std::pair<const engine::ReportDeclaration*, Render> kRenderers[] = {
    {&engine::kVolumeReport, &RenderVolumeReport},       {&engine::kServiceNoteReport, &RenderServiceNoteReport},
    {&engine::kDistributionReport, &RenderDistributionReport},
    {&engine::kCrownReport, &RenderCrownReport},         {&engine::kClearingReport, &RenderClearingReport},
    {&engine::kSpeedBumpReport, &RenderSpeedBumpReport}, {&engine::kDrainageReport, &RenderDrainageReport},
    {&engine::kBudgetReport, &RenderBudgetReport},       {&engine::kQuantitiesReport, &RenderQuantitiesReport},
    {&engine::kMemoReport, &RenderMemoReport},
    {&engine::kScheduleReport, &RenderScheduleReport},
};

// Reports are matched by address against the table. A declared report with no entry throws, and
// that surfaces on the first AllReports call.
Render RendererOf(const engine::ReportDeclaration* report) {
    for (const auto& [declared, render] : kRenderers)
        if (declared == report) return render;
    throw engine::InternalError(std::string("Relatório sem desenho: ") + report->id);
}

}  // namespace

const std::vector<ReportInfo>& AllReports() {
    // If the lambda throws, the static is left uninitialised and the next call tries again.
    static const std::vector<ReportInfo> kReports = [] {
        std::vector<ReportInfo> all;
        for (const engine::ReportDeclaration* r : engine::ReportDeclarations())
            all.push_back({r->id, r->title, r->pdfFile, RendererOf(r)});
        return all;
    }();
    return kReports;
}

const ReportInfo* FindReport(std::string_view id) {
    for (const ReportInfo& r : AllReports())
        if (id == r.id) return &r;
    // Returns null for an unknown id; otherwise the pointer refers into the static list, which
    // lives as long as the program.
    return nullptr;
}

std::optional<std::string> ReportBlocked(const engine::Session& session, const ReportInfo& report) {
    const engine::ButtonAction* button = engine::FindReportButton(report.id);
    // A report without a button is checked against SequenceStep::None.
    return engine::SequenceFailure(session, button ? button->check : engine::SequenceStep::None);
}

}  // namespace reports
