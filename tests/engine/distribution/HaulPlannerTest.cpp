// The least-cost, then least-moment haul plan: textbook cases by hand, and random cases
// against GLPK's exact simplex solving the same two linear programs.
#include <glpk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/distribution/CategoryHauls.h"
#include "engine/distribution/HaulPlanner.h"

using namespace engine;

namespace {

// Bands up to 50 m and 200 m; borrow and waste. Prices per m3 in R$ times 10^4.
HaulPricing TwoBands(long long borrow = 200000, long long waste = 50000) {
    HaulPricing p;
    p.bands = {{50, 50000, "até 50 m"}, {200, 60000, "50 a 200 m"}};
    p.borrowPrice = borrow;
    p.wastePrice = waste;
    return p;
}

struct Expected {
    int from, to;  // point index or kOffRoad
    long long litres;
};

struct TextbookCase {
    const char* name;
    std::vector<MassPoint> points;
    HaulPricing pricing;
    std::vector<Expected> hauls;
    long long cost, moment;
};

}  // namespace

TEST(HaulPlannerTest, TextbookCases) {
    HaulPricing flat;  // one band at one price: only the moment tells plans apart
    flat.bands = {{200, 60000, "até 200 m"}};
    flat.borrowPrice = 200000;
    flat.wastePrice = 50000;
    const std::vector<TextbookCase> cases = {
        {"one balanced wave: cut hauled to the fill 100 m ahead",
         {{1, 0, 100000}, {2, 100000, -100000}}, TwoBands(), {{0, 1, 100000}}, 100000LL * 60000, 100000LL * 100000},
        {"fill beyond the last band: borrowed, and the cut wasted",
         {{1, 0, 100000}, {2, 500000, -100000}}, TwoBands(), {{0, kOffRoad, 100000}, {kOffRoad, 1, 100000}},
         100000LL * (200000 + 50000), 0},
        {"unbalanced road: the surplus beyond the fill is wasted",
         {{1, 0, 300000}, {2, 40000, -100000}}, TwoBands(), {{0, 1, 100000}, {0, kOffRoad, 200000}},
         100000LL * 50000 + 200000LL * 50000, 100000LL * 40000},
        {"haul dearer than borrow plus waste: borrowed and wasted",
         {{1, 0, 1000}, {2, 150000, -1000}}, TwoBands(5000, 5000), {{0, kOffRoad, 1000}, {kOffRoad, 1, 1000}},
         1000LL * 10000, 0},
        {"equal cost, least moment: each cut to its nearest fill",
         {{1, 0, 1000}, {2, 50000, -1000}, {3, 100000, 1000}, {4, 150000, -1000}}, flat,
         {{0, 1, 1000}, {2, 3, 1000}}, 2000LL * 60000, 2000LL * 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HaulPlan plan = PlanHauls(c.points, c.pricing);
        EXPECT_EQ(plan.cost, c.cost);
        EXPECT_EQ(plan.moment, c.moment);
        ASSERT_EQ(plan.hauls.size(), c.hauls.size());
        for (const Expected& e : c.hauls) {
            bool found = false;
            for (const Haul& h : plan.hauls) found = found || (h.from == e.from && h.to == e.to && h.litres == e.litres);
            EXPECT_TRUE(found) << e.from << " -> " << e.to << " " << e.litres;
        }
    }
}

TEST(HaulPlannerTest, NothingToMoveIsAnEmptyPlan) {
    const HaulPlan plan = PlanHauls({}, TwoBands());
    EXPECT_TRUE(plan.hauls.empty());
    EXPECT_EQ(plan.cost, 0);
}

// Figures beyond exact counting are refused, blaming what is out of the ordinary: the
// configuration's price or band when the volumes are ordinary, else the volumes.
TEST(HaulPlannerTest, FiguresTooLargeToCountExactlyAreRefused) {
    struct Case {
        const char* name;
        long long litres;
        HaulBand extra;
        std::vector<std::string> says, saysNot;
    };
    const Case cases[] = {
        {"a price typed with too many digits", 1'000'000'000, {400, 90'000'000'000'000LL, "200 a 400 m"},
         {"preço", "$dmt400", "configuração do orçamento"}, {"volumes do projeto são"}},
        {"a band of a thousand kilometres", 10'000'000'000, {1'000'000, 70000, "caro"},
         {"faixa de distância $dmt1000000", "configuração do orçamento"}, {"volumes do projeto são"}},
        {"volumes no price could count", 1'000'000'000'000'000LL, {400, 70000, "200 a 400 m"},
         {"volumes do projeto são grandes demais"}, {"preço"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HaulPricing p = TwoBands();
        p.bands.push_back(c.extra);
        try {
            PlanHauls({{1, 0, c.litres}, {2, 10, -1}}, p);
            ADD_FAILURE() << "planned";
        } catch (const EngineError& e) {
            const std::string m = e.what();
            for (const std::string& s : c.says) EXPECT_NE(m.find(s), std::string::npos) << m;
            for (const std::string& s : c.saysNot) EXPECT_EQ(m.find(s), std::string::npos) << m;
        }
    }
}

namespace {

struct LpResult {
    double cost, moment;
};

// The two programs in GLPK: least cost; then least moment with the cost held at its
// optimum. Variables are the arcs the planner may use, all of them and no others.
LpResult SolveWithGlpk(const std::vector<MassPoint>& pts, const HaulPricing& pricing) {
    struct Var {
        int from, to;  // -1 borrow / waste
        double cost, moment;
    };
    std::vector<Var> vars;
    const int n = static_cast<int>(pts.size());
    for (int i = 0; i < n; ++i) {
        if (pts[i].litres <= 0) continue;
        for (int j = 0; j < n; ++j) {
            if (pts[j].litres >= 0) continue;
            const long long d = std::llabs(pts[i].chainageMm - pts[j].chainageMm);
            if (auto b = pricing.BandOf(d, pts[i].category))
                vars.push_back({i, j, double(pricing.BandsOf(pts[i].category)[*b].price), double(d)});
        }
        vars.push_back({i, -1, double(pricing.wastePrice), 0});
    }
    for (int j = 0; j < n; ++j)
        if (pts[j].litres < 0) vars.push_back({-1, j, double(pricing.borrowPrice), 0});

    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, GLP_MIN);
    glp_add_rows(lp, n + 1);
    for (int i = 0; i < n; ++i) {
        const double v = double(std::llabs(pts[i].litres));
        glp_set_row_bnds(lp, i + 1, GLP_FX, v, v);  // all of a surplus leaves, all of a deficit arrives
    }
    glp_set_row_bnds(lp, n + 1, GLP_FR, 0, 0);  // the cost, held in the second program
    glp_add_cols(lp, static_cast<int>(vars.size()));
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (int k = 0; k < static_cast<int>(vars.size()); ++k) {
        glp_set_col_bnds(lp, k + 1, GLP_LO, 0, 0);
        glp_set_obj_coef(lp, k + 1, vars[k].cost);
        for (int end : {vars[k].from, vars[k].to})
            if (end >= 0) ia.push_back(end + 1), ja.push_back(k + 1), ar.push_back(1);
        ia.push_back(n + 1), ja.push_back(k + 1), ar.push_back(vars[k].cost);
    }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    glp_simplex(lp, &parm);
    glp_exact(lp, &parm);
    const double cost = glp_get_obj_val(lp);
    glp_set_row_bnds(lp, n + 1, GLP_UP, 0, cost);
    for (int k = 0; k < static_cast<int>(vars.size()); ++k) glp_set_obj_coef(lp, k + 1, vars[k].moment);
    glp_simplex(lp, &parm);
    glp_exact(lp, &parm);
    const double moment = glp_get_obj_val(lp);
    glp_delete_prob(lp);
    return {cost, moment};
}


// The plan balances every station.
void ExpectBalanced(const std::vector<MassPoint>& pts, const HaulPlan& plan) {
    std::vector<long long> left(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) left[i] = pts[i].litres;
    for (const Haul& h : plan.hauls) {
        if (h.from >= 0) left[h.from] -= h.litres;
        if (h.to >= 0) left[h.to] += h.litres;
    }
    for (long long l : left) EXPECT_EQ(l, 0);
}

// Both ways of solving give GLPK's cost and moment; or, when given, that planner.
void ExpectAgreement(const std::vector<MassPoint>& pts, const HaulPricing& p,
                     HaulPlan (*planner)(const std::vector<MassPoint>&, const HaulPricing&) = nullptr) {
    const LpResult lp = SolveWithGlpk(pts, p);
    auto expect = [&](const HaulPlan& plan) {
        // Litres times price in 1/10^7 R$: to the cent is within 10^5.
        EXPECT_NEAR(static_cast<double>(plan.cost), lp.cost, 1e5 / 2);
        EXPECT_NEAR(static_cast<double>(plan.moment), lp.moment, 0.5);
        ExpectBalanced(pts, plan);
    };
    if (planner) return expect(planner(pts, p));
    for (const HaulMethod method : {HaulMethod::Pairs, HaulMethod::Ranges}) {
        SCOPED_TRACE(method == HaulMethod::Pairs ? "pairs" : "ranges");
        expect(PlanHauls(pts, p, method));
    }
}

// A road whose mass curve swells over long stretches of cut and of fill, with a ripple
// and noise on top; now and then a station shares the chainage of the one before.
struct Wavy {
    int stations, periodFrom, periodSpread;  // the swell's stations per radian: from + 0 to spread - 1
    double swell, ripple, rippleLength;      // litres, litres, stations per radian
    long long noise;                         // litres either way
    unsigned sharedOneIn;                    // one station in so many shares the chainage before it
    long long step, stepSpread;              // mm between stations: step plus 0 to 2 spreads
};

std::vector<MassPoint> WavyRoad(unsigned seed, const Wavy& w) {
    std::mt19937 rng(seed);
    std::vector<MassPoint> pts;
    long long x = 0;
    const double period = w.periodFrom + rng() % w.periodSpread;
    for (int r = 1; r <= w.stations; ++r) {
        if (rng() % w.sharedOneIn != 0) x += w.step + (w.stepSpread ? static_cast<long long>(rng() % 3) * w.stepSpread : 0);
        const double wave = w.swell * std::sin(r / period) + w.ripple * std::sin(r / w.rippleLength + seed);
        const long long litres = std::llround(wave) + static_cast<long long>(rng() % (2 * w.noise + 1)) - w.noise;
        if (litres != 0) pts.push_back({r, x, litres});
    }
    return pts;
}

}  // namespace

TEST(HaulPlannerTest, ALongBandDoesNotMakeEveryCutMeetEveryFill) {
    // 3,000 stations alternating cut and fill under one band longer than the road: every
    // cut reaches every fill, 2.25 million pairs. The plan needs few of them.
    std::vector<MassPoint> pts;
    for (int r = 0; r < 3000; ++r) pts.push_back({r + 1, 20000LL * r, r % 2 ? -1000 - r % 7 : 1000 + r % 5});
    HaulPricing p;
    p.bands = {{100'000, 154000, "até 100000 m"}};
    p.borrowPrice = 169000;
    p.wastePrice = 54000;
    for (const HaulMethod method : {HaulMethod::Pairs, HaulMethod::Ranges}) {
        SCOPED_TRACE(method == HaulMethod::Pairs ? "pairs" : "ranges");
        const HaulPlan plan = PlanHauls(pts, p, method);
        EXPECT_LT(plan.arcs, 40LL * static_cast<long long>(pts.size()));
        // Hauling is cheaper than waste and borrow, and every cut reaches every fill: all
        // that can be hauled is, and among such plans each cut goes to a fill beside it.
        long long surplus = 0, deficit = 0, hauled = 0, moment = 0;
        for (const MassPoint& m : pts) (m.litres > 0 ? surplus : deficit) += std::llabs(m.litres);
        for (const Haul& h : plan.hauls)
            if (h.from >= 0 && h.to >= 0) {
                hauled += h.litres;
                moment += h.litres * std::llabs(pts[h.from].chainageMm - pts[h.to].chainageMm);
            }
        EXPECT_EQ(hauled, std::min(surplus, deficit));
        EXPECT_EQ(plan.moment, moment);
        EXPECT_LE(plan.moment, hauled * 20000 * 3);
    }
}
TEST(HaulPlannerTest, AgreesWithGlpkOnRandomRoads) {
    for (unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::vector<MassPoint> pts;
        long long x = 0;
        for (int r = 1; r <= 30; ++r) {
            x += 20000 + static_cast<long long>(rng() % 3) * 5000;  // 20 to 30 m apart
            long long litres = static_cast<long long>(rng() % 400001) - 200000;
            if (litres != 0) pts.push_back({r, x, litres});
        }
        HaulPricing p;
        p.bands = {{50, 49500, "a"}, {200, 61000, "b"}, {400, 72000, "c"}};
        // Some seeds make borrow and waste cheap enough to compete with the longer bands.
        p.borrowPrice = seed % 2 ? 169000 : 90000;
        p.wastePrice = seed % 3 ? 54000 : 20000;
        ExpectAgreement(pts, p);
    }
}

TEST(HaulPlannerTest, AgreesWithGlpkOnLongWavyRoads) {
    // Long stretches of cut and of fill, so that cuts must reach past many nearer fills;
    // prices that rise, that fall back (a dearer short band) and that pass waste plus
    // borrow; stations that share a chainage.
    for (unsigned seed : {4u, 7u, 11u, 19u, 30u, 42u}) {
        SCOPED_TRACE(seed);
        const std::vector<MassPoint> pts = WavyRoad(seed, {160, 8, 30, 150000, 60000, 3.1, 20000, 9, 20000, 0});
        HaulPricing p;
        p.bands = {{50, 49500, "a"}, {200, 61000, "b"}, {600, 80500, "c"}, {1500, 110000, "d"}, {3000, 154000, "e"}};
        if (seed % 3 == 0) p.bands[0].price = 70000;   // the shortest band dearer than the next
        if (seed % 2 == 0) p.bands[4].price = 260000;  // the longest dearer than waste plus borrow
        p.borrowPrice = seed % 5 ? 169000 : 90000;
        p.wastePrice = 54000;
        ExpectAgreement(pts, p);
    }
}

TEST(HaulPlannerTest, AgreesWithGlpkWithCategories) {
    // Each cut split over categories at its station; the 2nd and 3rd priced at bands of
    // their own, or the 2nd (or both) in the 1st's; the 3rd's longer bands dearer than waste plus
    // borrow on some seeds.
    for (unsigned seed : {3u, 6u, 9u, 17u, 23u, 31u, 57u, 64u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::vector<MassPoint> pts;
        long long x = 0;
        for (int r = 1; r <= 60; ++r) {
            x += 20000;
            const long long litres = std::llround(120000 * std::sin(r / (5.0 + seed % 7))) +
                                     static_cast<long long>(rng() % 60001) - 30000;
            if (litres < 0) {
                pts.push_back({r, x, litres});
            } else if (litres > 0) {
                const long long rock = litres * static_cast<long long>(rng() % 4) / 10, soft = litres / 5;
                for (const auto& [category, part] : {std::pair{1, litres - rock - soft}, {2, soft}, {3, rock}})
                    if (part > 0) pts.push_back({r, x, part, category});
            }
        }
        HaulPricing p;
        p.bands = {{50, 49500, "a"}, {200, 61000, "b"}, {600, 80500, "c"}};
        if (seed % 2) p.ownBands[0] = {{50, 79200, "2a"}, {400, 115200, "2b"}};
        p.ownBands[1] = {{50, 198000, "3a"}, {200, seed % 3 ? 244000 : 150000, "3b"}, {1000, 320000, "3c"}};
        if (seed % 4 == 0) p.ownBands[1].clear();  // and the 3rd too
        p.borrowPrice = 169000;
        p.wastePrice = 54000;
        ExpectAgreement(pts, p);
        // The same through the plan that joins a category without bands of its own to
        // the 1st: still balanced at every point, at the same optimum.
        ExpectAgreement(pts, p, PlanHaulsByCategory);
    }
}

TEST(HaulPlannerTest, BothWaysAgreeWithGlpkOnRoadsAtTheEdges) {
    struct Case {
        const char* name;
        std::vector<MassPoint> points;
    };
    const Case cases[] = {
        {"cuts and fills sharing a chainage",
         {{1, 0, 3000}, {2, 0, -1000}, {3, 40000, -2500}, {4, 40000, 1200}, {5, 40000, -700}, {6, 90000, 900}}},
        {"one fill among cuts on both sides",
         {{1, 0, 5000}, {2, 30000, 4000}, {3, 150000, -6000}, {4, 260000, 2000}, {5, 330000, 3000}}},
        {"one cut among fills on both sides", {{1, 0, -5000}, {2, 120000, -4000}, {3, 180000, 9500}, {4, 500000, -3000}}},
        {"cuts only", {{1, 0, 5000}, {2, 30000, 4000}}},
        {"fills only", {{1, 0, -5000}, {2, 30000, -4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAgreement(c.points, TwoBands());
    }
}

TEST(HaulPlannerTest, RangesAgreeWithPairsOnLongRoadsOfManyBands) {
    // Roads too long for GLPK, where cuts reach a hundred fills and more: bands of equal
    // price side by side, one dearer than waste plus borrow between cheaper ones, cheap
    // waste and borrow, stations sharing a chainage.
    for (unsigned seed : {3u, 17u, 29u, 64u}) {
        SCOPED_TRACE(seed);
        const std::vector<MassPoint> pts = WavyRoad(seed, {1200, 20, 60, 200000, 80000, 7.3, 30000, 7, 10000, 5000});
        HaulPricing p;
        p.bands = {{50, 49500, "a"},    {200, 61000, "b"},   {400, 61000, "c"},  {800, 240000, "d"},
                   {1500, 110000, "e"}, {3000, 154000, "f"}, {6000, 200000, "g"}};
        p.borrowPrice = seed % 2 ? 169000 : 90000;
        p.wastePrice = seed % 3 ? 54000 : 25000;
        const HaulPlan pairs = PlanHauls(pts, p, HaulMethod::Pairs);
        const HaulPlan ranges = PlanHauls(pts, p, HaulMethod::Ranges);
        EXPECT_EQ(ranges.cost, pairs.cost);
        EXPECT_EQ(ranges.moment, pairs.moment);
        ExpectBalanced(pts, ranges);
        // Every haul within a band worth its price, and the figures those of the hauls.
        long long cost = 0, moment = 0;
        for (const Haul& h : ranges.hauls) {
            EXPECT_GT(h.litres, 0);
            EXPECT_FALSE(h.from == kOffRoad && h.to == kOffRoad);
            if (h.from == kOffRoad || h.to == kOffRoad) {
                cost += h.litres * (h.from == kOffRoad ? p.borrowPrice : p.wastePrice);
                continue;
            }
            EXPECT_GT(pts[h.from].litres, 0);
            EXPECT_LT(pts[h.to].litres, 0);
            const long long d = std::llabs(pts[h.from].chainageMm - pts[h.to].chainageMm);
            const auto band = p.BandOf(d);
            ASSERT_TRUE(band.has_value()) << d;
            EXPECT_LT(p.bands[*band].price, p.borrowPrice + p.wastePrice) << d;
            cost += h.litres * p.bands[*band].price;
            moment += h.litres * d;
        }
        EXPECT_EQ(ranges.cost, cost);
        EXPECT_EQ(ranges.moment, moment);
    }
}
