/*
 * Holds the configuration window's service grid, BDI terms and signature, edits the grid's rows
 * while keeping the current row on the same service, and writes and reads the ".cfo" files.
 * Writing goes through ConfigurationFileBytes: the grid rows, then the trailer, each cell turned
 * into Windows-1252 and followed by a TAB. Reading goes the other way: ParseConfigurationFile
 * splits the lines and lifts off the trailer; ReadConfigurationInto checks the composition,
 * signature and BDI the trailer records, and only then does LoadConfigurationRows replace the
 * grid. ComposedBdi and ShowBdiComposition move a composition between the window's texts and a
 * BdiComposition.
 */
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

// Every cell, the last one included, ends with a TAB before the CR LF.
void AppendLine(std::string& out, const std::string* cells, int count) {
    for (int c = 0; c < count; ++c) {
        out += Utf8ToCp1252(cells[c]);
        out += '\t';
    }
    out += "\r\n";
}

// "a\tb\t" and "a\tb" both give the two cells "a" and "b"; an empty line gives no cells.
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
    // A k above the row count is taken as the row count.
    k = std::clamp(k, 1, cfg.sgcf.RowCount());
    cfg.sgcf.InsertRow(k);
    // With the current row at k or below, it moves down one, so it stays on the same service.
    if (cfg.Row >= k) ++cfg.Row;
}

void InsertUserService(BudgetConfiguration& cfg) { InsertServiceRow(cfg, cfg.Row); }

void InsertCatalogueService(BudgetConfiguration& cfg, int catalogueRow) {
    // A row number outside the catalogue changes nothing.
    if (catalogueRow < 1 || catalogueRow > kCatalogueSize) return;
    // k is clamped the same way InsertServiceRow clamps it, so the cells below go into the row
    // just inserted, while the current row has moved one down.
    const int k = std::clamp(cfg.Row, 1, cfg.sgcf.RowCount());
    InsertServiceRow(cfg, k);
    const ServiceRow& s = SystemServices()[catalogueRow - 1];
    const char* cells[kServiceColumns] = {s.grupo, s.codigo, s.descricao, s.unidade, s.variavel, s.valor};
    for (int c = 0; c < kServiceColumns; ++c) cfg.sgcf.SetCell(c, k, cells[c]);
}

void InsertAllCatalogueServices(BudgetConfiguration& cfg) {
    // Each service goes above the current row, which then moves down one, so the next service
    // lands under the one before and the catalogue keeps its order.
    for (int i = 1; i <= kCatalogueSize; ++i) InsertCatalogueService(cfg, i);
}

void DeleteCurrentService(BudgetConfiguration& cfg) {
    Grid& g = cfg.sgcf;
    const int k = cfg.Row;
    // Nothing happens on the titles row or a row past the end, nor when the titles and a single
    // data row are all that remain.
    if (k < 1 || k >= g.RowCount() || g.RowCount() <= 2) return;
    g.DeleteRow(k);
    // The current row stays on its number, which now holds the next service; past
    // the end it moves to the last row.
    cfg.Row = std::min(cfg.Row, g.RowCount() - 1);
}

std::optional<BdiComposition> ComposedBdi(const BudgetConfiguration& cfg) {
    // All terms blank means no composition: the BDI is then the one typed in edtBdi.
    if (std::all_of(cfg.bdiTerms.begin(), cfg.bdiTerms.end(), [](const std::string& t) { return Trim(t).empty(); }))
        return std::nullopt;
    BdiComposition c;
    for (int t = 0; t < kBdiTerms; ++t) {
        const std::string text = Trim(cfg.bdiTerms[t]);
        // Once any term is filled, a blank one counts as 0.
        if (text.empty()) continue;
        const std::optional<long double> v = ParseNumber(text);
        if (!v || !std::isfinite(static_cast<double>(*v)) || *v < 0)
            throw ConversionError("Composição do BDI, " + std::string(BdiTermInfos()[t].key) + " (" +
                                  BdiTermInfos()[t].caption + "): \"" + VisibleText(text) +
                                  "\" não é um percentual de 0 ou mais.");
        c.percent[t] = *v;
    }
    // Each term can be a valid number while their taxes together still reach 100 %; that raises
    // ConversionError here.
    CheckBdiComposition(c);
    return c;
}

void ShowBdiComposition(BudgetConfiguration& cfg, const std::optional<BdiComposition>& composition) {
    for (int t = 0; t < kBdiTerms; ++t) {
        std::string text;
        // Without a composition every term box is emptied and edtBdi keeps its text.
        if (composition) text = BdiTermText(composition->percent[t]);
        cfg.bdiTerms[t] = text;
    }
    if (composition) cfg.edtBdi = composition->BdiText();
}

namespace {

struct SignatureKey {
    const char* key;
    std::string BudgetSignature::*field;
};
// This order is the order the fields are written in the sixth cell.
constexpr SignatureKey kSignatureKeys[] = {{"RT", &BudgetSignature::responsible},
                                           {"CREA", &BudgetSignature::crea},
                                           {"ART", &BudgetSignature::art},
                                           {"LOCAL", &BudgetSignature::place}};

}  // namespace

std::string SignatureFieldText(std::string_view typed) {
    std::string t(typed);
    for (char& c : t)
        if (c == ';' || c == '\t' || c == '\r' || c == '\n') c = ' ';
    return Trim(t);
}

std::string SignatureText(const BudgetSignature& signature) {
    // A signature with every field blank gives an empty cell, as older files have; otherwise all
    // four keys are written, blank ones as "KEY=".
    if (signature == BudgetSignature{}) return {};
    std::string out;
    for (const SignatureKey& k : kSignatureKeys)
        out += (out.empty() ? "" : ";") + std::string(k.key) + "=" + SignatureFieldText(signature.*k.field);
    return out;
}

BudgetSignature ParseSignature(std::string_view text) {
    BudgetSignature signature;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(start, end - start);
        start = end + 1;
        // Items that are blank once trimmed are skipped, so ";;" and a final ";" are harmless.
        if (Trim(item).empty()) continue;
        const std::size_t eq = item.find('=');
        const std::string key = Trim(item.substr(0, std::min(eq, item.size())));
        const auto k = std::find_if(std::begin(kSignatureKeys), std::end(kSignatureKeys),
                                    [&](const SignatureKey& s) { return key == s.key; });
        if (k == std::end(kSignatureKeys))
            throw ConversionError("\"" + VisibleText(key) + "\" não é um campo da assinatura (RT, CREA, ART ou LOCAL).");
        // The value is everything after the first "=", so it may hold "="; a key given twice keeps
        // its last value.
        signature.*k->field = eq == std::string_view::npos ? std::string() : Trim(item.substr(eq + 1));
    }
    return signature;
}

std::string ConfigurationFileBytes(const BudgetConfiguration& cfg, const std::string& recordedName) {
    // A term that is no number raises ConversionError here, before any bytes are built.
    const std::optional<BdiComposition> composition = ComposedBdi(cfg);
    // With a composition, the BDI written is computed from it and edtBdi is not used.
    return ConfigurationFileBytes(cfg.sgcf, recordedName, cfg.edit14, composition ? composition->BdiText() : cfg.edtBdi,
                                  composition, cfg.signature);
}

std::string ConfigurationFileBytes(const Grid& sgcf, const std::string& recordedName, const std::string& baseDate,
                                   const std::string& bdi, const std::optional<BdiComposition>& composition,
                                   const BudgetSignature& signature) {
    std::string out;
    std::string cells[kServiceColumns];
    // Rows are written from row 0, so the titles come first; columns past kServiceColumns are not
    // written.
    for (int row = 0; row < sgcf.RowCount(); ++row) {
        for (int c = 0; c < kServiceColumns; ++c) cells[c] = sgcf.Cell(c, row);
        AppendLine(out, cells, kServiceColumns);
    }
    // The trailer is written after the rows, never put among them.
    const std::string trailer[kServiceColumns] = {
        kTrailerMark, recordedName, baseDate, composition ? composition->BdiText() : bdi,
        composition ? BdiCompositionText(*composition) : "", SignatureText(signature)};
    AppendLine(out, trailer, kServiceColumns);
    return out;
}

ConfigurationFileContent ParseConfigurationFile(std::string_view bytes) {
    ConfigurationFileContent content;
    // The whole file is turned into UTF-8 before being split into lines.
    const std::string text = Cp1252ToUtf8(bytes);
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);) content.rows.push_back(SplitCells(line));
    // A trailer with fewer than six cells leaves the fields it lacks empty.
    if (!content.rows.empty() && !content.rows.back().empty() && content.rows.back()[0] == kTrailerMark) {
        auto& trailer = content.rows.back();
        content.hasTrailer = true;
        if (trailer.size() > 1) content.recordedName = trailer[1];
        if (trailer.size() > 2) content.recordedBaseDate = trailer[2];
        if (trailer.size() > 3) content.recordedBdi = Trim(trailer[3]);
        if (trailer.size() > 4) content.recordedComposition = Trim(trailer[4]);
        if (trailer.size() > 5) content.recordedSignature = Trim(trailer[5]);
        content.rows.pop_back();
    }
    return content;
}

bool HasServices(const ConfigurationFileContent& content) {
    // Row 0 holds the titles and is not looked at.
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
        // The column count grows to the widest row read, so no cell of a wider row is cut off.
        cols = std::max(cols, static_cast<int>(cells.size()));
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) g.SetCell(c, row, cells[c]);
        ++row;
    }
    // The grid keeps its titles and at least one data row, whatever the file held.
    if (row < 1)
        for (int c = 0; c < kServiceColumns; ++c) g.SetCell(c, 0, kServiceTitles[c]);
    // A file with only a titles row still gets one empty data row.
    g.SetRowCount(std::max(row, 2));
    g.SetColCount(cols);
    // The current row is brought back into the data rows of the new grid.
    cfg.Row = std::clamp(cfg.Row, 1, g.RowCount() - 1);
    cfg.loaded = true;
}

long double BdiPercent(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return 0;
    // "12,5" reads as 12.5.
    std::replace(t.begin(), t.end(), ',', '.');
    const std::optional<long double> v = ParseNumber(t);
    if (!v || !std::isfinite(static_cast<double>(*v)) || *v < 0)
        throw ConversionError("O BDI \"" + text + "\" " + (v && *v < 0 ? std::string("é negativo") : NumberRefusal(t)) +
                              " (um percentual de 0 ou mais).");
    return *v;
}

ConfigurationFileContent ReadConfigurationInto(BudgetConfiguration& cfg, const std::string& path) {
    // A folder is refused before any reading.
    if (std::filesystem::is_directory(path))
        throw FileError("Não foi possível abrir o arquivo " + path + ": é uma pasta.");
    ConfigurationFileContent content = ParseConfigurationFile(ReadWholeFile(path));
    try {
        // The grid is still untouched; a bad composition leaves it as it was.
        content.composition = ParseBdiComposition(content.recordedComposition);
    } catch (const ConversionError& e) {
        throw FileError("A configuração de orçamento " + path +
                        " tem uma composição do BDI inválida na quinta célula da linha " + kTrailerMark + ": " +
                        e.what());
    }
    // With a composition, the BDI recorded in the fourth cell is replaced by the one computed from
    // it.
    if (content.composition) content.recordedBdi = content.composition->BdiText();
    try {
        content.signature = ParseSignature(content.recordedSignature);
    } catch (const ConversionError& e) {
        throw FileError("A configuração de orçamento " + path + " tem uma assinatura inválida na sexta célula da linha " +
                        kTrailerMark + ": " + e.what());
    }
    try {
        // Called only to check the text; the value itself is not used here.
        BdiPercent(content.recordedBdi);
    } catch (const ConversionError&) {
        std::string t = content.recordedBdi;
        std::replace(t.begin(), t.end(), ',', '.');
        throw FileError("A configuração de orçamento " + path + " tem um BDI inválido: \"" + content.recordedBdi +
                        "\" " + NumberRefusal(t) + " (um percentual de 0 ou mais).");
    }
    // Reached only when the BDI, composition and signature have all been read.
    LoadConfigurationRows(cfg, content);
    return content;
}

std::string DefaultConfigurationPath(const std::string& suiteDir) {
    return (std::filesystem::path(suiteDir) / kDefaultConfigurationName).string();
}

void UseSystemCatalogue(BudgetConfiguration& cfg) {
    Grid& g = cfg.sgcf;
    // Shrinking to the titles row first drops every data row before the grid grows to hold the
    // whole catalogue.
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
