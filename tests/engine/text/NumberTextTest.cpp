/*
 * Tests the conversion between numbers and the texts the program reads and writes.
 * FormatNumberText fits a text into a fixed-width field with rounding and alignment. NumberToText
 * and FixedText write long doubles from their fifteen-significant-digit form. ParseNumber,
 * TextToNumber and TextToInteger read numbers regardless of the process locale and report "too
 * large" apart from "not a number". The Encoding helpers convert between Windows-1252 and UTF-8.
 * Two seeded randomised tests compare the fast conversions with the C library over 20000 draws
 * each.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

using namespace engine;

namespace {

// Judging by the cases, alignment 0 adds no padding, 1 pads on the right, 3 pads on the left, and
// 5 truncates instead of rounding. A non-number becomes zero when decimals is above zero, but
// stays as text when decimals is 0.
struct FormatCase {
    const char* text;
    int width, alignment, decimals;
    std::string expected;
};

class FormatNumberTextCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTextCases, Formats) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumberText(c.text, c.width, c.alignment, c.decimals), c.expected)
        << "'" << c.text << "' " << c.width << "," << c.alignment << "," << c.decimals;
}

// Cases are named by index because their texts cannot be test names.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FormatNumberTextCases,
    ::testing::Values(
        FormatCase{"1.5", 15, 0, 2, "1.50"},
        FormatCase{" -0.5", 15, 0, 2, "-0.50"},
        FormatCase{"1.27", 15, 5, 1, "1.2"},
        FormatCase{"1.27", 15, 0, 1, "1.3"},
        FormatCase{"abacaxi", 15, 0, 3, "0.000"},
        FormatCase{"", 9, 3, 3, "*********"},
        FormatCase{"", 15, 1, 0, std::string(15, ' ')},
        FormatCase{"*12", 15, 0, 3, std::string(15, '*')},
        FormatCase{"paralelas", 5, 1, 0, "paral"},
        FormatCase{"7", 4, 3, 0, "   7"},
        FormatCase{"9.87", 3, 0, 2, "9.8"},
        // decimal rounding on the 15-digit form, halves away from zero
        FormatCase{"2.675", 15, 0, 2, "2.68"},
        FormatCase{"1.005", 15, 0, 2, "1.01"},
        FormatCase{"-2.675", 15, 0, 2, "-2.68"},
        FormatCase{"0.0005", 15, 0, 3, "0.001"},
        FormatCase{"999.9995", 15, 0, 3, "1000.000"},
        FormatCase{"-0.0004", 15, 0, 3, "0.000"},
        FormatCase{"1.2999", 15, 5, 2, "1.29"},
        FormatCase{"-1.27", 15, 5, 1, "-1.2"},
        FormatCase{"1e3", 15, 0, 1, "1000.0"},
        FormatCase{"12345678901234567", 20, 0, 1, "12345678901234600.0"},
        FormatCase{"3", 8, 1, 2, "3.00    "},
        FormatCase{"3", 8, 3, 2, "    3.00"},
        FormatCase{"  texto  ", 7, 3, 0, "  texto"},
        FormatCase{"1,5", 15, 0, 2, "0.00"},
        FormatCase{"Obra de Arte", 15, 0, 0, "Obra de Arte"},
        FormatCase{"ação", 6, 3, 0, "  ação"},
        FormatCase{"ação", 2, 0, 0, "aç"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return "case" + std::to_string(info.index); });

// Fifteen significant digits drop binary noise, so 0.1 + 0.2 gives "0.3". Negative zero prints as
// "0". Small or huge values switch to an uppercase E with no plus sign: 0.00001234 gives
// "1.234E-5", while 0.0001234 stays plain.
TEST(NumberText, ShortestDecimalFormHasFifteenDigits) {
    EXPECT_EQ(NumberToText(2.675L), "2.675");
    EXPECT_EQ(NumberToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberToText(-12.5L), "-12.5");
    EXPECT_EQ(NumberToText(0.0L), "0");
    EXPECT_EQ(NumberToText(-0.0L), "0");
    EXPECT_EQ(NumberToText(1e20L), "1E20");
    EXPECT_EQ(NumberToText(0.00001234L), "1.234E-5");
    EXPECT_EQ(NumberToText(0.0001234L), "0.0001234");
    EXPECT_EQ(NumberToText(1234567.25L), "1234567.25");
}

TEST(NumberText, ParsingIgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Restore puts LC_NUMERIC back even when an ASSERT leaves the test early, because its
    // destructor still runs.
    struct Restore {
        std::string locale;
        ~Restore() { std::setlocale(LC_NUMERIC, locale.c_str()); }
    } restore{old ? old : "C"};
    // Under a comma locale the texts must still use the point.
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"))
        GTEST_SKIP() << "a localidade pt_BR.UTF-8 não está instalada (scripts/instalar-dependencias.sh a gera)";
    // Without a comma decimal point, passing here would prove nothing about locale independence.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "pt_BR.UTF-8 sem vírgula decimal";
    EXPECT_EQ(ParseNumber("1.5").value(), 1.5L);
    EXPECT_EQ(FormatNumberText("2.5", 15, 0, 1), "2.5");
    EXPECT_EQ(NumberToText(-1234.25L), "-1234.25");
    EXPECT_EQ(FixedText(2.5, 3), "2.500");
}

// ParseNumber signals failure with an empty optional, while TextToNumber throws a ConversionError
// that quotes the text.
TEST(NumberText, StrictConversionsNameTheValue) {
    EXPECT_FALSE(ParseNumber(""));
    EXPECT_FALSE(ParseNumber("."));
    EXPECT_FALSE(ParseNumber("1.2.3"));
    EXPECT_FALSE(ParseNumber("1e"));
    EXPECT_EQ(*ParseNumber(" +3.5 "), 3.5L);
    EXPECT_EQ(*ParseNumber("-.5"), -0.5L);
    try {
        TextToNumber("12a");
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("'12a'"), std::string::npos);
    }
    EXPECT_EQ(TextToInteger(" 42 "), 42);
    // With the second argument true, leading blanks are accepted but trailing blanks are refused.
    EXPECT_THROW(TextToInteger("42  ", true), ConversionError);  // untrimmed count field
    EXPECT_EQ(TextToInteger("   42", true), 42);  // right-aligned field
}

// A text written as a number but beyond what the program counts with is told as too
// large, not as no number; what is not written as one stays "no number".
TEST(NumberText, TooLargeIsToldApartFromNoNumber) {
    struct Case {
        const char* text;
        bool integer;
        const char* says;
    };
    const Case cases[] = {
        {"1e5000", false, "é grande demais"},
        {" -9.5E+99999 ", false, "é grande demais"},
        {"1e", false, "não é um número válido"},
        {"1,5", false, "não é um número válido"},
        {"inf", false, "não é um número válido"},
        {"12345678901234567890", true, "é grande demais"},
        {"-12345678901234567890", true, "é grande demais"},
        {"1.5", true, "não é um número inteiro válido"},
        {"1e3", true, "não é um número inteiro válido"},
    };
    // Every case must throw. Only a part of the message is compared, so the quoted value around it
    // may vary.
    for (const Case& c : cases) {
        try {
            if (c.integer) TextToInteger(c.text);
            else TextToNumber(c.text);
            ADD_FAILURE() << c.text << " converted";
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << ": " << e.what();
        }
    }
    // A count field read untrimmed: blanks after its digits make it no number.
    EXPECT_EQ(IntegerRefusal("12345678901234567890 ", true), "não é um número inteiro válido");
}

// Characters with no Windows-1252 form become "?". CharCount and LeftChars count characters, not
// bytes, so "Município" has 9 and LeftChars(…, 6) keeps the accented letter whole.
TEST(Encoding, Windows1252RoundTrip) {
    std::string cp = "Ors\xE7" "amento \x80 \x93x\x94";
    std::string utf8 = Cp1252ToUtf8(cp);
    EXPECT_EQ(utf8, "Orsçamento € “x”");
    EXPECT_EQ(Utf8ToCp1252(utf8), cp);
    EXPECT_EQ(Utf8ToCp1252("日"), "?");
    EXPECT_EQ(CharCount("Município"), 9u);
    EXPECT_EQ(LeftChars("Município", 5), "Munic");
    EXPECT_EQ(LeftChars("Município", 6), "Municí");
}

// The cases sit on each byte-count boundary (0x7F/0x80, 0x7FF/0x800, 0xFFFF/0x10000) up to
// 0x10FFFF. The leading "x" shows that AppendUtf8 appends rather than overwrites.
TEST(Encoding, AppendUtf8WritesOneToFourBytes) {
    const std::pair<char32_t, std::string> cases[] = {
        {U'A', "A"},          {0x7F, "\x7F"},        {0x80, "\xC2\x80"},       {U'ç', "ç"},
        {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"}, {U'€', "€"},               {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"}, {U'😀', "😀"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
    for (const auto& [cp, bytes] : cases) {
        std::string out = "x";
        AppendUtf8(out, cp);
        EXPECT_EQ(out, "x" + bytes) << static_cast<unsigned>(cp);
    }
}

}  // namespace

namespace {

// Short decimals take a fast path; it must agree bit for bit with the C library.
TEST(NumberText, ParsingShortDecimalsMatchesStrtold) {
    // A fixed seed makes any failing draw reproducible.
    std::mt19937_64 rng(12345);
    for (int k = 0; k < 20000; ++k) {
        unsigned long long m = rng() % 1000000000000000000ULL;
        int frac = static_cast<int>(rng() % 19);
        std::string digits = std::to_string(m);
        if (frac > 0) {
            // This pads with zeros so the point lands inside the digits. For example, m = 5 and
            // frac = 3 give "0005", then "0.005".
            if (static_cast<int>(digits.size()) <= frac) digits.insert(0, frac - digits.size() + 1, '0');
            digits.insert(digits.size() - frac, 1, '.');
        }
        if (rng() % 2) digits.insert(0, 1, '-');
        // The comparison is exact equality, so any difference in the last bit fails.
        long double expected = std::strtold(digits.c_str(), nullptr);
        EXPECT_EQ(ParseNumber(digits).value(), expected) << digits;
    }
}

// Values the files hold take a fast way to their fifteen digits; it must give the digits
// the C library's exact conversion gives, including values whose sixteenth digit is a
// five and values that round up to one more digit.
TEST(NumberText, FifteenDigitsMatchTheExactConversion) {
    // One digit before the point plus 14 after gives the C library's fifteen significant digits.
    auto exact = [](long double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14Le", v);
        return std::string(buf);
    };
    // The value round-trips through NumberToText and ParseNumber. An equal printout means
    // NumberToText kept the same fifteen digits.
    auto fifteen = [](long double v) {  // back to %.14Le's form from NumberToText
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14Le", ParseNumber(NumberToText(v)).value());
        return std::string(buf);
    };
    std::mt19937_64 rng(2026);
    // These are hand-picked edges, such as a sixteenth digit of five and values like
    // 999999.9999999995 that round up to one more digit.
    std::vector<long double> values = {0.001L, 0.0015L, 999999.9999999995L, 99999999999999.95L, 999999999999999.4L,
                                       2.675L, 0.1L + 0.2L, 712350.5L, 7412000.123L, 1e15L, 123456789.123456789L};
    for (int k = 0; k < 20000; ++k) {
        // The draws are decimals of up to 11 digits divided by 10^0 to 10^6, and 63-bit integers
        // scaled by powers of two down to 2^-99.
        values.push_back(static_cast<long double>(rng() % 100000000000ULL) / std::pow(10.0L, rng() % 7));
        values.push_back(std::ldexp(static_cast<long double>(rng() >> 1), -static_cast<int>(rng() % 100)));
    }
    for (long double v : values) {
        EXPECT_EQ(fifteen(v), exact(v)) << exact(v);
        EXPECT_EQ(fifteen(-v), exact(-v)) << exact(-v);
    }
    // Rounding works on the fifteen-digit text, so 2.675 becomes "2.68". A result of -0.0004 loses
    // its sign, and 999.9995 carries over to "1000.000".
    EXPECT_EQ(FixedText(2.675L, 2), "2.68");
    EXPECT_EQ(FixedText(-0.0004L, 3), "0.000");
    EXPECT_EQ(FixedText(999.9995L, 3), "1000.000");
}

}  // namespace
