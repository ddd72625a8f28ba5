#pragma once
// The eight reports in one table: the desktop's print buttons, the batch runner's
// --pdf and the tests all find a report here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/WorkItemReports.h"

namespace reports {

struct ReportInfo {
    const char* id;       // "rv", "nt" ...
    const char* title;    // centred in the page header
    const char* button;   // the print button of the main window ("Button12")
    const char* pdfFile;  // file name of the batch runner's --pdf
    ReportDocument (*render)(const ReportContext&, const PageProgress&);
};

// In the order the batch runner writes them: rv, nt, ab, lp, lb, dr, orc, qtt.
const std::vector<ReportInfo>& AllReports();
const ReportInfo* FindReport(std::string_view id);
const ReportInfo* ReportOfButton(std::string_view button);

// The message of the print button's sequence check when it fails, else nullopt.
std::optional<std::string> ReportBlocked(const engine::Session& session, const ReportInfo& report);

}  // namespace reports
