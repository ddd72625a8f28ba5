// The searches of the plan geometry over a whole drawing: positions inside a cell and
// the first segment a search line meets. A literal walk tests everything for every
// query, which on a long road against a detailed drawing takes hours; the indexed
// form asks an R-tree for what lies near the query and runs the very same exact
// tests on those alone, so both give the same answer.
//
// Why the near ones suffice: a position outside the cell's bounding box fails the
// crossing test (its horizontal line meets no edge, or meets every edge to its left
// an even number of times), and a segment that SegmentIntersection meets touches the
// search segment or lies within the endpoint tolerance of it. The boxes are widened
// by that tolerance and by far more than any rounding to double in the tree.
#include <algorithm>
#include <cmath>

// Boost 1.74's geometry headers pull in a header it has itself deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "engine/calc/PlanGeometry.h"

namespace engine {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using TreePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using TreeBox = bg::model::box<TreePoint>;

// Consecutive segments of one chain share one tree entry: a polyline's segments lie
// close together, and a smaller tree is quicker to build and to walk.
constexpr int kSegmentsPerEntry = 8;

struct Bounds {
    long double minX, minY, maxX, maxY;

    // Widened by the endpoint tolerance (1e-5, with room to spare) and by a relative
    // allowance for rounding that dwarfs double precision.
    Bounds Widened() const {
        const long double scale = std::max({std::fabs(minX), std::fabs(minY), std::fabs(maxX), std::fabs(maxY)});
        const long double m = 2e-5L + scale * 1e-9L;
        return {minX - m, minY - m, maxX + m, maxY + m};
    }
    bool Overlaps(long double x0, long double y0, long double x1, long double y1) const {
        return std::max(x0, x1) >= minX && std::min(x0, x1) <= maxX && std::max(y0, y1) >= minY &&
               std::min(y0, y1) <= maxY;
    }
    TreeBox Box() const {
        return TreeBox(TreePoint(double(minX), double(minY)), TreePoint(double(maxX), double(maxY)));
    }
};

PlanPoint Miss() { return PlanPoint{IntersectionMiss, IntersectionMiss, 0, kIntersectionNone}; }

}  // namespace

// ---------------------------------------------------------------------------------
struct MarkPositions::Index {
    bgi::rtree<std::pair<TreePoint, int>, bgi::quadratic<16>> tree;
};

MarkPositions::MarkPositions(const std::vector<MarkPoint>& list, int count, Mode mode) : mode_(mode) {
    const int n = std::clamp(count, 0, std::max(0, static_cast<int>(list.size()) - 1));
    points_.assign(list.begin() + 1, list.begin() + 1 + n);  // entry 0 never counts
    if (mode_ == Indexed) {
        std::vector<std::pair<TreePoint, int>> values;
        values.reserve(points_.size());
        for (int i = 0; i < n; ++i)
            values.emplace_back(TreePoint(double(points_[i].X), double(points_[i].Y)), i);
        index_ = std::make_unique<Index>(Index{{values.begin(), values.end()}});  // packed build
    }
}

MarkPositions::~MarkPositions() = default;
MarkPositions::MarkPositions(MarkPositions&&) noexcept = default;
MarkPositions& MarkPositions::operator=(MarkPositions&&) noexcept = default;

int MarkPositions::CountInside(std::span<const MarkPoint> cell) const {
    int count = 0;
    if (mode_ == Literal || cell.empty()) {
        for (const MarkPoint& p : points_)
            if (PointInPolygon(cell, p)) ++count;
        return count;
    }
    Bounds b{cell[0].X, cell[0].Y, cell[0].X, cell[0].Y};
    for (const MarkPoint& v : cell) {
        b.minX = std::min(b.minX, v.X), b.maxX = std::max(b.maxX, v.X);
        b.minY = std::min(b.minY, v.Y), b.maxY = std::max(b.maxY, v.Y);
    }
    for (auto it = index_->tree.qbegin(bgi::intersects(b.Widened().Box())); it != index_->tree.qend(); ++it)
        if (PointInPolygon(cell, points_[it->second])) ++count;
    return count;
}

// ---------------------------------------------------------------------------------
struct SegmentSearch::Index {
    struct Entry {
        int first, last;  // its segments [first, last)
        TreeBox box;
    };
    std::vector<Entry> entries;
    bgi::rtree<std::pair<TreeBox, int>, bgi::quadratic<16>> tree;
};

SegmentSearch::SegmentSearch(const std::vector<cad::PolylineRecord>& list, int count, Mode mode) {
    const int n = std::clamp(count, 0, std::max(0, static_cast<int>(list.size()) - 1));
    for (int p = 1; p <= n; ++p) {
        const cad::PolylineRecord& rec = list[p];
        const int vertices =
            std::min({rec.VertexCount, static_cast<int>(rec.X.size()), static_cast<int>(rec.Y.size())});
        if (vertices < 2) continue;
        const int base = static_cast<int>(x_.size());
        for (int j = 0; j < vertices; ++j) {
            x_.push_back(rec.X[j]);
            y_.push_back(rec.Y[j]);
        }
        for (int j = 1; j < vertices; ++j) start_.push_back(base + j - 1);
    }
    Finish(mode);
}

SegmentSearch::SegmentSearch(const Footprint& footprint, Mode mode) {
    const auto& v = footprint.FootprintPolygon;
    const int n = std::clamp(footprint.FootprintCount, 0, std::max(0, static_cast<int>(v.size()) - 1));
    for (int k = 1; k <= n; ++k) {
        x_.push_back(v[k].X);
        y_.push_back(v[k].Y);
    }
    for (int k = 2; k <= n; ++k) start_.push_back(k - 2);  // edge from vertex k - 1 to vertex k
    Finish(mode);
}

SegmentSearch::~SegmentSearch() = default;
SegmentSearch::SegmentSearch(SegmentSearch&&) noexcept = default;
SegmentSearch& SegmentSearch::operator=(SegmentSearch&&) noexcept = default;

int SegmentSearch::SegmentCount() const { return static_cast<int>(start_.size()); }

void SegmentSearch::Finish(Mode mode) {
    mode_ = mode;
    if (mode_ != Indexed) return;
    index_ = std::make_unique<Index>();
    std::vector<std::pair<TreeBox, int>> values;
    const int segments = SegmentCount();
    for (int first = 0; first < segments;) {
        // An entry never spans two chains: the next segment must start where this one ends.
        int last = first + 1;
        while (last < segments && last - first < kSegmentsPerEntry && start_[last] == start_[last - 1] + 1) ++last;
        const int v0 = start_[first], v1 = start_[last - 1] + 1;
        Bounds b{x_[v0], y_[v0], x_[v0], y_[v0]};
        for (int v = v0; v <= v1; ++v) {
            b.minX = std::min(b.minX, x_[v]), b.maxX = std::max(b.maxX, x_[v]);
            b.minY = std::min(b.minY, y_[v]), b.maxY = std::max(b.maxY, y_[v]);
        }
        values.emplace_back(b.Box(), static_cast<int>(index_->entries.size()));
        index_->entries.push_back({first, last, b.Box()});
        first = last;
    }
    index_->tree = decltype(index_->tree)(values.begin(), values.end());  // packed build
}

PlanPoint SegmentSearch::FirstHit(const PlanPoint& P, const PlanPoint& Q) const {
    auto test = [&](int i) {
        const int a = start_[i];
        return SegmentIntersection(P, Q, PlanPoint{x_[a], y_[a], 0, 0}, PlanPoint{x_[a + 1], y_[a + 1], 0, 0});
    };
    if (mode_ == Literal) {
        for (int i = 0; i < SegmentCount(); ++i)
            if (PlanPoint hit = test(i); hit.Tag != kIntersectionNone) return hit;
        return Miss();
    }

    const Bounds near =
        Bounds{std::min(P.X, Q.X), std::min(P.Y, Q.Y), std::max(P.X, Q.X), std::max(P.Y, Q.Y)}.Widened();
    // A search line slanting across the axes has a large box; most of what lies in it
    // lies wholly on one side of the line. A segment whose two ends both lie farther
    // than the tolerance on the same side cannot be met: the crossing test needs the
    // ends on opposite sides, the endpoint rule an end within 1e-5 of P or Q.
    const double px = double(P.X), py = double(P.Y);
    const double dx = double(Q.X - P.X), dy = double(Q.Y - P.Y);
    const double tol = double(near.maxX - std::max(P.X, Q.X)) * std::hypot(dx, dy);
    auto side = [&](double x, double y) {
        const double c = dx * (y - py) - dy * (x - px);
        return c > tol ? 1 : c < -tol ? -1 : 0;
    };

    thread_local std::vector<int> found;
    found.clear();
    index_->tree.query(bgi::intersects(near.Box()), boost::make_function_output_iterator([](const auto& v) {
                           found.push_back(v.second);
                       }));
    // Entries are numbered in list order; the first hit in that order is the answer.
    std::sort(found.begin(), found.end());
    for (int e : found) {
        const auto& entry = index_->entries[e];
        const TreeBox& b = entry.box;
        const int corner = side(b.min_corner().get<0>(), b.min_corner().get<1>());
        if (corner != 0 && corner == side(b.max_corner().get<0>(), b.min_corner().get<1>()) &&
            corner == side(b.min_corner().get<0>(), b.max_corner().get<1>()) &&
            corner == side(b.max_corner().get<0>(), b.max_corner().get<1>()))
            continue;
        for (int i = entry.first; i < entry.last; ++i) {
            const int a = start_[i];
            const int sa = side(double(x_[a]), double(y_[a]));
            if (sa != 0 && sa == side(double(x_[a + 1]), double(y_[a + 1]))) continue;
            if (!near.Overlaps(x_[a], y_[a], x_[a + 1], y_[a + 1])) continue;
            if (PlanPoint hit = test(i); hit.Tag != kIntersectionNone) return hit;
        }
    }
    return Miss();
}

}  // namespace engine
