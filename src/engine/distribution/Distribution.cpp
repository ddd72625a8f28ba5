#include "engine/distribution/Distribution.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <tuple>

#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/distribution/HaulPlanner.h"
#include "engine/session/QuantityVariable.h"
#include "engine/session/Session.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr int kVariableColumn = 4;
// A litre times a price per m3 is 1/(1000 kPriceScale) R$; a cent is this many of them.
constexpr long long kCostUnitsPerCent = 1000 * kPriceScale / 100;

// Rounds units to a multiple of `step`, half away from zero, and divides.
long long RoundDiv(long long units, long long step) {
    const long long q = units / step, r = units % step;
    if (2 * std::llabs(r) >= step) return q + (units < 0 ? -1 : 1);
    return q;
}

std::string Volume(long long litres) { return Decimal(litres, 3); }
// Litres times millimetres in m3 km.
std::string Moment(long long litreMm) { return Decimal(RoundDiv(litreMm, 1'000'000), 3); }

std::string StationName(const Session& s, int row) { return Trim(s.project.volgrid.Cell(0, row)); }

void ShapeGrid(Grid& g, int rows) {
    g.SetRowCount(1);  // the rows of an earlier plan go
    g.SetRowCount(std::max(rows, 1) + 1);
}

}  // namespace

std::string CostText(long long costUnits) { return Decimal(RoundDiv(costUnits, kCostUnitsPerCent), 2); }

std::string Decimal(long long units, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const unsigned long long a = units < 0 ? 0ULL - static_cast<unsigned long long>(units) : units;
    std::string frac = std::to_string(a % scale);
    frac.insert(0, decimals - frac.size(), '0');
    return (units < 0 ? "-" : "") + std::to_string(a / scale) + (decimals ? "." + frac : "");
}

bool ComputeDistribution(Session& s) {
    if (!MissingOrdinates(s.project).empty()) return false;
    const std::vector<MassPoint> points = ReadMassIncrements(s.project);
    const HaulPricing pricing = PricingFromConfiguration(s.config.sgcf);
    const HaulPlan plan = PlanHauls(points, pricing);

    DistributionResult r;
    r.computed = true;
    for (const HaulBand& b : pricing.bands) r.bands.push_back({b.metres, b.label, 0, 0});
    struct Row {
        long long key, other;  // chainages (mm) that order the rows
        const Haul* haul;
    };
    std::vector<Row> rows;
    for (const Haul& h : plan.hauls) {
        const long long from = h.from == kOffRoad ? points[h.to].chainageMm : points[h.from].chainageMm;
        // Waste follows the hauls from the same station.
        const long long to = h.to == kOffRoad ? std::numeric_limits<long long>::max() : points[h.to].chainageMm;
        rows.push_back({from, to, &h});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return std::tie(a.key, a.other) < std::tie(b.key, b.other); });

    DistributionTab& tab = s.distribution;
    Grid& g = tab.sgdist;
    ShapeGrid(g, static_cast<int>(rows.size()));
    int row = 1;
    for (const Row& entry : rows) {
        const Haul& h = *entry.haul;
        const MassPoint* from = h.from == kOffRoad ? nullptr : &points[h.from];
        const MassPoint* to = h.to == kOffRoad ? nullptr : &points[h.to];
        DistributedHaul d;
        d.fromRow = from ? from->row : 0;
        d.toRow = to ? to->row : 0;
        d.fromChainage = (from ? from->chainageMm : to->chainageMm) / 1000.0L;
        d.toChainage = (to ? to->chainageMm : from->chainageMm) / 1000.0L;
        d.volume = h.litres / 1000.0L;
        std::string dmt, moment = "0.000", band;
        long long cost = 0;
        if (!from) {
            d.band = kBorrowBand;
            band = "Empréstimo";
            cost = h.litres * pricing.borrowPrice;
            r.borrowLitres += h.litres;
            r.borrowCost += cost;
        } else if (!to) {
            d.band = kWasteBand;
            band = "Bota-fora";
            cost = h.litres * pricing.wastePrice;
            r.wasteLitres += h.litres;
            r.wasteCost += cost;
        } else {
            const long long distance = std::llabs(to->chainageMm - from->chainageMm);
            d.band = *pricing.BandOf(distance);
            DistributedBand& b = r.bands[d.band];
            band = b.label;
            cost = h.litres * pricing.bands[d.band].price;
            dmt = Decimal(distance, 3);
            moment = Moment(h.litres * distance);
            b.litres += h.litres;
            b.cost += cost;
            r.hauledLitres += h.litres;
        }
        g.SetCell(kDistOrigin, row, from ? StationName(s, from->row) : "Empréstimo");
        g.SetCell(kDistDestination, row, to ? StationName(s, to->row) : "Bota-fora");
        g.SetCell(kDistVolume, row, Volume(h.litres));
        g.SetCell(kDistHaulDistance, row, dmt);
        g.SetCell(kDistMoment, row, moment);
        g.SetCell(kDistBand, row, band);
        g.SetCell(kDistCost, row, CostText(cost));
        r.hauls.push_back(d);
        ++row;
    }
    r.momentLitreMm = plan.moment;

    tab.edist1 = Volume(r.hauledLitres);
    tab.edist2 = Moment(plan.moment);
    tab.edist3 = r.hauledLitres ? Decimal(RoundDiv(plan.moment, r.hauledLitres), 3) : "0.000";
    tab.edist4 = Volume(r.borrowLitres);
    tab.edist5 = Volume(r.wasteLitres);
    tab.edist6 = CostText(plan.cost);
    tab.result = std::move(r);
    return true;
}

std::vector<QuantityVariable> DistributionVariables(const Session& s) {
    const DistributionResult& r = s.distribution.result;
    std::vector<QuantityVariable> vars;
    std::set<std::string> seen;
    const Grid& cfg = s.config.sgcf;
    for (int row = 1; row < cfg.RowCount(); ++row) {
        const std::string name = Trim(cfg.Cell(kVariableColumn, row));
        if (!IsDistributionVariable(name) || !seen.insert(name).second) continue;
        long long litres = 0;
        if (const auto metres = BandMetres(name)) {
            for (const DistributedBand& b : r.bands)
                if (b.metres == *metres) litres = b.litres;
        } else if (name == kBorrowVariable) {
            litres = r.borrowLitres;
        } else if (name == kWasteVariable) {
            litres = r.wasteLitres;
        }
        vars.push_back({cfg.Cell(kVariableColumn, row), name == kMomentVariable ? Moment(r.momentLitreMm) : Volume(litres)});
    }
    return vars;
}

DistributionCells DistributionVariableCells(const Session& s, const std::string& variable) {
    const DistributionResult& r = s.distribution.result;
    DistributionCells cells{variable == kMomentVariable ? kDistMoment : kDistVolume, {}};
    int band = kMomentVariable == variable ? 0 : variable == kBorrowVariable ? kBorrowBand : kWasteBand;
    if (const auto metres = BandMetres(variable)) {
        band = kBorrowBand - 1;  // a band the plan does not have adds nothing
        for (std::size_t i = 0; i < r.bands.size(); ++i)
            if (r.bands[i].metres == *metres) band = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < r.hauls.size(); ++i) {
        const int b = r.hauls[i].band;
        // The moment counts the hauls between stations; borrow and waste have none.
        if (variable == kMomentVariable ? b >= 0 : b == band) cells.rows.push_back(static_cast<int>(i) + 1);
    }
    return cells;
}

}  // namespace engine
