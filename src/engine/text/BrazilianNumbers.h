#pragma once
// Numbers as Brazil prints them: the thousands point and the decimal comma,
// "640717.37" -> "640.717,37". Only printed reports write them so; stored files and
// every calculation keep the point.
#include <string>
#include <string_view>

namespace engine {

// Every number of a text written the Brazilian way. A number is a run of digits with
// an optional sign and decimal part that stands alone: not inside a word or code
// ("m3", "E12", "1.2.3", "1ª"), nor a piece of a date or path ("15/03/2024"). With
// keepWidth, the blanks just before a number give room to its longer form, so a text
// padded to a column keeps its width while they last; a single blank after a word is
// no padding and stays.
std::string WithBrazilianNumbers(std::string_view text, bool keepWidth = true);

}  // namespace engine
