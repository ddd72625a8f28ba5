#pragma once
// Numbers as the user types them: in Brazil the decimal separator is the comma, so a
// typed "99,5" is ninety-nine and a half; the point is taken as well ("99.5"). Grid
// cells, edit boxes, the profile data dialog and the batch runner's --campo all read
// what was typed through here. What the program stores keeps the point: files and
// every later calculation see "99.5".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Caption of the box that refuses a typed text.
inline constexpr const char* kRefusedValueCaption = "Valor inválido";

// The value of a typed text: blanks around it, an optional sign, digits with one
// decimal comma or one decimal point (never both, so "1.234,5" is no number: the
// point would be a thousands separator), an optional exponent. nullopt otherwise.
std::optional<long double> ParseTypedNumber(std::string_view typed);

// What is stored for a typed text: "" for a blank one, else the trimmed text with its
// decimal comma turned into the point ("99,5" -> "99.5"). A text that is no number
// raises ConversionError whose message names the field as the user sees it (`field`:
// its label, or "grid, station, column") and the text typed.
std::string StoredNumberText(std::string_view typed, std::string_view field);

// The message of a refused typed number.
std::string TypedNumberRefusal(std::string_view typed, std::string_view field);

}  // namespace engine
