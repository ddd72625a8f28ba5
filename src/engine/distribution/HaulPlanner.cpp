#include "engine/distribution/HaulPlanner.h"

#include <lemon/network_simplex.h>
#include <lemon/static_graph.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/Errors.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

using Graph = lemon::StaticDigraph;
using Simplex = lemon::NetworkSimplex<Graph, long long, long long>;
using Wide = __int128;

// Nearest fills on each side given to every cut before the first solve.
constexpr int kNeighbours = 6;
// Most arcs a round adds for one cut, band and side: the fills that beat its plan most.
constexpr int kAddedPerWindow = 4;

struct Arc {
    int from, to;      // node ids: the points, then borrow and waste
    long long cost;    // per litre, as the price per m3
    long long moment;  // per litre: the distance in mm
};

struct Solution {
    std::vector<long long> flow;       // per arc, in the order of the arcs
    std::vector<long long> potential;  // per node
};

// One pass of the simplex over the arcs with the given weight per litre. The arcs are
// sorted by source on the way, as the static graph needs.
Solution Solve(int nodes, std::vector<Arc>& arcs, const std::vector<long long>& supplies, long long Arc::*weight) {
    std::sort(arcs.begin(), arcs.end(), [](const Arc& a, const Arc& b) {
        return a.from != b.from ? a.from < b.from : a.to < b.to;
    });
    std::vector<std::pair<int, int>> ends;
    ends.reserve(arcs.size());
    for (const Arc& a : arcs) ends.emplace_back(a.from, a.to);
    Graph g;
    g.build(nodes, ends.begin(), ends.end());
    ends = {};
    Graph::ArcMap<long long> w(g);
    for (std::size_t a = 0; a < arcs.size(); ++a) w[g.arc(static_cast<int>(a))] = arcs[a].*weight;
    Graph::NodeMap<long long> supply(g);
    for (int v = 0; v < nodes; ++v) supply[g.node(v)] = supplies[v];
    Simplex simplex(g);
    simplex.costMap(w).supplyMap(supply);
    if (simplex.run() != Simplex::OPTIMAL) throw EngineError("A distribuição de terraplenagem não tem solução.");
    Solution s;
    s.flow.resize(arcs.size());
    for (std::size_t a = 0; a < arcs.size(); ++a) s.flow[a] = simplex.flow(g.arc(static_cast<int>(a)));
    s.potential.resize(nodes);
    for (int v = 0; v < nodes; ++v) s.potential[v] = simplex.potential(g.node(v));
    return s;
}

// Reduced cost of an arc under the potentials, in 128 bits: the solver's potentials may
// lie near the limits of 64.
Wide Reduced(const Arc& a, long long Arc::*weight, const std::vector<long long>& potential) {
    return static_cast<Wide>(a.*weight) + potential[a.from] - static_cast<Wide>(potential[a.to]);
}

// Whether a product is beyond exact counting, leaving a factor of four for sums of such
// products and the solver's own sums.
bool TooLarge(long long a, long long b) { return a != 0 && b > std::numeric_limits<long long>::max() / 4 / a; }

// An ordinary price (R$ 1.000,00 per m3) and an ordinary reach (10 km): when the
// project's volumes pass with them, a product beyond counting is the configuration's
// fault, and the message names its service.
constexpr long long kOrdinaryPrice = 1000 * kPriceScale;
constexpr long long kOrdinaryReachMm = 10'000'000;

std::string CubicMetres(long long litres) { return NumberToText(static_cast<long double>(litres) / 1000); }

// Refuses figures the plan could not count exactly: cost (volume times the dearest
// price) and moment (volume times the longest reach).
void CheckFigures(long long litres, const HaulPricing& pricing) {
    long long price = std::max(pricing.borrowPrice, pricing.wastePrice);
    std::string service = pricing.borrowPrice >= pricing.wastePrice ? kBorrowVariable : kWasteVariable;
    for (const HaulBand& b : pricing.bands)
        if (b.price > price) {
            price = b.price;
            service = kBandPrefix + std::to_string(b.metres);
        }
    const std::string volumes = "com os volumes do projeto (" + CubicMetres(litres) + " m3 a mover)";
    if (TooLarge(litres, std::max(price, 1LL))) {
        if (!TooLarge(litres, kOrdinaryPrice))
            throw EngineError("O preço de " + NumberToText(static_cast<long double>(price) / kPriceScale) +
                              " por m3 do serviço " + service +
                              " da configuração do orçamento é grande demais para calcular a distribuição " + volumes +
                              ": confira esse preço.");
        throw EngineError("Os volumes do projeto são grandes demais para calcular a distribuição (custo).");
    }
    if (TooLarge(litres, std::max(pricing.LongestMm(), 1LL))) {
        if (!TooLarge(litres, kOrdinaryReachMm))
            throw EngineError("A faixa de distância " + std::string(kBandPrefix) +
                              std::to_string(pricing.bands.back().metres) +
                              " da configuração do orçamento é longa demais para calcular a distribuição " + volumes +
                              ": confira as faixas.");
        throw EngineError("Os volumes do projeto são grandes demais para calcular a distribuição (momento).");
    }
}

// Fills in order of chainage with a score each, answering "the best score between two
// positions" by a sparse table.
class ScoredFills {
public:
    std::vector<long long> chainage;
    std::vector<int> point;
    std::vector<long long> score;

    void Index() {
        const int n = static_cast<int>(score.size());
        best_.assign(1, std::vector<int>(n));
        for (int i = 0; i < n; ++i) best_[0][i] = i;
        for (int span = 1; 2 * span <= n; span *= 2) {
            const std::vector<int>& prev = best_.back();
            std::vector<int> next(n - 2 * span + 1);
            for (int i = 0; i + 2 * span <= n; ++i) next[i] = Better(prev[i], prev[i + span]);
            best_.push_back(std::move(next));
        }
    }
    // Position of the best score in [first, last], first <= last.
    int Best(int first, int last) const {
        int level = 0;
        while ((2 << level) <= last - first + 1) ++level;
        return Better(best_[level][first], best_[level][last - (1 << level) + 1]);
    }
    // Positions of the fills within [lo, hi] mm.
    std::pair<int, int> Within(long long lo, long long hi) const {
        const int first = static_cast<int>(std::lower_bound(chainage.begin(), chainage.end(), lo) - chainage.begin());
        const int end = static_cast<int>(std::upper_bound(chainage.begin(), chainage.end(), hi) - chainage.begin());
        return {first, end - 1};
    }

private:
    int Better(int a, int b) const { return score[b] > score[a] ? b : a; }
    std::vector<std::vector<int>> best_;
};

// The least-cost, then least-moment plan, found without listing every pair of cut and
// fill within reach: the simplex solves over a few arcs per cut, and the arcs left out
// are priced against its potentials, band by band, through the fills' best scores; the
// ones that would lower the plan join, and the simplex solves again, until none would.
// The plan is then the optimum over all the arcs.
class Planner {
public:
    Planner(const std::vector<MassPoint>& points, const HaulPricing& pricing)
        : points_(points), pricing_(pricing), n_(static_cast<int>(points.size())), borrow_(n_), waste_(n_ + 1) {
        for (int i = 0; i < n_; ++i) (points_[i].litres > 0 ? cuts_ : fills_).push_back(i);
        std::stable_sort(fills_.begin(), fills_.end(),
                         [&](int a, int b) { return points_[a].chainageMm < points_[b].chainageMm; });
        for (int j : fills_) fillChainage_.push_back(points_[j].chainageMm);
        // A haul priced at waste plus borrow or more never lowers the cost, nor, with its
        // distance, the moment: its band is left out.
        const Wide offRoad = static_cast<Wide>(pricing.wastePrice) + pricing.borrowPrice;
        long long below = -1;
        for (std::size_t b = 0; b < pricing.bands.size(); ++b) {
            const long long top = pricing.bands[b].metres * 1000;
            if (pricing.bands[b].price < offRoad) windows_.push_back({below + 1, top, pricing.bands[b].price});
            below = top;
        }
        supplies_.resize(n_ + 2);
        long long surplus = 0, deficit = 0;
        for (int i = 0; i < n_; ++i) {
            supplies_[i] = points_[i].litres;
            (points_[i].litres > 0 ? surplus : deficit) += std::llabs(points_[i].litres);
        }
        supplies_[borrow_] = deficit;
        supplies_[waste_] = -surplus;
    }

    HaulPlan Plan() {
        // The arcs always there: each cut to waste, borrow to each fill (what borrow does
        // not send is not borrowed), and the nearest fills of each cut.
        std::vector<Arc> arcs;
        for (int i : cuts_) arcs.push_back({i, waste_, pricing_.wastePrice, 0});
        for (int j : fills_) arcs.push_back({borrow_, j, pricing_.borrowPrice, 0});
        arcs.push_back({borrow_, waste_, 0, 0});
        for (int i : cuts_) AddNeighbours(i, arcs);

        HaulPlan plan;
        // First pass: least cost, and a dual that holds for every arc.
        Solution cost = SolveAll(arcs, &Arc::cost, plan);

        // Second pass: least moment over the arcs of zero reduced cost. An arc of
        // positive reduced cost carries nothing in any plan of least cost, and every flow
        // over the others is of least cost. The first pass's plan uses only such arcs.
        pi_ = std::move(cost.potential);
        std::vector<Arc> tight;
        for (const Arc& a : arcs)
            if (Reduced(a, &Arc::cost, pi_) == 0) tight.push_back(a);
        arcs = {};
        tightPass_ = true;
        const Solution moment = SolveAll(tight, &Arc::moment, plan);

        for (std::size_t a = 0; a < tight.size(); ++a) {
            if (moment.flow[a] == 0) continue;
            const Arc& e = tight[a];
            plan.cost += moment.flow[a] * e.cost;
            plan.moment += moment.flow[a] * e.moment;
            if (e.from == borrow_ && e.to == waste_) continue;
            plan.hauls.push_back({e.from == borrow_ ? kOffRoad : e.from, e.to == waste_ ? kOffRoad : e.to, moment.flow[a]});
        }
        return plan;
    }

private:
    struct Window {
        long long lo, hi;  // distances of the band, mm
        long long price;
    };

    Solution SolveAll(std::vector<Arc>& arcs, long long Arc::*weight, HaulPlan& plan) {
        have_.clear();
        for (const Arc& a : arcs) have_.insert(Key(a.from, a.to));
        while (true) {
            plan.arcs = std::max(plan.arcs, static_cast<long long>(arcs.size()));
            Solution s = Solve(n_ + 2, arcs, supplies_, weight);
            if (Price(s.potential, arcs) == 0) return s;
        }
    }

    std::uint64_t Key(int from, int to) const { return static_cast<std::uint64_t>(from) * (n_ + 2) + to; }

    bool Add(int cut, int fill, long long price, std::vector<Arc>& arcs) {
        if (!have_.insert(Key(cut, fill)).second) return false;
        const long long x = points_[cut].chainageMm, y = points_[fill].chainageMm;
        arcs.push_back({cut, fill, price, y > x ? y - x : x - y});
        return true;
    }

    std::optional<long long> PriceAt(long long distance) const {
        for (const Window& w : windows_)
            if (distance >= w.lo && distance <= w.hi) return w.price;
        return std::nullopt;
    }

    void AddNeighbours(int cut, std::vector<Arc>& arcs) {
        const long long x = points_[cut].chainageMm;
        const int at = static_cast<int>(std::lower_bound(fillChainage_.begin(), fillChainage_.end(), x) - fillChainage_.begin());
        const int count = static_cast<int>(fills_.size());
        for (int k = at; k < count && k < at + kNeighbours; ++k)
            if (const auto price = PriceAt(fillChainage_[k] - x)) Add(cut, fills_[k], *price, arcs);
        for (int k = at - 1; k >= 0 && k >= at - kNeighbours; --k)
            if (const auto price = PriceAt(x - fillChainage_[k])) Add(cut, fills_[k], *price, arcs);
    }

    // The fills scored for this pass: by their potential in the first; in the second,
    // grouped by their first-pass potential (an arc is tight when the fill's equals the
    // cut's plus the band's price) and scored by moment potential and chainage, one
    // index for fills to the right of a cut and one for those to the left.
    struct Scored {
        ScoredFills right, left;
    };

    std::unordered_map<long long, Scored> Score(const std::vector<long long>& potential) const {
        std::unordered_map<long long, Scored> groups;
        for (int j : fills_) {
            Scored& g = groups[tightPass_ ? pi_[j] : 0];
            const long long x = points_[j].chainageMm;
            for (ScoredFills* f : {&g.right, &g.left}) {
                f->chainage.push_back(x);
                f->point.push_back(j);
            }
            g.right.score.push_back(tightPass_ ? potential[j] - x : potential[j]);
            g.left.score.push_back(tightPass_ ? potential[j] + x : potential[j]);
        }
        for (auto& [key, g] : groups) {
            g.right.Index();
            g.left.Index();
        }
        return groups;
    }

    // Adds the arcs left out whose reduced cost under the potentials is negative, the
    // most negative first, a few per cut, band and side. Returns how many.
    int Price(const std::vector<long long>& potential, std::vector<Arc>& arcs) {
        if (fills_.empty()) return 0;
        const std::unordered_map<long long, Scored> groups = Score(potential);
        int added = 0;
        struct Range {
            long long score;
            int first, last, best;
            bool operator<(const Range& o) const { return score < o.score; }
        };
        for (int i : cuts_) {
            const long long x = points_[i].chainageMm;
            for (const Window& w : windows_) {
                const Scored* g = nullptr;
                if (!tightPass_) {
                    g = &groups.begin()->second;
                } else {
                    const Wide key = static_cast<Wide>(pi_[i]) + w.price;
                    if (key > std::numeric_limits<long long>::max() || key < std::numeric_limits<long long>::min())
                        continue;
                    const auto it = groups.find(static_cast<long long>(key));
                    if (it == groups.end()) continue;
                    g = &it->second;
                }
                for (const bool right : {true, false}) {
                    const ScoredFills& f = right ? g->right : g->left;
                    // A fill beats the plan when its score passes this.
                    const Wide bar = tightPass_ ? static_cast<Wide>(potential[i]) + (right ? -x : x)
                                                : static_cast<Wide>(potential[i]) + w.price;
                    const auto [first, last] = right ? f.Within(x + w.lo, x + w.hi)
                                                     : f.Within(x - w.hi, x - std::max(w.lo, 1LL));
                    if (first > last) continue;
                    std::priority_queue<Range> ranges;
                    auto push = [&](int a, int b) {
                        if (a > b) return;
                        const int best = f.Best(a, b);
                        ranges.push({f.score[best], a, b, best});
                    };
                    push(first, last);
                    for (int taken = 0; taken < kAddedPerWindow && !ranges.empty();) {
                        const Range r = ranges.top();
                        ranges.pop();
                        if (r.score <= bar) break;
                        if (Add(i, f.point[r.best], w.price, arcs)) ++added, ++taken;
                        push(r.first, r.best - 1);
                        push(r.best + 1, r.last);
                    }
                }
            }
        }
        return added;
    }

    const std::vector<MassPoint>& points_;
    const HaulPricing& pricing_;
    const int n_, borrow_, waste_;
    std::vector<int> cuts_, fills_;
    std::vector<long long> fillChainage_;
    std::vector<Window> windows_;
    std::vector<long long> supplies_;
    std::unordered_set<std::uint64_t> have_;
    std::vector<long long> pi_;  // first-pass potentials, for the second
    bool tightPass_ = false;
};

}  // namespace

HaulPlan PlanHauls(const std::vector<MassPoint>& points, const HaulPricing& pricing) {
    long long surplus = 0, deficit = 0;
    for (const MassPoint& p : points) {
        if (p.litres > 0) surplus += p.litres;
        else deficit -= p.litres;
    }
    CheckFigures(surplus + deficit, pricing);
    if (surplus == 0 && deficit == 0) return {};
    return Planner(points, pricing).Plan();
}

}  // namespace engine
