// Reading drawings: what lands where (extended data on its own entity and not on its
// neighbours, block and paper-space entities kept out of model space), geometry of the kinds the system reads, text encodings, and malformed files.
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/cad/dxf/DxfDrawing.h"
#include "engine/cad/dxf/DxfTestSupport.h"

namespace engine::dxf {
namespace {

using dxftest::Dxf;

// Callers pass records ending in '|', so the closing 0|ENDSEC starts its own pair. The trailing
// EOF makes these well-formed files, unlike the cut ones in the malformed cases.
std::string Entities(const std::string& records) { return "0|SECTION|2|ENTITIES|" + records + "0|ENDSEC|0|EOF"; }

// Keeps the order of Entities() and drops anything outside model space, so ms[i] below is the i-th
// model-space record in the file.
std::vector<const DrawingEntity*> ModelSpace(const DxfDrawing& d) {
    std::vector<const DrawingEntity*> out;
    for (const DrawingEntity& e : d.Entities())
        if (e.space == Space::Model) out.push_back(&e);
    return out;
}

// Each application's groups must stay on the entity whose record carries them, including the last
// entity before ENDSEC, where no following record marks the end.
TEST(DxfReader, ExtendedDataLandsOnTheEntityThatCarriesIt) {
    // The data must go to the entity that carries it, not to its neighbours.
    auto d = DxfDrawing::FromBytes(Dxf(Entities("0|POINT|8|A|10|1|20|2|30|0|"
                                                "0|POINT|8|B|10|3|20|4|30|0|1001|APP1|1000|de B|1040|2.5|1070|7|"
                                                "0|CIRCLE|8|C|10|0|20|0|40|1|1001|APP2|1000|do c\xEDrculo|"
                                                "0|LINE|8|D|10|0|20|0|11|1|21|1|1001|APP1|1000|x|1001|APP3|1000|y|")),
                                   "teste.dxf");
    // The four records become four model-space entities, in file order A, B, C, D.
    auto ms = ModelSpace(*d);
    ASSERT_EQ(ms.size(), 4u);
    EXPECT_TRUE(ms[0]->xdata.empty());
    // Asked for "app1", the lookup finds the data stored as "APP1". The list starts with the 1001
    // name group and keeps real and integer values as text, "2.5" and "7".
    EXPECT_EQ(d->XDataOf(ms[1]->id, "app1"),
              (cad::GroupList{{1001, "APP1"}, {1000, "de B"}, {1040, "2.5"}, {1070, "7"}}));
    // The single byte \xED in the file comes back as the UTF-8 "í".
    EXPECT_EQ(d->XDataOf(ms[2]->id, "APP2"), (cad::GroupList{{1001, "APP2"}, {1000, "do círculo"}}));
    // The last entity before ENDSEC, with two applications.
    EXPECT_EQ(d->XDataOf(ms[3]->id, "APP1"), (cad::GroupList{{1001, "APP1"}, {1000, "x"}}));
    EXPECT_EQ(d->XDataOf(ms[3]->id, "APP3"), (cad::GroupList{{1001, "APP3"}, {1000, "y"}}));
    // An application the entity does not carry gives an empty list, not an error.
    EXPECT_TRUE(d->XDataOf(ms[1]->id, "APP2").empty());
    // An empty name returns every group of every application on the entity: two for APP1 plus two
    // for APP3.
    EXPECT_EQ(d->XDataOf(ms[3]->id, "").size(), 4u);  // every application
}

TEST(DxfReader, GeometryOfTheKindsTheSystemReads) {
    auto d = DxfDrawing::FromBytes(
        Dxf(Entities("0|LINE|5|2A|8|RUAS|10|1.5|20|2.5|30|0|11|10|21|20|31|0|"
                     "0|POINT|8|ARV|10|7|20|8|30|9|"
                     // a count that lies: only two vertices follow
                     "0|LWPOLYLINE|8|LIMPEZA|90|2000000000|70|1|10|0|20|0|10|5|20|6|"
                     "0|POLYLINE|8|P|66|1|70|0|0|VERTEX|8|P|10|1|20|2|30|0|0|VERTEX|8|P|10|3|20|4|30|0|0|SEQEND|8|P|"
                     "0|POLYLINE|8|P3|66|1|70|8|0|VERTEX|8|P3|10|1|20|2|30|3|70|32|0|SEQEND|"
                     "0|INSERT|8|0|2|Bueiro|10|100|20|200|30|0|41|2|50|45|")),
        "geo.dxf");
    auto ms = ModelSpace(*d);
    // VERTEX and SEQEND records fold into their POLYLINE, so the six top-level records give six
    // entities, not eleven.
    ASSERT_EQ(ms.size(), 6u);
    EXPECT_EQ(ms[0]->type, "LINE");
    // The handle text "2A" is read as hexadecimal.
    EXPECT_EQ(ms[0]->handle, 0x2Au);
    EXPECT_EQ(ms[0]->layer, "RUAS");
    EXPECT_DOUBLE_EQ(ms[0]->p1.x, 1.5);
    EXPECT_DOUBLE_EQ(ms[0]->p1.y, 2.5);
    EXPECT_DOUBLE_EQ(ms[0]->p2.x, 10);
    EXPECT_DOUBLE_EQ(ms[0]->p2.y, 20);
    EXPECT_DOUBLE_EQ(ms[1]->p1.z, 9);
    // Group 90 claims 2000000000 vertices, but only the pairs actually present are kept, as a flat
    // x, y list.
    EXPECT_EQ(ms[2]->coords, (std::vector<double>{0, 0, 5, 6}));
    EXPECT_EQ(ms[2]->flags, 1);
    // A POLYLINE with flag 0 stores x, y per vertex and leaves out the vertex z values.
    EXPECT_EQ(ms[3]->coords, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(ms[4]->coords, (std::vector<double>{1, 2, 3}));  // 3D: x, y, z
    // The block name keeps its case as written, though FindBlock matches names regardless of case.
    EXPECT_EQ(ms[5]->blockName, "Bueiro");
    EXPECT_DOUBLE_EQ(ms[5]->p1.y, 200);
    EXPECT_DOUBLE_EQ(ms[5]->xscale, 2);
    EXPECT_DOUBLE_EQ(ms[5]->rotation, 45);
}

TEST(DxfReader, BlockAndPaperSpaceEntitiesAreNotModelSpace) {
    auto d = DxfDrawing::FromBytes(
        Dxf("0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|2|0|LAYER|2|RUAS|70|0|62|3|6|CONTINUOUS|"
            "0|LAYER|2|Cerca|70|0|62|-5|6|CONTINUOUS|0|ENDTAB|0|ENDSEC|"
            "0|SECTION|2|BLOCKS|0|BLOCK|8|0|2|BUEIRO|70|0|10|1|20|2|30|0|3|BUEIRO|"
            "0|POINT|8|0|10|5|20|5|30|0|0|LINE|8|0|10|0|20|0|11|1|21|1|0|ENDBLK|8|0|0|ENDSEC|"
            "0|SECTION|2|ENTITIES|0|POINT|8|0|10|1|20|1|30|0|0|POINT|67|1|8|0|10|2|20|2|30|0|0|ENDSEC|0|EOF"),
        "blocos.dxf");
    auto ms = ModelSpace(*d);
    // Two POINTs sit in ENTITIES, but the second carries 67=1 (paper space). The block's two
    // entities stay in the block too, so one entity is left.
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_DOUBLE_EQ(ms[0]->p1.x, 1);
    // The lower-case lookup finds the block defined as "BUEIRO".
    const BlockDefinition* block = d->FindBlock("bueiro");
    ASSERT_NE(block, nullptr);
    // Only the POINT and LINE between BLOCK and ENDBLK belong to the block.
    EXPECT_EQ(block->entities.size(), 2u);
    // The base comes from the BLOCK record's own 10/20 groups: (1, 2).
    EXPECT_DOUBLE_EQ(block->base.y, 2);
    // Layers keep table order, and the name "Cerca" keeps its case.
    ASSERT_EQ(d->Layers().size(), 2u);
    EXPECT_EQ(d->Layers()[0].color, 3);
    EXPECT_EQ(d->Layers()[1].name, "Cerca");
    EXPECT_EQ(d->Layers()[1].color, -5);  // off
}

TEST(DxfReader, TextIsReadInTheEncodingOfTheVersion) {
    // Up to 2004 the drawing's code page (Windows-1252), from 2007 UTF-8; both may
    // escape characters as \U+XXXX.
    std::string cp1252 = Dxf("0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|0|ENDSEC|" +
                             Entities("0|POINT|8|Ma\xE7\xE3|10|0|20|0|1001|APP|1000|\\U+03B1 \xE9|"));
    std::string utf8 = Dxf("0|SECTION|2|HEADER|9|$ACADVER|1|AC1032|0|ENDSEC|" +
                           Entities("0|POINT|8|Maçã|10|0|20|0|1001|APP|1000|\\U+03B1 é|"));
    // Both byte strings must decode to the same UTF-8 text. Under AC1015 the bytes \xE7\xE3 become
    // "çã"; under AC1032 the UTF-8 passes through. The \U+03B1 escape becomes "α" in both.
    for (const std::string& bytes : {cp1252, utf8}) {
        auto d = DxfDrawing::FromBytes(bytes, "texto.dxf");
        auto ms = ModelSpace(*d);
        ASSERT_EQ(ms.size(), 1u);
        EXPECT_EQ(ms[0]->layer, "Maçã");
        EXPECT_EQ(d->XDataOf(ms[0]->id, "APP")[1].value, "α é");
    }
}

TEST(DxfReader, MalformedFilesGiveAMessageNamingFileAndLine) {
    // One malformed input: its bytes, the name reported in errors, and the exact message expected.
    struct Case {
        std::string bytes, name, message;
    };
    const Case cases[] = {
        {"AutoCAD Binary DXF\r\n\x1A\0...", "b.dxf",
         "O arquivo b.dxf é um DXF binário; salve-o como DXF ASCII no programa de CAD e abra-o novamente."},
        {"AC1015\0\0\0\0", "d.dxf",
         "O arquivo d.dxf é um desenho DWG; salve-o como DXF ASCII no programa de CAD e abra-o novamente."},
        {"qualquer coisa", "x.dwg",
         "O arquivo x.dwg é um desenho DWG; salve-o como DXF ASCII no programa de CAD e abra-o novamente."},
        {"\n\n  \r\n", "v.dxf", "O arquivo v.dxf está vazio."},
        {"olá\nmundo\n", "g.dxf", "O arquivo g.dxf não é um DXF válido: código de grupo inválido \"ol??\" na linha 1."},
        {Dxf("0|SECTION|2|ENTITIES|0|POINT|10"), "t.dxf",
         "O arquivo t.dxf está incompleto: falta o valor do código de grupo 10 da linha 7."},
        {Dxf("0|SECTION|2|ENTITIES|0|POINT|10|1|20|2"), "s.dxf",
         "O arquivo s.dxf está incompleto: a seção ENTITIES aberta na linha 1 não termina."},
        {Dxf("0|SECTION|2|TABLES|0|SECTION|2|ENTITIES|0|ENDSEC|0|EOF"), "n.dxf",
         "O arquivo n.dxf está incompleto: a seção TABLES aberta na linha 1 não termina antes da linha 5."},
        {Dxf("0|POINT|10|1|0|EOF"), "f.dxf",
         "O arquivo f.dxf não é um DXF válido: registro POINT fora de uma seção (linha 1)."},
        {Dxf("0|SECTION|2|ENTITIES|99999|x|0|ENDSEC"), "c.dxf",
         "O arquivo c.dxf não é um DXF válido: código de grupo inválido \"99999\" na linha 5."},
        // Twenty digits: refused, not overflowed.
        {Dxf("0|SECTION|2|ENTITIES|0|POINT|99999999999999999999|x|0|ENDSEC"), "o.dxf",
         "O arquivo o.dxf não é um DXF válido: código de grupo inválido \"99999999999999999999\" na linha 7."},
        // A coordinate, scale or angle the store keeps must be a whole finite number: the
        // value's own line is named (points, polylines and their vertices, block
        // references, block bases).
        {Dxf(Entities("0|POINT|8|ARVORES|10|nan|20|2|")), "p.dxf",
         "O arquivo p.dxf não é um DXF válido: na linha 10, o valor \"nan\" (código 10) não é um número; "
         "o separador decimal é o ponto."},
        {Dxf(Entities("0|LWPOLYLINE|8|MATO|90|2|10|1|20|2|10|712350,5|20|3|")), "l.dxf",
         "O arquivo l.dxf não é um DXF válido: na linha 16, o valor \"712350,5\" (código 10) não é um número; "
         "o separador decimal é o ponto."},
        {Dxf(Entities("0|POLYLINE|66|1|70|8|0|VERTEX|10|1|20|2|30|inf|0|SEQEND|")), "v.dxf",
         "O arquivo v.dxf não é um DXF válido: na linha 18, o valor \"inf\" (código 30) não é um número; "
         "o separador decimal é o ponto."},
        {Dxf(Entities("0|INSERT|2|BUEIRO|10|1|20|2|50|1e999|")), "i.dxf",
         "O arquivo i.dxf não é um DXF válido: na linha 14, o valor \"1e999\" (código 50) não é um número; "
         "o separador decimal é o ponto."},
        {Dxf("0|SECTION|2|BLOCKS|0|BLOCK|2|B|10|0|20| 1.5x|0|ENDBLK|0|ENDSEC|0|EOF"), "b2.dxf",
         "O arquivo b2.dxf não é um DXF válido: na linha 12, o valor \" 1.5x\" (código 20) não é um número; "
         "o separador decimal é o ponto."},
        // A flag, count or colour must be a whole number: its line is named, whether or not
        // the store reads that group.
        {Dxf(Entities("0|LWPOLYLINE|8|MATO|90|2.5|10|1|20|2|")), "n90.dxf",
         "O arquivo n90.dxf não é um DXF válido: na linha 10, o valor \"2.5\" (código 90) não é um número inteiro."},
        {Dxf(Entities("0|POLYLINE|66|1|70|1e3|0|SEQEND|")), "n70.dxf",
         "O arquivo n70.dxf não é um DXF válido: na linha 10, o valor \"1e3\" (código 70) não é um número inteiro."},
        {Dxf(Entities("0|POINT|8|0|62|vermelho|10|1|20|2|")), "n62.dxf",
         "O arquivo n62.dxf não é um DXF válido: na linha 10, o valor \"vermelho\" (código 62) não é um número inteiro."},
        {Dxf(Entities("0|POINT|8|0|71||10|1|20|2|")), "n71.dxf",
         "O arquivo n71.dxf não é um DXF válido: na linha 10, o valor \"\" (código 71) não é um número inteiro."},
        {Dxf(Entities("0|POINT|8|0|160|99999999999999999999|10|1|20|2|")), "n160.dxf",
         "O arquivo n160.dxf não é um DXF válido: na linha 10, o valor \"99999999999999999999\" (código 160) é "
         "grande demais."},
        // A block runs to its ENDBLK, not into the next block or past its section.
        {Dxf("0|SECTION|2|BLOCKS|0|BLOCK|2|A|10|0|20|0|0|POINT|10|1|20|1|0|BLOCK|2|B|0|ENDBLK|0|ENDSEC|0|EOF"),
         "blk.dxf",
         "O arquivo blk.dxf não é um DXF válido: o bloco \"A\" aberto na linha 5 não termina (falta o registro "
         "ENDBLK) antes da linha 19."},
        {Dxf("0|SECTION|2|BLOCKS|0|BLOCK|2|A|10|0|20|0|0|ENDSEC|0|EOF"), "blk2.dxf",
         "O arquivo blk2.dxf não é um DXF válido: o bloco \"A\" aberto na linha 5 não termina (falta o registro "
         "ENDBLK) antes da linha 13."},
    };
    // Every case must throw DrawingError. A case that opens is reported by name instead of ending
    // the loop.
    for (const Case& c : cases) {
        try {
            DxfDrawing::FromBytes(c.bytes, c.name);
            ADD_FAILURE() << c.name << " opened";
        } catch (const DrawingError& e) {
            // The whole message is compared, so wording, file name, quoting and line number all
            // count.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A coordinate, scale or angle that is no number would be read as 0: trees, bush and
// culverts would silently drop to the origin. The drawing is refused naming the line.
TEST(DxfReader, ANumberThatIsNoneRefusesTheDrawingNamingItsLine) {
    // One invalid number: the records inside ENTITIES, the value text expected in quotes, and its
    // line.
    struct Case {
        const char* records;
        const char* value;
        int line;
    };
    const Case cases[] = {
        {"0|POINT|8|ARVORES|10|nan|20|2|", "nan", 10},
        {"0|POINT|8|ARVORES|10|1|20|inf|", "inf", 12},
        {"0|LWPOLYLINE|8|MATO|90|2|10|0|20|0|10|712350,5|20|6|", "712350,5", 16},
        {"0|POLYLINE|8|P|66|1|0|VERTEX|8|P|10|1|20|-INF|0|SEQEND|", "-INF", 18},
        {"0|INSERT|8|0|2|BUEIRO|10|100|20|200|41|1e999|", "1e999", 16},
        {"0|INSERT|8|0|2|BUEIRO|10|100|20|200|50|quarenta|", "quarenta", 16},
    };
    for (const Case& c : cases) {
        try {
            DxfDrawing::FromBytes(Dxf(Entities(c.records)), "numeros.dxf");
            ADD_FAILURE() << c.records << " opened";
        } catch (const DrawingError& e) {
            const std::string msg = e.what();
            // Only the file name, "linha N," with its comma, and the quoted value are required;
            // the rest of the wording may vary.
            EXPECT_NE(msg.find("numeros.dxf"), std::string::npos) << msg;
            EXPECT_NE(msg.find("linha " + std::to_string(c.line) + ","), std::string::npos) << msg;
            EXPECT_NE(msg.find(std::string("\"") + c.value + "\""), std::string::npos) << msg;
        }
    }
}

// QUANT_CORPUS_DIR comes from the build; text.dxf there must open whole before being cut.
TEST(DxfReader, ATruncatedCorpusDrawingIsRefused) {
    std::string path = std::string(QUANT_CORPUS_DIR) + "/text.dxf";
    auto whole = DxfDrawing::Open(path);
    // Content().bytes holds the file as read, copied here so prefixes can be taken from it.
    std::string bytes(whole->Content().bytes);
    // Each of the three prefixes must be refused with DrawingError rather than opened as a shorter
    // drawing.
    for (std::size_t cut : {bytes.size() / 3, bytes.size() / 2 + 7, bytes.size() - 30})
        EXPECT_THROW(DxfDrawing::FromBytes(bytes.substr(0, cut), "cortado.dxf"), DrawingError) << cut;
}

}  // namespace
}  // namespace engine::dxf
