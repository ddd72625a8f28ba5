// The guide's field tables against the fields' declarations: a row that names one field
// gives its label (as the tab shows it, or in full), its unit and its default as the
// declaration does, and every box and check box the user sees has a row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/session/Session.h"

namespace fs = std::filesystem;

namespace {

using engine::FieldKind;
using engine::FieldDeclaration;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The texts between each `open` and the next `close` of `text`.
std::vector<std::string> Between(const std::string& text, const std::string& open, const std::string& close) {
    std::vector<std::string> parts;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        parts.push_back(text.substr(at, end - at));
        at = end;
    }
    return parts;
}

struct GuideRow {
    std::string page;
    std::map<std::string, std::string> cells;  // by column title
    std::vector<std::string> names;            // the component names of the "Nome" cell
};

// Every row of every table of the guide that has a "Nome" (or "Nomes") column.
std::vector<GuideRow> FieldRows() {
    std::vector<GuideRow> rows;
    for (const auto& entry : fs::directory_iterator(fs::path(QUANT_SOURCE_DIR) / "docs" / "manual")) {
        if (entry.path().extension() != ".html") continue;
        for (const std::string& table : Between(Slurp(entry.path()), "<table", "</table>")) {
            const std::vector<std::string> trs = Between(table, "<tr>", "</tr>");
            if (trs.empty()) continue;
            std::vector<std::string> titles = Between(trs[0], "<th>", "</th>");
            for (std::string& t : titles)
                if (t == "Nomes") t = "Nome";
            if (std::find(titles.begin(), titles.end(), "Nome") == titles.end()) continue;
            for (std::size_t r = 1; r < trs.size(); ++r) {
                const std::vector<std::string> cells = Between(trs[r], "<td>", "</td>");
                GuideRow row{entry.path().filename().string(), {}, {}};
                for (std::size_t c = 0; c < cells.size() && c < titles.size(); ++c) row.cells[titles[c]] = cells[c];
                row.names = Between(row.cells["Nome"], "<code>", "</code>");
                rows.push_back(row);
            }
        }
    }
    return rows;
}

std::string GuideDefault(const FieldDeclaration& declaration) {
    if (declaration.kind != engine::ValueKind::Check) return declaration.initial;
    return std::string(declaration.initial) == "TRUE" ? "marcada" : "desmarcada";
}

TEST(FieldGuide, TablesSayWhatTheDeclarationsSay) {
    const engine::Session s;
    std::set<std::string> described;
    const std::vector<GuideRow> rows = FieldRows();
    ASSERT_GT(rows.size(), 30u);
    for (const GuideRow& row : rows) {
        for (const std::string& name : row.names) {
            EXPECT_TRUE(s.FindField(name)) << row.page << ": " << name << " não é campo de aba";
            described.insert(name);
        }
        if (row.names.size() != 1 || !s.FindField(row.names[0])) continue;
        const FieldDeclaration& declaration = *s.FindField(row.names[0])->declaration;
        const std::string where = row.page + ": " + declaration.Name();
        for (const char* title : {"Campo", "Caixa"})
            if (row.cells.count(title)) {
                const std::string& label = row.cells.at(title);
                EXPECT_TRUE(label == declaration.FormLabel() || label == declaration.Label())
                    << where << ": \"" << label << "\" e não \"" << declaration.FormLabel() << "\"";
            }
        if (row.cells.count("Unidade")) EXPECT_EQ(row.cells.at("Unidade"), declaration.Unit()) << where;
        if (row.cells.count("Padrão")) EXPECT_EQ(row.cells.at("Padrão"), GuideDefault(declaration)) << where;
    }
    // The clearing tab's three check boxes draw its search geometry for checking; the
    // user never sees them.
    const std::set<std::string> hidden = {"cb1", "cb2", "cb3"};
    for (const engine::FieldRef& f : s.Fields())
        if (f.kind != FieldKind::Label && !hidden.count(f.name))
            EXPECT_TRUE(described.count(f.name)) << f.name << " falta no guia";
}

}  // namespace
