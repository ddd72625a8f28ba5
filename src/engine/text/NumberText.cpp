#include "engine/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "engine/Errors.h"
#include "engine/text/Encoding.h"

namespace engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A value's decimal digits: value = 0.d1d2d3... x 10^pointPos, negative by sign.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty means zero
    int pointPos = 0;    // digits before the decimal point
};

constexpr long double kPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

// The digits of the value rounded to 15 significant digits, without the C library's
// exact conversion, for the values the suite's files hold (1e-3 <= |value| < 1e15):
// the value scaled to 15 integer digits is off by at most a few units in 1e-5 (one
// rounding of a 64-bit mantissa), so its nearest integer is the correctly rounded
// one unless it lies that close to a half; then false, and the exact way decides.
bool FastDecimal(long double magnitude, Decimal& d) {
    if (!(magnitude >= 1e-3L && magnitude < 1e15L)) return false;
    auto pow10 = [](int k) { return k >= 0 ? kPow10[k] : 1 / kPow10[-k]; };
    int integerDigits = 15;  // digits before the point: 10^(integerDigits - 1) <= magnitude
    while (integerDigits > -2 && magnitude < pow10(integerDigits - 1)) --integerDigits;
    const int shift = 15 - integerDigits;  // 0 to 17: exact powers of ten
    const long double scaled = magnitude * kPow10[shift];
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    if (whole < 1e14L || whole >= 1e15L || std::fabs(fraction - 0.5L) < 1e-3L) return false;
    unsigned long long n = static_cast<unsigned long long>(whole) + (fraction > 0.5L ? 1 : 0);
    int pointPos = integerDigits;
    if (n >= 1000000000000000ULL) {  // rounded up to one more digit
        n /= 10;
        ++pointPos;
    }
    char buf[24];
    char* end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    while (end > buf && end[-1] == '0') --end;
    d.digits.assign(buf, end);
    d.pointPos = pointPos;
    return true;
}

// The 15-significant-digit decimal form of a finite value.
Decimal ToDecimal(long double value) {
    Decimal d;
    if (value == 0 || !std::isfinite(value)) return d;
    d.negative = value < 0;
    if (FastDecimal(std::fabs(value), d)) return d;
    d.negative = false;
    char buf[64];
    // d.ddddddddddddddde±XX; the point would be the locale's if anything set a comma
    // locale again, so only the digits are taken.
    std::snprintf(buf, sizeof buf, "%.14Le", value);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = std::atoi(p + 1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    d.digits = digits;
    d.pointPos = exponent + 1;
    return d;
}

// Rounds to `places` decimals, halves away from zero (the digits are exact, so a
// first dropped digit of 5 or more rounds the magnitude up).
void RoundTo(Decimal& d, int places) {
    int keep = d.pointPos + places;
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.pointPos = 0;
}

std::string WriteFixed(const Decimal& d, int places) {
    std::string out;
    if (d.negative && !d.digits.empty()) out += '-';
    auto digitAt = [&](int i) -> char {  // i-th digit after the leading position
        return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[i] : '0';
    };
    if (d.pointPos <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.pointPos; ++i) out += digitAt(i);
    }
    if (places > 0) {
        out += '.';
        for (int i = 0; i < places; ++i) out += digitAt(d.pointPos + i);
    }
    return out;
}

locale_t CLocale() {
    static locale_t loc = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return loc;
}

std::string Pad(std::string s, int width, int alignment) {
    std::size_t n = CharCount(s);
    if (n < static_cast<std::size_t>(width)) {
        if (alignment == kFillRight) s.append(width - n, ' ');
        else if (alignment == kFillLeft) s.insert(0, width - n, ' ');
    }
    return s;
}

}  // namespace

std::string Trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

std::string WholeText(long long value) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

std::string NumberToText(long double value) {
    Decimal d = ToDecimal(value);
    if (d.digits.empty()) return "0";
    int n = static_cast<int>(d.digits.size());
    if (d.pointPos > 15 || d.pointPos < -3) {  // exponent form, as "1.5E20"
        std::string out = d.negative ? "-" : "";
        out += d.digits[0];
        if (n > 1) out.append(".").append(d.digits, 1);
        out += 'E';
        out += std::to_string(d.pointPos - 1);
        return out;
    }
    return WriteFixed(d, std::max(0, n - d.pointPos));
}

// The suite's files hold millions of short decimals: one pass checks the form and,
// while there are at most 18 digits and no exponent, gathers them into a 64-bit
// mantissa. Mantissa and power of ten are then both exact long doubles, so one
// division gives the correctly rounded value, the same as strtold.
std::optional<long double> ParseNumber(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && IsBlank(*p)) ++p;
    while (end > p && IsBlank(end[-1])) --end;
    const char* const start = p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    unsigned long long mantissa = 0;
    int digits = 0, fraction = 0;
    auto take = [&](bool afterPoint) {
        for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
            if (++digits <= 18) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            fraction += afterPoint;
        }
    };
    take(false);
    if (p < end && *p == '.') {
        ++p;
        take(true);
    }
    if (digits == 0) return std::nullopt;
    bool exponent = false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        exponent = true;
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* expStart = p;
        while (p < end && static_cast<unsigned char>(*p - '0') < 10) ++p;
        if (p == expStart) return std::nullopt;
    }
    if (p != end) return std::nullopt;
    if (!exponent && digits <= 18) {
        long double v = static_cast<long double>(mantissa);
        if (fraction > 0) v /= kPow10[fraction];
        return negative ? -v : v;
    }
    const std::string whole(start, end);
    long double v = strtold_l(whole.c_str(), nullptr, CLocale());
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool WrittenAsNumber(std::string_view text, bool integer) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < e && static_cast<unsigned char>(text[i] - '0') < 10) ++i;
        return i - from;
    };
    std::size_t mantissa = digits();
    if (!integer && i < e && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (!integer && i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == e;
}

std::string NumberRefusal(std::string_view text) {
    return WrittenAsNumber(text, false) ? "é grande demais" : "não é um número válido";
}

std::string IntegerRefusal(std::string_view text, bool exact) {
    // Counts read untrimmed: blanks after the digits are no number.
    const bool trailingBlank = exact && !text.empty() && IsBlank(text.back());
    return !trailingBlank && WrittenAsNumber(text, true) ? "é grande demais" : "não é um número inteiro válido";
}

long double TextToNumber(std::string_view text) {
    if (auto v = ParseNumber(text)) return *v;
    throw ConversionError("'" + VisibleText(text) + "' " + NumberRefusal(text) + ".");
}

std::optional<long long> ParseInteger(std::string_view text, bool exact) {
    // exact: leading blanks pass (a right-aligned field), trailing ones do not
    std::string t = exact ? std::string(text) : Trim(text);
    std::size_t i = 0, n = t.size();
    while (exact && i < n && t[i] == ' ') ++i;
    t.erase(0, i);
    i = 0;
    n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == n || n - i > 18) return std::nullopt;
    for (std::size_t k = i; k < n; ++k)
        if (t[k] < '0' || t[k] > '9') return std::nullopt;
    return std::strtoll(t.c_str(), nullptr, 10);
}

long long TextToInteger(std::string_view text, bool exact) {
    if (auto v = ParseInteger(text, exact)) return *v;
    throw ConversionError("'" + VisibleText(text) + "' " + IntegerRefusal(text, exact) + ".");
}

std::string FixedText(long double value, int decimals) {
    Decimal d = ToDecimal(value);
    RoundTo(d, decimals);
    return WriteFixed(d, decimals);
}

void UsePointForNumbersInCLibrary() { ::setlocale(LC_NUMERIC, "C"); }

std::string FormatNumberText(std::string_view text, int width, int alignment, int decimals, bool* cut) {
    if (width < 1) width = 1;
    std::string t = Trim(text);
    std::string result;
    if (t.empty() || t[0] == '*') {
        result.assign(width, decimals != 0 ? '*' : ' ');
    } else if (decimals != 0) {
        long double v = ParseNumber(t).value_or(0.0L);
        if (alignment == kCut) {
            result = FixedText(v, decimals + 2);
            result.resize(result.size() - 2);
        } else {
            result = FixedText(v, decimals);
        }
        result = Pad(result, width, alignment);
    } else {
        result = Pad(t, width, alignment);
    }
    if (CharCount(result) > static_cast<std::size_t>(width)) {
        if (cut) *cut = true;
        result = LeftChars(result, width);
    }
    return result;
}

}  // namespace engine
