#pragma once
// "Calcular Limpeza e Destocamento" (Button1): interval by interval, the land the
// works take beyond the existing road, split into bush and cultivated land, and the
// trees whose stumps must go, from the offsets of the service note and the drawing's
// tree points (Edit4), existing road edge (edit12) and bush outlines (Edit7).
#include <vector>

#include "engine/cad/CadRecords.h"
#include "engine/calc/CalcContext.h"
#include "engine/calc/PlanGeometry.h"
#include "engine/cad/dxf/DxfDrawing.h"

namespace engine {

enum class RoadSide { Left, Right };

// What the clearing reads from the drawing: entries 1..count of each list.
struct ClearingDrawing {
    const std::vector<cad::MarkPoint>& trees;
    int treeCount;
    const std::vector<cad::PolylineRecord>& edges;  // existing road edge
    int edgeCount;
    const std::vector<cad::PolylineRecord>& bush;   // bush outlines
    int bushCount;
};

// The searches of one run over the drawing and the footprint. Indexed for work;
// Literal walks every segment and position for every query, the oracle that the
// tests and the benchmark hold the indexed answers to.
class ClearingMeasure {
public:
    enum Mode { Indexed, Literal };
    ClearingMeasure(CalcContext& ctx, const ClearingDrawing& drawing, Mode mode = Indexed);

    // Bush area of one side of the interval from row r to r + 1: one search line
    // square to the axis every whole metre; where it meets a bush outline, the width
    // between the existing edge and the offset line counts for one metre.
    long double BushStripArea(int r, RoadSide side) const;
    // Area between the offset line and the existing edge of one side over the interval.
    long double StripArea(int r, RoadSide side) const;
    // Trees in the interval's cell, as decimal text (draws the cell when cb1 is ticked).
    std::string TreesInInterval(int r) const;

private:
    CalcContext& ctx_;
    Footprint footprint_;
    SegmentSearch footprintEdges_;
    SegmentSearch edges_;
    SegmentSearch bush_;
    MarkPositions trees_;
};

// The grid and totals from lists already read: sglimp rows, edit5, AlignEdit6, edit6,
// moving pb1. A cell or lped that holds no number raises ConversionError (rows
// written stay, pb1 stays shown).
void ComputeClearing(CalcContext& ctx, const ClearingDrawing& drawing,
                     ClearingMeasure::Mode mode = ClearingMeasure::Indexed);

// The trees of the drawing that the interval from row r to r + 1 counts: the points of
// model space on the tree layer (Edit4, wildcards as the selection takes them) inside
// the interval's cell, the very cell and test the count used.
std::vector<dxf::EntityId> TreesOfInterval(const Session& session, const dxf::DxfDrawing& drawing, int r);

// The work after the sequence check: sets the row count, shows pb1, reads the three
// layers of the drawing (a read the CAD application refuses leaves its list as it
// was) and computes.
void RunClearing(CalcContext& ctx);

}  // namespace engine
