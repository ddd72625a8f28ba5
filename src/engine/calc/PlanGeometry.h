#pragma once
// The plane geometry that clearing, drainage and crown share: distance, azimuth, the
// axis point between two stations, the crossing of a search segment with a drawing
// segment, the point-in-polygon test, polygon areas, the road footprint, and the
// count of drawing positions inside the cell of one station interval.
//
// Coordinates: X east, Y north, metres of the drawing. Azimuths in degrees clockwise
// from north, 0 <= a < 360. Everything computes in long double.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/cad/CadRecords.h"
#include "engine/grid/Grid.h"
#include "engine/project/Section.h"
#include "engine/session/Session.h"

namespace engine {

namespace cad {
class CadBridge;
struct ReferenceProfile;
}  // namespace cad

using cad::MarkPoint;

// X and Y of an intersection result that found nothing.
inline constexpr long double IntersectionMiss = 1e-37L;

// Intersection status in PlanPoint::Tag.
inline constexpr int kIntersectionFound = 0;
inline constexpr int kIntersectionNone = 3;

struct PlanPoint {
    long double X = 0;  // east
    long double Y = 0;  // north
    long double Z = 0;  // 0 in intersection results; the azimuth in AxisPointAt
    int Tag = 0;        // intersection status, or the station row in AxisPointAt
};

long double PointDistance(long double a, long double b, long double c, long double d);

// Azimuth from point 1 to point 2, given as north and east of each.
long double Azimuth(long double N1, long double E1, long double N2, long double E2);

// The straight chord between the axis points of two stations; positions advance
// along it by the chainage difference from the first station.
struct AxisChord {
    int row = 0;                 // the first station's row
    long double chainage = 0;    // chainage of the first station
    long double N1 = 0, E1 = 0;  // axis point of the first station
    long double N2 = 0, E2 = 0;  // axis point of the next station
    // The point at chainage d, the chord's azimuth in Z, the row in Tag. When both
    // stations share one axis point there is no direction to advance in: the answer
    // is that point itself, with azimuth 0.
    PlanPoint At(long double d) const;
};

// The chord of the interval from station row r to r + 1 (station grid columns 3, 4
// north, 5 east). A cell that is no number raises ConversionError.
AxisChord ChordOfInterval(const Grid& estgrid, int r);

// Axis position at chainage d between rows r and r + 1.
PlanPoint AxisPointAt(const Grid& estgrid, int r, long double d);

// Crossing of the search segment P->Q with the drawing segment A->B: the point with
// Tag 0, or X = Y = IntersectionMiss and Tag 3. Parallel segments never cross; a
// crossing exactly at P or A counts only through the endpoint rule (P or Q within
// 1e-5 of A or B on both coordinates becomes the result; Q wins).
PlanPoint SegmentIntersection(const PlanPoint& P, const PlanPoint& Q, const PlanPoint& A, const PlanPoint& B);

// Crossing-number test over the edges V0->V1 ... V(h-1)->Vh; the caller closes the
// polygon (Vh equal to V0). An edge counts when it spans T.y half-open (lower end
// included) and passes strictly left of T. On an axis-parallel square, points on the
// right and bottom sides are inside, on the left and top sides outside.
bool PointInPolygon(std::span<const MarkPoint> vertices, const MarkPoint& t);

// Shoelace area of vertices 1..PointCount of a polygon held in a TSecao (x in
// Offset, y in Elevation); never negative, 0 without vertices. Any number of vertices.
long double PolygonArea(const TSecao& polygon);

// The road footprint: the right offsets from the first station to the last, then
// back along the left offsets; vertices numbered from 1, entry 0 unused. Closed
// implicitly (users join the last vertex to the first).
struct Footprint {
    std::vector<PlanPoint> FootprintPolygon;
    int FootprintCount = 0;
};

// From sgnt columns 20/21 (right offset north/east) and 12/13 (left). A structure
// row ("Obra de Arte" in column 1) has no offsets and contributes no vertex: the
// footprint bridges it with a straight edge. A cell that is no number raises
// ConversionError.
Footprint BuildFootprint(const Grid& sgnt);

// Shoelace area of the footprint's vertices 1..FootprintCount, never negative.
long double FootprintArea(const Footprint& footprint);

// --- Counting drawing positions in the cell of a station interval ----------------

enum class CellMode {
    Plan,     // between the offsets of the two stations
    Profile,  // a band 100 m above and below the grade line, on the reference profile
};

// The five vertices (the fifth equal to the first) of the cell of the interval from
// row r to r + 1. Plan mode reads sgnt columns 12/13 and 20/21; profile mode the
// chainage (estgrid column 3), the grade elevation (sgnt column 6) and the profile.
std::vector<MarkPoint> IntervalCell(const Grid& sgnt, const Grid& estgrid, const cad::ReferenceProfile& profile,
                                    int r, CellMode mode);

// Entries 1..count of a position list filled from the drawing (entry 0 never
// counts), held for repeated counting. Indexed (the default) answers a cell in about
// log n; Literal tests every position, as the oracle of the tests and benchmarks.
// Both give the same count for every cell.
class MarkPositions {
public:
    enum Mode { Indexed, Literal };
    MarkPositions(const std::vector<MarkPoint>& list, int count, Mode mode = Indexed);
    ~MarkPositions();
    MarkPositions(MarkPositions&&) noexcept;
    MarkPositions& operator=(MarkPositions&&) noexcept;

    // Number of positions for which PointInPolygon(cell, position) holds.
    int CountInside(std::span<const MarkPoint> cell) const;

private:
    struct Index;
    std::vector<MarkPoint> points_;
    Mode mode_;
    std::unique_ptr<Index> index_;
};

// Builds the cell of the interval from row r to r + 1, draws it as a polyline when
// the clearing tab's cb1 is ticked (whoever calls; the caller has connected), and
// returns the number of the positions inside it, as decimal text. Profile mode uses
// the reference profile last bound in the bridge.
std::string CountMarksInInterval(const Session& session, cad::CadBridge& cad, const MarkPositions& marks, int r,
                                 CellMode mode);

// --- First segment met, in list order ---------------------------------------------

// The segments of a list of polylines (from vertex j - 1 to j of each, polylines in
// list order from 1), or of the footprint (edges k - 1 -> k for k = 2..count; the
// closing edge is not one of them). FirstHit answers SegmentIntersection with the
// first segment in that order that it meets: not the nearest one, the first one.
// Indexed answers in about log n, Literal walks every segment; both agree exactly.
class SegmentSearch {
public:
    enum Mode { Indexed, Literal };
    SegmentSearch(const std::vector<cad::PolylineRecord>& list, int count, Mode mode = Indexed);
    SegmentSearch(const Footprint& footprint, Mode mode = Indexed);
    ~SegmentSearch();
    SegmentSearch(SegmentSearch&&) noexcept;
    SegmentSearch& operator=(SegmentSearch&&) noexcept;

    // The intersection with the first segment met; Tag 3 and IntersectionMiss when none.
    PlanPoint FirstHit(const PlanPoint& P, const PlanPoint& Q) const;
    int SegmentCount() const;

private:
    struct Index;
    void Finish(Mode mode);
    // Vertices of all chains back to back; segment i runs from vertex start_[i] to start_[i] + 1.
    std::vector<long double> x_, y_;
    std::vector<int> start_;
    Mode mode_;
    std::unique_ptr<Index> index_;
};

}  // namespace engine
