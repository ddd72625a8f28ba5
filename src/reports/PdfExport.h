#pragma once
// The batch runner's --pdf: every report whose print button's sequence check passes
// is written to a folder; the others are named on the error stream with the reason.
#include <ostream>
#include <string>

#include "engine/session/Session.h"
#include "reports/Band.h"

namespace reports {

// Returns how many reports could not be written (a failed sequence check is not a
// failure: that report is left out and one line says why). Needs a QApplication.
int WriteReportPdfs(const engine::Session& session, const std::string& dir, std::ostream& err,
                    Paper paper = Paper::Letter, NumberStyle numbers = NumberStyle::Brazilian);

// The same for a program without a window: makes the application object the fonts
// need, always on the display-less platform, when there is none yet.
int WriteReportPdfsWithoutDisplay(const engine::Session& session, const std::string& dir, std::ostream& err,
                                  Paper paper = Paper::Letter, NumberStyle numbers = NumberStyle::Brazilian);

}  // namespace reports
