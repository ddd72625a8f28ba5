#pragma once
// What a haul costs: the distance bands of the budget configuration ("$dmtNNN", a band
// up to NNN metres, of 1st category material; "$dmt2cNNN" and "$dmt3cNNN" of the 2nd
// and 3rd, a category without bands of its own being priced in the 1st's), the borrow price ("$emprestimo", per m3 placed anywhere, its own
// haul included) and the waste price ("$botafora", per m3). A configuration without any
// band uses the built-in table below. Prices are whole ten-thousandths of a real per
// m3, so that volume in litres times price is an exact integer.
#include <optional>
#include <string>
#include <vector>

#include "engine/grid/Grid.h"

namespace engine {

inline constexpr const char* kBandPrefix = "$dmt";
inline constexpr const char* kBorrowVariable = "$emprestimo";
inline constexpr const char* kWasteVariable = "$botafora";
inline constexpr const char* kMomentVariable = "$momento";
// Units of a price per real.
inline constexpr long long kPriceScale = 10000;

struct HaulBand {
    long long metres = 0;  // upper limit of the band, m
    long long price = 0;   // per m3, in 1/kPriceScale R$
    std::string label;     // "até 50 m", "50 a 200 m"
};

// Material categories of cut: 1st (soil), 2nd (soft rock), 3rd (rock).
inline constexpr int kCategories = 3;

struct HaulPricing {
    std::vector<HaulBand> bands;  // the 1st category's, by increasing limit
    // The 2nd and 3rd categories' own bands (index 0 and 1); empty: priced in the 1st's.
    std::vector<HaulBand> ownBands[kCategories - 1];
    long long borrowPrice = 0;
    long long wastePrice = 0;

    // Whether a category (1 to 3) is priced in bands of its own; the 1st always is.
    bool HasOwnBands(int category) const { return category <= 1 || !ownBands[category - 2].empty(); }
    // The bands that price a category's hauls.
    const std::vector<HaulBand>& BandsOf(int category) const {
        return HasOwnBands(category) && category > 1 ? ownBands[category - 2] : bands;
    }
    // The band of a haul of that many millimetres of a category; nullopt beyond its last.
    std::optional<int> BandOf(long long distanceMm, int category = 1) const;
    // The longest reach of any category.
    long long LongestMm() const;
};

// A band variable: "$dmtNNN" of the 1st category, "$dmt2cNNN" and "$dmt3cNNN".
struct BandName {
    int category = 1;
    long long metres = 0;
};
// The band a variable names (blanks around it allowed); nullopt for any other text.
std::optional<BandName> BandOfVariable(const std::string& variable);
// The variable of a category's band: "$dmt200", "$dmt2c200".
std::string BandVariable(int category, long long metres);
// The band limit of a "$dmtNNN" variable of the 1st category; nullopt for any other text.
std::optional<long long> BandMetres(const std::string& variable);
// Whether the variable is one the distribution computes: a band, borrow, waste or moment.
bool IsDistributionVariable(const std::string& variable);
// Whether the distribution prices the variable's volumes by its service's price: a band,
// borrow or waste (not the moment).
bool IsPlanPricedVariable(const std::string& variable);
// Whether a variable looks like a band but is none: "$dmt 200", "$DMT200", "$dmt200m".
// ("$dmt4c200" too: there is no 4th category).
bool IsMistypedBand(const std::string& variable);
// Raises ConversionError naming the first service of the configuration grid whose
// variable is a mistyped band: priced as nothing, it would cost nothing without a word.
void CheckBandVariables(const Grid& sgcf);
// Whether any service of the configuration grid names such a variable.
bool ConfigurationNamesDistribution(const Grid& sgcf);

// A price per m3 as the distribution counts it: whole ten-thousandths of a real, rounded
// half away from zero on the price's decimal text; nullopt for a text that is no number,
// a negative price or one too large to count.
std::optional<long long> PriceUnits(const std::string& text);
// The unit price the budget multiplies for a service the distribution prices, so that
// both count the same price: the text itself when it has at most four decimals, else
// that rounding ("6.12345" -> "6.1235"). A text that is no price is given back.
std::string PlannedPriceText(const std::string& text);

// One service of the built-in table, as the configuration lists it.
struct DefaultHaulService {
    const char* code;
    const char* description;
    const char* variable;
    const char* price;
};
const std::vector<DefaultHaulService>& DefaultHaulServices();

// The prices of the configuration grid (columns "Variável" and "Valor Unitário"; the
// first row of a variable wins), or the built-in table when it has no band at all. A price
// that is no number, a band without borrow or waste, or a band beyond 1,000 km raises
// ConversionError naming the variable.
HaulPricing PricingFromConfiguration(const Grid& sgcf);

}  // namespace engine
