/*
 * Turns the budget configuration's service rows into a HaulPricing: band variables are parsed into
 * a category and a limit in metres, price text into integer ten-thousandths, and each category's
 * bands are sorted by limit. Borrow and waste prices are also required. PricingFromConfiguration
 * first rejects band names that are only mistyped, then gathers variable and price pairs, falls
 * back to the default services when no row names a band, and hands the pairs to Build. BandOf and
 * LongestMm then read the sorted bands by distance in millimetres.
 */
#include "engine/distribution/HaulPricing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/Errors.h"
#include "engine/catalogue/ServiceCatalogue.h"
#include "engine/distribution/Distribution.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// A band limit beyond this is a typing error, and would let distances overflow.
constexpr long long kLongestBandMetres = 1'000'000;
// Far beyond any price per m3, and within the plan's checks of its products.
constexpr long double kDearestPrice = 1e11L;

// Any text PriceUnits refuses (not a number, not finite, too large or negative) becomes a
// ConversionError naming the service variable.
long long PriceOf(const std::string& text, const std::string& variable) {
    const std::optional<long long> p = PriceUnits(text);
    if (!p)
        throw ConversionError("O preço \"" + VisibleText(text) + "\" do serviço " + variable +
                              " da configuração do orçamento " + (p ? std::string("é negativo") : NumberRefusal(text)) +
                              ".");
    return *p;
}

// A negative from marks the first band, which has no lower limit: Label(-1, 50) gives "até 50 m"
// and Label(50, 200) gives "50 a 200 m".
std::string Label(long long from, long long to) {
    if (from < 0) return "até " + std::to_string(to) + " m";
    return std::to_string(from) + " a " + std::to_string(to) + " m";
}

// The map yields limits in ascending order, which BandOf's binary search relies on; each band's
// lower end is the previous limit. For category 2 with limits 50 and 200 the labels are "2ª cat.
// até 50 m" and "2ª cat. 50 a 200 m".
std::vector<HaulBand> Bands(const std::map<long long, long long>& limits, int category) {
    std::vector<HaulBand> bands;
    const std::string prefix = category > 1 ? std::to_string(category) + "ª cat. " : "";
    long long from = -1;
    for (const auto& [metres, price] : limits) {
        bands.push_back({metres, price, prefix + Label(from, metres)});
        from = metres;
    }
    return bands;
}

HaulPricing Build(const std::vector<std::pair<std::string, std::string>>& services) {
    std::map<long long, long long> bands[kCategories];  // limit -> price, the first service wins
    std::optional<long long> borrow, waste;
    for (const auto& [variable, price] : services) {
        if (const auto band = BandOfVariable(variable)) {
            // Checked before the price is read: a band name may carry up to nine digits, far
            // beyond this limit, and millimetre distances are derived from it.
            if (band->metres > kLongestBandMetres)
                throw ConversionError("A faixa de distância " + Trim(variable) +
                                      " da configuração do orçamento passa de 1.000 km.");
            std::map<long long, long long>& limits = bands[band->category - 1];
            // A repeated limit keeps the first row's price; the later row's price text is not
            // parsed at all.
            if (!limits.count(band->metres)) limits[band->metres] = PriceOf(price, Trim(variable));
        } else if (Trim(variable) == kBorrowVariable && !borrow) {
            borrow = PriceOf(price, kBorrowVariable);
        } else if (Trim(variable) == kWasteVariable && !waste) {
            waste = PriceOf(price, kWasteVariable);
        }
    }
    // When both are missing, the message names borrow.
    if (!borrow || !waste)
        throw ConversionError(std::string("A configuração do orçamento tem faixas de distância ($dmt) mas não tem o serviço ") +
                              (!borrow ? kBorrowVariable : kWasteVariable) +
                              ": inclua-o com o seu preço para calcular a distribuição.");
    HaulPricing pricing;
    pricing.bands = Bands(bands[0], 1);
    // Category 1 goes to bands; ownBands[c - 2] holds categories 2 up to kCategories, and any of
    // them may be empty.
    for (int c = 2; c <= kCategories; ++c) pricing.ownBands[c - 2] = Bands(bands[c - 1], c);
    pricing.borrowPrice = *borrow;
    pricing.wastePrice = *waste;
    return pricing;
}

}  // namespace

// Finds the first band whose limit in millimetres reaches the distance, so a distance exactly at a
// limit belongs to that band. With limits 50 and 200 m, 50 000 mm gives 0, 50 001 gives 1, and 200
// 001 gives nullopt: no band of that category reaches it.
std::optional<int> HaulPricing::BandOf(long long distanceMm, int category) const {
    const std::vector<HaulBand>& of = BandsOf(category);
    auto it = std::lower_bound(of.begin(), of.end(), distanceMm,
                               [](const HaulBand& b, long long d) { return b.metres * 1000 < d; });
    if (it == of.end()) return std::nullopt;
    return static_cast<int>(it - of.begin());
}

// The reach of the widest category; 0 when no category has any band.
long long HaulPricing::LongestMm() const {
    long long longest = 0;
    for (int c = 1; c <= kCategories; ++c)
        if (!BandsOf(c).empty()) longest = std::max(longest, BandsOf(c).back().metres * 1000);
    return longest;
}

// The result is in ten-thousandths: "6.10" is fixed to "6.1000", its point removed, and it is read
// as 61000. The bound of 1e11 keeps the result near 1e15, well within 64 bits.
std::optional<long long> PriceUnits(const std::string& text) {
    const std::optional<long double> v = ParseNumber(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > kDearestPrice) return std::nullopt;
    // Rounded on the decimal text, as the budget writes money, not on the binary value.
    std::string fixed = FixedText(*v, 4);
    fixed.erase(fixed.find('.'), 1);
    const std::optional<long long> units = ParseInteger(fixed);
    // A negative value keeps its sign through the text and is refused here.
    if (!units || *units < 0) return std::nullopt;
    return units;
}

// Returns the price as the plan counts it, with four decimals and trailing zeros trimmed to no
// fewer than two, unless it equals the typed number. "6.10" gives 61000, then "6.1000", then
// "6.10", the same number, so the original text is kept; "1.23456" has a fifth decimal that
// rounding drops, so the four-decimal text is returned instead.
std::string PlannedPriceText(const std::string& text) {
    const std::optional<long long> units = PriceUnits(text);
    if (!units) return text;
    std::string planned = Decimal(*units, 4);
    while (planned.back() == '0' && planned.size() - planned.find('.') > 3) planned.pop_back();
    return NumberToText(*ParseNumber(planned)) == NumberToText(*ParseNumber(text)) ? text : planned;
}

// "$dmt2c200" gives category 2 and 200 m. Without a "2c" or "3c" marker the category stays at
// BandName's default. The prefix match is case-sensitive.
std::optional<BandName> BandOfVariable(const std::string& variable) {
    const std::string v = Trim(variable);
    const std::string prefix = kBandPrefix;
    if (v.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    BandName band;
    std::size_t at = prefix.size();
    // "$dmt2c..." and "$dmt3c...": the category, then the metres.
    if (v.size() > at + 1 && (v[at] == '2' || v[at] == '3') && v[at + 1] == 'c') {
        band.category = v[at] - '0';
        at += 2;
    }
    // One to nine digits, so the metres can never overflow a long long.
    if (v.size() <= at || v.size() > at + 9) return std::nullopt;
    for (std::size_t i = at; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') return std::nullopt;
        band.metres = band.metres * 10 + (v[i] - '0');
    }
    return band;
}

std::string BandVariable(int category, long long metres) {
    return kBandPrefix + (category > 1 ? std::to_string(category) + "c" : std::string()) + std::to_string(metres);
}

// Only first-category bands give a limit here.
std::optional<long long> BandMetres(const std::string& variable) {
    const std::optional<BandName> band = BandOfVariable(variable);
    if (!band || band->category != 1) return std::nullopt;
    return band->metres;
}

// Includes the moment variable, which IsPlanPricedVariable leaves out because the plan sets no
// price for it.
bool IsDistributionVariable(const std::string& variable) {
    const std::string v = Trim(variable);
    return BandOfVariable(v) || v == kBorrowVariable || v == kWasteVariable || v == kMomentVariable;
}

bool IsPlanPricedVariable(const std::string& variable) {
    const std::string v = Trim(variable);
    return BandOfVariable(v) || v == kBorrowVariable || v == kWasteVariable;
}

// Catches names that begin with the prefix in any letter case but do not parse as a band:
// "$DMT200", "$dmt 200", "$dmt4c200" or "$dmt" alone.
bool IsMistypedBand(const std::string& variable) {
    std::string v = Trim(variable);
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return v.rfind(kBandPrefix, 0) == 0 && !BandOfVariable(variable);
}

void CheckBandVariables(const Grid& sgcf) {
    // Row 0 is skipped; the first mistyped row stops the check with an error naming its code,
    // description and row.
    for (int row = 1; row < sgcf.RowCount(); ++row) {
        const std::string& variable = sgcf.Cell(kServiceVariable, row);
        if (!IsMistypedBand(variable)) continue;
        throw ConversionError("O serviço " + Trim(sgcf.Cell(kServiceCode, row)) + " \"" +
                              Trim(sgcf.Cell(kServiceDescription, row)) + "\" da configuração do orçamento (linha " +
                              WholeText(row) + ") tem na coluna \"" + kServiceTitles[kServiceVariable] + "\" \"" +
                              VisibleText(variable) + "\", que não é uma faixa de distância: escreva " + kBandPrefix +
                              " seguido só dos metros, sem espaço, em minúsculas, como $dmt200 "
                              "($dmt2c200 e $dmt3c200 para a 2ª e a 3ª categoria).");
    }
}

bool ConfigurationNamesDistribution(const Grid& sgcf) {
    for (int row = 1; row < sgcf.RowCount(); ++row)
        if (IsDistributionVariable(sgcf.Cell(kServiceVariable, row))) return true;
    return false;
}

// Built once on first call and returned by reference.
const std::vector<DefaultHaulService>& DefaultHaulServices() {
    // Excavation, loading and haul of first-category material by mean haul distance,
    // at prices of the sample's base date; borrow includes its excavation and haul.
    // clang-format off
    static const std::vector<DefaultHaulService> kServices = {
        {"41101", "Esc. carga transp. mat. 1a cat. DMT até 50 m", "$dmt50", "4.95"},
        {"41102", "Esc. carga transp. mat. 1a cat. DMT 50 a 200 m", "$dmt200", "6.10"},
        {"41103", "Esc. carga transp. mat. 1a cat. DMT 200 a 400 m", "$dmt400", "7.20"},
        {"41104", "Esc. carga transp. mat. 1a cat. DMT 400 a 600 m", "$dmt600", "8.05"},
        {"41105", "Esc. carga transp. mat. 1a cat. DMT 600 a 800 m", "$dmt800", "8.85"},
        {"41106", "Esc. carga transp. mat. 1a cat. DMT 800 a 1000 m", "$dmt1000", "9.60"},
        {"41107", "Esc. carga transp. mat. 1a cat. DMT 1000 a 1200 m", "$dmt1200", "10.30"},
        {"41108", "Esc. carga transp. mat. 1a cat. DMT 1200 a 1400 m", "$dmt1400", "10.95"},
        {"41109", "Esc. carga transp. mat. 1a cat. DMT 1400 a 1600 m", "$dmt1600", "11.60"},
        {"41110", "Esc. carga transp. mat. 1a cat. DMT 1600 a 1800 m", "$dmt1800", "12.20"},
        {"41111", "Esc. carga transp. mat. 1a cat. DMT 1800 a 2000 m", "$dmt2000", "12.80"},
        {"41112", "Esc. carga transp. mat. 1a cat. DMT 2000 a 3000 m", "$dmt3000", "15.40"},
        {"41200", "Empréstimo: esc. carga e transp. de material", "$emprestimo", "16.90"},
        {"41300", "Bota-fora: esc. carga e transp. de material", "$botafora", "5.40"},
    };
    // clang-format on
    return kServices;
}

HaulPricing PricingFromConfiguration(const Grid& sgcf) {
    CheckBandVariables(sgcf);
    std::vector<std::pair<std::string, std::string>> services;
    bool hasBand = false;
    for (int row = 1; row < sgcf.RowCount(); ++row) {
        services.emplace_back(sgcf.Cell(kServiceVariable, row), sgcf.Cell(kServicePrice, row));
        hasBand = hasBand || BandOfVariable(services.back().first);
    }
    // When no row names a band, every configured pair is dropped, borrow and waste included, and
    // the default services are priced instead.
    if (!hasBand) {
        services.clear();
        for (const auto& s : DefaultHaulServices()) services.emplace_back(s.variable, s.price);
    }
    return Build(services);
}

}  // namespace engine
