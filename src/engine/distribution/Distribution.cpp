/*
 * Turns the project's mass increments into a priced haul plan and writes it out.
 * ComputeDistribution splits cut by category, plans the hauls and writes each haul as a row of
 * sgdist, ordered by origin. It sums litres and cost per band, borrow, waste and category, then
 * stores the edist texts and the result. DistributionVariables and DistributionVariableCells only
 * read that stored result, matched against the variable names of sgcf, so they reflect the last
 * ComputeDistribution.
 */
#include "engine/distribution/Distribution.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <tuple>

#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/distribution/CategoryHauls.h"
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
    // Assumes a positive step. For 1500 by 1000, q = 1 and r = 500; 2r reaches the step, so the
    // result is 2. For -1500 it is -2, and for 1499 it is 1.
    const long long q = units / step, r = units % step;
    if (2 * std::llabs(r) >= step) return q + (units < 0 ? -1 : 1);
    return q;
}

// Reads litres as m3 with three decimals: 1500 litres gives "1.500".
std::string Volume(long long litres) { return Decimal(litres, 3); }
// Litres times millimetres in m3 km.
std::string Moment(long long litreMm) { return Decimal(RoundDiv(litreMm, 1'000'000), 3); }

// A station's name is the trimmed first cell of its row of volgrid, the row a mass point records.
std::string StationName(const Session& s, int row) { return Trim(s.project.volgrid.Cell(0, row)); }

void ShapeGrid(Grid& g, int rows) {
    g.SetRowCount(1);  // the rows of an earlier plan go
    // Adds one row for the titles, and keeps at least one data row even when the plan has no
    // hauls.
    g.SetRowCount(std::max(rows, 1) + 1);
}

}  // namespace

std::string CategoryName(int category) { return std::to_string(category) + "ª"; }

std::string CostText(long long costUnits) { return Decimal(RoundDiv(costUnits, kCostUnitsPerCent), 2); }

std::string Decimal(long long units, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Negates in unsigned arithmetic so that the most negative value still has a magnitude.
    const unsigned long long a = units < 0 ? 0ULL - static_cast<unsigned long long>(units) : units;
    std::string frac = std::to_string(a % scale);
    // Pads the fraction with leading zeros: Decimal(5, 3) gives "0" and "005", so "0.005".
    frac.insert(0, decimals - frac.size(), '0');
    return (units < 0 ? "-" : "") + std::to_string(a / scale) + (decimals ? "." + frac : "");
}

bool ComputeDistribution(Session& s) {
    if (!MissingOrdinates(s.project).empty()) return false;
    const std::vector<MassPoint> points = SplitByCategory(ReadMassIncrements(s.project), s.project);
    const HaulPricing pricing = PricingFromConfiguration(s.config.sgcf);
    const HaulPlan plan = PlanHaulsByCategory(points, pricing);

    DistributionResult r;
    r.computed = true;
    // The 1st category's bands, then those of the 2nd and the 3rd when they have their own.
    int firstBand[kCategories + 1] = {0, 0, 0, 0};
    // Lays the bands out in category order, so firstBand[c] is where category c's bands begin in
    // r.bands. With three bands of the 1st and two of the 2nd, firstBand[1] is 0 and firstBand[2]
    // is 3.
    for (int c = 1; c <= kCategories; ++c) {
        if (!pricing.HasOwnBands(c)) continue;
        firstBand[c] = static_cast<int>(r.bands.size());
        for (const HaulBand& b : pricing.BandsOf(c)) r.bands.push_back({b.metres, b.label, c});
    }
    // A category priced at the 1st's bands shares the 1st's entries, so its hauls add to the 1st's
    // band totals.
    for (int c = 2; c <= kCategories; ++c)
        if (!pricing.HasOwnBands(c)) firstBand[c] = firstBand[1];
    struct Row {
        long long key;  // chainage (mm) of the origin, or of the destination of borrow
        int category;   // borrow with the 1st
        long long other;
        const Haul* haul;
    };
    std::vector<Row> rows;
    for (const Haul& h : plan.hauls) {
        const long long from = h.from == kOffRoad ? points[h.to].chainageMm : points[h.from].chainageMm;
        // Waste follows the hauls from the same station.
        const long long to = h.to == kOffRoad ? std::numeric_limits<long long>::max() : points[h.to].chainageMm;
        rows.push_back({from, h.from == kOffRoad ? 1 : points[h.from].category, to, &h});
    }
    // Orders rows by origin chainage, then category, then destination chainage. Borrow sorts at
    // its fill's chainage as 1st category, and rows with equal keys keep the planner's order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.key, a.category, a.other) < std::tie(b.key, b.category, b.other);
    });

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
        // Chainages are in metres. A borrow row takes both ends from its fill, and a waste row
        // both ends from its cut; only borrow gets category 0.
        d.fromChainage = (from ? from->chainageMm : to->chainageMm) / 1000.0L;
        d.toChainage = (to ? to->chainageMm : from->chainageMm) / 1000.0L;
        d.volume = h.litres / 1000.0L;
        d.category = from ? from->category : 0;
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
            r.wasteLitresOf[d.category - 1] += h.litres;
            r.wasteCostOf[d.category - 1] += cost;
        } else {
            const long long distance = std::llabs(to->chainageMm - from->chainageMm);
            // within indexes the category's own band list; adding firstBand turns it into an index
            // of r.bands, the one d.band keeps.
            const int within = *pricing.BandOf(distance, d.category);
            d.band = firstBand[d.category] + within;
            DistributedBand& b = r.bands[d.band];
            band = b.label;
            // Litres times the price per m3 gives cost units; CostText turns them into reais.
            cost = h.litres * pricing.BandsOf(d.category)[within].price;
            // The distance is in mm, so three decimals give metres: 250000 gives "250.000".
            dmt = Decimal(distance, 3);
            moment = Moment(h.litres * distance);
            b.litres += h.litres;
            b.cost += cost;
            b.litresOf[d.category - 1] += h.litres;
            b.costOf[d.category - 1] += cost;
            r.hauledLitres += h.litres;
        }
        // Every litre leaving a cut counts for its category, whether hauled or wasted; borrow has
        // no category.
        if (from) r.categoryLitres[d.category - 1] += h.litres;
        g.SetCell(kDistOrigin, row, from ? StationName(s, from->row) : "Empréstimo");
        g.SetCell(kDistDestination, row, to ? StationName(s, to->row) : "Bota-fora");
        g.SetCell(kDistVolume, row, Volume(h.litres));
        g.SetCell(kDistHaulDistance, row, dmt);
        g.SetCell(kDistMoment, row, moment);
        g.SetCell(kDistBand, row, band);
        g.SetCell(kDistCost, row, CostText(cost));
        g.SetCell(kDistCategory, row, from ? CategoryName(d.category) : "");
        r.hauls.push_back(d);
        ++row;
    }
    r.momentLitreMm = plan.moment;

    tab.edist1 = Volume(r.hauledLitres);
    tab.edist2 = Moment(plan.moment);
    // Mean haul distance: moment over hauled litres gives mm, shown as metres. 2000 litres over
    // 100 m make 200,000,000 litre-mm, which gives "100.000". With no hauls it stays zero instead
    // of dividing.
    tab.edist3 = r.hauledLitres ? Decimal(RoundDiv(plan.moment, r.hauledLitres), 3) : "0.000";
    tab.edist4 = Volume(r.borrowLitres);
    tab.edist5 = Volume(r.wasteLitres);
    // The plan's cost includes borrow and waste as well as the hauls between stations.
    tab.edist6 = CostText(plan.cost);
    tab.edist7 = Volume(r.categoryLitres[0]);
    tab.edist8 = Volume(r.categoryLitres[1]);
    tab.edist9 = Volume(r.categoryLitres[2]);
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
        // Each name counts once, at its first row in sgcf; later duplicates are skipped.
        if (!IsDistributionVariable(name) || !seen.insert(name).second) continue;
        long long litres = 0;
        if (const auto band = BandOfVariable(name)) {
            // A category without bands of its own is counted in the 1st's, which hold
            // it: its own variables then name no band of the plan.
            for (const DistributedBand& b : r.bands)
                if (b.category == band->category && b.metres == band->metres) litres = b.litres;
        } else if (name == kBorrowVariable) {
            litres = r.borrowLitres;
        } else if (name == kWasteVariable) {
            litres = r.wasteLitres;
        }
        // The variable keeps its cell text as written, while the trimmed name chose the quantity.
        // $momento reports the moment in m3 km; every other variable reports a volume, which is 0
        // when nothing matched.
        vars.push_back({cfg.Cell(kVariableColumn, row), name == kMomentVariable ? Moment(r.momentLitreMm) : Volume(litres)});
    }
    return vars;
}

DistributionCells DistributionVariableCells(const Session& s, const std::string& variable) {
    const DistributionResult& r = s.distribution.result;
    DistributionCells cells{variable == kMomentVariable ? kDistMoment : kDistVolume, {}};
    // Picks the band value the hauls must carry. For $momento the value goes unused, since the
    // test below takes every haul between stations.
    int band = kMomentVariable == variable ? 0 : variable == kBorrowVariable ? kBorrowBand : kWasteBand;
    if (const auto named = BandOfVariable(variable)) {
        band = kBorrowBand - 1;  // a band the plan does not have adds nothing
        for (std::size_t i = 0; i < r.bands.size(); ++i)
            if (r.bands[i].category == named->category && r.bands[i].metres == named->metres)
                band = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < r.hauls.size(); ++i) {
        const int b = r.hauls[i].band;
        // The moment counts the hauls between stations; borrow and waste have none.
        if (variable == kMomentVariable ? b >= 0 : b == band) cells.rows.push_back(static_cast<int>(i) + 1);
    }
    return cells;
}

}  // namespace engine
