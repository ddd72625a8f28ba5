#pragma once
// The BDI composed as public works in Brazil compose it (TCU, Acórdão 2622/2013):
//
//     BDI = ((1 + AC + S + R + G) × (1 + DF) × (1 + L) / (1 − I)) − 1
//     I   = PIS + COFINS + ISS + CPRB
//
// every term a fraction of the direct cost. The program keeps the terms as
// percentages and the BDI as a percentage with 2 decimals: that rounded figure is the
// one the budget is priced with, exactly as a BDI typed by hand.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The terms, in the order the configuration window and the budget report show them.
enum BdiTerm : int { kBdiAC, kBdiS, kBdiR, kBdiG, kBdiDF, kBdiL, kBdiPIS, kBdiCOFINS, kBdiISS, kBdiCPRB, kBdiTerms };

struct BdiTermInfo {
    const char* key;      // its key in the configuration file and its short name: "AC"
    const char* caption;  // "Administração central"
};
const std::array<BdiTermInfo, kBdiTerms>& BdiTermInfos();

// The formula as the report prints it.
inline constexpr const char* kBdiFormula = "BDI = ((1 + AC + S + R + G) × (1 + DF) × (1 + L) / (1 − I)) − 1";

struct BdiComposition {
    std::array<long double, kBdiTerms> percent{};  // each term, in %

    long double Taxes() const;    // I, in %
    long double Bdi() const;      // the BDI in %, unrounded
    std::string BdiText() const;  // the BDI in %, 2 decimals, point: "26.08"
};

// A term's text: 2 decimals, point; more decimals only when the value has them.
std::string BdiTermText(long double percent);

// The composition as the configuration file keeps it: "AC=4.01;S=0.40;...", every
// term, point decimals.
std::string BdiCompositionText(const BdiComposition& composition);
// Reads that text: terms in any order, a missing one is 0; blank gives nullopt. A
// key that is none of the terms, a value that is no number of 0 or more, or taxes
// of 100 % or more raise ConversionError saying which.
std::optional<BdiComposition> ParseBdiComposition(std::string_view text);
// Checks a composition (taxes under 100 %); ConversionError otherwise.
void CheckBdiComposition(const BdiComposition& composition);

// The reference ranges for "Construção de rodovias e ferrovias": a term (S and G
// together) outside its quartiles, or a BDI above the 3rd quartile, gives one line of
// warning each, with the range; none when all lie within (limits included).
inline constexpr const char* kBdiReferenceWork = "Construção de rodovias e ferrovias";
std::vector<std::string> BdiRangeWarnings(const BdiComposition& composition);

}  // namespace engine
