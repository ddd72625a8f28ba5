/*
 * Computes the BDI from its ten percentage terms, writes and reads the composition text kept in
 * the configuration file, and checks a composition against its tax limit and the reference ranges.
 * ParseBdiComposition splits the text at ";", matches each key against BdiTermInfos and ends with
 * CheckBdiComposition, so any composition it returns has taxes under 100 %. Texts meant for the
 * file use point decimals; the warning lines use Percent, with a decimal comma.
 */
#include "engine/catalogue/BdiComposition.h"

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// A percentage as a user in Brazil reads it: 2 decimals, decimal comma.
std::string Percent(long double v) {
    // FixedText writes a point, so the point is swapped for a comma: 4.01 is shown as "4,01 %".
    std::string t = FixedText(v, 2);
    std::replace(t.begin(), t.end(), '.', ',');
    return t + " %";
}

struct Range {
    const char* name;
    long double q1, median, q3;
};

}  // namespace

std::string BdiTermText(long double v) {
    // The 2-decimal text is kept only when reading it back gives the value itself; otherwise
    // NumberToText writes the further decimals, so a term with a third decimal comes back
    // unchanged after a write and a read.
    const std::string fixed = FixedText(v, 2);
    return TextToNumber(fixed) == v ? fixed : NumberToText(v);
}

const std::array<BdiTermInfo, kBdiTerms>& BdiTermInfos() {
    static const std::array<BdiTermInfo, kBdiTerms> kInfos = {{
        {"AC", "Administração central"},
        {"S", "Seguro"},
        {"R", "Risco"},
        {"G", "Garantia"},
        {"DF", "Despesas financeiras"},
        {"L", "Lucro"},
        {"PIS", "Programa de Integração Social"},
        {"COFINS", "Contrib. p/ Seguridade Social"},
        {"ISS", "Imposto sobre Serviços"},
        {"CPRB", "Previdência sobre a receita bruta"},
    }};
    return kInfos;
}

long double BdiComposition::Taxes() const {
    return percent[kBdiPIS] + percent[kBdiCOFINS] + percent[kBdiISS] + percent[kBdiCPRB];
}

long double BdiComposition::Bdi() const {
    // Each term becomes a fraction, the formula is applied and the result turned back into %. With
    // AC 4, L 7, taxes 10 and the rest 0: 1.04 × 1.07 / 0.9 − 1 ≈ 0.2364, so 23.64 %.
    auto f = [this](int t) { return percent[t] / 100; };
    // Taxes of 100 % make 1 − i zero and more make it negative, which is why CheckBdiComposition
    // refuses them.
    const long double i = Taxes() / 100;
    const long double bdi =
        (1 + f(kBdiAC) + f(kBdiS) + f(kBdiR) + f(kBdiG)) * (1 + f(kBdiDF)) * (1 + f(kBdiL)) / (1 - i) - 1;
    return bdi * 100;
}

// This rounded figure, not the unrounded Bdi(), is the one the range check below compares.
std::string BdiComposition::BdiText() const { return FixedText(Bdi(), 2); }

std::string BdiCompositionText(const BdiComposition& c) {
    std::string out;
    // Every term is written, zeros included, in enum order, joined by ";".
    for (int t = 0; t < kBdiTerms; ++t)
        out += (t ? ";" : "") + std::string(BdiTermInfos()[t].key) + "=" + BdiTermText(c.percent[t]);
    return out;
}

void CheckBdiComposition(const BdiComposition& c) {
    if (c.Taxes() >= 100)
        throw ConversionError("Os tributos do BDI (I = PIS + COFINS + ISS + CPRB) somam " + Percent(c.Taxes()) +
                              ": precisam ficar abaixo de 100 %.");
}

std::optional<BdiComposition> ParseBdiComposition(std::string_view text) {
    if (Trim(text).empty()) return std::nullopt;
    BdiComposition c;
    std::size_t start = 0;
    // The "<=" gives one more pass for a piece after a final ";"; empty pieces are skipped, so
    // "AC=4;;L=7;" sets only AC and L.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string item = Trim(text.substr(start, end - start));
        start = end + 1;
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        // Without "=", the whole item is the key and the value is empty.
        const std::string key = Trim(item.substr(0, std::min(eq, item.size())));
        const auto& infos = BdiTermInfos();
        const auto term = std::find_if(infos.begin(), infos.end(), [&](const BdiTermInfo& i) { return key == i.key; });
        if (term == infos.end())
            throw ConversionError("\"" + VisibleText(key) +
                                  "\" não é um termo do BDI (AC, S, R, G, DF, L, PIS, COFINS, ISS ou CPRB).");
        const std::string value = eq == std::string::npos ? std::string() : Trim(item.substr(eq + 1));
        const std::optional<long double> v = ParseNumber(value);
        if (!v || !std::isfinite(static_cast<double>(*v)) || *v < 0)
            throw ConversionError("O valor de " + key + ", \"" + VisibleText(value) +
                                  "\", não é um número (um percentual de 0 ou mais, com ponto decimal).");
        // A term given twice keeps its last value; a term never given stays 0.
        c.percent[term - infos.begin()] = *v;
    }
    // The tax limit is checked once every term has been read, so taxes summed from several items
    // are refused together.
    CheckBdiComposition(c);
    return c;
}

std::vector<std::string> BdiRangeWarnings(const BdiComposition& c) {
    const auto& p = c.percent;
    const std::pair<Range, long double> terms[] = {
        {{"AC", 3.80L, 4.01L, 4.67L}, p[kBdiAC]},
        {{"S + G", 0.32L, 0.40L, 0.74L}, p[kBdiS] + p[kBdiG]},
        {{"R", 0.50L, 0.56L, 0.97L}, p[kBdiR]},
        {{"DF", 1.02L, 1.11L, 1.21L}, p[kBdiDF]},
        {{"L", 6.64L, 7.30L, 8.69L}, p[kBdiL]},
    };
    std::vector<std::string> out;
    // Compared as they are shown, to the hundredth: a limit typed is within.
    auto hundredths = [](long double v) { return std::llround(static_cast<double>(v * 100)); };
    // Each range is checked on its own, so one composition can give several lines; S and G are
    // summed before the check.
    for (const auto& [r, v] : terms)
        if (hundredths(v) < hundredths(r.q1) || hundredths(v) > hundredths(r.q3))
            out.push_back(std::string(r.name) + " de " + Percent(v) + " fora da faixa de referência: " + Percent(r.q1) +
                          " a " + Percent(r.q3) + " (mediana " + Percent(r.median) + ").");
    // The median is only printed; it takes no part in any comparison.
    constexpr long double kMedian = 20.97L, kThirdQuartile = 24.23L;
    // The BDI is compared as BdiText rounds it: 24.234, shown as 24.23, gives no warning.
    if (hundredths(TextToNumber(c.BdiText())) > hundredths(kThirdQuartile))
        out.push_back("BDI de " + Percent(c.Bdi()) + " acima do 3º quartil de referência, " + Percent(kThirdQuartile) +
                      " (mediana " + Percent(kMedian) + ").");
    return out;
}

}  // namespace engine
