/*
 * Moves the schedule's typed shares in and out of semicolon-separated text. ImportScheduleCsv
 * checks a user's file against the budget's groups and the term before replacing any share. The
 * .crn file beside a report holds a title line, the term line and one line per typed group;
 * ScheduleFileBytes writes it in Windows-1252 and ReadScheduleFile reads it back. Both readers
 * turn the bytes into UTF-8 and split them with ShareLines.
 */
#include "engine/budget/ScheduleFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/Errors.h"
#include "engine/budget/Schedule.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"
#include "engine/text/TypedNumber.h"

namespace engine {
namespace {

constexpr const char* kTitle = "Cronograma Físico-Financeiro";
constexpr const char* kTermLabel = "Prazo (meses)";

// One line of shares: where it is in its file, the group, the cells after it.
struct ShareLine {
    int number = 0;
    std::string group;
    std::vector<std::string> shares;  // trimmed; trailing empty cells dropped
};

// Strips one pair of enclosing double quotes and the blanks inside: ' "Grupo A" ' gives Grupo A.
std::string Unquoted(std::string cell) {
    cell = Trim(cell);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = Trim(cell.substr(1, cell.size() - 2));
    return cell;
}

std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(';', start);
        // With no ';' left, the substring runs to the end of the line, giving the last cell.
        cells.push_back(Unquoted(std::string(line.substr(start, end - start))));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (cells.size() > 1 && cells.back().empty()) cells.pop_back();
    return cells;
}

// The text in UTF-8: as it is when it is UTF-8 (a byte order mark dropped), else read
// as Windows-1252.
std::string AsUtf8(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return IsUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

// The non-blank lines, numbered from 1.
std::vector<ShareLine> ShareLines(const std::string& text) {
    std::vector<ShareLine> lines;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // A carriage return before the newline is dropped, for files with CRLF line endings.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Every line is counted, blank ones included, so refusals name the file's own line
        // numbers.
        ++number;
        start = end + 1;
        if (Trim(line).empty()) continue;
        std::vector<std::string> cells = Cells(line);
        // The first cell is the group (or a label) and the rest are its shares.
        ShareLine l{number, cells.front(), {}};
        l.shares.assign(cells.begin() + 1, cells.end());
        lines.push_back(std::move(l));
    }
    return lines;
}

}  // namespace

void ImportScheduleCsv(Session& s, const std::string& path) {
    const std::vector<ShareLine> lines = ShareLines(AsUtf8(ReadWholeFile(path)));
    // The term and the groups are read first, so a failing term or budget refuses the file before
    // any line is looked at.
    const int months = ScheduleTerm(s.schedule);
    const std::vector<ScheduleGroup> groups = ScheduleGroups(s);
    // refuse throws, so nothing after a refused check runs.
    auto refuse = [&path](const ShareLine& l, const std::string& why) {
        throw ConversionError("O cronograma " + path + ", linha " + std::to_string(l.number) + ": " + why);
    };
    std::vector<GroupShares> shares;
    for (const ShareLine& l : lines) {
        // A first line of titles ("Grupo;Mês 1;...") is no group.
        if (l.number == lines.front().number && l.group == kScheduleTitles[kCronGroup]) continue;
        const bool known = std::any_of(groups.begin(), groups.end(), [&](const ScheduleGroup& g) { return g.name == l.group; });
        if (!known) {
            std::string names;
            for (const ScheduleGroup& g : groups) names += (names.empty() ? "" : "; ") + g.name;
            refuse(l, "o grupo \"" + VisibleText(l.group) + "\" não está no orçamento (grupos: " + names + ").");
        }
        for (const GroupShares& earlier : shares)
            if (earlier.group == l.group) refuse(l, "o grupo \"" + l.group + "\" aparece mais de uma vez.");
        if (static_cast<int>(l.shares.size()) > months)
            refuse(l, "o grupo \"" + l.group + "\" tem parcelas para " + std::to_string(l.shares.size()) +
                          " meses, mais que os " + std::to_string(months) + " meses do prazo (Prazo (meses)).");
        GroupShares g{l.group, {}};
        for (std::size_t m = 0; m < l.shares.size(); ++m) {
            try {
                // The share is only checked here; PlanOf converts the stored text again when the
                // schedule is refreshed.
                ShareHundredths(l.shares[m], l.group, static_cast<int>(m) + 1);
            } catch (const ConversionError& e) {
                refuse(l, e.what());
            }
            std::string text = l.shares[m];
            // Decimal commas become points in the stored text.
            std::replace(text.begin(), text.end(), ',', '.');
            g.months.push_back(std::move(text));
        }
        shares.push_back(std::move(g));
    }
    // Shares are replaced only after every line has passed, so a refused file leaves them
    // untouched; groups absent from the file, or with only blank cells, go back to equal shares.
    s.schedule.shares.clear();
    for (GroupShares& g : shares) SetTypedShares(s.schedule, std::move(g));
}

std::string ScheduleFileName(const std::string& reportPath) {
    // A report at obra/relatorio.pdf gives obra/relatorio.crn.
    return std::filesystem::path(reportPath).replace_extension(".crn").string();
}

std::string ScheduleFileBytes(const ScheduleTab& t) {
    // This is the layout ReadScheduleFile expects: the title, the term line and one line per typed
    // group, with CRLF endings.
    std::string text = std::string(kTitle) + "\r\n" + kTermLabel + ";" + Trim(t.ecron1) + "\r\n";
    for (const GroupShares& g : t.shares) {
        text += g.group;
        for (const std::string& m : g.months) text += ";" + m;
        text += "\r\n";
    }
    return Utf8ToCp1252(text);
}

void ReadScheduleFile(ScheduleTab& t, std::string_view bytes, const std::string& fileName) {
    const std::vector<ShareLine> lines = ShareLines(AsUtf8(bytes));
    // The first two non-blank lines must be the title and the term label with exactly one cell;
    // otherwise t is left unchanged.
    if (lines.size() < 2 || lines[0].group != kTitle || lines[1].group != kTermLabel || lines[1].shares.size() != 1)
        throw FileError("O arquivo " + fileName + " não é um cronograma físico-financeiro: ele começa com o título \"" +
                        kTitle + "\" e a linha \"" + kTermLabel + ";N\". Nada foi lido dele.");
    // The term is taken as text; ScheduleTerm checks it when the schedule is refreshed.
    t.ecron1 = lines[1].shares[0];
    t.shares.clear();
    // Shares are taken unchecked: a repeated group replaces its earlier line, and a line with only
    // blank cells adds nothing.
    for (std::size_t i = 2; i < lines.size(); ++i) SetTypedShares(t, {lines[i].group, lines[i].shares});
}

}  // namespace engine
