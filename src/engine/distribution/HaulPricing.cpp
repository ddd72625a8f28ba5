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

long long PriceOf(const std::string& text, const std::string& variable) {
    const std::optional<long long> p = PriceUnits(text);
    if (!p)
        throw ConversionError("O preço \"" + VisibleText(text) + "\" do serviço " + variable +
                              " da configuração do orçamento " + (p ? std::string("é negativo") : NumberRefusal(text)) +
                              ".");
    return *p;
}

std::string Label(long long from, long long to) {
    if (from < 0) return "até " + std::to_string(to) + " m";
    return std::to_string(from) + " a " + std::to_string(to) + " m";
}

HaulPricing Build(const std::vector<std::pair<std::string, std::string>>& services) {
    std::map<long long, long long> bands;  // limit -> price, the first service wins
    std::optional<long long> borrow, waste;
    for (const auto& [variable, price] : services) {
        if (const auto metres = BandMetres(variable)) {
            if (*metres > kLongestBandMetres)
                throw ConversionError("A faixa de distância " + Trim(variable) +
                                      " da configuração do orçamento passa de 1.000 km.");
            if (!bands.count(*metres)) bands[*metres] = PriceOf(price, Trim(variable));
        } else if (Trim(variable) == kBorrowVariable && !borrow) {
            borrow = PriceOf(price, kBorrowVariable);
        } else if (Trim(variable) == kWasteVariable && !waste) {
            waste = PriceOf(price, kWasteVariable);
        }
    }
    if (!borrow || !waste)
        throw ConversionError(std::string("A configuração do orçamento tem faixas de distância ($dmt) mas não tem o serviço ") +
                              (!borrow ? kBorrowVariable : kWasteVariable) +
                              ": inclua-o com o seu preço para calcular a distribuição.");
    HaulPricing pricing;
    long long from = -1;
    for (const auto& [metres, price] : bands) {
        pricing.bands.push_back({metres, price, Label(from, metres)});
        from = metres;
    }
    pricing.borrowPrice = *borrow;
    pricing.wastePrice = *waste;
    return pricing;
}

}  // namespace

std::optional<int> HaulPricing::BandOf(long long distanceMm) const {
    auto it = std::lower_bound(bands.begin(), bands.end(), distanceMm,
                               [](const HaulBand& b, long long d) { return b.metres * 1000 < d; });
    if (it == bands.end()) return std::nullopt;
    return static_cast<int>(it - bands.begin());
}

std::optional<long long> PriceUnits(const std::string& text) {
    const std::optional<long double> v = ParseNumber(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > kDearestPrice) return std::nullopt;
    // Rounded on the decimal text, as the budget writes money, not on the binary value.
    std::string fixed = FixedText(*v, 4);
    fixed.erase(fixed.find('.'), 1);
    const std::optional<long long> units = ParseInteger(fixed);
    if (!units || *units < 0) return std::nullopt;
    return units;
}

std::string PlannedPriceText(const std::string& text) {
    const std::optional<long long> units = PriceUnits(text);
    if (!units) return text;
    std::string planned = Decimal(*units, 4);
    while (planned.back() == '0' && planned.size() - planned.find('.') > 3) planned.pop_back();
    return NumberToText(*ParseNumber(planned)) == NumberToText(*ParseNumber(text)) ? text : planned;
}

std::optional<long long> BandMetres(const std::string& variable) {
    const std::string v = Trim(variable);
    const std::string prefix = kBandPrefix;
    if (v.size() <= prefix.size() || v.compare(0, prefix.size(), prefix) != 0 || v.size() > prefix.size() + 9)
        return std::nullopt;
    long long metres = 0;
    for (std::size_t i = prefix.size(); i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') return std::nullopt;
        metres = metres * 10 + (v[i] - '0');
    }
    return metres;
}

bool IsDistributionVariable(const std::string& variable) {
    const std::string v = Trim(variable);
    return BandMetres(v) || v == kBorrowVariable || v == kWasteVariable || v == kMomentVariable;
}

bool IsPlanPricedVariable(const std::string& variable) {
    const std::string v = Trim(variable);
    return BandMetres(v) || v == kBorrowVariable || v == kWasteVariable;
}

bool IsMistypedBand(const std::string& variable) {
    std::string v = Trim(variable);
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return v.rfind(kBandPrefix, 0) == 0 && !BandMetres(variable);
}

void CheckBandVariables(const Grid& sgcf) {
    for (int row = 1; row < sgcf.RowCount(); ++row) {
        const std::string& variable = sgcf.Cell(kServiceVariable, row);
        if (!IsMistypedBand(variable)) continue;
        throw ConversionError("O serviço " + Trim(sgcf.Cell(kServiceCode, row)) + " \"" +
                              Trim(sgcf.Cell(kServiceDescription, row)) +
                              "\" da configuração do orçamento tem a variável \"" + VisibleText(variable) +
                              "\", que não é uma faixa de distância: escreva " + kBandPrefix +
                              " seguido só dos metros, sem espaço, em minúsculas, como $dmt200.");
    }
}

bool ConfigurationNamesDistribution(const Grid& sgcf) {
    for (int row = 1; row < sgcf.RowCount(); ++row)
        if (IsDistributionVariable(sgcf.Cell(kServiceVariable, row))) return true;
    return false;
}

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
        hasBand = hasBand || BandMetres(services.back().first);
    }
    if (!hasBand) {
        services.clear();
        for (const auto& s : DefaultHaulServices()) services.emplace_back(s.variable, s.price);
    }
    return Build(services);
}

}  // namespace engine
