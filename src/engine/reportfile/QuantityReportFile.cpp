#include "engine/reportfile/QuantityReportFile.h"

#include <filesystem>

#include "engine/Errors.h"
#include "engine/project/FixedLines.h"
#include "engine/session/SessionExport.h"
#include "engine/reportfile/BudgetRestore.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

const char* const kTitle = "Relatório de Quantitativo V 1.1";
const char* const kTitleStart = "Relatório ";  // characters 1-10 of a versioned file

// Which files hold a header line.
enum class Block {
    Always,
    Settings,    // speed-bump settings and block names: version 1.1 on
    Budget,      // the budget block: absent from some files
    BudgetDate,  // the base date: in the budget block of version 1.1 on
};

// One control stored on a header line, by component name. Read back from the whole
// line, or from a field of it (trimmed) when two controls share the line.
struct Slot {
    const char* name = nullptr;
    int writeWidth = 0;  // left-justified in this many characters; 0: unchanged
    int readPos = 0;     // 1-based start of the field; 0: the whole line, untrimmed
    int readWidth = 0;
};

struct HeaderLine {
    Block block;
    Slot first;
    Slot second;  // name null when the line holds one control
};

// Lines 2 to 51 of the header, in file order (line 1 is the title).
const std::vector<HeaderLine>& HeaderLines() {
    static const std::vector<HeaderLine> lines = {
        {Block::Always, {"edit1"}, {}},
        {Block::Always, {"edit2", 15, 1, 15}, {"eao", 15, 16, 15}},
        {Block::Always, {"edit3"}, {}},
        {Block::Always, {"edi"}, {}},
        {Block::Always, {"Edit4"}, {}},
        {Block::Always, {"edit12"}, {}},
        {Block::Always, {"edit5"}, {}},
        // The crop area follows the tree total unchanged; it is read from character 31.
        {Block::Always, {"edit6", 30, 1, 30}, {"AlignEdit6", 0, 31, 30}},
        {Block::Always, {"Edit7"}, {}},
        {Block::Always, {"lped"}, {}},
        {Block::Always, {"ed1"}, {}},
        {Block::Always, {"ed2"}, {}},
        {Block::Always, {"ed3"}, {}},
        {Block::Always, {"ed4"}, {}},
        {Block::Always, {"ed5"}, {}},
        {Block::Always, {"ed6"}, {}},
        {Block::Settings, {"CheckBox1"}, {}},
        {Block::Settings, {"AlignEdit3"}, {}},
        {Block::Settings, {"CheckBox2"}, {}},
        {Block::Settings, {"AlignEdit4"}, {}},
        {Block::Settings, {"CheckBox3"}, {}},
        {Block::Settings, {"AlignEdit5"}, {}},
        {Block::Settings, {"AlignEdit1"}, {}},
        {Block::Settings, {"AlignEdit2"}, {}},
        {Block::Settings, {"Edit13"}, {}},
        {Block::Settings, {"Edit15"}, {}},
        {Block::Settings, {"Edit16"}, {}},
        {Block::Settings, {"Edit17"}, {}},
        {Block::Settings, {"Edit18"}, {}},
        {Block::Always, {"b4"}, {}},
        {Block::Always, {"b6"}, {}},
        {Block::Always, {"bl4"}, {}},
        {Block::Always, {"bl6"}, {}},
        {Block::Always, {"tb4"}, {}},
        {Block::Always, {"tb6"}, {}},
        {Block::Budget, {"tvb"}, {}},
        {Block::Budget, {"tvr"}, {}},
        {Block::Budget, {"tvv"}, {}},
        {Block::Budget, {"Edit8"}, {}},
        {Block::Budget, {"Edit9"}, {}},
        {Block::Budget, {"Edit10"}, {}},
        {Block::Budget, {"edit11"}, {}},
        {Block::BudgetDate, {"edit14"}, {}},
        {Block::Budget, {"Label43"}, {}},
        {Block::Budget, {"Label35"}, {}},
        {Block::Budget, {"Label36"}, {}},
        {Block::Budget, {"Label37"}, {}},
        {Block::Budget, {"Label38"}, {}},
        {Block::Budget, {"Label39"}, {}},
        {Block::Budget, {"Label40"}, {}},
    };
    return lines;
}

FieldRef FieldOf(const Session& s, const char* name) {
    std::optional<FieldRef> f = s.FindField(name);
    if (!f) throw EngineError(std::string("Campo inexistente no relatório de quantitativos: ") + name + ".");
    return *f;
}

// A check box is stored as "TRUE" or "FALSE" and ticked only by exactly "TRUE".
std::string GetText(const Session& s, const char* name) { return FieldText(FieldOf(s, name)); }

void SetText(Session& s, const char* name, std::string value) {
    const FieldRef f = FieldOf(s, name);
    if (f.kind == FieldKind::Check) *f.check = value == "TRUE";
    else *f.text = std::move(value);
}

Grid& GridByName(Session& s, const char* name) {
    Grid* g = s.FindGrid(name);
    if (!g) throw EngineError(std::string("Planilha inexistente: ") + name + ".");
    return *g;
}

// A text as one line of the file: a line break inside it would shift every later
// line of the file on reading, so it becomes a blank.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// A cell or field left-justified in `width` characters, or cut to them. The overflow
// marks of number formatting ("********") keep their asterisks, cut to the width, so
// that they come back on reading instead of turning into blanks.
std::string FixedField(const std::string& text, int width) {
    std::string t = Trim(OneLine(text));
    if (!t.empty() && t[0] == '*') {
        t = LeftChars(t, static_cast<std::size_t>(width));
        t.append(static_cast<std::size_t>(width) - CharCount(t), ' ');
        return t;
    }
    return FormatNumberText(t, width, kFillRight, 0);
}

bool VersionAtLeast11(long double version) { return version >= 1.1L - 1e-9L; }

bool IsRecordTag(std::string_view line) {
    const std::string_view tag = FixedLines::Field(line, 1, 4);
    for (const auto& r : ReportRecordLayouts())
        if (tag == r.tag) return true;
    return false;
}

// A line as this program and the suite write a record: known tag, a blank, and
// every cell's field present. A header value written by a user never looks so (it
// would have to begin with a tag and run past a hundred characters), so finding one
// in the header means the file lost lines or is of another version.
bool IsWholeRecord(std::string_view line) {
    const std::string_view tag = FixedLines::Field(line, 1, 4);
    for (const auto& r : ReportRecordLayouts())
        if (tag == r.tag) {
            const std::size_t length = static_cast<std::size_t>(r.Positions().back() + r.widths.back() - 1);
            return line.size() >= length && line[4] == ' ';
        }
    return false;
}

[[noreturn]] void Malformed(const std::string& fileName, int line, const std::string& why) {
    throw FileError("Relatório de quantitativos " + fileName + ", linha " + std::to_string(line) + ": " + why +
                    " A leitura parou nesta linha; o que foi lido até ela foi mantido.");
}

}  // namespace

std::vector<int> ReportRecordLayout::Positions() const {
    std::vector<int> pos;
    int p = 6;  // after the tag and its blank
    for (std::size_t i = 0; i < widths.size(); ++i) {
        pos.push_back(p);
        p += widths[i];
        // One blank between cells, none after every fifth cell.
        if ((i + 1) % 5 != 0) ++p;
    }
    return pos;
}

const std::vector<ReportRecordLayout>& ReportRecordLayouts() {
    static const std::vector<ReportRecordLayout> layouts = {
        {"NTSV", "sgnt", std::vector<int>(24, 15)},
        {"SGAB", "sgab", std::vector<int>(7, 15)},
        {"SGLI", "sglimp", std::vector<int>(7, 15)},
        {"SGLO", "sglomb", std::vector<int>(12, 15)},
        {"SGDR", "sgdren", std::vector<int>(9, 15)},
        {"SGOR", "sgorc", {15, 60, 15, 15, 15, 15, 15}},
    };
    return layouts;
}

std::string QuantityReportBytes(Session& session) {
    std::string text;
    auto line = [&text](const std::string& s) {
        text += s;
        text += "\r\n";
    };
    line(kTitle);
    for (const HeaderLine& h : HeaderLines()) {
        auto slot = [&session](const Slot& s) {
            std::string v = OneLine(GetText(session, s.name));
            return s.writeWidth > 0 ? FixedField(v, s.writeWidth) : v;
        };
        line(h.second.name ? slot(h.first) + slot(h.second) : slot(h.first));
    }
    for (const auto& layout : ReportRecordLayouts()) {
        const Grid& g = GridByName(session, layout.grid);
        for (int row = 1; row < g.RowCount(); ++row) {
            std::string rec = std::string(layout.tag) + " ";
            for (std::size_t c = 0; c < layout.widths.size(); ++c) {
                rec += FixedField(g.Cell(static_cast<int>(c), row), layout.widths[c]);
                if (c + 1 < layout.widths.size() && (c + 1) % 5 != 0) rec += ' ';
            }
            line(rec);
        }
    }
    return Utf8ToCp1252(text);
}

void SaveQuantityReport(Session& session) {
    if (session.project.AlignmentFileName.empty())
        throw FileError("Nenhum projeto está aberto: o relatório de quantitativos é gravado ao lado do arquivo "
                        "de alinhamento, que não foi informado.");
    const std::string path = session.project.QuantityReportFileName();
    WriteFileAtomically(path, QuantityReportBytes(session));
    session.MarkSaved();
}

void SaveQuantityReportAs(Session& session, const std::string& path) {
    WriteFileAtomically(path, QuantityReportBytes(session));
}

void ReadQuantityReport(Session& session, std::string_view bytes, const std::string& fileName) {
    FixedLines lines(bytes);
    std::string_view line;
    if (!lines.Next(line)) Malformed(fileName, 1, "o arquivo está vazio.");

    // A versioned file names its version on line 1; older files start with the
    // surfacing thickness.
    long double version = 0;
    bool pending = true;  // `line` is the next one to use
    if (FixedLines::Field(line, 1, 10) == Utf8ToCp1252(kTitleStart)) {
        version = ParseNumber(FixedLines::TrimView(FixedLines::Field(line, 29, 4))).value_or(0.0L);
        pending = false;
    }
    auto next = [&](const char* field) {
        if (pending) {
            pending = false;
            return;
        }
        if (!lines.Next(line))
            Malformed(fileName, lines.Number() + 1,
                      std::string("o arquivo termina antes do campo ") + field + " do cabeçalho.");
    };

    bool budgetDecided = false, hasBudget = false, atEnd = false;
    bool baseDate = false;
    for (const HeaderLine& h : HeaderLines()) {
        if (h.block == Block::Settings && !VersionAtLeast11(version)) continue;
        if (h.block == Block::Budget || h.block == Block::BudgetDate) {
            if (!budgetDecided) {
                // The budget block is there unless the line after the drainage totals
                // is a grid record (or there is none).
                budgetDecided = true;
                if (!lines.Next(line)) {
                    atEnd = true;
                } else {
                    pending = true;
                    hasBudget = !IsRecordTag(line);
                }
            }
            if (!hasBudget) continue;
            if (h.block == Block::BudgetDate && !VersionAtLeast11(version)) continue;
        }
        next(h.first.name);
        if (h.block == Block::BudgetDate) baseDate = true;
        if (IsWholeRecord(line))
            Malformed(fileName, lines.Number(),
                      std::string("um registro de planilha está no lugar do campo ") + h.first.name +
                          " do cabeçalho (arquivo incompleto ou de outra versão).");
        if (!h.second.name) {
            SetText(session, h.first.name, FixedLines::Decode(line));
            continue;
        }
        for (const Slot* s : {&h.first, &h.second})
            SetText(session, s->name,
                    FixedLines::Decode(FixedLines::TrimView(FixedLines::Field(line, s->readPos, s->readWidth))));
    }

    // Records: each fills the next row of its grid; a line with another tag is skipped.
    const auto& layouts = ReportRecordLayouts();
    std::vector<std::vector<int>> positions;
    for (const auto& l : layouts) positions.push_back(l.Positions());
    std::vector<int> counters(layouts.size(), 0);
    while (!atEnd && (pending || lines.Next(line))) {
        pending = false;
        const std::string_view tag = FixedLines::Field(line, 1, 4);
        for (std::size_t k = 0; k < layouts.size(); ++k) {
            if (tag != layouts[k].tag) continue;
            Grid& g = GridByName(session, layouts[k].grid);
            const int row = ++counters[k];
            for (std::size_t c = 0; c < layouts[k].widths.size(); ++c) {
                std::string_view raw = FixedLines::TrimView(
                    FixedLines::Field(line, static_cast<std::size_t>(positions[k][c]),
                                      static_cast<std::size_t>(layouts[k].widths[c])));
                // An empty cell costs nothing unless it replaces an earlier text.
                if (raw.empty() && g.Cell(static_cast<int>(c), row).empty()) continue;
                g.SetCell(static_cast<int>(c), row, FixedLines::Decode(raw));
            }
            g.SetRowCount(row + 1);
            break;
        }
    }
    // The budget was priced at the date the file brought: showing the budget tab
    // must not replace it with the default configuration's.
    if (baseDate) session.budget.baseDateFromReport = true;
    if (counters.back() > 0 || hasBudget) RestoreBudgetPresentation(session);
}

void LoadQuantityReport(Session& session, Interaction&) {
    const std::string path = session.project.QuantityReportFileName();
    std::error_code ec;
    if (session.project.AlignmentFileName.empty() || !std::filesystem::exists(path, ec)) return;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileError("O relatório de quantitativos " + path + " não é um arquivo comum e não foi lido.");
    try {
        ReadQuantityReport(session, ReadWholeFile(path), path);
    } catch (...) {
        // What was read stays, and counts as loaded: nothing to ask about on closing.
        session.MarkSaved();
        throw;
    }
    session.MarkSaved();
}

}  // namespace engine
