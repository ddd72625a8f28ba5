#include <gtest/gtest.h>

#include "engine/text/BrazilianNumbers.h"

using namespace engine;

// Numbers alone take the thousands point and the decimal comma; what only looks like
// a number (inside a code, a unit, a date, a path) stays as it was; padding in front
// of a number gives room to its longer form.
TEST(BrazilianNumbers, NumbersAloneAreWrittenTheBrazilianWay) {
    const std::pair<const char*, const char*> cases[] = {
        {"640717.37", "640.717,37"},
        {"-1234567.5", "-1.234.567,5"},
        {"999.99", "999,99"},
        {"1000", "1.000"},
        {"0.000", "0,000"},
        {"12", "12"},
        {"", ""},
        {"TOTAL VOLUME DE CORTE:    22027.280 m3.", "TOTAL VOLUME DE CORTE:   22.027,280 m3."},
        {"Extensão: 2.487 km", "Extensão: 2,487 km"},
        {"BDI (26.08 %)", "BDI (26,08 %)"},
        {"(12.5)", "(12,5)"},
        {"x 12.5.", "x 12,5."},
        // Not numbers of their own.
        {"m3", "m3"},
        {"E12+5", "E12+5"},
        {"1.2.3", "1.2.3"},
        {"15/03/2024", "15/03/2024"},
        {"Acórdão 2622/2013", "Acórdão 2622/2013"},
        {"1ª categoria", "1ª categoria"},
        {"Estrada-2.5.alg", "Estrada-2.5.alg"},
        {"1E20", "1E20"},
        {"a1234.5", "a1234.5"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WithBrazilianNumbers(in), out) << in;

    // Padded to a column: the width stays while there are blanks to take.
    EXPECT_EQ(WithBrazilianNumbers("    1234567.89"), "  1.234.567,89");
    EXPECT_EQ(WithBrazilianNumbers("1234567.89"), "1.234.567,89");
    EXPECT_EQ(WithBrazilianNumbers("    1234567.89", false), "    1.234.567,89");
    // A blank that parts a number from a word is no padding.
    EXPECT_EQ(WithBrazilianNumbers("800 a 1000 m"), "800 a 1.000 m");
    EXPECT_EQ(WithBrazilianNumbers("R$ 10376.64"), "R$ 10.376,64");
    EXPECT_EQ(WithBrazilianNumbers("Sub Total  14504.95"), "Sub Total 14.504,95");
    EXPECT_EQ(WithBrazilianNumbers(" 1234.5"), "1.234,5");
}
