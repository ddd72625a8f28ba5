#include "engine/reportfile/QuantityReportFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/Errors.h"
#include "engine/project/FixedLines.h"
#include "engine/session/SessionExport.h"
#include "engine/reportfile/BudgetRestore.h"
#include "engine/budget/ScheduleFiles.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"
#include "engine/text/ValueNotes.h"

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

// What the user calls a stored field, for the notes of a save and the messages of a
// damaged file: its label, in quotes.
std::string LabelOf(const Session& s, const char* name) {
    return "\"" + std::string(FieldOf(s, name).declaration->Label()) + "\"";
}

// A check box is stored as "TRUE" or "FALSE" and ticked only by exactly "TRUE".
std::string GetText(const Session& s, const char* name) { return FieldText(FieldOf(s, name)); }

void SetText(Session& s, const char* name, std::string value) {
    const FieldRef f = FieldOf(s, name);
    if (f.kind == FieldKind::Check) *f.check = value == "TRUE";
    else *f.text = std::move(value);
}

Grid& GridOf(Session& s, const ReportRecordLayout& layout) { return WorkItemOf(layout.item).grid(s); }

// A text as one line of the file: a line break inside it would shift every later
// line of the file on reading, so it becomes a blank.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// A cell or field left-justified in `width` characters, or cut to them. The overflow
// marks of number formatting ("********") keep their asterisks, cut to the width, so
// that they come back on reading instead of turning into blanks. `cut` is set when
// a value (not a row of asterisks) lost characters.
std::string FixedField(const std::string& text, int width, bool* cut = nullptr) {
    std::string t = Trim(OneLine(text));
    if (!t.empty() && t[0] == '*') {
        t = LeftChars(t, static_cast<std::size_t>(width));
        t.append(static_cast<std::size_t>(width) - CharCount(t), ' ');
        return t;
    }
    if (cut && CharCount(t) > static_cast<std::size_t>(width)) *cut = true;
    return FormatNumberText(t, width, kFillRight, 0);
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// A value as the file's bytes, noting the characters Windows-1252 cannot hold.
std::string Encoded(const std::string& utf8, ValueNotes& notes, const std::string& place) {
    bool lost = false;
    std::string bytes = Utf8ToCp1252(utf8, &lost);
    if (lost) notes.Add(ValueChange::LostCharacters, place);
    return bytes;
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

// A cell as the user finds it: the grid's tab, the station (or row) and the column title.
std::string CellPlace(const Grid& g, int col, int row) {
    const std::string station = Trim(g.Cell(0, row));
    const std::string title = Trim(g.Title(col));
    return "\"" + g.Caption() + "\", " +
           (station.empty() || col == 0 ? "linha " + std::to_string(row) : "estaca " + station) + ", coluna " +
           (title.empty() ? std::to_string(col) : "\"" + title + "\"");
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
        {"NTSV", WorkItemId::ServiceNote, std::vector<int>(24, 15)},
        {"SGAB", WorkItemId::Crown, std::vector<int>(7, 15)},
        {"SGLI", WorkItemId::Clearing, std::vector<int>(7, 15)},
        {"SGLO", WorkItemId::SpeedBumps, std::vector<int>(12, 15)},
        {"SGDR", WorkItemId::Drainage, std::vector<int>(9, 15)},
        {"SGOR", WorkItemId::Budget, {15, 60, 15, 15, 15, 15, 15}},
    };
    return layouts;
}

std::string QuantityReportBytes(Session& session, ValueNotes* notesOut) {
    ValueNotes scratch;
    ValueNotes& notes = notesOut ? *notesOut : scratch;
    std::string bytes;
    auto line = [&bytes](const std::string& s) {
        bytes += s;
        bytes += "\r\n";
    };
    line(Utf8ToCp1252(kTitle));
    for (const HeaderLine& h : HeaderLines()) {
        auto slot = [&](const Slot& s) {
            const std::string place = LabelOf(session, s.name);
            const std::string text = GetText(session, s.name);
            if (HasLineBreak(text)) notes.Add(ValueChange::LineBreak, place);
            std::string v = OneLine(text);
            bool cut = false;
            if (s.writeWidth > 0) v = FixedField(v, s.writeWidth, &cut);
            if (cut) notes.Add(ValueChange::Cut, place);
            return Encoded(v, notes, place);
        };
        std::string text = h.second.name ? slot(h.first) + slot(h.second) : slot(h.first);
        // A whole-line value that the reader would take for a grid record (or, on the
        // first line of the budget block, for the first record after a file without
        // one) goes out behind a blank: whatever is written reads back as written.
        if (!h.second.name && (h.block == Block::Budget && std::string_view(h.first.name) == "tvb"
                                   ? IsRecordTag(text)
                                   : IsWholeRecord(text))) {
            text.insert(text.begin(), ' ');
            notes.Add(ValueChange::LeadingBlank, LabelOf(session, h.first.name));
        }
        line(text);
    }
    for (const auto& layout : ReportRecordLayouts()) {
        const Grid& g = GridOf(session, layout);
        for (int row = 1; row < g.RowCount(); ++row) {
            std::string rec = std::string(layout.tag) + " ";
            for (std::size_t c = 0; c < layout.widths.size(); ++c) {
                const std::string& cell = g.Cell(static_cast<int>(c), row);
                auto place = [&] { return CellPlace(g, static_cast<int>(c), row); };
                if (HasLineBreak(cell)) notes.Add(ValueChange::LineBreak, place());
                bool cut = false;
                const std::string field = FixedField(cell, layout.widths[c], &cut);
                if (cut) notes.Add(ValueChange::Cut, place());
                bool lost = false;
                rec += Utf8ToCp1252(field, &lost);
                if (lost) notes.Add(ValueChange::LostCharacters, place());
                if (c + 1 < layout.widths.size() && (c + 1) % 5 != 0) rec += ' ';
            }
            line(rec);
        }
    }
    return bytes;
}

std::string SaveQuantityReport(Session& session) {
    if (session.project.AlignmentFileName.empty())
        throw FileError("Nenhum projeto está aberto: o relatório de quantitativos é gravado ao lado do arquivo "
                        "de alinhamento, que não foi informado.");
    const std::string path = session.project.QuantityReportFileName();
    ValueNotes notes;
    WriteFileAtomically(path, QuantityReportBytes(session, &notes));
    WriteFileAtomically(ScheduleFileName(path), ScheduleFileBytes(session.schedule));
    session.MarkSaved();
    session.reportDamage.clear();
    return notes.Text("O relatório de quantitativos " + path + " foi gravado, mas:");
}

std::string SaveQuantityReportAs(Session& session, const std::string& path) {
    ValueNotes notes;
    WriteFileAtomically(path, QuantityReportBytes(session, &notes));
    WriteFileAtomically(ScheduleFileName(path), ScheduleFileBytes(session.schedule));
    return notes.Text("O relatório de quantitativos " + path + " foi gravado, mas:");
}

namespace {

[[noreturn]] void NotAReport(const std::string& fileName, const std::string& why) {
    throw FileError("O arquivo " + fileName + " não é um relatório de quantitativos: " + why +
                    " Nada foi lido dele.");
}

// The file's Windows-1252 bytes. A file an editor saved as UTF-8 (every byte above
// 127 part of a well-formed UTF-8 character, a byte order mark or not) is converted
// back, so that its fixed columns stand where they were written; binary and UTF-16
// files, and files that start with neither the title nor the surfacing thickness of
// the oldest version, are refused before anything is read.
std::string_view Windows1252Bytes(std::string_view bytes, std::string& converted, const std::string& fileName) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        NotAReport(fileName, "está codificado em UTF-16; grave-o em Windows-1252 (ANSI).");
    if (bytes.find('\0') != std::string_view::npos)
        NotAReport(fileName, "é um arquivo binário (contém bytes nulos).");
    const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (bom) bytes.remove_prefix(3);
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if ((bom || high) && IsUtf8(bytes)) {
        converted = Utf8ToCp1252(bytes);
        bytes = converted;
    }
    FixedLines lines(bytes);
    std::string_view first;
    // The thickness of the oldest files: digits, sign, point or comma, exponent, blanks.
    auto thickness = [](std::string_view l) {
        return std::all_of(l.begin(), l.end(), [](char c) { return (c >= '0' && c <= '9') || std::strchr("+-.,eE \t", c); });
    };
    if (lines.Next(first) && FixedLines::Field(first, 1, 10) != Utf8ToCp1252(kTitleStart) && !thickness(first))
        NotAReport(fileName, "a primeira linha, \"" + VisibleText(FixedLines::Decode(first), 40) +
                                 "\", não é o título \"Relatório de Quantitativo\" nem a espessura do revestimento "
                                 "de um arquivo antigo.");
    return bytes;
}

// Length of a whole record of the layout, as written.
std::size_t RecordLength(const ReportRecordLayout& layout, const std::vector<int>& positions) {
    return static_cast<std::size_t>(positions.back() + layout.widths.back() - 1);
}

}  // namespace

std::string ReadQuantityReport(Session& session, std::string_view original, const std::string& fileName) {
    std::string converted;
    const std::string_view bytes = Windows1252Bytes(original, converted, fileName);
    // A file that does not end with a line end was cut (a save always ends its lines).
    const bool cutShort = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    auto lastLine = [&](std::string_view l) { return cutShort && l.data() + l.size() == bytes.data() + bytes.size(); };
    std::string damage;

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
                      "o arquivo termina antes do campo " + LabelOf(session, field) + " do cabeçalho.");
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
        if (lastLine(line))
            damage = "o arquivo termina no meio da linha " + std::to_string(lines.Number()) + " (campo " +
                     LabelOf(session, h.first.name) + " do cabeçalho), sem os registros das planilhas.";
        if (!h.second.name && IsWholeRecord(line))
            Malformed(fileName, lines.Number(),
                      "um registro de planilha está no lugar do campo " + LabelOf(session, h.first.name) +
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
            if (lastLine(line) && line.size() < RecordLength(layouts[k], positions[k])) {
                // A record cut short would fill a row with part of its cells.
                damage = "o arquivo termina no meio da linha " + std::to_string(lines.Number()) +
                         ", um registro da planilha \"" + WorkItemOf(layouts[k].item).caption + "\", que não foi lido.";
                break;
            }
            Grid& g = GridOf(session, layouts[k]);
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
    if (damage.empty()) return {};
    return "O relatório de quantitativos " + fileName + " está danificado: " + damage +
           " O restante foi carregado; confira os resultados ou calcule-os de novo.";
}

void LoadQuantityReport(Session& session, Interaction& ui) {
    const std::string path = session.project.QuantityReportFileName();
    std::error_code ec;
    if (session.project.AlignmentFileName.empty() || !std::filesystem::exists(path, ec)) return;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileError("O relatório de quantitativos " + path + " não é um arquivo comum e não foi lido.");
    try {
        if (std::string damage = ReadQuantityReport(session, ReadWholeFile(path), path); !damage.empty()) {
            session.reportDamage = damage;
            ui.ShowMessage("Relatório de quantitativos", damage, MessageIcon::Warning, true);
        }
        // The schedule's term and shares, when the report file has its companion.
        if (const std::string crn = ScheduleFileName(path); std::filesystem::exists(crn, ec))
            ReadScheduleFile(session.schedule, ReadWholeFile(crn), crn);
    } catch (const std::exception& e) {
        // What was read stays, and counts as loaded: nothing to ask about on closing;
        // but the file holds more than was read.
        session.reportDamage = e.what();
        session.MarkSaved();
        throw;
    }
    session.MarkSaved();
}

}  // namespace engine
