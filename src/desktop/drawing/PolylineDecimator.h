#pragma once
// Thins a polyline already in screen coordinates as it streams by, so that a run of
// vertices that would draw one straight line at the current zoom becomes one segment.
// From the last kept vertex (the anchor) it narrows a cone of directions that passes
// within `tolerance` pixels of every vertex seen since; a vertex outside the cone, or
// one that turns back towards the anchor, keeps the vertex before it. Every dropped
// vertex so lies within about tolerance * sqrt(2) of the segment that replaces it, and
// the first and last vertices are always kept.
//
//   PolylineDecimator d(0.5);
//   d.Start(x0, y0);
//   for each next vertex: if (d.Add(x, y, kx, ky)) draw from the previous kept to (kx, ky)
//   then draw from the previous kept to d.LastX(), d.LastY()
#include <algorithm>
#include <cmath>

namespace desktop {

class PolylineDecimator {
public:
    explicit PolylineDecimator(double tolerance) : tol_(tolerance), tol2_(tolerance * tolerance) {}

    void Start(double x, double y) {
        ax_ = cx_ = x;
        ay_ = cy_ = y;
        cone_ = false;
        reach_ = 0;
    }

    // Feeds the next vertex. True when the vertex before it is kept: it is written to
    // (keptX, keptY) and becomes the new anchor.
    bool Add(double x, double y, double& keptX, double& keptY) {
        double dx = x - ax_, dy = y - ay_;
        double d2 = dx * dx + dy * dy;
        bool kept = false;
        if (!Fits(dx, dy, d2)) {
            keptX = ax_ = cx_;
            keptY = ay_ = cy_;
            cone_ = false;
            reach_ = 0;
            dx = x - ax_;
            dy = y - ay_;
            d2 = dx * dx + dy * dy;
            kept = true;
        }
        Narrow(dx, dy, d2);
        cx_ = x;
        cy_ = y;
        return kept;
    }

    // The last vertex fed: the end of the final segment.
    double LastX() const { return cx_; }
    double LastY() const { return cy_; }

private:
    static double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

    // Whether (dx, dy) from the anchor may end the current segment.
    bool Fits(double dx, double dy, double d2) const {
        if (reach_ > tol_ && d2 < (reach_ - tol_) * (reach_ - tol_)) return false;  // turns back
        if (!cone_ || d2 <= tol2_) return true;
        return Cross(lox_, loy_, dx, dy) >= 0 && Cross(dx, dy, hix_, hiy_) >= 0 &&
               dx * (lox_ + hix_) + dy * (loy_ + hiy_) > 0;
    }

    // Narrows the cone to the directions passing within the tolerance of (dx, dy).
    void Narrow(double dx, double dy, double d2) {
        if (d2 <= tol2_) return;
        const double d = std::sqrt(d2);
        reach_ = std::max(reach_, d);
        const double s = tol_ / d, c = std::sqrt(1 - s * s);
        const double lx = c * dx + s * dy, ly = -s * dx + c * dy;  // turned clockwise
        const double hx = c * dx - s * dy, hy = s * dx + c * dy;   // turned counter-clockwise
        if (!cone_) {
            lox_ = lx, loy_ = ly, hix_ = hx, hiy_ = hy;
            cone_ = true;
            return;
        }
        if (Cross(lox_, loy_, lx, ly) > 0) lox_ = lx, loy_ = ly;
        if (Cross(hix_, hiy_, hx, hy) < 0) hix_ = hx, hiy_ = hy;
    }

    double tol_, tol2_;
    double ax_ = 0, ay_ = 0;  // anchor: the last vertex kept
    double cx_ = 0, cy_ = 0;  // the last vertex fed
    bool cone_ = false;
    double lox_ = 0, loy_ = 0, hix_ = 0, hiy_ = 0;  // bounds of the cone
    double reach_ = 0;                              // farthest vertex from the anchor so far
};

}  // namespace desktop
