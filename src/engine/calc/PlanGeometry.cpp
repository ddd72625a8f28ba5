/*
 * Plane computations on drawing coordinates for clearing, drainage and the culvert counts:
 * distances, azimuths, points along the axis chord between stations, segment crossings,
 * point-in-polygon tests and shoelace areas. The footprint and the interval cells are built from
 * the offset coordinates of the service-note grid. CountMarksInInterval builds one interval's
 * cell, optionally draws it, and counts the held drawing positions inside it. Cells are closed by
 * repeating the first vertex for PointInPolygon, while Shoelace receives open vertex lists and
 * closes them itself.
 */
#include "engine/calc/PlanGeometry.h"

#include <cmath>

#include "engine/cad/CadBridge.h"
#include "engine/cad/ReferenceProfile.h"
#include "engine/calc/GridNumbers.h"
#include "engine/grid/CellNumber.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr long double kPi = 3.1415926535897932385L;
// Both coordinates of a search endpoint must lie this close to a drawing vertex to count as
// meeting it.
constexpr long double kEndpointTolerance = 1e-5L;

// The one shoelace sum: vertex k is (x(k), y(k)) for k = 1..n, closed by taking
// vertex 0 as vertex n and vertex n + 1 as vertex 1.
template <class X, class Y>
long double Shoelace(int n, X x, Y y) {
    // The index arithmetic wraps neighbours. Example: the unit square (0,0), (1,0), (1,1), (0,1)
    // sums 0 - 1 - 1 + 0 = -2, which gives area 1.
    if (n <= 0) return 0;
    long double s = 0;
    for (int k = 1; k <= n; ++k) {
        const int before = k == 1 ? n : k - 1;
        const int after = k == n ? 1 : k + 1;
        s += x(k) * (y(before) - y(after));
    }
    return std::fabs(s * 0.5L);
}

}  // namespace

long double PointDistance(long double a, long double b, long double c, long double d) {
    return std::sqrt((a - c) * (a - c) + (b - d) * (b - d));
}

// The axis-aligned cases return first, so the atan below never divides by zero. Example: dN = 1
// and dE = 1 give 45; dN = -1 and dE = 1 give 135.
long double Azimuth(long double N1, long double E1, long double N2, long double E2) {
    const long double dN = N2 - N1;
    const long double dE = E2 - E1;
    if (dN == 0) {
        if (dE > 0) return 90;
        if (dE < 0) return 270;
        return 0;
    }
    if (dE == 0) return dN > 0 ? 0 : 180;
    const long double alpha = std::fabs(std::atan(dE / dN)) * 180 / kPi;
    if (dN > 0) return dE > 0 ? alpha : 360 - alpha;
    return dE > 0 ? 180 - alpha : 180 + alpha;
}

// There is no clamping: a chainage past the next station extrapolates along the chord. Example: a
// chord from N 0, E 0 to N 0, E 20 starting at chainage 100, at d = 105, gives X 5, Y 0 and
// azimuth 90.
PlanPoint AxisChord::At(long double d) const {
    const long double L = PointDistance(N1, E1, N2, E2);
    const long double t = d - chainage;
    PlanPoint p;
    if (L == 0) {
        p.X = E1;
        p.Y = N1;
    } else {
        p.X = E1 + (E2 - E1) * t / L;
        p.Y = N1 + (N2 - N1) * t / L;
    }
    p.Z = Azimuth(N1, E1, N2, E2);
    p.Tag = row;
    return p;
}

// Row r + 1 must exist; the last station has no chord.
AxisChord ChordOfInterval(const Grid& estgrid, int r) {
    AxisChord c;
    c.row = r;
    c.chainage = CellNumber(estgrid, kStationChainage, r);
    c.N1 = CellNumber(estgrid, kStationNorth, r);
    c.E1 = CellNumber(estgrid, kStationEast, r);
    c.N2 = CellNumber(estgrid, kStationNorth, r + 1);
    c.E2 = CellNumber(estgrid, kStationEast, r + 1);
    return c;
}

PlanPoint AxisPointAt(const Grid& estgrid, int r, long double d) { return ChordOfInterval(estgrid, r).At(d); }

// t runs along P->Q and u along A->B. The test (0, 1] excludes a crossing exactly at P or A, and
// zero numerators are forced to 0 so that they fail it too.
PlanPoint SegmentIntersection(const PlanPoint& P, const PlanPoint& Q, const PlanPoint& A, const PlanPoint& B) {
    auto cross = [](long double ux, long double uy, long double vx, long double vy) { return ux * vy - uy * vx; };
    const long double den = cross(B.X - A.X, B.Y - A.Y, Q.X - P.X, Q.Y - P.Y);
    const long double num1 = cross(B.X - A.X, B.Y - A.Y, A.X - P.X, A.Y - P.Y);
    const long double num2 = cross(Q.X - P.X, Q.Y - P.Y, A.X - P.X, A.Y - P.Y);
    const long double t = (num1 == 0 || den == 0) ? 0 : num1 / den;
    const long double u = (num2 == 0 || den == 0) ? 0 : num2 / den;

    PlanPoint r;
    if (t > 0 && t <= 1 && u > 0 && u <= 1) {
        // Both segments are taken as lines a x + b y + c = 0 and their meeting point is solved by
        // Cramer's rule.
        const long double a1 = -(Q.Y - P.Y), b1 = Q.X - P.X, c1 = -a1 * P.X - b1 * P.Y;
        const long double a2 = -(B.Y - A.Y), b2 = B.X - A.X, c2 = -a2 * A.X - b2 * A.Y;
        const long double k = a1 * b2 - a2 * b1;
        r.X = -(c1 * b2 - b1 * c2) / k;
        r.Y = -(a1 * c2 - a2 * c1) / k;
        r.Tag = kIntersectionFound;
    } else {
        r.X = r.Y = IntersectionMiss;
        r.Tag = kIntersectionNone;
    }

    // A search line that starts or ends on a vertex of the drawing meets it there.
    auto near = [](const PlanPoint& a, const PlanPoint& b) {
        return std::fabs(a.Y - b.Y) < kEndpointTolerance && std::fabs(a.X - b.X) < kEndpointTolerance;
    };
    // Q is checked last, so it wins when both P and Q meet a vertex; these results carry Z 0.
    if (near(P, A) || near(P, B)) r = PlanPoint{P.X, P.Y, 0, kIntersectionFound};
    if (near(Q, A) || near(Q, B)) r = PlanPoint{Q.X, Q.Y, 0, kIntersectionFound};
    return r;
}

// The half-open span test also guarantees b.Y != a.Y before the division.
bool PointInPolygon(std::span<const MarkPoint> v, const MarkPoint& t) {
    bool inside = false;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const MarkPoint& a = v[i];
        const MarkPoint& b = v[i + 1];
        if (((a.Y <= t.Y && t.Y < b.Y) || (b.Y <= t.Y && t.Y < a.Y)) &&
            t.X > a.X + (t.Y - a.Y) / (b.Y - a.Y) * (b.X - a.X))
            inside = !inside;
    }
    return inside;
}

long double PolygonArea(const TSecao& polygon) {
    return Shoelace(
        polygon.PointCount, [&](int k) { return polygon.OffsetAt(k); }, [&](int k) { return polygon.ElevationAt(k); });
}

// Vertices are at most 2(R - 1), which fits in 2R + 2 slots. Example: four rows (the header and
// three stations) give right offsets 1, 2, 3 and then left offsets 3, 2, 1, six vertices in all.
Footprint BuildFootprint(const Grid& sgnt) {
    const int R = sgnt.RowCount();
    Footprint f;
    f.FootprintPolygon.resize(2 * std::max(R, 0) + 2);
    // The count is incremented before indexing, so entry 0 stays unused, and the slot is reset
    // before it is filled.
    auto add = [&](int row, int colEast, int colNorth) {
        PlanPoint& p = f.FootprintPolygon[++f.FootprintCount];
        p = PlanPoint{};
        p.X = CellNumber(sgnt, colEast, row);
        p.Y = CellNumber(sgnt, colNorth, row);
    };
    // A structure row has no offsets; the footprint runs straight past it.
    for (int k = 1; k <= R - 1; ++k)
        if (!IsStructureRow(sgnt, k)) add(k, kNoteRightOffsetEast, kNoteRightOffsetNorth);
    for (int k = R - 1; k >= 1; --k)
        if (!IsStructureRow(sgnt, k)) add(k, kNoteLeftOffsetEast, kNoteLeftOffsetNorth);
    return f;
}

long double FootprintArea(const Footprint& f) {
    const auto& v = f.FootprintPolygon;
    return Shoelace(
        f.FootprintCount, [&](int k) { return v[k].X; }, [&](int k) { return v[k].Y; });
}

// In plan mode the vertices go next-left, next-right, this-right, this-left, a ring around the
// interval. In profile mode they are grade plus and minus 100 at both chainages.
std::vector<MarkPoint> IntervalCell(const Grid& sgnt, const Grid& estgrid, const cad::ReferenceProfile& profile,
                                    int r, CellMode mode) {
    std::vector<MarkPoint> cell;
    cell.reserve(5);
    if (mode == CellMode::Plan) {
        auto offset = [&](int row, int colEast, int colNorth) {
            cell.push_back({CellNumber(sgnt, colEast, row), CellNumber(sgnt, colNorth, row)});
        };
        offset(r + 1, kNoteLeftOffsetEast, kNoteLeftOffsetNorth);
        offset(r + 1, kNoteRightOffsetEast, kNoteRightOffsetNorth);
        offset(r, kNoteRightOffsetEast, kNoteRightOffsetNorth);
        offset(r, kNoteLeftOffsetEast, kNoteLeftOffsetNorth);
    } else {
        const long double s0 = CellNumber(estgrid, kStationChainage, r);
        const long double s1 = CellNumber(estgrid, kStationChainage, r + 1);
        const long double z0 = CellNumber(sgnt, kNoteGradeElevation, r);
        const long double z1 = CellNumber(sgnt, kNoteGradeElevation, r + 1);
        cell.push_back(cad::ProfilePoint(profile, s1, z1 + 100));
        cell.push_back(cad::ProfilePoint(profile, s0, z0 + 100));
        cell.push_back(cad::ProfilePoint(profile, s0, z0 - 100));
        cell.push_back(cad::ProfilePoint(profile, s1, z1 - 100));
    }
    // Repeating the first vertex closes the ring for PointInPolygon.
    cell.push_back(cell.front());
    return cell;
}

std::string CountMarksInInterval(const Session& session, cad::CadBridge& cad, const MarkPositions& marks, int r,
                                 CellMode mode) {
    const std::vector<MarkPoint> cell =
        IntervalCell(session.nota.sgnt, session.project.estgrid, cad.Profile, r, mode);
    // The drawn outline is only for inspection; the count does not depend on it.
    if (session.clearing.cb1) cad.DrawPolyline(cell);
    return std::to_string(marks.CountInside(cell));
}

}  // namespace engine
