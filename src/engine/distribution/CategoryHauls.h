#pragma once
// The haul plan of cut split by material category. A category priced at bands of its
// own is a source of its own at each station, hauled only within its bands; the other
// categories of a station go with its 1st category as one source, planned as a road of
// one material is, and each haul of that source is then shared among its categories.
// Sharing never changes a haul's band or price, so the cost, moment and waste are those
// of the one-source plan.
#include <array>
#include <vector>

#include "engine/distribution/HaulPlanner.h"

namespace engine {

// The least-cost, then least-moment plan of the points (cuts carry their category, at
// most one point of each category at a station); the hauls index into the points.
HaulPlan PlanHaulsByCategory(const std::vector<MassPoint>& points, const HaulPricing& pricing);

// Shares the hauls of one source (litres, in a fixed order) among its categories, which
// hold `shares` litres (the same total). Each haul takes of every category its share
// rounded down (haul times share over total); the litres left go one at a time, haul by
// haul in order, to the categories that still lack the most (the lower category on a
// tie), at most one more litre of each category per haul. So every category gets its
// litres exactly and every haul its own, each within a litre of proportion.
std::vector<std::array<long long, kCategories>> ShareHauls(const std::vector<long long>& hauls,
                                                           const std::array<long long, kCategories>& shares);

}  // namespace engine
