/*
 * Holds everything the drawing window paints, as primitives that index runs of one shared
 * interleaved vertex array, plus texts. Each primitive carries its own box, used by Extents and
 * Nearest; Nearest skips primitives whose box misses its probe. Polylines of 32 or more vertices
 * also get coarser copies, stored together in levelXy_ and described by consecutive SceneLevel
 * entries in levels_. Hide only flags primitives and texts, so indices into the arrays stay valid;
 * Clear empties all five arrays together.
 */
#include "desktop/drawing/SceneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "desktop/drawing/PolylineDecimator.h"

namespace desktop {

void SceneBounds::Add(double x, double y) {
    // Non-finite coordinates are ignored, so a point added at NaN leaves its box empty, and an
    // empty box never intersects or adds to Extents.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void SceneBounds::Add(const SceneBounds& b) {
    if (b.empty) return;
    // Its two corners are enough to cover the whole box.
    Add(b.minX, b.minY);
    Add(b.maxX, b.maxY);
}

void SceneGeometry::Clear() {
    primitives_.clear();
    xy_.clear();
    levels_.clear();
    levelXy_.clear();
    texts_.clear();
}

void SceneGeometry::AddText(const SceneText& text) {
    // The !(height > 0) form also drops a NaN height.
    if (text.text.isEmpty() || !std::isfinite(text.x) || !std::isfinite(text.y) || !(text.height > 0)) return;
    texts_.push_back(text);
}

void SceneGeometry::AddPolyline(std::uint64_t entity, QRgb color, const std::vector<double>& xy, bool closed) {
    // A trailing odd coordinate is dropped: count is size / 2 and only count·2 values are copied.
    if (xy.size() < 2) return;
    ScenePrimitive p;
    p.entity = entity;
    p.color = color;
    p.kind = ScenePrimitive::Polyline;
    p.closed = closed;
    // In vertices, not doubles.
    p.first = std::uint32_t(xy_.size() / 2);
    p.count = std::uint32_t(xy.size() / 2);
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) p.bounds.Add(xy[i], xy[i + 1]);
    xy_.insert(xy_.end(), xy.begin(), xy.begin() + std::ptrdiff_t(p.count) * 2);
    if (p.count >= kLevelMinVertices) AddLevels(p);
    primitives_.push_back(p);
}

namespace {

// The vertices of `from` that the decimator keeps at `tolerance`.
void Thin(const std::vector<double>& from, double tolerance, std::vector<double>& to) {
    // Keeps the first vertex, those the decimator yields, and its last; `from` must hold at least
    // one vertex.
    to.clear();
    PolylineDecimator d(tolerance);
    d.Start(from[0], from[1]);
    to.push_back(from[0]);
    to.push_back(from[1]);
    double kx, ky;
    for (std::size_t i = 2; i + 1 < from.size(); i += 2)
        if (d.Add(from[i], from[i + 1], kx, ky)) {
            to.push_back(kx);
            to.push_back(ky);
        }
    to.push_back(d.LastX());
    to.push_back(d.LastY());
}

}  // namespace

// Levels at a quarter of the size of the one before, from 1/8192 of the polyline's
// size to 1/8; each is thinned from the finer one before it, so the errors add up to
// less than twice the tolerance of the last. A level is kept only when it has at most
// half the vertices of the finer copy kept before it: memory stays under what the
// polyline itself takes.
void SceneGeometry::AddLevels(ScenePrimitive& p) {
    // A polyline whose vertices all coincide or whose box is empty gets no levels.
    const double size = std::max(p.bounds.Width(), p.bounds.Height());
    if (!(size > 0)) return;
    thread_local std::vector<double> finer, coarser;
    const double* v = xy_.data() + std::size_t(p.first) * 2;
    finer.assign(v, v + std::size_t(p.count) * 2);
    // The first vertex is repeated so that the closing edge is thinned as well.
    if (p.closed && p.count > 2) {
        finer.push_back(v[0]);
        finer.push_back(v[1]);
    }
    std::size_t keptCount = finer.size() / 2;
    std::vector<SceneLevel> made;
    // Tolerances size/8192, /2048, /512, /128, /32 and /8, at most six levels; the 1.001 keeps the
    // last despite rounding.
    for (double tolerance = size / 8192; tolerance <= size / 8 * 1.001; tolerance *= 4) {
        Thin(finer, tolerance, coarser);
        std::swap(finer, coarser);
        const std::size_t count = finer.size() / 2;
        // Example: 100 vertices thinned to 60 give 120 > 100, so that copy is not kept, yet the
        // next level is still thinned from it.
        if (count * 2 > keptCount) continue;
        keptCount = count;
        made.push_back({tolerance, std::uint32_t(levelXy_.size() / 2), std::uint32_t(count)});
        levelXy_.insert(levelXy_.end(), finer.begin(), finer.end());
    }
    p.firstLevel = std::uint32_t(levels_.size());
    p.levels = std::uint8_t(made.size());
    // Reversed, so the coarsest level comes first.
    levels_.insert(levels_.end(), made.rbegin(), made.rend());
}

void SceneGeometry::AddPoint(std::uint64_t entity, QRgb color, double x, double y) {
    ScenePrimitive p;
    p.entity = entity;
    p.color = color;
    p.kind = ScenePrimitive::Point;
    p.first = std::uint32_t(xy_.size() / 2);
    p.count = 1;
    p.bounds.Add(x, y);
    xy_.push_back(x);
    xy_.push_back(y);
    primitives_.push_back(p);
}

void SceneGeometry::AddMarker(std::uint64_t entity, QRgb color, double x, double y) {
    // Shares AddPoint's storage and box; only the kind differs.
    AddPoint(entity, color, x, y);
    primitives_.back().kind = ScenePrimitive::Marker;
}

// Hides every piece under the key, such as all parts of an expanded reference; false when all were
// hidden already or none exist.
bool SceneGeometry::Hide(std::uint64_t entity) {
    bool any = false;
    for (auto& p : primitives_)
        if (p.entity == entity && !p.hidden) {
            p.hidden = true;
            any = true;
        }
    for (auto& t : texts_)
        if (t.entity == entity && !t.hidden) {
            t.hidden = true;
            any = true;
        }
    return any;
}

SceneBounds SceneGeometry::Extents() const {
    SceneBounds b;
    for (const auto& p : primitives_)
        if (!p.hidden) b.Add(p.bounds);
    for (const auto& t : texts_)
        if (!t.hidden) b.Add(t.x, t.y);
    return b;
}

namespace {

// Squared distance to the nearest point of segment a-b. Example: p (1, 1), a (0, 0), b (2, 0)
// gives t 0.5, nearest (1, 0), result 1; a zero-length segment measures to a.
double SegmentDistance2(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double cx = ax + t * dx - px, cy = ay + t * dy - py;
    return cx * cx + cy * cy;
}

}  // namespace

std::optional<std::uint64_t> SceneGeometry::Nearest(double x, double y, double tolerance) const {
    SceneBounds probe;
    probe.Add(x - tolerance, y - tolerance);
    probe.Add(x + tolerance, y + tolerance);
    // Starting at the squared tolerance means nothing farther than the tolerance is found.
    double best = tolerance * tolerance;
    std::optional<std::uint64_t> found;
    for (const auto& p : primitives_) {
        if (p.hidden || !p.bounds.Intersects(probe)) continue;
        const double* v = xy_.data() + std::size_t(p.first) * 2;
        double d2 = std::numeric_limits<double>::infinity();
        if (p.count == 1) {
            d2 = (v[0] - x) * (v[0] - x) + (v[1] - y) * (v[1] - y);
        } else {
            for (std::uint32_t i = 0; i + 1 < p.count; ++i)
                d2 = std::min(d2, SegmentDistance2(x, y, v[2 * i], v[2 * i + 1], v[2 * i + 2], v[2 * i + 3]));
            // The closing edge from the last vertex back to the first.
            if (p.closed) {
                const std::size_t l = std::size_t(p.count - 1) * 2;
                d2 = std::min(d2, SegmentDistance2(x, y, v[l], v[l + 1], v[0], v[1]));
            }
        }
        // Ties go to the later entity: it is drawn on top, so it is what the user sees.
        if (d2 <= best) {
            best = d2;
            found = p.entity;
        }
    }
    return found;
}

}  // namespace desktop
