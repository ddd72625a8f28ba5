#pragma once
// What the last earthwork distribution left besides its grid and totals: the hauls by
// chainage and band, for the diagram, and the volumes the budget prices.
#include <string>
#include <vector>

namespace engine {

// Band index of a haul that is borrow or waste.
inline constexpr int kBorrowBand = -1;
inline constexpr int kWasteBand = -2;

struct DistributedHaul {
    int fromRow = 0, toRow = 0;  // station rows; 0 for borrow (from) and waste (to)
    long double fromChainage = 0, toChainage = 0;  // m; the station's own for borrow and waste
    long double volume = 0;                         // m3
    int band = 0;                                   // index into bands, or kBorrowBand, kWasteBand
    int category = 0;                               // of the material: 1 to 3; 0 for borrow
};

struct DistributedBand {
    long long metres = 0;  // upper limit, m
    std::string label;     // "50 a 200 m", "2ª cat. 50 a 200 m"
    int category = 1;      // whose band: the 1st's also prices a category without its own
    long long litres = 0;  // volume hauled in the band
    long long cost = 0;    // litres times price per m3: units of 1/(1000 kPriceScale) R$
    long long litresOf[3] = {0, 0, 0}, costOf[3] = {0, 0, 0};  // the same by category of material
};

struct DistributionResult {
    bool computed = false;
    std::vector<DistributedBand> bands;
    std::vector<DistributedHaul> hauls;  // in the order of the grid's rows
    long long hauledLitres = 0, borrowLitres = 0, wasteLitres = 0;
    long long borrowCost = 0, wasteCost = 0;  // as the bands' cost
    long long wasteLitresOf[3] = {0, 0, 0}, wasteCostOf[3] = {0, 0, 0};  // by category
    long long categoryLitres[3] = {0, 0, 0};  // hauled or wasted, by category
    long long momentLitreMm = 0;
};

}  // namespace engine
