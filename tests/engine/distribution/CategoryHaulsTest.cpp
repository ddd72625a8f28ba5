// Cut of several categories at a station: the categories without bands of their own
// travel with the 1st as one source, and its hauls are shared among them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "engine/distribution/CategoryHauls.h"

using namespace engine;

using Parts = std::vector<std::array<long long, kCategories>>;

// ShareHauls splits each haul among the categories in proportion to their shares, giving the
// floors first and handing out the litres left. In the second case the first haul of 50 gives 30,
// 12.5 and 7.5; the floors 30, 12 and 7 leave one litre. The 2nd and 3rd categories tie, so it
// goes to the 2nd: 13 and 7. On the second haul, the ideal running totals are 20 and 12 against 20
// and 11 held, so the 3rd lacks most and gets the spare litre: 18, 7 and 5.
TEST(CategoryHaulsTest, HaulsSharedInProportionWithExactTotals) {
    struct Case {
        const char* name;
        std::vector<long long> hauls;
        std::array<long long, kCategories> shares;
        Parts parts;
    };
    const Case cases[] = {
        {"one haul takes the shares", {100}, {34, 33, 33}, {{34, 33, 33}}},
        {"the litre left goes to the category lacking most, the lower on a tie",
         {50, 30, 20}, {60, 25, 15}, {{30, 13, 7}, {18, 7, 5}, {12, 5, 3}}},
        {"no 1st category: halves of one litre go one to each", {1, 1}, {0, 1, 1}, {{0, 1, 0}, {0, 0, 1}}},
        {"one category: every haul whole", {7, 5}, {0, 12, 0}, {{0, 7, 0}, {0, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing whole vectors checks every part at once, so each haul and each category must
        // add up exactly.
        EXPECT_EQ(ShareHauls(c.hauls, c.shares), c.parts);
    }
}

TEST(CategoryHaulsTest, RandomSharesCloseEveryHaulAndCategory) {
    // The fixed seed makes all 300 rounds repeatable. Odd rounds draw shares below 10, where
    // remainders and ties are common; even rounds draw shares up to a million.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::array<long long, kCategories> shares{};
        long long total = 0;
        // About a quarter of the shares are zero, and all three may be zero, which leaves a total
        // of 0.
        for (long long& s : shares) total += s = rng() % 4 == 0 ? 0 : rng() % (round % 2 ? 10 : 1'000'000);
        // Cut the total into hauls at random points.
        std::vector<long long> cuts = {0, total};
        // Up to five extra cut points are added. With a total of 0 every cut is 0, so the hauls
        // are zero-litre hauls that must still split cleanly.
        for (int k = rng() % 6; k > 0; --k) cuts.push_back(total ? static_cast<long long>(rng() % (total + 1)) : 0);
        std::sort(cuts.begin(), cuts.end());
        std::vector<long long> hauls;
        // Differences of the sorted cuts are never negative and always sum to the total.
        for (std::size_t k = 1; k < cuts.size(); ++k) hauls.push_back(cuts[k] - cuts[k - 1]);
        const Parts parts = ShareHauls(hauls, shares);
        std::array<long long, kCategories> placed{};
        for (std::size_t j = 0; j < hauls.size(); ++j) {
            long long sum = 0;
            for (int k = 0; k < kCategories; ++k) {
                ASSERT_GE(parts[j][k], 0);
                sum += parts[j][k];
                placed[k] += parts[j][k];
                const double proportion = total ? double(hauls[j]) * double(shares[k]) / double(total) : 0;
                // Each part stays within one litre of its exact proportion. A zero total is taken
                // as a proportion of 0, so it cannot divide by zero.
                EXPECT_LE(std::fabs(double(parts[j][k]) - proportion), 1.0);
            }
            EXPECT_EQ(sum, hauls[j]);
        }
        // Summed over all hauls, each category receives exactly its share.
        EXPECT_EQ(placed, shares);
    }
}

// Categories without bands of their own change nothing of the plan: the same hauls
// between the same stations, cost and moment as the road of one material.
TEST(CategoryHaulsTest, CategoriesWithoutOwnBandsKeepTheOneMaterialPlan) {
    HaulPricing p;
    p.bands = {{50, 49500, "a"}, {200, 61000, "b"}, {600, 80500, "c"}};
    p.borrowPrice = 169000;
    p.wastePrice = 54000;
    for (unsigned seed : {2u, 5u, 12u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::vector<MassPoint> road, split;
        for (int r = 1; r <= 80; ++r) {
            // A sine of period about 57 stations with ±30000 litres of noise gives alternating cut
            // and fill stretches. Stations whose increment is exactly zero are left out of both
            // lists.
            const long long litres = std::llround(150000 * std::sin(r / 9.0)) + static_cast<long long>(rng() % 60001) - 30000;
            if (litres == 0) continue;
            road.push_back({r, 20000LL * r, litres});
            // Fills go into the split list whole; only cuts are divided among the categories.
            if (litres < 0) {
                split.push_back(road.back());
                continue;
            }
            // Rock takes 0 to 30 % of the cut and soft 20 %, and the 1st category takes the rest.
            // A part of zero is not added, so a station may carry fewer than three points.
            const long long rock = litres * static_cast<long long>(rng() % 4) / 10, soft = litres / 5;
            for (const auto& [category, part] : {std::pair{1, litres - rock - soft}, {2, soft}, {3, rock}})
                if (part > 0) split.push_back({r, 20000LL * r, part, category});
        }
        // The same stations are planned as one material and as categories with no category bands
        // of their own. Cost and moment must match exactly, not just within rounding.
        const HaulPlan one = PlanHauls(road, p), byCategory = PlanHaulsByCategory(split, p);
        EXPECT_EQ(byCategory.cost, one.cost);
        EXPECT_EQ(byCategory.moment, one.moment);
        // Litres between stations (0 for borrow and waste), and left at each point.
        auto between = [](const std::vector<MassPoint>& pts, const HaulPlan& plan) {
            std::map<std::pair<int, int>, long long> m;
            for (const Haul& h : plan.hauls)
                m[{h.from == kOffRoad ? 0 : pts[h.from].row, h.to == kOffRoad ? 0 : pts[h.to].row}] += h.litres;
            return m;
        };
        EXPECT_EQ(between(split, byCategory), between(road, one));
        std::vector<long long> left(split.size());
        for (std::size_t i = 0; i < split.size(); ++i) left[i] = split[i].litres;
        // Cut points hold positive litres and fills negative ones. Subtracting each haul from its
        // source and adding it to its destination must therefore bring every point to zero, and no
        // haul may carry zero or negative litres.
        for (const Haul& h : byCategory.hauls) {
            EXPECT_GT(h.litres, 0);
            if (h.from != kOffRoad) left[h.from] -= h.litres;
            if (h.to != kOffRoad) left[h.to] += h.litres;
        }
        EXPECT_EQ(left, std::vector<long long>(split.size(), 0));
    }
}
