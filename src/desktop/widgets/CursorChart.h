#pragma once
// A chart the user zooms with the wheel and pans by dragging, with a line under it
// that says what lies under the cursor (the station nearest to it and its values).
#include <QPointF>
#include <QWidget>

class QLabel;

namespace desktop {

class ZoomPanChartView;

class CursorChart : public QWidget {
public:
    ZoomPanChartView* view() const { return view_; }
    QLabel* cursorLabel() const { return cursor_; }

protected:
    // The view is named `name` + "Chart", the cursor line `name` + "Cursor".
    CursorChart(const char* name, int minimumHeight, QWidget* parent);

    // The cursor moved to `value`, in the chart's units.
    virtual void Hover(QPointF value) = 0;

    ZoomPanChartView* view_;
    QLabel* cursor_;
};

}  // namespace desktop
