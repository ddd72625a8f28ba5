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
// Pairs of cut and fill within reach up to which the plan is solved over pairs, as it
// always was, so that a small road keeps the plan it had among those of equal cost and
// moment; beyond, over ranges of fills, which is faster from a few thousand pairs on.
constexpr long long kMostPairs = 10'000;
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
    std::string longest;  // the band that reaches furthest
    long long reach = -1;
    for (int c = 1; c <= kCategories; ++c) {
        if (!pricing.HasOwnBands(c)) continue;
        for (const HaulBand& b : pricing.BandsOf(c)) {
            if (b.price > price) {
                price = b.price;
                service = BandVariable(c, b.metres);
            }
            if (b.metres > reach) {
                reach = b.metres;
                longest = BandVariable(c, b.metres);
            }
        }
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
            throw EngineError("A faixa de distância " + longest + " da configuração do orçamento é longa demais para calcular a distribuição " + volumes +
                              ": confira as faixas.");
        throw EngineError("Os volumes do projeto são grandes demais para calcular a distribuição (momento).");
    }
}

// The distances a band covers, and its price.
struct Window {
    long long lo, hi;  // mm
    long long price;
};

// The bands of a category (1 to 3) worth hauling in. A haul priced at waste plus borrow
// or more never lowers the cost, nor, with its distance, the moment: its band is left out.
std::vector<Window> UsefulWindows(const HaulPricing& pricing, int category) {
    std::vector<Window> windows;
    const Wide offRoad = static_cast<Wide>(pricing.wastePrice) + pricing.borrowPrice;
    long long below = -1;
    for (const HaulBand& b : pricing.BandsOf(category)) {
        const long long top = b.metres * 1000;
        if (b.price < offRoad) windows.push_back({below + 1, top, b.price});
        below = top;
    }
    return windows;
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

// The road as the planners see it: its cuts, its fills in order of chainage, the bands
// worth hauling in, and the supply of every node (the points, then borrow and waste).
class Road {
public:
    Road(const std::vector<MassPoint>& points, const HaulPricing& pricing)
        : points_(points), pricing_(pricing), n_(static_cast<int>(points.size())), borrow_(n_), waste_(n_ + 1),
          windows_{UsefulWindows(pricing, 1), UsefulWindows(pricing, 2), UsefulWindows(pricing, 3)} {
        for (int i = 0; i < n_; ++i) (points_[i].litres > 0 ? cuts_ : fills_).push_back(i);
        std::stable_sort(fills_.begin(), fills_.end(),
                         [&](int a, int b) { return points_[a].chainageMm < points_[b].chainageMm; });
        for (int j : fills_) fillChainage_.push_back(points_[j].chainageMm);
        supplies_.resize(n_ + 2);
        long long surplus = 0, deficit = 0;
        for (int i = 0; i < n_; ++i) {
            supplies_[i] = points_[i].litres;
            (points_[i].litres > 0 ? surplus : deficit) += std::llabs(points_[i].litres);
        }
        supplies_[borrow_] = deficit;
        supplies_[waste_] = -surplus;
    }

    // The pairs of cut and fill within reach: the arcs a plan over pairs could need.
    long long Pairs() const {
        long long pairs = 0;
        for (int i : cuts_)
            for (const Window& w : WindowsOf(i))
                for (const bool ahead : {true, false}) {
                    const auto [first, end] = Reach(points_[i].chainageMm, w, ahead);
                    pairs += end - first;
                }
        return pairs;
    }

protected:
    // The arcs always there: each cut to waste, borrow to each fill (what borrow does
    // not send is not borrowed).
    std::vector<Arc> OffRoadArcs() const {
        std::vector<Arc> arcs;
        for (int i : cuts_) arcs.push_back({i, waste_, pricing_.wastePrice, 0});
        for (int j : fills_) arcs.push_back({borrow_, j, pricing_.borrowPrice, 0});
        arcs.push_back({borrow_, waste_, 0, 0});
        return arcs;
    }

    // The bands a cut's material may be hauled in.
    const std::vector<Window>& WindowsOf(int cut) const { return windows_[points_[cut].category - 1]; }

    // The price of a haul of a cut's material over that distance, if its band is worth
    // hauling in.
    std::optional<long long> PriceAt(int cut, long long distance) const {
        for (const Window& w : WindowsOf(cut))
            if (distance >= w.lo && distance <= w.hi) return w.price;
        return std::nullopt;
    }

    // Positions of the fills within reach of a cut at x by a window, ahead (at x or
    // past it) or behind: [first, end).
    std::pair<int, int> Reach(long long x, const Window& w, bool ahead) const {
        const long long lo = ahead ? x + w.lo : x - w.hi;
        const long long hi = ahead ? x + w.hi : x - std::max(w.lo, 1LL);
        const auto first = std::lower_bound(fillChainage_.begin(), fillChainage_.end(), lo);
        const auto end = std::upper_bound(fillChainage_.begin(), fillChainage_.end(), hi);
        return {static_cast<int>(first - fillChainage_.begin()), static_cast<int>(std::max(first, end) - fillChainage_.begin())};
    }

    const std::vector<MassPoint>& points_;
    const HaulPricing& pricing_;
    const int n_, borrow_, waste_;
    const std::vector<Window> windows_[kCategories];  // by category
    std::vector<int> cuts_, fills_;
    std::vector<long long> fillChainage_;
    std::vector<long long> supplies_;
};

// The least-cost, then least-moment plan, found without listing every pair of cut and
// fill within reach: the simplex solves over a few arcs per cut, and the arcs left out
// are priced against its potentials, band by band, through the fills' best scores; the
// ones that would lower the plan join, and the simplex solves again, until none would.
// The plan is then the optimum over all the arcs.
class Planner : Road {
public:
    explicit Planner(Road road) : Road(std::move(road)) {}

    HaulPlan Plan() {
        // The arcs always there: each cut to waste, borrow to each fill (what borrow does
        // not send is not borrowed), and the nearest fills of each cut.
        std::vector<Arc> arcs = OffRoadArcs();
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

    void AddNeighbours(int cut, std::vector<Arc>& arcs) {
        const long long x = points_[cut].chainageMm;
        const int at = static_cast<int>(std::lower_bound(fillChainage_.begin(), fillChainage_.end(), x) - fillChainage_.begin());
        const int count = static_cast<int>(fills_.size());
        for (int k = at; k < count && k < at + kNeighbours; ++k)
            if (const auto price = PriceAt(cut, fillChainage_[k] - x)) Add(cut, fills_[k], *price, arcs);
        for (int k = at - 1; k >= 0 && k >= at - kNeighbours; --k)
            if (const auto price = PriceAt(cut, x - fillChainage_[k])) Add(cut, fills_[k], *price, arcs);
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
            for (const Window& w : WindowsOf(i)) {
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

    std::unordered_set<std::uint64_t> have_;
    std::vector<long long> pi_;  // first-pass potentials, for the second
    bool tightPass_ = false;
};

// The same plan over ranges of fills instead of pairs, for roads where a cut reaches
// thousands of fills. The fills, in order of chainage, stand under two trees of ranges:
// one for hauls ahead of the cut (at its chainage or past it), one for hauls behind.
// Each range passes what it receives on to its two halves at no price, down to single
// fills; a cut reaches, per band and side, the few ranges that tile the fills within the
// band, at the band's price. Every pair of cut and fill within reach is then exactly one
// path, at the pair's price: the two problems have the same plans, the simplex solves
// over some dozens of arcs per cut instead of every pair, and the flow is taken apart
// into hauls at the end.
//
// The moment is split along the path: each range stands at its fill nearest the cut
// (the first ahead, the last behind); entering costs the distance from the cut to that
// fill, and passing to a half costs the distance between where the two stand. A path
// thus costs its pair's distance, every part of it at least zero and at most the band's
// reach, so the products stay within the bounds checked for the pairs.
class RangePlanner : Road {
public:
    explicit RangePlanner(Road road) : Road(std::move(road)) {
        if (!fills_.empty()) Span(1, 0, static_cast<int>(fills_.size()));
    }

    HaulPlan Plan() {
        std::vector<Arc> arcs = OffRoadArcs();
        int nodes = n_ + 2;
        for (const bool ahead : {true, false}) nodes = Tree(ahead, nodes, arcs);
        supplies_.resize(nodes, 0);

        HaulPlan plan;
        plan.arcs = static_cast<long long>(arcs.size());
        const Solution cost = Solve(nodes, arcs, supplies_, &Arc::cost);
        std::vector<Arc> tight;
        for (const Arc& a : arcs)
            if (Reduced(a, &Arc::cost, cost.potential) == 0) tight.push_back(a);
        arcs = {};
        const Solution moment = Solve(nodes, tight, supplies_, &Arc::moment);

        for (Haul& h : Decompose(nodes, tight, moment.flow)) {
            long long price = 0, distance = 0;
            if (h.from == borrow_) {
                price = pricing_.borrowPrice;
            } else if (h.to == waste_) {
                price = pricing_.wastePrice;
            } else {
                distance = std::llabs(points_[h.to].chainageMm - points_[h.from].chainageMm);
                price = *PriceAt(h.from, distance);
            }
            plan.cost += h.litres * price;
            plan.moment += h.litres * distance;
            if (h.from == borrow_) h.from = kOffRoad;
            if (h.to == waste_) h.to = kOffRoad;
            plan.hauls.push_back(h);
        }
        return plan;
    }

private:
    // The fills of a range, by position in order of chainage: [first, end).
    struct Range {
        int first = 0, end = 0;
    };

    // Numbers the ranges as a heap: range k halves into 2k and 2k + 1.
    void Span(int k, int first, int end) {
        if (static_cast<int>(ranges_.size()) <= k) ranges_.resize(2 * k + 2);
        ranges_[k] = {first, end};
        if (end - first < 2) return;
        const int mid = first + (end - first) / 2;
        Span(2 * k, first, mid);
        Span(2 * k + 1, mid, end);
    }

    // The ranges that tile the fills at positions [first, end) of range k.
    void Tile(int k, int first, int end, std::vector<int>& out) const {
        const Range& r = ranges_[k];
        if (end <= r.first || r.end <= first) return;
        if (first <= r.first && r.end <= end) {
            out.push_back(k);
            return;
        }
        Tile(2 * k, first, end, out);
        Tile(2 * k + 1, first, end, out);
    }

    // The tree of one side: the ranges the cuts enter and every range below them, with
    // their arcs. Ranges of one fill are the fill itself. Returns the next free node.
    int Tree(bool ahead, int next, std::vector<Arc>& arcs) {
        if (fills_.empty()) return next;
        struct Entry {
            int cut, range;
            long long price;
        };
        std::vector<Entry> entries;
        std::vector<char> used(ranges_.size(), 0);
        std::vector<int> tiles;
        for (int i : cuts_) {
            const long long x = points_[i].chainageMm;
            for (const Window& w : WindowsOf(i)) {
                const auto [first, end] = Reach(x, w, ahead);
                if (first == end) continue;
                tiles.clear();
                Tile(1, first, end, tiles);
                for (int k : tiles) {
                    entries.push_back({i, k, w.price});
                    used[k] = 1;
                }
            }
        }
        // Where a range stands, and its node: a fill's own, or a new one.
        auto stands = [&](int k) { return fillChainage_[ahead ? ranges_[k].first : ranges_[k].end - 1]; };
        std::vector<int> node(ranges_.size(), -1);
        for (std::size_t k = 1; k < ranges_.size(); ++k) {
            const Range& r = ranges_[k];
            if (r.end - r.first == 0) continue;
            if (k > 1 && used[k / 2]) used[k] = 1;
            if (!used[k]) continue;
            node[k] = r.end - r.first == 1 ? fills_[r.first] : next++;
            if (k > 1 && used[k / 2]) {
                const long long step = ahead ? stands(k) - stands(k / 2) : stands(k / 2) - stands(k);
                arcs.push_back({node[k / 2], node[k], 0, step});
            }
        }
        for (const Entry& e : entries) {
            const long long x = points_[e.cut].chainageMm;
            arcs.push_back({e.cut, node[e.range], e.price, ahead ? stands(e.range) - x : x - stands(e.range)});
        }
        return next;
    }

    // The hauls of a flow over the arcs: what enters a range from cuts and from above is
    // handed on to its halves in the order it came, so that every litre keeps its cut.
    std::vector<Haul> Decompose(int nodes, const std::vector<Arc>& arcs, const std::vector<long long>& flow) const {
        struct Piece {
            int cut;
            long long litres;
        };
        const int first = n_ + 2;
        std::vector<std::vector<Piece>> held(nodes - first);
        std::vector<std::vector<std::pair<int, long long>>> out(nodes - first);
        std::vector<Haul> hauls;
        for (std::size_t a = 0; a < arcs.size(); ++a) {
            if (flow[a] == 0) continue;
            const Arc& e = arcs[a];
            if (e.from >= first) out[e.from - first].emplace_back(e.to, flow[a]);
            else if (e.to >= first) held[e.to - first].push_back({e.from, flow[a]});
            else if (e.from != borrow_ || e.to != waste_) hauls.push_back({e.from, e.to, flow[a]});
        }
        // A range's node comes after its parent's.
        for (int v = 0; v < nodes - first; ++v) {
            std::vector<Piece> pieces = std::move(held[v]);
            std::size_t p = 0;
            for (auto [to, litres] : out[v]) {
                while (litres > 0) {
                    if (p == pieces.size()) throw EngineError("A distribuição de terraplenagem não fechou o balanço.");
                    const long long moved = std::min(litres, pieces[p].litres);
                    if (to >= first) held[to - first].push_back({pieces[p].cut, moved});
                    else hauls.push_back({pieces[p].cut, to, moved});
                    litres -= moved;
                    if ((pieces[p].litres -= moved) == 0) ++p;
                }
            }
        }
        // In the order of the pairs, as the other planner gives them; a pair has one path.
        std::sort(hauls.begin(), hauls.end(),
                  [](const Haul& a, const Haul& b) { return a.from != b.from ? a.from < b.from : a.to < b.to; });
        return hauls;
    }

    std::vector<Range> ranges_;
};

}  // namespace

HaulPlan PlanHauls(const std::vector<MassPoint>& points, const HaulPricing& pricing, HaulMethod method) {
    long long surplus = 0, deficit = 0;
    for (const MassPoint& p : points) {
        if (p.litres > 0) surplus += p.litres;
        else deficit -= p.litres;
    }
    CheckFigures(surplus + deficit, pricing);
    if (surplus == 0 && deficit == 0) return {};
    Road road(points, pricing);
    if (method == HaulMethod::Chosen) method = road.Pairs() > kMostPairs ? HaulMethod::Ranges : HaulMethod::Pairs;
    if (method == HaulMethod::Ranges) return RangePlanner(std::move(road)).Plan();
    return Planner(std::move(road)).Plan();
}

}  // namespace engine
