#pragma once
// The two reports over the budget grid sgorc: the priced budget (orc) with the total
// cost, the chart picture and the per-km analysis, and the list of quantities (qtt).
#include "reports/WorkItemReports.h"

namespace reports {

ReportDocument RenderBudgetReport(const ReportContext& ctx, const PageProgress& progress = {});      // orc
ReportDocument RenderQuantitiesReport(const ReportContext& ctx, const PageProgress& progress = {});  // qtt

}  // namespace reports
