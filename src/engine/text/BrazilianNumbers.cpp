#include "engine/text/BrazilianNumbers.h"

namespace engine {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }
// Letters (any byte of a UTF-8 sequence counts as one), digits and what joins the
// pieces of a code, a date or a path.
bool Joins(char c) {
    return Digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80 ||
           c == '_' || c == '.' || c == ',' || c == '/' || c == '\\' || c == ':';
}

// "1234567" -> "1.234.567".
std::string Grouped(std::string_view digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// Whether a number ends at e: at the end, a blank or a mark; a point, comma or colon
// only when nothing joins on after it ("12.5." ends a sentence, "1.2.3" is a code).
bool EndsHere(std::string_view text, std::size_t e) {
    if (e == text.size()) return true;
    const char c = text[e];
    if (c == '.' || c == ',' || c == ':') return e + 1 == text.size() || !Joins(text[e + 1]);
    return !Joins(c);
}

}  // namespace

std::string WithBrazilianNumbers(std::string_view text, bool keepWidth) {
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        const bool starts = Digit(text[i]) && (i == 0 || !(Joins(text[i - 1]) || text[i - 1] == '-' || text[i - 1] == '+'));
        const bool signedStart = (text[i] == '-' || text[i] == '+') && i + 1 < text.size() && Digit(text[i + 1]) &&
                                 (i == 0 || !Joins(text[i - 1]));
        if (!starts && !signedStart) {
            out += text[i++];
            continue;
        }
        std::size_t j = signedStart ? i + 1 : i;
        const std::size_t intStart = j;
        while (j < text.size() && Digit(text[j])) ++j;
        const std::size_t intEnd = j;
        std::size_t fracEnd = j;
        if (j + 1 < text.size() && text[j] == '.' && Digit(text[j + 1])) {
            fracEnd = j + 1;
            while (fracEnd < text.size() && Digit(text[fracEnd])) ++fracEnd;
        }
        // A number runs up to a blank or a mark that ends it; anything that joins it to
        // more (a letter, another point and digit, a slash) makes it part of a code.
        if (!EndsHere(text, fracEnd)) {
            // Copy the whole run so that no later digit of it is taken for a number.
            std::size_t k = fracEnd;
            while (k < text.size() && (Joins(text[k]) || text[k] == '-')) ++k;
            out.append(text.substr(i, k - i));
            i = k;
            continue;
        }
        std::string number = signedStart ? std::string(1, text[i]) : std::string();
        number += Grouped(text.substr(intStart, intEnd - intStart));
        if (fracEnd > intEnd) number += "," + std::string(text.substr(intEnd + 1, fracEnd - intEnd - 1));
        if (keepWidth) {
            // Padding only: the one blank that parts the number from a word before it
            // stays ("800 a 1.000 m", "R$ 10.376,64").
            std::size_t extra = number.size() - (fracEnd - i);
            while (extra > 0 && !out.empty() && out.back() == ' ' && (out.size() == 1 || out[out.size() - 2] == ' ')) {
                out.pop_back();
                --extra;
            }
        }
        out += number;
        i = fracEnd;
    }
    return out;
}

}  // namespace engine
