#include "engine/catalogue/BudgetConfiguration.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/Errors.h"
#include "engine/catalogue/ServiceCatalogue.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/Lines.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

void AppendLine(std::string& out, const std::string* cells, int count) {
    for (int c = 0; c < count; ++c) {
        out += Utf8ToCp1252(cells[c]);
        out += '\t';
    }
    out += "\r\n";
}

std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        cells.emplace_back(line.substr(start, tab - start));
    // A final piece after the last TAB is one more cell only when it holds text.
    if (start < line.size()) cells.emplace_back(line.substr(start));
    return cells;
}

}  // namespace

BudgetConfiguration::BudgetConfiguration() : sgcf("sgcf", kServiceColumns, 2) {
    ShapeServiceGrid(sgcf, 2);
    sgcf.SetEditable(true);
    sgcf.SetCaption("Configuração do Orçamento");
    sgcf.Column(5).number = true;  // "Valor"
}

void InsertServiceRow(BudgetConfiguration& cfg, int k) {
    k = std::clamp(k, 1, cfg.sgcf.RowCount());
    cfg.sgcf.InsertRow(k);
    if (cfg.Row >= k) ++cfg.Row;
}

void InsertUserService(BudgetConfiguration& cfg) { InsertServiceRow(cfg, cfg.Row); }

void InsertCatalogueService(BudgetConfiguration& cfg, int catalogueRow) {
    if (catalogueRow < 1 || catalogueRow > kCatalogueSize) return;
    const int k = std::clamp(cfg.Row, 1, cfg.sgcf.RowCount());
    InsertServiceRow(cfg, k);
    const ServiceRow& s = SystemServices()[catalogueRow - 1];
    const char* cells[kServiceColumns] = {s.grupo, s.codigo, s.descricao, s.unidade, s.variavel, s.valor};
    for (int c = 0; c < kServiceColumns; ++c) cfg.sgcf.SetCell(c, k, cells[c]);
}

void InsertAllCatalogueServices(BudgetConfiguration& cfg) {
    for (int i = 1; i <= kCatalogueSize; ++i) InsertCatalogueService(cfg, i);
}

void DeleteCurrentService(BudgetConfiguration& cfg) {
    Grid& g = cfg.sgcf;
    const int k = cfg.Row;
    if (k < 1 || k >= g.RowCount() || g.RowCount() <= 2) return;
    g.DeleteRow(k);
    // The current row stays on its number, which now holds the next service; past
    // the end it moves to the last row.
    cfg.Row = std::min(cfg.Row, g.RowCount() - 1);
}

std::string ConfigurationFileBytes(const Grid& sgcf, const std::string& recordedName, const std::string& baseDate,
                                   const std::string& bdi) {
    std::string out;
    std::string cells[kServiceColumns];
    for (int row = 0; row < sgcf.RowCount(); ++row) {
        for (int c = 0; c < kServiceColumns; ++c) cells[c] = sgcf.Cell(c, row);
        AppendLine(out, cells, kServiceColumns);
    }
    // The trailer is written after the rows, never put among them.
    const std::string trailer[kServiceColumns] = {kTrailerMark, recordedName, baseDate, bdi, "", ""};
    AppendLine(out, trailer, kServiceColumns);
    return out;
}

ConfigurationFileContent ParseConfigurationFile(std::string_view bytes) {
    ConfigurationFileContent content;
    const std::string text = Cp1252ToUtf8(bytes);
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);) content.rows.push_back(SplitCells(line));
    if (!content.rows.empty() && !content.rows.back().empty() && content.rows.back()[0] == kTrailerMark) {
        auto& trailer = content.rows.back();
        content.hasTrailer = true;
        if (trailer.size() > 1) content.recordedName = trailer[1];
        if (trailer.size() > 2) content.recordedBaseDate = trailer[2];
        if (trailer.size() > 3) content.recordedBdi = Trim(trailer[3]);
        content.rows.pop_back();
    }
    return content;
}

bool HasServices(const ConfigurationFileContent& content) {
    for (std::size_t row = 1; row < content.rows.size(); ++row)
        for (const std::string& cell : content.rows[row])
            if (!Trim(cell).empty()) return true;
    return false;
}

void LoadConfigurationRows(BudgetConfiguration& cfg, const ConfigurationFileContent& content) {
    Grid& g = cfg.sgcf;
    g.SetRowCount(0);
    int cols = g.ColCount();
    int row = 0;
    for (const auto& cells : content.rows) {
        cols = std::max(cols, static_cast<int>(cells.size()));
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) g.SetCell(c, row, cells[c]);
        ++row;
    }
    // The grid keeps its titles and at least one data row, whatever the file held.
    if (row < 1)
        for (int c = 0; c < kServiceColumns; ++c) g.SetCell(c, 0, kServiceTitles[c]);
    g.SetRowCount(std::max(row, 2));
    g.SetColCount(cols);
    cfg.Row = std::clamp(cfg.Row, 1, g.RowCount() - 1);
    cfg.loaded = true;
}

long double BdiPercent(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return 0;
    std::replace(t.begin(), t.end(), ',', '.');
    const std::optional<long double> v = ParseNumber(t);
    if (!v || !std::isfinite(static_cast<double>(*v)) || *v < 0)
        throw ConversionError("O BDI \"" + text + "\" " + (v && *v < 0 ? std::string("é negativo") : NumberRefusal(t)) +
                              " (um percentual de 0 ou mais).");
    return *v;
}

ConfigurationFileContent ReadConfigurationInto(BudgetConfiguration& cfg, const std::string& path) {
    if (std::filesystem::is_directory(path))
        throw FileError("Não foi possível abrir o arquivo " + path + ": é uma pasta.");
    ConfigurationFileContent content = ParseConfigurationFile(ReadWholeFile(path));
    try {
        BdiPercent(content.recordedBdi);
    } catch (const ConversionError&) {
        std::string t = content.recordedBdi;
        std::replace(t.begin(), t.end(), ',', '.');
        throw FileError("A configuração de orçamento " + path + " tem um BDI inválido: \"" + content.recordedBdi +
                        "\" " + NumberRefusal(t) + " (um percentual de 0 ou mais).");
    }
    LoadConfigurationRows(cfg, content);
    return content;
}

std::string DefaultConfigurationPath(const std::string& suiteDir) {
    return (std::filesystem::path(suiteDir) / kDefaultConfigurationName).string();
}

void UseSystemCatalogue(BudgetConfiguration& cfg) {
    Grid& g = cfg.sgcf;
    g.SetRowCount(1);
    g.SetRowCount(kCatalogueSize + 1);
    int row = 1;
    for (const ServiceRow& s : SystemServices()) {
        const char* cells[kServiceColumns] = {s.grupo, s.codigo, s.descricao, s.unidade, s.variavel, s.valor};
        for (int c = 0; c < kServiceColumns; ++c) g.SetCell(c, row, cells[c]);
        ++row;
    }
    cfg.Row = 1;
    cfg.loaded = true;
}

}  // namespace engine
