#pragma once
// A chart view the user can explore: drag a rectangle to zoom into it, turn the wheel
// to zoom about the cursor, drag with the right button to pan, double-click to see
// the whole chart again. Where the cursor points is handed, in chart values, to the
// hover function.
#include <functional>

#include <QChartView>

namespace desktop {

class ZoomPanChartView : public QChartView {
    Q_OBJECT
public:
    explicit ZoomPanChartView(QWidget* parent = nullptr);

    // Called with the chart value under the cursor while it moves over the plot.
    void SetHover(std::function<void(QPointF value)> hover) { hover_ = std::move(hover); }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void(QPointF)> hover_;
    bool panning_ = false;
    QPointF last_;
};

}  // namespace desktop
