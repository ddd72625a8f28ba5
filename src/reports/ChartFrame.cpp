/*
 * Draws charts as plain items of a report band: rules, fills and texts. The constructor places the
 * plot rectangle inside the area, then draws the axes, the ticks and their labels, and the axis
 * titles. Line and Triangle map values through At into coloured rules. Legend lays out entries
 * with a cursor that moves right and wraps downward. The frame keeps the band by reference, so the
 * band must outlive it.
 */
#include "reports/ChartFrame.h"

#include <algorithm>
#include <cmath>

#include "reports/ReportFrame.h"

namespace reports {
namespace {

constexpr double kMarker = 3.5;  // half-width of a triangle mark, points

// A step of 1, 2 or 5 times a power of ten giving about `ticks` divisions of `span`.
double NiceStep(double span, int ticks) {
    // Example: a span of 37 over 8 ticks gives raw 4.625 and p 1, so the step is 5. A span of 130
    // over 6 ticks gives raw ≈21.7 and p 10, so 20 is too small and the step is 50.
    if (span <= 0) return 1;
    const double raw = span / ticks;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * p) return m * p;
    return 10 * p;
}

}  // namespace

void AddColouredRule(Band& band, QPointF a, QPointF b, QColor colour, double width, Qt::PenStyle style) {
    band.rules.push_back({QLineF(a, b), width, colour, style});
}

ChartFrame::ChartFrame(Band& band, const QRectF& area, double x0, double x1, double y0, double y1,
                       const QString& xTitle, const QString& yTitle, double below, double xStep)
    : band_(band), area_(area), x0_(x0), x1_(x1 > x0 ? x1 : x0 + 1), y0_(y0), y1_(y1 > y0 ? y1 : y0 + 1) {
    // The plot is inset X(9) at the left for the y labels, 8 at the top, and 26 + below at the
    // bottom for the x labels, the axis title and the legend.
    plot_ = QRectF(area.left() + X(9), area.top() + 8, area.width() - X(10), area.height() - 26 - below);
    legendX_ = plot_.left();
    legendY_ = plot_.bottom() + 20;
    AddColouredRule(band_, plot_.topLeft(), plot_.bottomLeft(), Qt::black, 0.5);
    AddColouredRule(band_, plot_.bottomLeft(), plot_.bottomRight(), Qt::black, 0.5);
    const double xs = std::max(NiceStep(x1_ - x0_, 8), xStep), ys = NiceStep(y1_ - y0_, 6);
    // The first tick is the first multiple of the step at or above x0. The 1e-9 keeps the last
    // tick when repeated additions land just past x1.
    for (double x = std::ceil(x0_ / xs) * xs; x <= x1_ + 1e-9; x += xs) {
        const QPointF p = At(x, y0_);
        AddColouredRule(band_, p, p + QPointF(0, 2), Qt::black, 0.5);
        // Centred under its tick; the last one ends at the frame's edge instead of past it.
        const double left = std::min(p.x() - X(5), area.right() - X(10));
        AddText(band_, "scaleX", QString::number(x, 'f', xs < 1 ? 1 : 0), left, p.y() + 2, X(10), kScaleFont,
                left < p.x() - X(5) ? Qt::AlignRight : Qt::AlignHCenter);
    }
    for (double y = std::ceil(y0_ / ys) * ys; y <= y1_ + 1e-9; y += ys) {
        const QPointF p = At(x0_, y);
        AddColouredRule(band_, p, p - QPointF(2, 0), Qt::black, 0.5);
        AddText(band_, "scaleY", QString::number(y, 'f', ys < 1 ? 1 : 0), area.left(), p.y() - 4, X(8.5), kScaleFont,
                Qt::AlignRight);
    }
    AddText(band_, "axisX", xTitle, plot_.left(), plot_.bottom() + 10, plot_.width(), kScaleFont, Qt::AlignHCenter);
    AddText(band_, "axisY", yTitle, plot_.left() + 2, area.top(), X(30), kScaleFont);
}

QPointF ChartFrame::At(double x, double y) const {
    // Linear mapping, with y inverted because page y grows downward. x0 maps to the plot's left
    // edge and y1 to its top.
    return QPointF(plot_.left() + (x - x0_) / (x1_ - x0_) * plot_.width(),
                   plot_.bottom() - (y - y0_) / (y1_ - y0_) * plot_.height());
}

void ChartFrame::Line(double xa, double ya, double xb, double yb, QColor colour, double width,
                      Qt::PenStyle style) const {
    AddColouredRule(band_, At(xa, ya), At(xb, yb), colour, width, style);
}

void ChartFrame::Triangle(double x, double y, bool up, QColor colour) const {
    const QPointF at = At(x, y);
    // "up" puts the tip above the value, since a smaller y is higher on the page.
    const double h = up ? -2 * kMarker : 2 * kMarker;
    const QPointF l(at.x() - kMarker, at.y()), r(at.x() + kMarker, at.y()), tip(at.x(), at.y() + h);
    AddColouredRule(band_, l, r, colour, 1);
    AddColouredRule(band_, r, tip, colour, 1);
    AddColouredRule(band_, tip, l, colour, 1);
}

void ChartFrame::Legend(const QString& text, QColor colour) {
    // The width is estimated from the character count, scaled by the ratio of scale to detail font
    // size, plus room for the swatch. An entry that would cross the area's right edge starts a new
    // row 9 lower.
    const double w = X(text.size() * kScaleFont.size / kDetailFont.size + 5);
    if (legendX_ + w > area_.right()) {
        legendX_ = plot_.left();
        legendY_ += 9;
    }
    band_.fills.push_back({"legend", QRectF(legendX_, legendY_ + 2, 8, 4), colour});
    AddText(band_, "legendText", text, legendX_ + 10, legendY_, w, kScaleFont);
    legendX_ += w;
}

}  // namespace reports
