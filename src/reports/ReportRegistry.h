#pragma once
// The reports the work items declare (engine/session/WorkItems.h), each with what draws
// it: the desktop's print buttons (through the calculation table, which names each
// button's report), the batch runner's --pdf and the tests all find a report here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/WorkItemReports.h"

namespace reports {

struct ReportInfo {
    const char* id;       // "rv", "nt" ...
    const char* title;    // centred in the page header
    const char* pdfFile;  // file name of the batch runner's --pdf
    ReportDocument (*render)(const ReportContext&, const PageProgress&);
};

// In the order of the tabs: nt, rv, dist, ab, lp, lb, dr, orc, qtt, cron.
const std::vector<ReportInfo>& AllReports();
const ReportInfo* FindReport(std::string_view id);

// The message of the report's print button's sequence check (from the calculation
// table) when it fails, else nullopt.
std::optional<std::string> ReportBlocked(const engine::Session& session, const ReportInfo& report);

}  // namespace reports
