#pragma once
// The work-item reports, each over one grid of a calculator tab and the totals
// that the calculator left in its boxes.
#include <functional>

#include "engine/session/WorkItems.h"
#include "reports/Band.h"
#include "reports/ReportFrame.h"

namespace reports {

using PageProgress = std::function<void(int page)>;

ReportDocument RenderVolumeReport(const ReportContext& ctx, const PageProgress& progress = {});       // rv
ReportDocument RenderServiceNoteReport(const ReportContext& ctx, const PageProgress& progress = {});  // nt
ReportDocument RenderCrownReport(const ReportContext& ctx, const PageProgress& progress = {});        // ab
ReportDocument RenderClearingReport(const ReportContext& ctx, const PageProgress& progress = {});     // lp
ReportDocument RenderSpeedBumpReport(const ReportContext& ctx, const PageProgress& progress = {});    // lb
ReportDocument RenderDrainageReport(const ReportContext& ctx, const PageProgress& progress = {});     // dr
ReportDocument RenderDistributionReport(const ReportContext& ctx, const PageProgress& progress = {}); // dist
ReportDocument RenderMemoReport(const ReportContext& ctx, const PageProgress& progress = {});         // mem
ReportDocument RenderScheduleReport(const ReportContext& ctx, const PageProgress& progress = {});     // cron

}  // namespace reports
