#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/Errors.h"
#include "engine/grid/CellNumber.h"
#include "engine/session/Session.h"
#include "engine/session/SessionExport.h"
#include "engine/text/TypedNumber.h"

using namespace engine;

namespace {

// What the user types into a number box, and what is kept (nullopt: refused).
struct TypedCase {
    const char* typed;
    std::optional<std::string> stored;
};

TEST(TypedNumber, CommaIsTheDecimalSeparatorAndThePointStaysInStore) {
    const TypedCase cases[] = {
        {"99,5", "99.5"},        {"99.5", "99.5"},   {" -0,25 ", "-0.25"}, {"40", "40"},
        {"", ""},                {"   ", ""},         {",5", ".5"},         {"1e3", "1e3"},
        {"1.234,5", std::nullopt}, {"1,234.5", std::nullopt}, {"1,2,3", std::nullopt},
        {"12 m", std::nullopt},  {",", std::nullopt}, {"abc", std::nullopt},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.stored) {
            EXPECT_EQ(StoredNumberText(c.typed, "Campo"), *c.stored);
            if (!c.stored->empty()) {
                EXPECT_TRUE(ParseTypedNumber(c.typed));
            }
        } else {
            EXPECT_FALSE(ParseTypedNumber(c.typed));
            try {
                StoredNumberText(c.typed, "Comprimento da Linha de Pesquisa");
                ADD_FAILURE() << "accepted";
            } catch (const ConversionError& e) {
                const std::string m = e.what();
                EXPECT_NE(m.find("Comprimento da Linha de Pesquisa"), std::string::npos) << m;
                EXPECT_NE(m.find(std::string("\"") + c.typed + "\""), std::string::npos) << m;
            }
        }
    }
    EXPECT_EQ(*ParseTypedNumber("99,5"), *ParseTypedNumber("99.5"));
    // A number written right but beyond what the program counts with says so.
    for (const auto& [typed, says] : {std::pair{"1e5000", "grande demais"}, std::pair{"-2,5e99999", "grande demais"},
                                      std::pair{"1e5000x", "não é um número"}}) {
        try {
            StoredNumberText(typed, "Campo");
            ADD_FAILURE() << typed;
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

// The same routine behind --campo and the edit boxes: a number field keeps the point,
// a refused text leaves the field as it was and names its label; text fields keep
// what was typed, comma and all.
TEST(TypedNumber, NumberFieldsTakeTypedNumbersAndNameTheirLabel) {
    Session s;
    SetFieldText(s, "lped", "25,5");
    EXPECT_EQ(s.clearing.lped, "25.5");
    SetFieldText(s, "edit11", "");
    EXPECT_EQ(s.budget.edit11, "");
    try {
        SetFieldText(s, "lped", "1.234,5");
        FAIL() << "accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Comprimento da Linha de Pesquisa: \"1.234,5\" não é um número", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(s.clearing.lped, "25.5");
    SetFieldText(s, "Edit8", "Três Barras, SC");
    EXPECT_EQ(s.budget.Edit8, "Três Barras, SC");
}

// A cell is named as the user sees it: the tab's caption, the row's station and the
// column's title; typing into a number column goes through the typed-number routine.
TEST(TypedNumber, CellsAreNamedInTheUsersWords) {
    Session s;
    Grid& g = s.nota.sgnt;
    g.SetRowCount(63);
    g.SetCell(0, 62, "62");
    g.SetCell(10, 62, "x");
    try {
        CellNumber(g, 10, 62);
        FAIL() << "accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "Nota de Serviço, estaca 62, coluna Cota Offset D: \"x\" não é um número válido.");
    }
    EXPECT_EQ(CellPlace(s.budget.sgorc, 5, 1), "Orçamento, linha 1, coluna a Executar %");
    EXPECT_EQ(TypedCellText(s.budget.sgorc, 5, 1, "99,5"), "99.5");
    EXPECT_EQ(TypedCellText(s.budget.sgorc, 1, 1, "Brita, 1ª"), "Brita, 1ª");  // a text column
    s.budget.sgorc.SetCell(5, 1, "Sub Total");
    EXPECT_EQ(TypedCellText(s.budget.sgorc, 5, 1, "Sub Total"), "Sub Total");  // left as it was
    EXPECT_THROW(TypedCellText(s.budget.sgorc, 5, 1, "1.234,5"), ConversionError);
    for (const Grid* grid : s.Grids()) EXPECT_FALSE(grid->Caption().empty()) << grid->Name();
}

}  // namespace
