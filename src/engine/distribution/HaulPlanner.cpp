#include "engine/distribution/HaulPlanner.h"

#include <lemon/network_simplex.h>
#include <lemon/static_graph.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/Errors.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

using Graph = lemon::StaticDigraph;
using Simplex = lemon::NetworkSimplex<Graph, long long, long long>;

struct Arc {
    int from, to;        // node ids: the points, then borrow and waste
    long long cost;      // per litre, as the price per m3
    long long moment;    // per litre: the distance in mm
};

// One pass of the simplex over the arcs (sorted by source) with the given weight per
// litre. Returns the flow of each arc; the potentials, when asked for, per node.
std::vector<long long> Solve(int nodes, const std::vector<Arc>& arcs, const std::vector<long long>& supplies,
                             long long Arc::*weight, std::vector<long long>* potentials = nullptr) {
    std::vector<std::pair<int, int>> ends;
    ends.reserve(arcs.size());
    for (const Arc& a : arcs) ends.emplace_back(a.from, a.to);
    Graph g;
    g.build(nodes, ends.begin(), ends.end());
    Graph::ArcMap<long long> w(g);
    for (std::size_t a = 0; a < arcs.size(); ++a) w[g.arc(static_cast<int>(a))] = arcs[a].*weight;
    Graph::NodeMap<long long> supply(g);
    for (int v = 0; v < nodes; ++v) supply[g.node(v)] = supplies[v];
    Simplex simplex(g);
    simplex.costMap(w).supplyMap(supply);
    if (simplex.run() != Simplex::OPTIMAL) throw EngineError("A distribuição de terraplenagem não tem solução.");
    std::vector<long long> flow(arcs.size());
    for (std::size_t a = 0; a < arcs.size(); ++a) flow[a] = simplex.flow(g.arc(static_cast<int>(a)));
    if (potentials) {
        potentials->resize(nodes);
        for (int v = 0; v < nodes; ++v) (*potentials)[v] = simplex.potential(g.node(v));
    }
    return flow;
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

}  // namespace

HaulPlan PlanHauls(const std::vector<MassPoint>& points, const HaulPricing& pricing) {
    HaulPlan plan;
    const int n = static_cast<int>(points.size());
    const int borrow = n, waste = n + 1;
    long long surplus = 0, deficit = 0;
    for (const MassPoint& p : points) {
        if (p.litres > 0) surplus += p.litres;
        else deficit -= p.litres;
    }
    CheckFigures(surplus + deficit, pricing);
    if (surplus == 0 && deficit == 0) return plan;

    // Points in order of chainage, so that the arcs within reach of a surplus are a window.
    std::vector<int> byChainage(n);
    for (int i = 0; i < n; ++i) byChainage[i] = i;
    std::stable_sort(byChainage.begin(), byChainage.end(),
                     [&](int a, int b) { return points[a].chainageMm < points[b].chainageMm; });
    std::vector<long long> sortedChainage(n);
    for (int k = 0; k < n; ++k) sortedChainage[k] = points[byChainage[k]].chainageMm;

    // Arcs by source: each surplus to the deficits within reach and to waste; borrow to
    // every deficit and to waste (what borrow does not send is not borrowed).
    std::vector<Arc> arcs;
    const long long reach = pricing.LongestMm();
    for (int i = 0; i < n; ++i) {
        if (points[i].litres <= 0) continue;
        const long long x = points[i].chainageMm;
        const auto first = std::lower_bound(sortedChainage.begin(), sortedChainage.end(), x - reach) - sortedChainage.begin();
        for (auto k = first; k < n && sortedChainage[k] <= x + reach; ++k) {
            const int j = byChainage[k];
            if (points[j].litres >= 0) continue;
            const long long d = sortedChainage[k] > x ? sortedChainage[k] - x : x - sortedChainage[k];
            if (const auto band = pricing.BandOf(d)) arcs.push_back({i, j, pricing.bands[*band].price, d});
        }
        arcs.push_back({i, waste, pricing.wastePrice, 0});
    }
    for (int j = 0; j < n; ++j)
        if (points[j].litres < 0) arcs.push_back({borrow, j, pricing.borrowPrice, 0});
    arcs.push_back({borrow, waste, 0, 0});

    std::vector<long long> supplies(n + 2);
    for (int i = 0; i < n; ++i) supplies[i] = points[i].litres;
    supplies[borrow] = deficit;
    supplies[waste] = -surplus;

    // First pass: least cost, and its dual.
    std::vector<long long> potential;
    Solve(n + 2, arcs, supplies, &Arc::cost, &potential);

    // Second pass: least moment over the arcs of zero reduced cost. An arc of positive
    // reduced cost carries nothing in any plan of least cost, and every flow over the
    // others is of least cost. Reduced costs are taken in 128 bits: the solver's
    // potentials may lie near the limits of 64.
    std::vector<Arc> tight;
    for (const Arc& a : arcs)
        if (static_cast<__int128>(a.cost) + potential[a.from] - static_cast<__int128>(potential[a.to]) == 0)
            tight.push_back(a);
    const std::vector<long long> flow = Solve(n + 2, tight, supplies, &Arc::moment);

    for (std::size_t a = 0; a < tight.size(); ++a) {
        if (flow[a] == 0) continue;
        const Arc& e = tight[a];
        plan.cost += flow[a] * e.cost;
        plan.moment += flow[a] * e.moment;
        if (e.from == borrow && e.to == waste) continue;
        plan.hauls.push_back({e.from == borrow ? kOffRoad : e.from, e.to == waste ? kOffRoad : e.to, flow[a]});
    }
    return plan;
}

}  // namespace engine
