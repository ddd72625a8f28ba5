/*
 * Tests for the plan-geometry routines: azimuths, points along the axis chord, segment
 * intersection and its endpoint rule, point-in-polygon, polygon and footprint areas, mark counts
 * inside plan and profile cells, and indexed searches checked against a literal walk. Grids are
 * filled by hand, so each case is traced from the cells it sets. RoadRow lays out a straight road
 * in the service-note columns that BuildFootprint and CountMarksInInterval read. The randomised
 * test requires the indexed and literal searches to agree exactly on the same data.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/Errors.h"
#include "engine/calc/PlanGeometry.h"
#include "engine/text/NumberText.h"
#include "../cad/FakeCad.h"

using namespace engine;

namespace {

// Z and Tag are zero, so cases built with P differ only in X and Y.
PlanPoint P(long double x, long double y) { return PlanPoint{x, y, 0, 0}; }

// Closed ring: the first vertex is repeated at the end, and the 10 x 10 square is traced
// counterclockwise from the origin.
const std::vector<MarkPoint> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

// sgnt rows with left offset (east x - 5, north y) and right offset (x + 5, y): a
// road running north along x, one station every `step` metres.
void RoadRow(Grid& sgnt, int row, long double x, long double y) {
    // The grid only grows here, so rows filled earlier survive a later call for a higher row.
    if (sgnt.RowCount() <= row) sgnt.SetRowCount(row + 1);
    // Columns 12/13 hold north/east of the left offset and 20/21 those of the right offset; north
    // is y and east is x.
    sgnt.SetCell(12, row, NumberToText(y));
    sgnt.SetCell(13, row, NumberToText(x - 5));
    sgnt.SetCell(20, row, NumberToText(y));
    sgnt.SetCell(21, row, NumberToText(x + 5));
}

}  // namespace

// The arguments are north then east of each point, and the angle runs clockwise from north in
// degrees. A zero displacement gives 0 instead of failing.
TEST(PlanGeometry, AzimuthQuadrantsAndAxes) {
    struct Case {
        long double dN, dE, expected;
    } cases[] = {{1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {0, 0, 0},
                 {5, 0, 0},  {-5, 0, 180}, {0, 5, 90},    {0, -5, 270}};
    for (const Case& c : cases)
        EXPECT_NEAR(double(Azimuth(100, 200, 100 + c.dN, 200 + c.dE)), double(c.expected), 1e-12)
            << c.dN << "," << c.dE;
    // dN = 1 and dE = √3 give atan(√3) = 60°, a case off the axes and diagonals.
    EXPECT_NEAR(double(Azimuth(0, 0, 1, std::sqrt(3.0L))), 60.0, 1e-12);
}

TEST(PlanGeometry, AxisPointAlongTheChord) {
    // Column 3 is the chainage, column 4 the north (Y) and column 5 the east (X), as the expected
    // X = 200, Y = 100 show.
    Grid est("estgrid", 21, 3);
    est.SetCell(3, 1, "10"), est.SetCell(4, 1, "100"), est.SetCell(5, 1, "200");
    est.SetCell(3, 2, "20"), est.SetCell(4, 2, "100"), est.SetCell(5, 2, "220");  // 20 m chord due east

    PlanPoint a = AxisPointAt(est, 1, 10);
    EXPECT_EQ(a.X, 200);
    EXPECT_EQ(a.Y, 100);
    // Z comes out as 90 for this due-east chord and as 0 for the zero-length chord below, the same
    // values Azimuth gives for those directions.
    EXPECT_EQ(a.Z, 90);
    EXPECT_EQ(a.Tag, 1);
    // Halfway in chainage is 10 m along the chord, not halfway along it.
    PlanPoint b = AxisPointAt(est, 1, 15);
    // Chainage 15 is 5 m past station 1 at chainage 10, so X = 200 + 5 = 205.
    EXPECT_EQ(b.X, 205);
    EXPECT_EQ(b.Y, 100);

    // Two stations on one axis point: the point itself, no division by zero.
    est.SetCell(4, 2, "100"), est.SetCell(5, 2, "200");
    PlanPoint c = AxisPointAt(est, 1, 17);
    EXPECT_EQ(c.X, 200);
    EXPECT_EQ(c.Y, 100);
    EXPECT_EQ(c.Z, 0);

    est.SetCell(5, 2, "abc");
    // A coordinate cell that is not a number raises ConversionError instead of yielding a point.
    EXPECT_THROW(AxisPointAt(est, 1, 12), ConversionError);
}

// PQ is the fixed segment from (0,0) to (10,0). A hit returns Tag 0 and the point; a miss returns
// Tag 3 with IntersectionMiss in both coordinates. A or B within 1e-5 of P counts as a hit at P,
// while 2e-5 already misses.
TEST(PlanGeometry, SegmentIntersectionAndTheEndpointRule) {
    const PlanPoint p = P(0, 0), q = P(10, 0);
    struct Case {
        const char* what;
        PlanPoint a, b;
        int tag;
        long double x, y;
    } cases[] = {
        {"crossing", P(5, -5), P(5, 5), 0, 5, 0},
        {"short of the line", P(5, 1), P(5, 5), 3, IntersectionMiss, IntersectionMiss},
        {"A on P: endpoint rule", P(0, 0), P(0, 5), 0, 0, 0},
        {"B within 1e-5 of P", P(0, 5), P(0.000009L, -0.000009L), 0, 0, 0},
        {"A just beyond the tolerance", P(-0.00002L, 0), P(-0.00002L, 5), 3, IntersectionMiss, IntersectionMiss},
        {"crossing exactly at Q counts", P(10, -5), P(10, 5), 0, 10, 0},
        {"crossing exactly at B counts", P(5, -5), P(5, 0), 0, 5, 0},
        {"crossing exactly at A does not", P(5, 0), P(5, 5), 3, IntersectionMiss, IntersectionMiss},
        {"crossing exactly at P does not", P(0, -5), P(0, 5), 3, IntersectionMiss, IntersectionMiss},
        {"parallel", P(0, 1), P(10, 1), 3, IntersectionMiss, IntersectionMiss},
        {"collinear overlap", P(2, 0), P(8, 0), 3, IntersectionMiss, IntersectionMiss},
        {"Q on A and P on B: Q wins", P(10, 0), P(0, 0), 0, 10, 0},
    };
    // Z stays 0 in every case, hit or miss.
    for (const Case& c : cases) {
        PlanPoint r = SegmentIntersection(p, q, c.a, c.b);
        EXPECT_EQ(r.Tag, c.tag) << c.what;
        EXPECT_NEAR(double(r.X), double(c.x), 1e-15) << c.what;
        EXPECT_NEAR(double(r.Y), double(c.y), 1e-15) << c.what;
        EXPECT_EQ(r.Z, 0) << c.what;
    }
}

// Points on the bottom edge (y = 0) and the right edge (x = 10) count as inside, while those on
// the left and top edges do not. Of the corners, only (10, 0) is inside.
TEST(PlanGeometry, PointInPolygonOnEdgesAndVertices) {
    struct Case {
        long double x, y;
        bool inside;
    } cases[] = {{5, 5, true},   {15, 5, false}, {10, 5, true},  {5, 0, true},   {0, 5, false},
                 {5, 10, false}, {0, 0, false},  {10, 0, true},  {10, 10, false}, {0, 10, false},
                 {-1, 5, false}, {5, -0.0000001L, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(kSquare, MarkPoint{c.x, c.y}), c.inside) << c.x << "," << c.y;
    // The same square traced the other way decides the same.
    std::vector<MarkPoint> reversed(kSquare.rbegin(), kSquare.rend());
    for (const Case& c : cases) EXPECT_EQ(PointInPolygon(reversed, MarkPoint{c.x, c.y}), c.inside);
}

TEST(PlanGeometry, PolygonAreaEitherWayAndWithManyVertices) {
    TSecao square;
    square.PointCount = 4;
    const long double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
    // Offset serves as x and Elevation as y, with points numbered from 1, so each index is ensured
    // before it is written.
    for (int i = 1; i <= 4; ++i) {
        square.EnsurePoint(i);
        square.Offset[i] = xs[i - 1];
        square.Elevation[i] = ys[i - 1];
    }
    EXPECT_EQ(PolygonArea(square), 100);
    TSecao reversed = square;
    for (int i = 1; i <= 4; ++i) reversed.Offset[i] = xs[4 - i], reversed.Elevation[i] = ys[4 - i];
    // The area is positive for either orientation: 100 both ways.
    EXPECT_EQ(PolygonArea(reversed), 100);
    EXPECT_EQ(square.Offset[0], 0) << "the caller's record is not changed";

    TSecao empty;
    // PointCount 0 gives area 0.
    EXPECT_EQ(PolygonArea(empty), 0);

    // 360 vertices on a circle of radius 10: more than a fixed record of 99 could hold.
    TSecao circle;
    circle.PointCount = 360;
    for (int i = 1; i <= 360; ++i) {
        circle.EnsurePoint(i);
        circle.Offset[i] = 10 * std::cos(i * 3.14159265358979323846L / 180);
        circle.Elevation[i] = 10 * std::sin(i * 3.14159265358979323846L / 180);
    }
    // The expected value is the inscribed 360-gon, n/2 · r² · sin(360°/n) ≈ 314.143, not π r². The
    // tight tolerance therefore checks the shoelace sum itself.
    EXPECT_NEAR(double(PolygonArea(circle)), 0.5 * 360 * 100 * std::sin(3.14159265358979 / 180), 1e-9);
}

// Vertices start at index 1: right offsets from the first row down, then left offsets back up.
// Three stations 20 m apart and 10 m wide give 10 x 40 = 400.
TEST(PlanGeometry, FootprintRunsRightThenBackLeftAndSkipsStructures) {
    Grid sgnt("sgnt", 24, 1);
    for (int r = 1; r <= 3; ++r) RoadRow(sgnt, r, 1000, 20 * r);
    Footprint f = BuildFootprint(sgnt);
    ASSERT_EQ(f.FootprintCount, 6);
    const long double expected[6][2] = {{1005, 20}, {1005, 40}, {1005, 60}, {995, 60}, {995, 40}, {995, 20}};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(f.FootprintPolygon[k].X, expected[k - 1][0]) << k;
        EXPECT_EQ(f.FootprintPolygon[k].Y, expected[k - 1][1]) << k;
    }
    EXPECT_EQ(FootprintArea(f), 400);

    // A structure stretch (rows 3 and 4, no offsets) adds no vertex, and no detour
    // to the origin: the footprint bridges it straight.
    for (int r = 4; r <= 6; ++r) RoadRow(sgnt, r, 1000, 20 * r);
    for (int r : {3, 4}) {
        for (int c : {12, 13, 20, 21}) sgnt.SetCell(c, r, "");
        sgnt.SetCell(1, r, "Obra de Arte");
    }
    f = BuildFootprint(sgnt);
    // Rows 1, 2, 5 and 6 remain, giving 8 vertices. The outline is a 10 x 100 rectangle from y =
    // 20 to y = 120, so the area is 1000.
    EXPECT_EQ(f.FootprintCount, 8);
    EXPECT_EQ(FootprintArea(f), 1000);

    sgnt.SetCell(21, 5, "x");
    // Non-numeric east of the right offset in row 5 stops the build with ConversionError.
    EXPECT_THROW(BuildFootprint(sgnt), ConversionError);
}

TEST(PlanGeometry, CountMarksInPlanAndProfileCells) {
    fakecad::Rig rig;
    Session s;
    Grid& sgnt = s.nota.sgnt;
    for (int r = 1; r <= 2; ++r) RoadRow(sgnt, r, 1000, 20 * r);
    // Column 6 holds the grade elevations (100 and 102) that the profile cell is built from.
    // Estgrid column 3 gives chainages 0 and 20.
    sgnt.SetCell(6, 1, "100"), sgnt.SetCell(6, 2, "102");
    s.project.estgrid.SetRowCount(3);
    s.project.estgrid.SetCell(3, 1, "0"), s.project.estgrid.SetCell(3, 2, "20");

    // Entry 0 lies inside the plan cell but is never counted; (1005, 30) is on the
    // right side (inside), (995, 30) on the left (outside).
    std::vector<MarkPoint> list{{1000, 30}, {1000, 25}, {1004, 39}, {1005, 30}, {995, 30}, {1000, 41}, {0, 0}};
    // Entries 1 to 6 are checked. (1000,25), (1004,39) and (1005,30), which lies on the right
    // edge, are inside the 995–1005 by 20–40 cell. (995,30), (1000,41) and (0,0) are outside,
    // which gives "3".
    const int count = 6;
    for (auto mode : {MarkPositions::Indexed, MarkPositions::Literal}) {
        MarkPositions marks(list, count, mode);
        EXPECT_EQ(CountMarksInInterval(s, rig.bridge, marks, 1, CellMode::Plan), "3");
    }
    EXPECT_TRUE(rig.dwg().entities.empty()) << "cb1 not ticked: nothing drawn";

    // Profile mode: a band 100 m around the grade line, on the profile drawn with
    // its origin at (500, 0) for chainage 0 and elevation 0, no exaggeration.
    rig.bridge.Profile = {500, 0, "1", "0", "0"};
    std::vector<MarkPoint> onProfile{{}, {510, 101}, {510, 205}, {519, 2}, {530, 100}, {505, 150}};
    MarkPositions marks(onProfile, 5);
    rig.bridge.ConnectCad();
    s.clearing.cb1 = true;
    // (510,101) is inside. (510,205) is above the top edge, which is 201 at x = 510. (519,2) is
    // just above the bottom edge at 1.9, so it counts. (530,100) lies past x = 520. (505,150) is
    // inside. That makes 3.
    EXPECT_EQ(CountMarksInInterval(s, rig.bridge, marks, 1, CellMode::Profile), "3");
    ASSERT_EQ(rig.dwg().entities.size(), 1u) << "cb1 draws the cell, whoever calls";
    EXPECT_EQ(rig.dwg().entities[0]->coords,
              (std::vector<double>{520, 202, 500, 200, 500, 0, 520, 2, 520, 202}));
}

// The indexed searches against the literal walk on random drawings: every answer the
// same, bit for bit, including search lines that start or end on drawing vertices.
TEST(PlanGeometry, IndexedSearchesMatchTheLiteralWalk) {
    // Drawing coordinates of real size (500000, 7000000) put values with large magnitudes into the
    // arithmetic. Index 0 of both lines and trees is an unused slot.
    for (unsigned seed : {1u, 2u, 3u, 17u, 99u, 2024u, 31337u, 4000000007u}) {
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> coord(0, 200), step(-8, 8);
        std::uniform_int_distribution<int> vertices(0, 40);
        const double east = 500000, north = 7000000;  // drawing coordinates of real size

        std::vector<cad::PolylineRecord> lines(1);
        std::vector<MarkPoint> allVertices;
        const int polylines = 60;
        for (int p = 1; p <= polylines; ++p) {
            cad::PolylineRecord rec;
            double x = east + coord(rng), y = north + coord(rng);
            rec.VertexCount = vertices(rng);
            for (int j = 0; j < rec.VertexCount; ++j) {
                rec.X.push_back(x), rec.Y.push_back(y);
                allVertices.push_back({x, y});
                x += step(rng), y += step(rng);
            }
            // Every seventh non-empty polyline carries an extra vertex beyond VertexCount. Both
            // searches must ignore it, as the equal segment counts require.
            if (p % 7 == 0 && rec.VertexCount > 0) rec.X.push_back(1e9), rec.Y.push_back(1e9);  // stale tail
            lines.push_back(rec);
        }
        SegmentSearch indexed(lines, polylines), literal(lines, polylines, SegmentSearch::Literal);
        ASSERT_EQ(indexed.SegmentCount(), literal.SegmentCount());

        int hits = 0;
        std::uniform_real_distribution<double> angle(0, 6.283185307179586);
        for (int i = 0; i < 1500; ++i) {
            PlanPoint p = P(east + coord(rng), north + coord(rng));
            // One query in five starts on a drawing vertex, and half of those start 1e-6 beside it
            // instead. One in seven ends exactly on a vertex.
            if (i % 5 == 0 && !allVertices.empty()) {  // from a vertex, or 1e-6 beside one
                const MarkPoint& v = allVertices[rng() % allVertices.size()];
                p = P(v.X + (i % 10 == 0 ? 1e-6L : 0), v.Y);
            }
            const double a = angle(rng), len = 40;
            PlanPoint q = P(p.X + len * std::sin(a), p.Y + len * std::cos(a));
            if (i % 7 == 0 && !allVertices.empty()) {  // ending on a vertex
                const MarkPoint& v = allVertices[rng() % allVertices.size()];
                q = P(v.X, v.Y);
            }
            PlanPoint x = indexed.FirstHit(p, q), y = literal.FirstHit(p, q);
            ASSERT_EQ(x.Tag, y.Tag) << "seed " << seed << " query " << i;
            // Exact equality is required, not a tolerance.
            ASSERT_EQ(x.X, y.X) << "seed " << seed << " query " << i;
            ASSERT_EQ(x.Y, y.Y) << "seed " << seed << " query " << i;
            hits += x.Tag == kIntersectionFound;
        }
        // At least 150 hits are required so that the agreement is not met mostly by pairs of
        // misses.
        EXPECT_GT(hits, 150) << "the drawing is dense enough to be met often";

        // Trees in random quadrilateral cells, some on the cells' corners and edges.
        std::vector<MarkPoint> trees(1);
        for (int i = 0; i < 2000; ++i) trees.push_back({east + coord(rng), north + coord(rng)});
        MarkPositions fast(trees, 2000), slow(trees, 2000, MarkPositions::Literal);
        int inside = 0;
        for (int i = 0; i < 300; ++i) {
            std::vector<MarkPoint> cell;
            for (int k = 0; k < 4; ++k) cell.push_back({east + coord(rng), north + coord(rng)});
            // Every third cell has a corner on a tree, and one of its vertices shares another
            // tree's Y. Both cases exercise the boundary and vertex-height rules of the inside
            // test.
            if (i % 3 == 0) cell[0] = trees[1 + rng() % 2000], cell[2].Y = trees[1 + rng() % 2000].Y;
            cell.push_back(cell[0]);
            const int n = fast.CountInside(cell);
            ASSERT_EQ(n, slow.CountInside(cell)) << "seed " << seed << " cell " << i;
            inside += n;
        }
        EXPECT_GT(inside, 1000);
    }
}
