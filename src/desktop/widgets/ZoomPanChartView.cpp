/*
 * Extends the chart view with zoom about the cursor on the wheel, panning while the right button
 * is held, a rubber-band zoom with the left button (handled by the base view) and a zoom reset on
 * double-click. On mouse moves inside the plot it passes the data value under the cursor to the
 * hover_ callback.
 */
#include "desktop/widgets/ZoomPanChartView.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace desktop {

ZoomPanChartView::ZoomPanChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    setMouseTracking(true);
}

void ZoomPanChartView::wheelEvent(QWheelEvent* event) {
    if (!chart()) return;
    // Each wheel step zooms in by 1.25 or out by 0.8; a zero vertical delta counts as zooming out.
    const double factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    // Zoom about the cursor: the plot area shrinks or grows around that point.
    const QRectF plot = chart()->plotArea();
    const QPointF c = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    QRectF r(0, 0, plot.width() / factor, plot.height() / factor);
    // The centre moves so the cursor keeps its place. Example: a plot 400 wide centred at 200,
    // cursor at 300, factor 1.25: width 320, centre 220, rect 60..380, and 300 stays at 75%
    // across.
    r.moveCenter(plot.center() + (c - plot.center()) * (1 - 1 / factor));
    chart()->zoomIn(r);
    event->accept();
}

void ZoomPanChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        panning_ = true;
        last_ = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void ZoomPanChartView::mouseMoveEvent(QMouseEvent* event) {
    if (panning_ && chart()) {
        const QPointF d = event->position() - last_;
        last_ = event->position();
        // Scrolling by minus the x movement makes the content follow the hand; y keeps its sign
        // because screen y grows downward while chart values grow upward.
        chart()->scroll(-d.x(), d.y());
        event->accept();
        return;
    }
    if (chart() && hover_) {
        const QPointF scene = mapToScene(event->position().toPoint());
        const QPointF item = chart()->mapFromScene(scene);
        // Values are mapped with the first series' axes, so the chart needs at least one series,
        // and nothing is reported outside the plot area.
        if (chart()->plotArea().contains(item) && !chart()->series().isEmpty())
            hover_(chart()->mapToValue(item, chart()->series().first()));
    }
    // The base view still receives the move so a rubber band being dragged keeps updating.
    QChartView::mouseMoveEvent(event);
}

void ZoomPanChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (panning_ && event->button() == Qt::RightButton) {
        panning_ = false;
        unsetCursor();
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void ZoomPanChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Any button's double-click restores the chart's zoom.
    if (chart()) chart()->zoomReset();
    event->accept();
}

}  // namespace desktop
