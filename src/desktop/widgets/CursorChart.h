#pragma once
// A chart along the road, the user zooms with the wheel and pans by dragging, with a
// line under it that says what lies under the cursor: the station nearest to it and
// its values. Subclasses build each picture with NewChart / Attach / ShowChart and
// list its stations with AddStation.
#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

class QAbstractSeries;
class QChart;
class QLabel;
class QValueAxis;

namespace desktop {

class ZoomPanChartView;

class CursorChart : public QWidget {
public:
    ZoomPanChartView* view() const { return view_; }
    QLabel* cursorLabel() const { return cursor_; }

protected:
    // The view is named `name` + "Chart", the cursor line `name` + "Cursor".
    CursorChart(const char* name, int minimumHeight, QWidget* parent);

    // A fresh chart with the chainage axis "Progressiva (m)" and the given value axis;
    // the stations of the last picture are forgotten.
    QChart* NewChart(const QString& title, const QString& valueTitle, const char* valueFormat);
    // A series of the new chart, on its two axes.
    void Attach(QAbstractSeries* series);
    // A station of the picture, in chainage order: where the cursor finds it.
    void AddStation(double chainage, const QString& name);
    // Puts the new chart in the view, over the chainages of its stations and the given
    // values, both with round scales.
    void ShowChart(double lowValue, double highValue);

    // The cursor moved to `value`, in the chart's units.
    virtual void Hover(QPointF value) = 0;
    // The index of the station nearest to the chainage, or -1 when there is none.
    int NearestStation(double chainage) const;
    const QString& StationName(int index) const { return names_[static_cast<std::size_t>(index)]; }

    ZoomPanChartView* view_;
    QLabel* cursor_;

private:
    QChart* chart_ = nullptr;  // being built
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    std::vector<double> chainages_;
    std::vector<QString> names_;
};

}  // namespace desktop
