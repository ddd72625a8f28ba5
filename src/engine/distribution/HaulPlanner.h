#pragma once
// The least-cost earthwork distribution: every surplus (of a station and a category)
// hauled to a deficit within its category's longest band or wasted, every deficit filled by a haul or borrowed, at the least total
// of volume times band price plus borrow and waste; among the plans of least cost, the
// one of least total moment (volume times distance). A deficit takes any category.
//
// It is a transportation problem, solved exactly by a network simplex in two passes:
// the first finds the least cost and an optimal dual; the plans of least cost are then
// exactly the flows over the arcs whose reduced cost is zero, and the second pass finds
// among them the least moment. Both passes count in 64-bit integers (litres, prices in
// ten-thousandths of a real, millimetres), with the products bounded before solving.
// A road where cuts reach many fills is solved over ranges of fills rather than pairs,
// a few arcs per cut and band instead of one per pair within reach.
#include <vector>

#include "engine/distribution/HaulPricing.h"
#include "engine/distribution/MassIncrements.h"

namespace engine {

// The end of a haul that is not a station: borrow as origin, waste as destination.
inline constexpr int kOffRoad = -1;

struct Haul {
    int from = kOffRoad;  // index into the mass points, or kOffRoad for borrow
    int to = kOffRoad;    // index into the mass points, or kOffRoad for waste
    long long litres = 0;
};

struct HaulPlan {
    std::vector<Haul> hauls;  // volume > 0 only; never from borrow to waste
    long long cost = 0;       // sum of litres times price per m3 (1/kPriceScale R$ per m3)
    long long moment = 0;     // sum of litres times distance in mm
    long long arcs = 0;       // the most arcs one solve was given: what the memory grows with
};

// How the plan is solved: over pairs of cut and fill, the arcs that could lower the plan
// priced in round by round; or over ranges of fills, a few arcs per cut and band. Both
// give the same cost and moment; Chosen takes ranges when the pairs are many.
enum class HaulMethod { Chosen, Pairs, Ranges };

// Throws EngineError when the figures are too large to be counted exactly.
HaulPlan PlanHauls(const std::vector<MassPoint>& points, const HaulPricing& pricing,
                   HaulMethod method = HaulMethod::Chosen);

}  // namespace engine
