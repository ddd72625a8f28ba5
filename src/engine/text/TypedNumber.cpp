/*
 * Turns what the user typed into the point form the program stores and reads. PointForm trims the
 * text and swaps a lone comma for a point; the three public functions all go through it.
 * ParseTypedNumber hands that form to ParseNumber, StoredNumberText returns it or throws, and
 * TypedNumberRefusal picks one of two messages.
 */
#include "engine/text/TypedNumber.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// The trimmed text with a lone decimal comma as a point; nullopt when it mixes
// commas and points or has more than one comma.
std::optional<std::string> PointForm(std::string_view typed) {
    std::string t = Trim(typed);
    const auto commas = std::count(t.begin(), t.end(), ',');
    if (commas == 0) return t;
    // A point beside a comma would be a thousands separator, so "1.234,5" is refused, as is
    // "1,2,3".
    if (commas > 1 || t.find('.') != std::string::npos) return std::nullopt;
    std::replace(t.begin(), t.end(), ',', '.');
    return t;
}

}  // namespace

std::optional<long double> ParseTypedNumber(std::string_view typed) {
    const std::optional<std::string> t = PointForm(typed);
    if (!t) return std::nullopt;
    return ParseNumber(*t);
}

std::string TypedNumberRefusal(std::string_view typed, std::string_view field) {
    const std::optional<std::string> t = PointForm(typed);
    // When the point form is written as a number and is still refused, the message says it is too
    // large; otherwise it says the text is no number.
    if (t && WrittenAsNumber(*t))
        return std::string(field) + ": \"" + VisibleText(Trim(typed)) +
               "\" é grande demais para um valor do programa; o valor anterior foi mantido.";
    return std::string(field) + ": \"" + VisibleText(Trim(typed)) +
           "\" não é um número. Digite os decimais depois da vírgula, sem ponto de milhar (por exemplo 1234,5); "
           "o valor anterior foi mantido.";
}

std::string StoredNumberText(std::string_view typed, std::string_view field) {
    std::optional<std::string> t = PointForm(typed);
    // A blank text is checked before ParseNumber, so an empty field is stored as "" instead of
    // being refused.
    if (t && t->empty()) return {};
    if (!t || !ParseNumber(*t)) throw ConversionError(TypedNumberRefusal(typed, field));
    return *t;
}

}  // namespace engine
