#include "engine/distribution/CategoryHauls.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "engine/Errors.h"

namespace engine {

std::vector<std::array<long long, kCategories>> ShareHauls(const std::vector<long long>& hauls,
                                                           const std::array<long long, kCategories>& shares) {
    const long long total = std::accumulate(shares.begin(), shares.end(), 0LL);
    std::vector<std::array<long long, kCategories>> out(hauls.size());
    std::array<long long, kCategories> lack = shares;
    std::vector<long long> left(hauls.size());
    for (std::size_t j = 0; j < hauls.size(); ++j) {
        left[j] = hauls[j];
        for (int k = 0; k < kCategories; ++k) {
            out[j][k] = total ? static_cast<long long>(static_cast<__int128>(hauls[j]) * shares[k] / total) : 0;
            lack[k] -= out[j][k];
            left[j] -= out[j][k];
        }
    }
    // Each haul lacks fewer litres than there are categories, each category fewer than
    // there are hauls; giving a haul's litres to the categories that lack the most keeps
    // the rest always possible.
    for (std::size_t j = 0; j < hauls.size(); ++j) {
        std::array<int, kCategories> order;
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lack[a] > lack[b]; });
        for (long long t = 0; t < left[j]; ++t) {
            const int k = order[t];
            if (lack[k] <= 0) throw EngineError("A divisão dos transportes por categoria não fechou.");
            ++out[j][k];
            --lack[k];
        }
    }
    return out;
}

HaulPlan PlanHaulsByCategory(const std::vector<MassPoint>& points, const HaulPricing& pricing) {
    // The sources: a fill, or a category with bands of its own, as it is; the rest of a
    // station's cut as one of the 1st category.
    std::vector<MassPoint> sources;
    std::vector<std::vector<int>> members;  // the points of each source
    std::unordered_map<int, int> joint;     // station row -> its source of the 1st category
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const MassPoint& p = points[i];
        if (p.litres > 0 && !(p.category > 1 && pricing.HasOwnBands(p.category))) {
            const auto [at, added] = joint.try_emplace(p.row, static_cast<int>(sources.size()));
            if (!added) {
                sources[at->second].litres += p.litres;
                members[at->second].push_back(i);
                continue;
            }
            sources.push_back(p);
            sources.back().category = 1;
        } else {
            sources.push_back(p);
        }
        members.push_back({i});
    }

    HaulPlan planned = PlanHauls(sources, pricing);
    HaulPlan plan;
    plan.cost = planned.cost;
    plan.moment = planned.moment;
    plan.arcs = planned.arcs;
    auto point = [&](int source) { return source == kOffRoad ? kOffRoad : members[source].front(); };
    std::vector<std::vector<const Haul*>> shared(sources.size());
    for (const Haul& h : planned.hauls) {
        if (h.from != kOffRoad && members[h.from].size() > 1)
            shared[h.from].push_back(&h);
        else
            plan.hauls.push_back({point(h.from), point(h.to), h.litres});
    }
    for (std::size_t s = 0; s < sources.size(); ++s) {
        if (shared[s].empty()) continue;
        // In the order of the destinations, waste last.
        std::vector<const Haul*>& hauls = shared[s];
        std::sort(hauls.begin(), hauls.end(), [](const Haul* a, const Haul* b) {
            return std::pair(a->to == kOffRoad, a->to) < std::pair(b->to == kOffRoad, b->to);
        });
        std::vector<long long> litres;
        for (const Haul* h : hauls) litres.push_back(h->litres);
        std::array<long long, kCategories> shares{};
        std::array<int, kCategories> pointOf{};
        for (int i : members[s]) {
            shares[points[i].category - 1] = points[i].litres;
            pointOf[points[i].category - 1] = i;
        }
        const std::vector<std::array<long long, kCategories>> parts = ShareHauls(litres, shares);
        for (std::size_t j = 0; j < hauls.size(); ++j)
            for (int k = 0; k < kCategories; ++k)
                if (parts[j][k] > 0) plan.hauls.push_back({pointOf[k], point(hauls[j]->to), parts[j][k]});
    }
    return plan;
}

}  // namespace engine
