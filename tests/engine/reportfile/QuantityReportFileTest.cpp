#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/resource.h>

#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/Errors.h"
#include "engine/budget/Schedule.h"
#include "engine/budget/ScheduleFiles.h"
#include "engine/budget/BudgetFixture.h"
#include "engine/calc/ServiceNote.h"
#include "engine/startup/ProjectReader.h"
#include "engine/reportfile/QuantityReportFile.h"
#include "doubles/RecordingInteraction.h"
#include "engine/session/SessionExport.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"
#include "engine/text/ValueNotes.h"
#include "engine/grid/GridText.h"
#include "engine/project/ProjectFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kRpr = QUANT_FIXTURES_DIR "/rpr/";

// The header as the file keeps it: the control on each line (1-based), and the
// width a value is cut to when it shares its line (0: the whole line).
struct HeaderPlace {
    const char* name;
    int line;
    int width;
};
const std::vector<HeaderPlace> kHeader = {
    {"edit1", 2, 0},       {"edit2", 3, 15},      {"eao", 3, 15},        {"edit3", 4, 0},
    {"edi", 5, 0},         {"Edit4", 6, 0},       {"edit12", 7, 0},      {"edit5", 8, 0},
    {"edit6", 9, 30},      {"AlignEdit6", 9, 30}, {"Edit7", 10, 0},      {"lped", 11, 0},
    {"ed1", 12, 0},        {"ed2", 13, 0},        {"ed3", 14, 0},        {"ed4", 15, 0},
    {"ed5", 16, 0},        {"ed6", 17, 0},        {"CheckBox1", 18, 0},  {"AlignEdit3", 19, 0},
    {"CheckBox2", 20, 0},  {"AlignEdit4", 21, 0}, {"CheckBox3", 22, 0},  {"AlignEdit5", 23, 0},
    {"AlignEdit1", 24, 0}, {"AlignEdit2", 25, 0}, {"Edit13", 26, 0},     {"Edit15", 27, 0},
    {"Edit16", 28, 0},     {"Edit17", 29, 0},     {"Edit18", 30, 0},     {"b4", 31, 0},
    {"b6", 32, 0},         {"bl4", 33, 0},        {"bl6", 34, 0},        {"tb4", 35, 0},
    {"tb6", 36, 0},        {"tvb", 37, 0},        {"tvr", 38, 0},        {"tvv", 39, 0},
    {"Edit8", 40, 0},      {"Edit9", 41, 0},      {"Edit10", 42, 0},     {"edit11", 43, 0},
    {"edit14", 44, 0},     {"Label43", 45, 0},    {"Label35", 46, 0},    {"Label36", 47, 0},
    {"Label37", 48, 0},    {"Label38", 49, 0},    {"Label39", 50, 0},    {"Label40", 51, 0},
};

// Grid name and the cells its records keep.
const std::vector<std::pair<const char*, int>> kKeptCells = {
    {"sgnt", 24}, {"sgab", 7}, {"sglimp", 7}, {"sglomb", 12}, {"sgdren", 9}, {"sgorc", 7}};

std::string FieldText(const Session& s, const std::string& name) {
    auto f = s.FindField(name);
    if (!f) throw std::runtime_error("campo inexistente no teste: " + name);
    return engine::FieldText(*f);
}

void SetField(Session& s, const std::string& name, const std::string& value) {
    auto f = s.FindField(name);
    if (!f) throw std::runtime_error("campo inexistente no teste: " + name);
    if (f->kind == FieldKind::Check) *f->check = value == "TRUE";
    else *f->text = value;
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(bytes.substr(start, at - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
    return lines;
}

std::string ReadFixture(const std::string& name) { return ReadWholeFile(kRpr + name); }

// A copy of the sample project in a temporary folder, so the report file is written there.
struct SampleProject {
    testproject::TempProject dir;
    SampleProject() {
        fs::copy_file(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra.alg", dir.Alignment());
        fs::copy_file(QUANT_SOURCE_DIR "/sample/projeto/Estrada-Amostra-Projeto.scc", dir.Sections());
    }
    void Load(Session& s) {
        s.project.AlignmentFileName = dir.Alignment();
        s.suiteDir = dir.Suite();
        RecordingInteraction ui;
        ASSERT_EQ(LoadProject(s, ui), LoadOutcome::Loaded);
    }
    std::string Rpr() const { return dir.Path("Estrada.rpr"); }
};

}  // namespace

// Cell positions follow from the widths: one blank between cells, none after every fifth.
TEST(QuantityReportFile, RecordPositions) {
    const std::map<std::string, std::vector<int>> expected = {
        {"NTSV", {6, 22, 38, 54, 70, 85, 101, 117, 133, 149, 164, 180, 196, 212, 228, 243, 259, 275, 291, 307, 322,
                  338, 354, 370}},
        {"SGAB", {6, 22, 38, 54, 70, 85, 101}},
        {"SGLI", {6, 22, 38, 54, 70, 85, 101}},
        {"SGLO", {6, 22, 38, 54, 70, 85, 101, 117, 133, 149, 164, 180}},
        {"SGDR", {6, 22, 38, 54, 70, 85, 101, 117, 133}},
        {"SGOR", {6, 22, 83, 99, 115, 130, 146}},
    };
    ASSERT_EQ(ReportRecordLayouts().size(), expected.size());
    for (const auto& l : ReportRecordLayouts()) EXPECT_EQ(l.Positions(), expected.at(l.tag)) << l.tag;
}

// The sample computed as far as the calculators go, every other kept cell and header
// value filled, saved, and loaded in a new session: everything comes back.
TEST(QuantityReportFile, RoundTripThroughANewSession) {
    SampleProject project;
    Session a;
    project.Load(a);
    ComputeServiceNote(a);
    ASSERT_GT(a.nota.sgnt.RowCount(), 100);

    // Distinct values in every header field, with the texts that test the layout.
    int n = 0;
    for (const auto& h : kHeader)
        if (std::string(h.name).starts_with("CheckBox")) SetField(a, h.name, n++ % 2 ? "TRUE" : "FALSE");
        else SetField(a, h.name, "v" + std::to_string(n++) + " ção");
    a.clearing.edit6 = "123456789012345678901234567890";  // fills its 30 characters
    a.crown.edit2 = "*";                                  // an overflow mark
    a.budget.edit14 = "15/02/2024";
    // Every kept cell of the grids that no calculator fills here; the service note
    // gets its edge cases.
    for (const auto& [name, cells] : kKeptCells) {
        Grid& g = *a.FindGrid(name);
        if (g.Name() == "sgnt") continue;
        g.SetRowCount(7);
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < cells; ++c) g.SetCell(c, r, g.Name() + "-" + std::to_string(c) + "," + std::to_string(r));
    }
    a.nota.sgnt.SetCell(0, 3, "Estaca 12345+678.9");          // 20 characters
    a.nota.sgnt.SetCell(7, 4, "****************");           // overflow marks come back cut
    a.nota.sgnt.SetCell(8, 4, "****");
    a.nota.sgnt.SetCell(23, 5, "");
    a.budget.sgorc.SetCell(1, 2, std::string(70, 'd'));       // description: 60 characters kept
    a.budget.sgorc.SetCell(4, 2, "Ação à vista");             // Windows-1252 letters
    a.MarkChanged();

    SaveQuantityReport(a);
    EXPECT_FALSE(a.ChangedSinceSave());
    const std::string bytes = ReadWholeFile(project.Rpr());
    const auto lines = SplitCrLf(bytes);
    ASSERT_GE(lines.size(), 51u);
    EXPECT_EQ(lines[0], Utf8ToCp1252("Relatório de Quantitativo V 1.1"));
    EXPECT_EQ(lines[8], "123456789012345678901234567890" + Utf8ToCp1252(a.clearing.AlignEdit6));
    EXPECT_EQ(lines[2].substr(0, 15), "*              ");
    EXPECT_EQ(lines[51].substr(0, 5), "NTSV ");
    EXPECT_EQ(lines.size(), 51u + (a.nota.sgnt.RowCount() - 1) + 5 * 6);

    Session b;
    project.Load(b);
    for (const auto& h : kHeader) {
        std::string want = FieldText(a, h.name);
        if (h.width) want = Trim(LeftChars(want, h.width));
        EXPECT_EQ(FieldText(b, h.name), want) << h.name << " (linha " << h.line << ")";
    }
    EXPECT_EQ(b.crown.edit2, "*");
    EXPECT_TRUE(b.budget.baseDateFromReport);
    for (const auto& [name, cells] : kKeptCells) {
        const Grid& ga = *a.FindGrid(name);
        const Grid& gb = *b.FindGrid(name);
        ASSERT_EQ(gb.RowCount(), ga.RowCount()) << name;
        const int width = 15;
        for (int r = 1; r < ga.RowCount(); ++r)
            for (int c = 0; c < cells; ++c) {
                const int w = (name == std::string("sgorc") && c == 1) ? 60 : width;
                EXPECT_EQ(gb.Cell(c, r), Trim(LeftChars(Trim(ga.Cell(c, r)), w))) << name << " " << c << "," << r;
            }
    }
    EXPECT_EQ(b.nota.sgnt.Cell(0, 3), "Estaca 12345+67");
    EXPECT_EQ(b.nota.sgnt.Cell(7, 4), "***************");
    EXPECT_EQ(b.nota.sgnt.Cell(8, 4), "****");
    EXPECT_EQ(b.budget.sgorc.Cell(4, 2), "Ação à vista");
    EXPECT_FALSE(b.ChangedSinceSave());
}

namespace {

struct VersionCase {
    const char* file;
    bool settings;  // speed-bump settings and block names (version 1.1)
    bool budget;    // the budget block
    bool baseDate;
};

void Prefill(Session& s) {
    s.bumps.AlignEdit3 = "antes";
    s.bumps.CheckBox1 = true;
    s.bumps.Edit18 = "antes";
    s.budget.edit14 = "09/09/2009";
    s.budget.Edit8 = "Município do alinhamento";
    s.budget.edit11 = "9.999";
    s.drainage.tvb = "antes";
    for (Grid* g : s.Grids()) {
        g->SetRowCount(9);
        for (int r = 1; r < 9; ++r) g->SetCell(0, r, "antes");
    }
}

}  // namespace

// Each version and shape of the file: what it holds is read, what it lacks stays.
TEST(QuantityReportFile, VersionsAndShapes) {
    const VersionCase cases[] = {
        {"versao-0.rpr", false, true, false},
        {"versao-1.0.rpr", false, true, false},
        {"versao-1.1.rpr", true, true, true},
        {"sem-orcamento.rpr", true, false, false},
        {"so-nota.rpr", true, true, true},
    };
    for (const auto& vc : cases) {
        SCOPED_TRACE(vc.file);
        Session s;
        Prefill(s);
        ReadQuantityReport(s, ReadFixture(vc.file), vc.file);
        EXPECT_EQ(s.crown.edit1, "0.20");
        EXPECT_EQ(s.crown.edit2, "1234.567");
        EXPECT_EQ(s.crown.eao, "2345.678");
        EXPECT_EQ(s.clearing.edit6, "12");
        EXPECT_EQ(s.clearing.AlignEdit6, "567.890");
        EXPECT_EQ(s.bumps.ed6, "35.000");
        EXPECT_EQ(s.drainage.tb6, "24.000");
        EXPECT_EQ(s.bumps.AlignEdit3, vc.settings ? "3.25" : "antes");
        EXPECT_EQ(s.bumps.CheckBox1.value, !vc.settings);
        EXPECT_EQ(s.bumps.Edit18, vc.settings ? "BIGE2" : "antes");
        EXPECT_EQ(s.drainage.tvb, vc.budget ? "30.000" : "antes");
        EXPECT_EQ(s.budget.Edit8, vc.budget ? "Município Antigo" : "Município do alinhamento");
        EXPECT_EQ(s.budget.edit11, vc.budget ? "1.200" : "9.999");
        EXPECT_EQ(s.budget.Label40, vc.budget ? "833.33" : "    ");
        EXPECT_EQ(s.budget.edit14, vc.baseDate ? "01/03/2004" : "09/09/2009");
        EXPECT_EQ(s.budget.baseDateFromReport, vc.baseDate);
    }
}

// Records fill rows from 1; a grid's row count cuts off the rows beyond its
// records; grids without records keep their rows; budget cells 0 to 2 come back.
TEST(QuantityReportFile, RecordsAndRowCounts) {
    Session s;
    Prefill(s);
    ReadQuantityReport(s, ReadFixture("versao-1.1.rpr"), "versao-1.1.rpr");
    const Grid& nt = s.nota.sgnt;
    EXPECT_EQ(nt.RowCount(), 3);
    EXPECT_EQ(nt.Cell(5, 1), "101.250");
    EXPECT_EQ(nt.Cell(23, 1), "3.500");
    EXPECT_EQ(nt.Cell(1, 2), "Obra de Arte");
    EXPECT_EQ(nt.Cell(2, 2), "");
    EXPECT_EQ(s.budget.sgorc.RowCount(), 2);
    const std::vector<std::string> orc = {"1.1", "Serviço antigo", "m3", "2.50", "100.000", "100", "250.00"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(s.budget.sgorc.Cell(c, 1), orc[c]) << c;
    EXPECT_EQ(s.crown.sgab.RowCount(), 9);
    EXPECT_EQ(s.crown.sgab.Cell(0, 8), "antes");

    // Without the budget block, whatever grid comes first; only service-note records.
    Session t;
    Prefill(t);
    ReadQuantityReport(t, ReadFixture("sem-orcamento.rpr"), "sem-orcamento.rpr");
    EXPECT_EQ(t.crown.sgab.RowCount(), 3);
    EXPECT_EQ(t.crown.sgab.Cell(3, 1), "160.000");
    EXPECT_EQ(t.nota.sgnt.RowCount(), 2);
    Session u;
    Prefill(u);
    ReadQuantityReport(u, ReadFixture("so-nota.rpr"), "so-nota.rpr");
    EXPECT_EQ(u.nota.sgnt.RowCount(), 3);
    for (const char* g : {"sgab", "sglimp", "sglomb", "sgdren", "sgorc"}) {
        EXPECT_EQ(u.FindGrid(g)->RowCount(), 9) << g;
        EXPECT_EQ(u.FindGrid(g)->Cell(0, 8), "antes") << g;
    }
}

// LF, CR LF and a lone CR read alike.
TEST(QuantityReportFile, LineEnds) {
    const std::string crlf = ReadFixture("versao-1.1.rpr");
    Session ref;
    ReadQuantityReport(ref, crlf, "crlf");
    for (const char* end : {"\n", "\r"}) {
        std::string other;
        for (std::size_t i = 0; i < crlf.size(); ++i)
            if (crlf.compare(i, 2, "\r\n") == 0) other += end, ++i;
            else other += crlf[i];
        Session s;
        ReadQuantityReport(s, other, "outro");
        for (const auto& h : kHeader) EXPECT_EQ(FieldText(s, h.name), FieldText(ref, h.name)) << h.name;
        for (const auto& [name, cells] : kKeptCells) {
            const Grid& a = *ref.FindGrid(name);
            const Grid& b = *s.FindGrid(name);
            ASSERT_EQ(b.RowCount(), a.RowCount()) << name;
            for (int r = 0; r < a.RowCount(); ++r)
                for (int c = 0; c < cells; ++c) EXPECT_EQ(b.Cell(c, r), a.Cell(c, r)) << name;
        }
    }
}

// A short record fills what it holds and empties the rest; a file cut inside its
// header, or holding a record where a header value belongs, names the file and
// line, and keeps what was read before.
TEST(QuantityReportFile, DamagedFiles) {
    const std::string full = ReadFixture("versao-1.1.rpr");
    Session s;
    Prefill(s);
    ReadQuantityReport(s, full + "NTSV 7\r\nSGOR\r\nSGLO 1" + std::string(15, ' ') + "2   \r\n", "curto.rpr");
    EXPECT_EQ(s.nota.sgnt.Cell(0, 3), "7");
    EXPECT_EQ(s.nota.sgnt.Cell(5, 3), "");
    EXPECT_EQ(s.budget.sgorc.RowCount(), 3);
    EXPECT_EQ(s.budget.sgorc.Cell(0, 2), "");
    EXPECT_EQ(s.bumps.sglomb.Cell(1, 1), "2");
    EXPECT_EQ(s.bumps.sglomb.RowCount(), 2);

    const auto lines = SplitCrLf(full);
    auto join = [](const std::vector<std::string>& ls) {
        std::string out;
        for (const auto& l : ls) out += l + "\r\n";
        return out;
    };
    struct Damage {
        std::vector<std::string> lines;
        std::string where;
    };
    const Damage damages[] = {
        {{lines.begin(), lines.begin() + 20}, "linha 21"},                        // cut after AlignEdit4
        {{lines.begin(), lines.begin() + 42}, "linha 43"},                        // cut inside the budget block
        {[&] { auto l = lines; l.erase(l.begin() + 5, l.begin() + 51); return l; }(), "linha 6"},  // records in the header
    };
    for (const auto& d : damages) {
        Session t;
        Prefill(t);
        try {
            ReadQuantityReport(t, join(d.lines), "/obra/Estrada.rpr");
            ADD_FAILURE() << "no error for " << d.where;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("/obra/Estrada.rpr"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(d.where), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.crown.edit1, "0.20") << "what was read stays";
    }
    Session e;
    EXPECT_THROW(ReadQuantityReport(e, "", "vazio.rpr"), FileError);
}

// A save that fails leaves the earlier file as it was, byte for byte, and says
// which file could not be written.
TEST(QuantityReportFile, FailedSaveKeepsTheEarlierFile) {
    SampleProject project;
    Session s;
    project.Load(s);
    ComputeServiceNote(s);
    const std::string earlier = "relatório anterior\r\n";
    project.dir.Write("Estrada.rpr", earlier);

    // The system refuses to let the file grow past 64 bytes: the write fails midway.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tight);
    s.MarkChanged();
    std::string message;
    try {
        SaveQuantityReport(s);
    } catch (const FileError& e) {
        message = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(message.find(project.Rpr()), std::string::npos) << message;
    EXPECT_EQ(ReadWholeFile(project.Rpr()), earlier);
    EXPECT_TRUE(s.ChangedSinceSave()) << "a failed save leaves the results unsaved";
    for (const auto& entry : fs::directory_iterator(fs::path(project.Rpr()).parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file is left behind";

    // A folder where the file should be: refused, the folder untouched.
    fs::remove(project.Rpr());
    fs::create_directory(project.Rpr());
    project.dir.Write("Estrada.rpr/dentro.txt", "x");
    EXPECT_THROW(SaveQuantityReport(s), FileError);
    EXPECT_TRUE(fs::exists(project.Rpr() + "/dentro.txt"));
}

// A priced budget reloaded: the same groups (bold headers and sub totals), names,
// per-km lines, total and chart as before the save; an edit re-prices alike; showing
// the tab keeps the base date the budget was priced at.
TEST(QuantityReportFile, ReloadedBudgetLooksAndPricesAsBefore) {
    Session a;
    budgettest::FillTotals(a);
    budgettest::ConfigureCatalogue(a);
    ComputeBudget(a);
    ASSERT_EQ(a.budget.c1.size(), 5u);
    a.budget.edit14 = "15/02/2024";
    a.suiteDir = budgettest::TempDir("rpr");
    a.config.edit14 = "05/05/2005";
    SalvarValoresComoPadrao(a);

    Session b;
    b.suiteDir = a.suiteDir;
    ReadQuantityReport(b, QuantityReportBytes(a), "orcamento.rpr");
    auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        const Grid& ga = a.budget.sgorc;
        const Grid& gb = b.budget.sgorc;
        ASSERT_EQ(gb.RowCount(), ga.RowCount());
        for (int r = 1; r < ga.RowCount(); ++r) {
            for (int c = 0; c < 7; ++c) EXPECT_EQ(gb.Cell(c, r), ga.Cell(c, r)) << c << "," << r;
            EXPECT_EQ(IsGroupHeader(gb, r), IsGroupHeader(ga, r)) << r;
            EXPECT_EQ(IsSubTotal(gb, r), IsSubTotal(ga, r)) << r;
        }
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(b.budget.AnalysisName(k), a.budget.AnalysisName(k)) << k;
            EXPECT_EQ(b.budget.AnalysisValue(k), a.budget.AnalysisValue(k)) << k;
        }
        EXPECT_EQ(b.budget.Label43, a.budget.Label43);
        EXPECT_EQ(b.budget.Label40, a.budget.Label40);
        ASSERT_EQ(b.budget.c1.size(), a.budget.c1.size());
        for (std::size_t i = 0; i < a.budget.c1.size(); ++i) {
            EXPECT_EQ(b.budget.c1[i].label, a.budget.c1[i].label);
            EXPECT_NEAR(double(b.budget.c1[i].value), double(a.budget.c1[i].value), 1e-9);
        }
    };
    same("recarregado");
    EXPECT_EQ(b.budget.AnalysisName(5), "M e D");

    for (Session* s : {&a, &b}) {
        s->budget.sgorc.SetCell(kColExecutar, 2, "50");
        CalculaResumo(s->budget);
    }
    same("depois de editar");

    EXPECT_TRUE(LoadDefaultConfiguration(b));
    EXPECT_EQ(b.budget.edit14, "15/02/2024");
    std::filesystem::remove_all(a.suiteDir);
}

// Whatever a save writes reads back as written: header values that look like grid
// records go out behind a blank, and every change a save makes to a value (a
// character outside Windows-1252, a cut to the field's width, a line break) is told,
// naming the field or the cell.
TEST(QuantityReportFile, WhatIsWrittenReadsBackAndEveryChangeIsTold) {
    Session a;
    const std::string record = "SGAB " + std::string(130, 'x');
    a.budget.Edit8 = record;                           // whole record in the header
    a.drainage.tvb = "NTSV";                           // first line of the budget block
    a.budget.Label40 = "SGOR " + std::string(200, 'y');  // last header line
    a.budget.Edit9 = "Córrego – 東京";                 // outside Windows-1252
    a.budget.Edit10 = "Trecho\r\nNorte";               // a line break
    a.crown.edit2 = "12345678901234567890";            // 20 characters in a field of 15
    a.nota.sgnt.SetRowCount(2);
    a.nota.sgnt.SetCell(0, 1, "E1");
    a.nota.sgnt.SetCell(5, 1, "12345678901.5000000");  // cut to 15
    a.nota.sgnt.SetCell(6, 1, "東");

    ValueNotes notes;
    const std::string bytes = QuantityReportBytes(a, &notes);
    Session b;
    EXPECT_EQ(ReadQuantityReport(b, bytes, "ida-e-volta.rpr"), "");
    EXPECT_EQ(b.budget.Edit8, " " + record);
    EXPECT_EQ(b.drainage.tvb, " NTSV");
    EXPECT_EQ(b.budget.Label40, " " + a.budget.Label40);
    EXPECT_EQ(b.budget.Edit9, "Córrego – ??");
    EXPECT_EQ(b.budget.Edit10, "Trecho  Norte");
    EXPECT_EQ(b.crown.edit2, "123456789012345");
    EXPECT_EQ(b.nota.sgnt.RowCount(), 2);
    EXPECT_EQ(b.nota.sgnt.Cell(5, 1), "12345678901.500");

    const std::string text = notes.Text("Gravado, mas:");
    for (const char* place : {"\"Município\"", "\"Volume de escavação dos bueiros\"", "\"Custo total por km\"",
                              "\"Microbacia\"", "\"Trecho\"", "\"Total da área de abaulamento\"",
                              "\"Nota de Serviço\", estaca E1, coluna"})
        EXPECT_NE(text.find(place), std::string::npos) << place << "\n" << text;
    // The notes speak of what the user sees, not of the program's names for the boxes.
    for (const char* name : {"Edit8", "tvb", "Label40", "edit2"})
        EXPECT_EQ(text.find(name), std::string::npos) << name << "\n" << text;
    for (const char* kind : {"\"?\"", "cortados", "quebras de linha", "espaço à frente"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind << "\n" << text;
    EXPECT_EQ(text.find("sgnt"), std::string::npos) << text;

    Session plain;
    ValueNotes none;
    QuantityReportBytes(plain, &none);
    EXPECT_TRUE(none.Empty()) << none.Text("");
}

// A file an editor saved as UTF-8, with or without a byte order mark, reads as the
// Windows-1252 original; files that are no quantity report at all are refused before
// anything changes; a file cut inside its last record loads the rest and says which
// line is damaged, without the part of a row.
TEST(QuantityReportFile, ReencodedDamagedAndForeignFiles) {
    const std::string original = ReadFixture("versao-1.1.rpr");
    Session want;
    ReadQuantityReport(want, original, "original.rpr");
    for (const std::string& utf8 : {Cp1252ToUtf8(original), "\xEF\xBB\xBF" + Cp1252ToUtf8(original)}) {
        Session s;
        EXPECT_EQ(ReadQuantityReport(s, utf8, "utf8.rpr"), "");
        for (const auto& h : kHeader) EXPECT_EQ(FieldText(s, h.name), FieldText(want, h.name)) << h.name;
        EXPECT_EQ(GridToTsv(s.nota.sgnt), GridToTsv(want.nota.sgnt));
    }

    struct Foreign {
        std::string bytes;
        const char* why;
    };
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("Relat\xF3rio de Quantitativo V 1.1\r\n0.20\r\n")) utf16 += std::string{c, '\0'};
    const Foreign foreign[] = {
        {utf16, "UTF-16"},
        {std::string("PK\x03\x04\0\0\x14\0", 8) + "conteúdo", "binário"},
        {"#!/bin/sh\nrm -rf /\n", "primeira linha"},
        {"\x89PNG\r\n\x1A\n", "primeira linha"},
    };
    for (const Foreign& f : foreign) {
        Session s;
        Prefill(s);
        try {
            ReadQuantityReport(s, f.bytes, "/obra/outro.rpr");
            ADD_FAILURE() << f.why << ": lido";
        } catch (const FileError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("/obra/outro.rpr não é um relatório de quantitativos"), std::string::npos) << what;
            EXPECT_NE(what.find(f.why), std::string::npos) << what;
        }
        EXPECT_EQ(s.drainage.tvb, "antes") << f.why;
        EXPECT_EQ(s.nota.sgnt.Cell(0, 1), "antes") << f.why;
    }

    // One more record after the last, cut inside its third cell.
    const auto lines = SplitCrLf(original);
    const std::string cut = original + lines.back().substr(0, 40);
    Session s;
    const std::string damage = ReadQuantityReport(s, cut, "/obra/cortado.rpr");
    EXPECT_NE(damage.find("/obra/cortado.rpr"), std::string::npos) << damage;
    EXPECT_NE(damage.find("linha " + std::to_string(lines.size() + 1)), std::string::npos) << damage;
    for (const Grid* g : want.Grids())
        if (Grid* h = s.FindGrid(g->Name()))
            EXPECT_EQ(h->RowCount(), g->RowCount()) << g->Name() << ": no part of a row";
}

// The schedule's term and typed shares are kept in a companion file beside the report
// file; the report file itself is written as before.
TEST(ScheduleFile, TermAndSharesComeBackBesideAnUnchangedReportFile) {
    SampleProject project;
    Session a;
    project.Load(a);
    const std::string plainReport = QuantityReportBytes(a);
    a.schedule.ecron1 = "5";
    SetTypedShares(a.schedule, {"Mobilização e Desmobilização", {"50", "", "", "", "50"}});
    SetTypedShares(a.schedule, {"Drenagem", {"12.5", "87.5"}});
    SaveQuantityReport(a);

    const std::string rpr = project.dir.Path("Estrada.rpr"), crn = project.dir.Path("Estrada.crn");
    EXPECT_EQ(ScheduleFileName(rpr), crn);
    EXPECT_EQ(ReadWholeFile(rpr), plainReport) << "the report file does not change";
    const std::string bytes = ReadWholeFile(crn);
    EXPECT_EQ(bytes, Utf8ToCp1252("Cronograma Físico-Financeiro\r\nPrazo (meses);5\r\n"
                                  "Mobilização e Desmobilização;50;;;;50\r\nDrenagem;12.5;87.5\r\n"));

    Session b;
    project.Load(b);
    EXPECT_EQ(b.schedule.ecron1, "5");
    EXPECT_EQ(b.schedule.shares, a.schedule.shares);
    EXPECT_FALSE(b.ChangedSinceSave());

    // "Salvar Como..." writes the companion beside the copy.
    const std::string copy = project.dir.Path("Copia.rpr");
    SaveQuantityReportAs(a, copy);
    EXPECT_EQ(ReadWholeFile(project.dir.Path("Copia.crn")), bytes);
}

// A companion that is no schedule is refused naming it; the term and shares stay.
TEST(ScheduleFile, AFileThatIsNoScheduleIsRefused) {
    ScheduleTab t;
    SetTypedShares(t, {"Drenagem", {"100"}});
    for (const char* bytes : {"", "Drenagem;100\r\n", "Cronograma Físico-Financeiro\r\nDrenagem;100\r\n"}) {
        try {
            ReadScheduleFile(t, bytes, "/tmp/x.crn");
            ADD_FAILURE() << bytes;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("/tmp/x.crn"), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.ecron1, "3");
        ASSERT_EQ(t.shares.size(), 1u);
    }
}
