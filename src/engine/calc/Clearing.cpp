/*
 * Measures the clearing work interval by interval into sglimp and its totals. RunClearing reads
 * the tree points and the edge and bush polylines through the CAD bridge, sizes the grid to
 * volgrid, then hands the lists to ComputeClearing. ComputeClearing builds one ClearingMeasure
 * and, for each row, asks it for the bush and strip areas of both sides and the tree count.
 * ClearingMeasure builds the footprint from the service note's sgnt and holds segment searches
 * over the footprint, the existing edges and the bush outlines, plus the tree positions, all set
 * Indexed or Literal by the one mode. TreesOfInterval lists the drawing's tree entities inside the
 * same cell the count uses.
 */
#include "engine/calc/Clearing.h"

#include <cmath>

#include "engine/Errors.h"
#include "engine/cad/CadBridge.h"
#include "engine/cad/workspace/WildcardMatch.h"
#include "engine/calc/GridNumbers.h"
#include "engine/grid/CellNumber.h"
#include "engine/session/CountedRows.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr long double kPi = 3.1415926535897932385L;

// Every value goes into the grid as text with 3 decimals, and the totals are later read back from
// that text.
std::string Number(long double v) { return FormatNumberText(NumberToText(v), 15, kNoFill, 3); }

// sgnt columns of one side: offset and designed edge, east and north.
struct SideColumns {
    int offsetEast, offsetNorth, edgeEast, edgeNorth;
};
// Any side that is not Right takes the left columns.
SideColumns ColumnsOf(RoadSide side) {
    if (side == RoadSide::Right)
        return {kNoteRightOffsetEast, kNoteRightOffsetNorth, kNoteRightEdgeEast, kNoteRightEdgeNorth};
    return {kNoteLeftOffsetEast, kNoteLeftOffsetNorth, kNoteLeftEdgeEast, kNoteLeftEdgeNorth};
}

PlanPoint PointOf(const Grid& sgnt, int row, int colEast, int colNorth) {
    return PlanPoint{CellNumber(sgnt, colEast, row), CellNumber(sgnt, colNorth, row), 0, 0};
}

SegmentSearch::Mode SearchMode(ClearingMeasure::Mode m) {
    return m == ClearingMeasure::Literal ? SegmentSearch::Literal : SegmentSearch::Indexed;
}

}  // namespace

// footprintEdges_ is built from footprint_, so footprint_ must stay declared before it in the
// class or it would be searched before it exists.
ClearingMeasure::ClearingMeasure(CalcContext& ctx, const ClearingDrawing& d, Mode mode)
    : ctx_(ctx),
      footprint_(BuildFootprint(ctx.session.nota.sgnt)),
      footprintEdges_(footprint_, SearchMode(mode)),
      edges_(d.edges, d.edgeCount, SearchMode(mode)),
      bush_(d.bush, d.bushCount, SearchMode(mode)),
      trees_(d.trees, d.treeCount, mode == Literal ? MarkPositions::Literal : MarkPositions::Indexed) {}

long double ClearingMeasure::BushStripArea(int r, RoadSide side) const {
    const Session& s = ctx_.session;
    // The last row has no following station, so it has no interval and yields 0.
    if (r >= s.clearing.sglimp.RowCount() - 1) return 0;
    const Grid& est = s.project.estgrid;
    // Whole metres, halves to even: each sample stands for one metre of axis.
    const long double s0 = std::nearbyint(CellNumber(est, kStationChainage, r));
    const long double s1 = std::nearbyint(CellNumber(est, kStationChainage, r + 1));
    // Close stations can round to the same metre, for example 10.2 and 10.4 both give 10, leaving
    // no sample and no area.
    if (!(s0 < s1)) return 0;
    const AxisChord chord = ChordOfInterval(est, r);
    const long double length = FieldNumber(s.clearing.lped);

    long double area = 0;
    // The samples fall on whole metres from s0 up to but not including s1: with s0 = 10 and s1 =
    // 13 they are 10, 11 and 12, one metre slice each.
    for (long double d = s0; d < s1; d = std::trunc(d + 1)) {
        const PlanPoint P = chord.At(d);
        // Square to the axis, to the left; the right side looks the other way.
        long double a = P.Z + 270;
        if (a >= 360) a -= 360;
        if (side == RoadSide::Right) {
            a += 180;
            if (a >= 360) a -= 360;
        }
        const long double rad = a * kPi / 180;
        const PlanPoint Q{P.X + length * std::sin(rad), P.Y + length * std::cos(rad), 0, 0};
        if (s.clearing.cb2)
            ctx_.cad.DrawLine(double(P.X), double(P.Y), double(Q.X), double(Q.Y));

        // A search line that meets no bush outline adds nothing.
        if (bush_.FirstHit(P, Q).Tag == kIntersectionNone) continue;
        long double dOffset = 0, dEdge = 0;
        // A missing footprint or edge hit leaves its distance at 0, and the sample is then
        // skipped.
        if (PlanPoint I = footprintEdges_.FirstHit(P, Q); I.Tag != kIntersectionNone)
            dOffset = PointDistance(P.Y, P.X, I.Y, I.X);
        if (PlanPoint I = edges_.FirstHit(P, Q); I.Tag != kIntersectionNone)
            dEdge = PointDistance(P.Y, P.X, I.Y, I.X);
        // An existing edge beyond the offset gives a negative width, and it counts.
        if (dOffset != 0 && dEdge != 0) area += dOffset - dEdge;
    }
    return area;
}

long double ClearingMeasure::StripArea(int r, RoadSide side) const {
    const Session& s = ctx_.session;
    if (r >= s.clearing.sglimp.RowCount() - 1) return 0;
    const Grid& sgnt = s.nota.sgnt;
    const SideColumns c = ColumnsOf(side);

    PlanPoint O[2], E[2];
    for (int i = 0; i < 2; ++i) {
        const int k = r + i;
        O[i] = PointOf(sgnt, k, c.offsetEast, c.offsetNorth);
        const PlanPoint C = PointOf(sgnt, k, kNoteAxisEast, kNoteAxisNorth);
        const PlanPoint hit = edges_.FirstHit(C, O[i]);
        // A miss becomes the zero point, which the next step treats as no edge.
        E[i] = hit.Tag == kIntersectionNone ? PlanPoint{} : PlanPoint{hit.X, hit.Y, 0, 0};
        // No existing edge between axis and offset: the strip starts at the designed edge.
        if (E[i].X == 0 && E[i].Y == 0) E[i] = PointOf(sgnt, k, c.edgeEast, c.edgeNorth);
    }

    // The corners run along the offset line and back along the edge (O0, O1, E1, E0), so the
    // outline does not cross itself. TSecao points are numbered from 1, with Offset holding X and
    // Elevation holding Y.
    TSecao strip;
    strip.PointCount = 4;
    const PlanPoint* corners[4] = {&O[0], &O[1], &E[1], &E[0]};
    for (int i = 1; i <= 4; ++i) {
        strip.EnsurePoint(i);
        strip.Offset[i] = corners[i - 1]->X;
        strip.Elevation[i] = corners[i - 1]->Y;
    }
    if (s.clearing.cb3) {
        std::vector<MarkPoint> outline;
        // Repeating the first corner closes the drawn outline.
        for (int i : {0, 1, 2, 3, 0}) outline.push_back({corners[i]->X, corners[i]->Y});
        ctx_.cad.DrawPolyline(outline);
    }
    return PolygonArea(strip);
}

std::string ClearingMeasure::TreesInInterval(int r) const {
    return CountMarksInInterval(ctx_.session, ctx_.cad, trees_, r, CellMode::Plan);
}

std::vector<dxf::EntityId> TreesOfInterval(const Session& s, const dxf::DxfDrawing& drawing, int r) {
    // The same IntervalCell call in plan mode with a default reference profile, so the listed
    // trees match the counted ones.
    const std::vector<MarkPoint> cell =
        IntervalCell(s.nota.sgnt, s.project.estgrid, cad::ReferenceProfile{}, r, CellMode::Plan);
    std::vector<dxf::EntityId> trees;
    for (const dxf::DrawingEntity& e : drawing.Entities())
        if (!e.deleted && e.space == dxf::Space::Model && e.type == "POINT" &&
            cad::WildcardMatch(s.clearing.Edit4, e.layer) &&
            PointInPolygon(cell, MarkPoint{static_cast<long double>(e.p1.x), static_cast<long double>(e.p1.y)}))
            trees.push_back(e.id);
    return trees;
}

void ComputeClearing(CalcContext& ctx, const ClearingDrawing& drawing, ClearingMeasure::Mode mode) {
    Session& s = ctx.session;
    Grid& g = s.clearing.sglimp;
    const Grid& sgnt = s.nota.sgnt;
    const Grid& est = s.project.estgrid;
    const Grid& vol = s.project.volgrid;
    const ClearingMeasure measure(ctx, drawing, mode);

    // Rows 1..L are filled, and the last of them has no interval after it.
    const int L = g.RowCount() - 1;
    for (int r = 1; r <= L; ++r) {
        ctx.ui.ProgressSet(ctx.progressBar, r);
        g.SetCell(kClearingStation, r, vol.Cell(kVolStation, r));
        // Structure rows carry only the station and the marker.
        if (IsStructureRow(sgnt, r)) {
            g.SetCell(kClearingLength, r, kStructureRow);
            continue;
        }
        const bool last = r == L;
        // Nothing is measured into a structure: its own rows carry no offsets.
        const bool beforeStructure = IsStructureRow(sgnt, r + 1);
        // The last row has no next chainage, so its length shows stars.
        g.SetCell(kClearingLength, r,
                  last ? std::string("********")
                       : Number(CellNumber(est, kStationChainage, r + 1) - CellNumber(est, kStationChainage, r)));
        // The left edge distance is negative, so its magnitude is added: -4.5 and 4.5 give 9.
        g.SetCell(kClearingWidth, r,
                  Number(std::fabs(CellNumber(sgnt, kNoteLeftEdgeDistance, r)) +
                         CellNumber(sgnt, kNoteRightEdgeDistance, r)));

        long double bushL = 0, bushR = 0, stripL = 0, stripR = 0;
        if (!last && !beforeStructure) {
            bushL = measure.BushStripArea(r, RoadSide::Left);
            bushR = measure.BushStripArea(r, RoadSide::Right);
            stripL = measure.StripArea(r, RoadSide::Left);
            stripR = measure.StripArea(r, RoadSide::Right);
        }
        if (last) {
            g.SetCell(kClearingCultivatedArea, r, "********");
            g.SetCell(kClearingBushArea, r, "********");
        } else {
            // Cultivated land is the strip minus the bush within it: strips 120 + 100 and bush 30
            // + 20 give 170.
            g.SetCell(kClearingCultivatedArea, r, Number(stripL + stripR - bushL - bushR));
            g.SetCell(kClearingBushArea, r, Number(bushL + bushR));
        }

        if (beforeStructure) g.SetCell(kClearingTrees, r, "0");
        else if (!last) g.SetCell(kClearingTrees, r, measure.TreesInInterval(r));
        else g.SetCell(kClearingTrees, r, "*");
    }
    // The totals add the values as shown.
    long double bushTotal = 0, cultivationTotal = 0;
    long long treeTotal = 0;
    // CountedRows decides which rows enter the totals. Because the cells are read back as text,
    // the totals match what the grid shows.
    for (int r : CountedRows(s, WorkItemId::Clearing)) {
        bushTotal += CellNumber(g, kClearingBushArea, r);
        cultivationTotal += CellNumber(g, kClearingCultivatedArea, r);
        treeTotal += std::stoll(g.Cell(kClearingTrees, r));
    }
    s.clearing.edit6 = std::to_string(treeTotal);
    s.clearing.edit5 = NumberToText(bushTotal);
    s.clearing.AlignEdit6 = NumberToText(cultivationTotal);
    // The bar is hidden only when every row was written. An exception above leaves it shown.
    ctx.ui.ProgressHide(ctx.progressBar);
}

void RunClearing(CalcContext& ctx) {
    Session& s = ctx.session;
    cad::CadBridge& cad = ctx.cad;
    Grid& g = s.clearing.sglimp;
    // The drawing is read first: without the CAD application the step is cancelled
    // before the grid takes rows it would not fill.
    ClearingTab& t = s.clearing;
    // A layer name the drawing does not have is a slip of the user's: measuring with
    // nothing on it would give zeros without a word.
    cad.SelectEntityPositions("POINT", t.Edit4, t.trees, t.treeCount, t.Edit4.Declaration().Label());
    // Each read passes the field's label, so a message about that field can name it for the user.
    cad.ReadLayerPolylines(t.edit12, t.edgePolylines, t.edgePolylineCount, t.edit12.Declaration().Label());
    cad.ReadLayerPolylines(t.Edit7, t.bushPolylines, t.bushPolylineCount, t.Edit7.Declaration().Label());

    // The clearing grid takes as many rows as the volume grid, one per station.
    g.SetRowCount(s.project.volgrid.RowCount());
    ctx.ui.ProgressShow(ctx.progressBar, g.RowCount());
    ctx.ui.ProgressSet(ctx.progressBar, 2);
    ComputeClearing(ctx, ClearingDrawing{t.trees, t.treeCount, t.edgePolylines, t.edgePolylineCount,
                                         t.bushPolylines, t.bushPolylineCount});
}

}  // namespace engine
