/*
 * Validates field values and turns field declarations into the Portuguese texts that messages use.
 * AcceptedFieldText checks a typed value by its declared kind before it is stored. FieldNumber
 * parses a stored field's text when a calculation reads it. Both share CheckRange, which tests
 * InRange and builds its refusal from the label, the quoted text and RangeText.
 */
#include "engine/interaction/Fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Errors.h"
#include "engine/text/NumberText.h"
#include "engine/text/TypedNumber.h"

namespace engine {
namespace {

using Bound = ValueRange::Bound;

std::string Quoted(std::string_view text) { return "\"" + VisibleText(Trim(text)) + "\""; }

// `after` ends the message: AcceptedFieldText adds that the previous value was kept, FieldNumber
// only a period.
void CheckRange(const FieldDeclaration& declaration, long double value, std::string_view text, const char* after) {
    if (InRange(declaration.range, value)) return;
    throw EngineError(std::string(declaration.Label()) + ": o valor " + Quoted(text) + " deve ser " + RangeText(declaration.range) +
                      after);
}

}  // namespace

std::string QuotedFieldName(const FieldDeclaration& declaration) {
    return "\"" + std::string(declaration.Label()) + "\" (" + declaration.Name() + ")";
}

bool IsNumberKind(ValueKind kind) { return kind == ValueKind::Decimal || kind == ValueKind::Whole; }

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Decimal: return "número decimal";
        case ValueKind::Whole: return "número inteiro";
        case ValueKind::Text: return "texto";
        case ValueKind::Layer: return "nome de layer";
        case ValueKind::Block: return "nome de bloco";
        case ValueKind::Check: return "caixa de marcação";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

// Each present bound gives a phrase, with open bounds strict. Between(0, 10) gives two phrases
// joined by " e ", a one-sided range gives its single phrase, and AnyNumber gives "".
std::string RangeText(const ValueRange& range) {
    std::string low, high;
    if (range.lowBound != Bound::None)
        low = (range.lowBound == Bound::Open ? "maior que " : "maior ou igual a ") + NumberToText(range.low);
    if (range.highBound != Bound::None)
        high = (range.highBound == Bound::Open ? "menor que " : "menor ou igual a ") + NumberToText(range.high);
    if (!low.empty() && !high.empty()) return low + " e " + high;
    return low + high;
}

bool InRange(const ValueRange& range, long double value) {
    // NaN is refused first because every comparison with it is false, so it would pass all four
    // bound tests. A value equal to a Closed bound passes and one equal to an Open bound fails. A
    // None bound ignores its number.
    if (std::isnan(value)) return false;
    if (range.lowBound == Bound::Closed && value < range.low) return false;
    if (range.lowBound == Bound::Open && value <= range.low) return false;
    if (range.highBound == Bound::Closed && value > range.high) return false;
    if (range.highBound == Bound::Open && value >= range.high) return false;
    return true;
}

std::string AcceptedFieldText(const FieldDeclaration& declaration, std::string_view typed) {
    switch (declaration.kind) {
        case ValueKind::Decimal:
        case ValueKind::Whole: {
            std::string stored = StoredNumberText(typed, declaration.Label());
            // A blank number is kept blank, without the whole-number or range check.
            if (stored.empty()) return stored;
            const long double value = TextToNumber(stored);
            // Whole fields refuse fractions: "2,5" is stored as "2.5", trunc gives 2, and the
            // ConversionError is raised before the range is checked.
            if (declaration.kind == ValueKind::Whole && value != std::trunc(value))
                throw ConversionError(std::string(declaration.Label()) + ": " + Quoted(typed) +
                                      " não é um número inteiro; o valor anterior foi mantido.");
            CheckRange(declaration, value, typed, "; o valor anterior foi mantido.");
            return stored;
        }
        case ValueKind::Check: {
            std::string v = Trim(typed);
            // The unsigned char parameter keeps toupper defined for bytes above 127. "true",
            // "True" and "1" all give "TRUE".
            std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::toupper(c); });
            if (v == "TRUE" || v == "1") return "TRUE";
            if (v == "FALSE" || v == "0") return "FALSE";
            throw EngineError(std::string(declaration.Label()) + ": " + Quoted(typed) +
                              " não vale para uma caixa de marcação (use TRUE ou FALSE).");
        }
        case ValueKind::Text:
        case ValueKind::Layer:
        case ValueKind::Block:
            break;
    }
    // Text, layer and block values are kept untrimmed, exactly as typed.
    return std::string(typed);
}

long double FieldNumber(const TextField& field) {
    const FieldDeclaration& declaration = field.Declaration();
    // The field's own text is parsed, since TextField is a string. NumberRefusal supplies the
    // reason it is no number.
    const std::optional<long double> value = ParseNumber(field);
    if (!value)
        throw ConversionError(std::string(declaration.Label()) + ": o valor " + Quoted(field) + " " + NumberRefusal(field) + ".");
    CheckRange(declaration, *value, field, ".");
    return *value;
}

}  // namespace engine
