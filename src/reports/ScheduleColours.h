#pragma once
// The colours of the schedule's chart, on the page and on the tab alike: the bars of
// the months' totals and the curve of the accumulated share.
#include <QColor>

namespace reports {

inline QColor ScheduleBarColour() { return QColor(70, 110, 190); }
inline QColor ScheduleCurveColour() { return QColor(200, 40, 30); }

}  // namespace reports
