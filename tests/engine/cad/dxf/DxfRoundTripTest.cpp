// Every ASCII drawing of the corpus in the fixtures: open, add what the system adds (a line, a
// polyline, block references of a block the file defines and of symbol drawings of
// both record families, extended data on a new and on an existing entity), save, and
// check that every original record survives unchanged and in order, that the additions
// read back, and that ezdxf reads and audits the result as it did the original.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "ExternalTools.h"
#include "engine/Errors.h"
#include "engine/cad/dxf/DxfDrawing.h"
#include "engine/cad/dxf/DxfTestSupport.h"

namespace engine::dxf {
namespace {

namespace fs = std::filesystem;
using dxftest::Record;

const cad::GroupList kProfileData = {
    {1001, "PERFILALINTELMIRA"}, {1000, "/projetos/estrada ção/eixo.alt"}, {1000, "10"}, {1000, "812.5"}, {1000, "0"}};

// Listed while the tests are being discovered: a folder that cannot be read gives no
// files (and a failing check of the empty instantiation), never an exception.
std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(QUANT_CORPUS_DIR, ec)) {
        std::string name = entry.path().filename().string();
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.size() > 4 && lower.substr(lower.size() - 4) == ".dxf" && lower.rfind("bin_", 0) != 0)
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Whether `saved` is `original` with only what a save may change: $HANDSEED in the
// header, the count of a table, or extended data after the original groups of the
// entity that received it.
bool Survives(const Record& original, const Record& saved, bool gotXData) {
    if (original.pairs == saved.pairs) return true;
    if (original.pairs.empty() || saved.pairs.empty() || original.pairs[0] != saved.pairs[0]) return false;
    const std::string& type = original.pairs[0].second;
    if (gotXData)
        return saved.pairs.size() > original.pairs.size() &&
               std::equal(original.pairs.begin(), original.pairs.end(), saved.pairs.begin());
    if (type != "SECTION" && type != "TABLE") return false;
    // $HANDSEED may be added or changed, a table's count changed.
    auto masked = [&](const std::vector<dxftest::Pair>& pairs) {
        std::vector<dxftest::Pair> out;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i] == dxftest::Pair{9, "$HANDSEED"}) {
                ++i;
                continue;
            }
            out.push_back(type == "TABLE" && pairs[i].first == 70 ? dxftest::Pair{70, "*"} : pairs[i]);
        }
        return out;
    };
    return masked(original.pairs) == masked(saved.pairs);
}

// Position among the entities of model space read from the file.
int ModelIndex(const DxfDrawing& drawing, EntityId id) {
    int index = 0;
    for (const DrawingEntity& e : drawing.Entities()) {
        if (e.space != Space::Model || e.added) continue;
        if (e.id == id) return index;
        ++index;
    }
    return -1;
}

class CorpusRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusRoundTrip, KeepsEveryRecordAndReadsBackTheAdditions) {
    const std::string source = std::string(QUANT_CORPUS_DIR) + "/" + GetParam();
    const std::string fixtures = std::string(QUANT_FIXTURES_DIR) + "/dxf/";
    dxftest::TempDir dir;
    const std::string target = dir.File(GetParam());

    auto drawing = DxfDrawing::Open(source);
    const std::string originalBytes = dxftest::ReadFile(source);
    ASSERT_EQ(drawing->Serialize(), originalBytes) << "an untouched drawing saves byte for byte";

    // An existing entity of model space gets data as well.
    const DrawingEntity* existing = nullptr;
    for (const DrawingEntity& e : drawing->Entities())
        if (e.space == Space::Model && !e.deleted) {
            existing = &e;
            break;
        }
    const EntityId existingId = existing ? existing->id : 0;
    const int existingLine = existing ? static_cast<int>(existing->line) : -1;
    const int existingIndex = existing ? ModelIndex(*drawing, existingId) : -1;
    const std::string definedBlock = [&] {
        for (const BlockDefinition& b : drawing->Blocks())
            if (drawing->FindBlock(b.name)) return b.name;
        return std::string();
    }();

    EntityId line = drawing->AddLine({1, 2, 0}, {3, 4, 0});
    drawing->AddPolyline({0, 0, 10, 0, 10, 10, 0, 10});
    drawing->SetXData(line, kProfileData);
    if (existingId) drawing->SetXData(existingId, {{1001, "QUANTTESTE"}, {1000, "existente"}, {1040, "2.5"}});
    for (const char* symbol : {"simbolo_r12", "simbolo_r2018"}) {
        auto file = DxfDrawing::Open(fixtures + symbol + ".dxf");
        drawing->ImportBlock(*file, symbol);
        drawing->AddInsert({100, 200, 0}, symbol, 1, 1, 1, 0);
    }
    if (!definedBlock.empty()) drawing->AddInsert({5, 6, 0}, definedBlock, 2, 2, 2, 30);
    drawing->SaveAs(target);

    // Every original record, in order, unchanged but for what a save may change.
    const std::vector<Record> before = dxftest::Records(originalBytes);
    const std::string savedBytes = dxftest::ReadFile(target);
    const std::vector<Record> after = dxftest::Records(savedBytes);
    std::size_t j = 0;
    for (const Record& r : before) {
        bool gotXData = r.line == existingLine;
        while (j < after.size() && !Survives(r, after[j], gotXData)) ++j;
        ASSERT_LT(j, after.size()) << "record of line " << r.line << " (" << r.pairs[0].second << ") was lost";
        ++j;
    }

    // Line ends as the file had them.
    bool crlf = originalBytes.find("\r\n") != std::string::npos;
    std::size_t lf = std::count(savedBytes.begin(), savedBytes.end(), '\n');
    std::size_t crlfCount = 0;
    for (std::size_t p = savedBytes.find("\r\n"); p != std::string::npos; p = savedBytes.find("\r\n", p + 2))
        ++crlfCount;
    EXPECT_EQ(crlfCount, crlf ? lf : 0u);

    // Handles stay unique.
    std::set<std::string> handles;
    bool handlesUnique = true;
    for (const Record& r : after)
        for (const auto& [code, value] : r.pairs)
            if (code == 5 && r.pairs[0].second != "DIMSTYLE" && r.pairs[0].second != "SECTION")
                handlesUnique &= handles.insert(value).second;
    EXPECT_TRUE(handlesUnique);

    // The additions read back.
    auto reopened = DxfDrawing::Open(target);
    const DrawingContent& c = reopened->Content();
    auto findModel = [&](auto predicate) -> const DrawingEntity* {
        for (const DrawingEntity& e : reopened->Entities())
            if (e.space == Space::Model && predicate(e)) return &e;
        return nullptr;
    };
    const DrawingEntity* savedLine = findModel([](const DrawingEntity& e) {
        return e.type == "LINE" && e.p1.x == 1 && e.p1.y == 2 && e.p2.x == 3 && e.p2.y == 4;
    });
    ASSERT_NE(savedLine, nullptr);
    EXPECT_EQ(reopened->XDataOf(savedLine->id, "perfilalintelmira"), kProfileData);
    std::string polyType = c.HasLwPolyline() ? "LWPOLYLINE" : "POLYLINE";
    const DrawingEntity* savedPoly = findModel([&](const DrawingEntity& e) {
        return e.type == polyType && e.coords == std::vector<double>{0, 0, 10, 0, 10, 10, 0, 10};
    });
    EXPECT_NE(savedPoly, nullptr);
    for (const char* symbol : {"simbolo_r12", "simbolo_r2018"}) {
        const BlockDefinition* block = reopened->FindBlock(symbol);
        ASSERT_NE(block, nullptr) << symbol;
        EXPECT_DOUBLE_EQ(block->base.x, 1.0);
        // Lines, polylines and references cross between record families; circles and
        // texts are copied within a family.
        std::set<std::string> kinds;
        for (EntityId id : block->entities) kinds.insert(reopened->Entities()[id - 1].type);
        bool sameFamily = c.Modern() == (std::string(symbol) == "simbolo_r2018");
        std::set<std::string> expected = {"LINE", "INSERT", "POLYLINE"};
        if (sameFamily) expected.insert({"CIRCLE", "TEXT"});
        if (sameFamily || c.HasLwPolyline()) expected.erase("POLYLINE");
        for (const std::string& kind : expected) EXPECT_TRUE(kinds.count(kind)) << symbol << " " << kind;
        EXPECT_NE(reopened->FindBlock("SETA"), nullptr);
        EXPECT_NE(findModel([&](const DrawingEntity& e) {
                      return e.type == "INSERT" && e.blockName == symbol && e.p1.x == 100 && e.p1.y == 200;
                  }),
                  nullptr)
            << symbol;
    }
    if (!definedBlock.empty()) {
        EXPECT_NE(findModel([&](const DrawingEntity& e) {
                      return e.type == "INSERT" && e.blockName == definedBlock && e.xscale == 2 && e.rotation == 30;
                  }),
                  nullptr);
    }
    if (existingId) {
        EntityId again = 0;
        for (const DrawingEntity& e : reopened->Entities())
            if (e.space == Space::Model && ModelIndex(*reopened, e.id) == existingIndex) again = e.id;
        ASSERT_NE(again, 0u);
        cad::GroupList data = reopened->XDataOf(again, "QUANTTESTE");
        ASSERT_EQ(data.size(), 3u);
        EXPECT_EQ(data[1].value, "existente");
    }
    for (const char* app : {"PERFILALINTELMIRA", "QUANTTESTE", "SIMBOLOAPP"})
        if (existingId || std::string(app) != "QUANTTESTE") {
            EXPECT_TRUE(std::any_of(c.applications.begin(), c.applications.end(), [&](const std::string& a) {
                return a == app;
            })) << app;
        }

    // ezdxf reads and audits the saved file as it did the original.
    if (!testtools::MissingEzdxf().empty()) GTEST_SKIP() << testtools::MissingEzdxf();
    std::vector<std::string> reports;
    std::vector<int> audit = dxftest::EzdxfAudit({source, target}, &reports);
    ASSERT_EQ(audit.size(), 2u) << "a auditoria do ezdxf não respondeu";
    EXPECT_EQ(audit[1], audit[0]) << reports[1];
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRoundTrip, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(CorpusRoundTrip, BinaryDxfIsRefusedNamingTheFile) {
    const std::string path = std::string(QUANT_CORPUS_DIR) + "/bin_dxf_r14.dxf";
    try {
        DxfDrawing::Open(path);
        FAIL() << "binary DXF opened";
    } catch (const DrawingError& e) {
        EXPECT_EQ(std::string(e.what()), "O arquivo " + path +
                                             " é um DXF binário; salve-o como DXF ASCII no programa de CAD e "
                                             "abra-o novamente.");
    }
}

}  // namespace
}  // namespace engine::dxf
