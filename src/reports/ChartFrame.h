#pragma once
// The frame of a diagram drawn as vector items of a report band: the plot rectangle,
// the axes with their scales and titles, and the mapping of values into it.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "reports/Band.h"

namespace reports {

inline constexpr FontStyle kScaleFont{FontStyle::Mono, 6, false, false};

class ChartFrame {
public:
    // Draws the axes of [x0, x1] by [y0, y1] into `area` (with room for the scales at
    // the left and below, and `below` points under them for a legend). The ticks of the
    // x scale are at least `xStep` apart (1 for whole months: no tick between them).
    ChartFrame(Band& band, const QRectF& area, double x0, double x1, double y0, double y1, const QString& xTitle,
               const QString& yTitle, double below = 14, double xStep = 0);

    QPointF At(double x, double y) const;
    const QRectF& Plot() const { return plot_; }
    void Line(double xa, double ya, double xb, double yb, QColor colour, double width,
              Qt::PenStyle style = Qt::SolidLine) const;
    // A small triangle at a value, pointing up or down.
    void Triangle(double x, double y, bool up, QColor colour) const;
    // Legend entries from the left, below the scales, wrapping at the right edge.
    void Legend(const QString& text, QColor colour);

private:
    Band& band_;
    QRectF area_, plot_;
    double x0_, x1_, y0_, y1_;
    double legendX_, legendY_;
};

// Adds a rule of that colour and width between two points of the band.
void AddColouredRule(Band& band, QPointF a, QPointF b, QColor colour, double width,
                     Qt::PenStyle style = Qt::SolidLine);

}  // namespace reports
