#include "engine/budget/Budget.h"

#include <optional>

#include "engine/Errors.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/catalogue/ServiceCatalogue.h"
#include "engine/distribution/Distribution.h"
#include "engine/distribution/HaulPricing.h"
#include "engine/session/Session.h"
#include "engine/session/WorkItems.h"
#include "engine/text/NumberText.h"
#include "engine/text/ValueNotes.h"

namespace engine {
namespace {

constexpr int kValueWidth = 15;

// A total read as a number; the message names where it came from.
long double TotalOf(const std::string& text, const std::string& place) {
    if (auto v = ParseNumber(text)) return *v;
    throw ConversionError("O total \"" + text + "\" (" + place + ") não é um número válido.");
}

// A total box of a tab: the message names its tab and its label.
long double TotalOf(const TextField& box) {
    const WorkItem* item = FindWorkItem(box.Tab());
    return TotalOf(box, std::string(item ? item->caption : box.Tab()) + ", " + box.Spec().Label());
}

QuantityVariable Quantity(const char* name, std::string_view text, int width) {
    QuantityVariable v{name, {}, false};
    v.text = FormatNumberText(text, width, kNoFill, 3, &v.cut);
    return v;
}

// Money in its cell; a value too long for it is noted under `place` (made only then).
template <class Place>
std::string Money(long double v, ValueNotes* notes, Place place, int alignment = kNoFill) {
    bool cut = false;
    std::string text = FormatNumberText(NumberToText(v), kValueWidth, alignment, 2, &cut);
    if (cut && notes) notes->Add(ValueChange::Cut, place());
    return text;
}

// A total the summary shows, with the whole of its value, for a note of a cut.
std::string Told(const std::string& field, long double value) { return field + " (" + FixedText(value, 2) + ")"; }

std::string ServicePlace(const Grid& g, int row, const char* column) {
    return "\"Orçamento\", serviço \"" + Trim(g.Cell(kColDescricao, row)) + "\", coluna \"" + column + "\"";
}

bool Bold(const Grid& g, int col, int row) {
    const CellStyle* s = g.FindStyle(col, row);
    return s && s->bold;
}

void MarkBold(Grid& g, int col, int row, int fontHeight = 0) {
    CellStyle& s = g.Style(col, row);
    s.bold = true;
    if (fontHeight) s.fontHeight = fontHeight;
}

// The summary stops at the first cell that is no number.
struct SummaryStop {
    UnpricedCell cell;
};

long double Num(const Grid& g, int col, int row) {
    if (auto v = ParseNumber(g.Cell(col, row))) return *v;
    throw SummaryStop{{col, row}};
}

// The message of a budget that cannot be priced: the service, the column and the text.
std::string UnpricedMessage(const BudgetTab& b, const UnpricedCell& at) {
    const Grid& g = b.sgorc;
    if (at.col < 0)
        return "O orçamento não pôde ser calculado: a extensão \"" + VisibleText(b.edit11) + "\" não é um número.";
    return "O orçamento não pôde ser calculado: o serviço " + Trim(g.Cell(kColCodigo, at.row)) + " \"" +
           Trim(g.Cell(kColDescricao, at.row)) + "\" (linha " + std::to_string(at.row) + " do orçamento) tem \"" +
           VisibleText(Trim(g.Cell(at.col, at.row))) + "\" em " + g.Cell(at.col, 0) +
           ", que não é um número; os valores levam ponto decimal, como 1.5.";
}

// The BDI lines of the summary; empty without a BDI (blank or 0). Returns the price
// with the BDI, to the cent, when there is one.
std::optional<long double> PriceWithBdi(BudgetTab& b, long double total, ValueNotes* notes) {
    b.lblBdi = b.lblBdiValor = b.lblTotalBdi = b.lblTotalComBdi = b.lblKmBdi = b.lblKmComBdi = "";
    const long double percent = BdiPercent(b.bdi);
    if (percent == 0) return std::nullopt;
    const long double price = TextToNumber(FixedText(total * (1 + percent / 100), 2));
    b.lblBdi = "BDI (" + NumberToText(percent) + " %)";
    b.lblBdiValor = Money(price - total, notes, [&] { return Told("\"" + b.lblBdi + "\"", price - total); }, kCut);
    b.lblTotalBdi = "PREÇO TOTAL COM BDI";
    b.lblTotalComBdi = Money(price, notes, [&] { return Told("\"PREÇO TOTAL COM BDI\"", price); }, kCut);
    return price;
}

struct GroupTotal {
    std::string name;
    long double subtotal = 0;
};

}  // namespace

bool IsGroupHeader(const Grid& sgorc, int row) { return Bold(sgorc, kColDescricao, row); }
bool IsSubTotal(const Grid& sgorc, int row) { return Bold(sgorc, kColValorTotal, row); }
bool IsPercentService(const Grid& sgorc, int row) { return sgorc.Cell(kColUnidade, row) == "%"; }

std::vector<QuantityVariable> QuantityVariables(const Session& s) {
    const auto& cl = s.clearing;
    const auto& cr = s.crown;
    const auto& sb = s.bumps;
    const auto& dr = s.drainage;
    const auto& bu = s.budget;
    const Grid& vol = s.project.volgrid;

    long double clearing = 0;
    if (bu.cbcult) clearing += TotalOf(cl.AlignEdit6);
    if (bu.cbmato) clearing += TotalOf(cl.edit5);
    // The accumulated volumes of the last interval, the row above the last station. A
    // version 2 file has none: its columns 30 and 31 are columns of its own.
    const bool accumulated = s.project.HasAccumulatedVolumes();
    const int last = vol.RowCount() - 2;
    long double smoothing = 0;
    if (accumulated && bu.CheckBox4) smoothing += TotalOf(vol.Cell(kVolAccumulatedCutVolume, last), "Volume de Terraplenagem, última estaca, coluna V Acum Corte");
    if (accumulated && bu.CheckBox5) smoothing += TotalOf(vol.Cell(kVolAccumulatedFillVolume, last), "Volume de Terraplenagem, última estaca, coluna V Acum Aterro");

    std::vector<QuantityVariable> v;
    v.push_back(Quantity("$limpeza", NumberToText(clearing), 10));
    v.push_back(Quantity("$arvores", cl.edit6, 10));
    v.push_back({"$escavacao", "0.000"});
    // What the file cannot give is no quantity: the service stays without one, unpriced.
    v.push_back(accumulated ? Quantity("$suavizacao", NumberToText(smoothing), 15) : QuantityVariable{"$suavizacao", "", false});
    v.push_back(Quantity("$regulaleito", cr.edit2, 10));
    v.push_back(Quantity("$lombadas", sb.ed2, 10));
    v.push_back(Quantity("$bigodes", sb.ed6, 10));
    v.push_back(Quantity("$retencao", sb.ed4, 10));
    v.push_back(Quantity("$raspagem", cr.eao, 10));
    v.push_back(Quantity("$cascalho", cr.edit3, 10));
    v.push_back(Quantity("$transporte", NumberToText(TotalOf(cr.edit3) * 1.2L), 15));
    v.push_back(Quantity("$escbu1", dr.tvb, 10));
    v.push_back(Quantity("$reaterro", dr.tvr, 10));
    v.push_back(Quantity("$valarasa", dr.tvv, 10));
    v.push_back(Quantity("$tubo040", dr.tb4, 10));
    v.push_back(Quantity("$transp040", dr.tb4, 10));
    v.push_back(Quantity("$tubo060", dr.tb6, 10));
    v.push_back(Quantity("$transp060", dr.tb6, 10));
    for (QuantityVariable& d : DistributionVariables(s)) {
        if (!accumulated) d.text.clear();
        v.push_back(std::move(d));
    }
    return v;
}

std::string BudgetWarnings(const Session& s) {
    const Grid& cfg = s.config.sgcf;
    // The services of the configuration that name a variable, as "description" ($var).
    auto services = [&](auto&& wanted) {
        std::vector<std::string> out;
        for (int row = 1; row < cfg.RowCount(); ++row) {
            const std::string variable = Trim(cfg.Cell(kServiceVariable, row));
            if (!Trim(cfg.Cell(kServiceGroup, row)).empty() && wanted(variable))
                out.push_back("\"" + Trim(cfg.Cell(kServiceDescription, row)) + "\" (" + variable + ")");
        }
        return out;
    };
    auto list = [](const std::vector<std::string>& items) {
        std::string out;
        for (std::size_t i = 0; i < items.size(); ++i)
            out += (i == 0 ? "" : i + 1 == items.size() ? " e " : ", ") + items[i];
        return out;
    };
    const auto smoothing = services([](const std::string& v) { return v == "$suavizacao"; });
    std::string out;
    if (!s.project.HasAccumulatedVolumes()) {
        const auto missing = services([](const std::string& v) { return v == "$suavizacao" || IsDistributionVariable(v); });
        if (!missing.empty())
            out = "O projeto é de um arquivo de alinhamento da versão 2, que não traz os volumes acumulados (V Acum "
                  "Corte, V Acum Aterro) nem as ordenadas de Bruckner: " +
                  list(missing) + (missing.size() == 1 ? " ficou" : " ficaram") +
                  " sem quantidade e fora do custo. Informe essas quantidades na planilha, se as tiver.";
        return out;
    }
    const auto bands = services([](const std::string& v) { return BandMetres(v).has_value(); });
    if (!smoothing.empty() && !bands.empty())
        out = "A configuração orça " + list(smoothing) + " e também as faixas de DMT (" + list(bands) +
              "): o corte seria pago duas vezes, como suavização e como escavação e transporte. Retire da "
              "configuração um dos dois.";
    return out;
}

void LimpaLinhas(Grid& grid, int r) {
    // Cutting the grid at r drops the texts and styles of those rows; the row
    // added back is empty and regular.
    grid.SetRowCount(r);
    grid.SetRowCount(r + 1);
}

std::vector<tgrupo> GatherGroups(const Grid& sgcf) {
    std::vector<tgrupo> groups;
    for (int row = 1; row < sgcf.RowCount(); ++row) {
        const std::string& name = sgcf.Cell(kServiceGroup, row);
        tgrupo* group = nullptr;
        for (auto& g : groups)
            if (g.nome == name) group = &g;
        if (!group) {
            if (Trim(name).empty()) continue;
            groups.push_back({name, 0, {}});
            group = &groups.back();
        }
        group->servicos.push_back(
            {sgcf.Cell(kServiceCode, row), sgcf.Cell(kServiceDescription, row), sgcf.Cell(kServiceUnit, row),
             sgcf.Cell(kServiceVariable, row), sgcf.Cell(kServicePrice, row)});
        group->nservicos = static_cast<int>(group->servicos.size());
    }
    return groups;
}

void SubstituiVariavel(Grid& sgorc, const std::string& name, const std::string& text) {
    for (int row = 1; row < sgorc.RowCount(); ++row)
        if (sgorc.Cell(kColQuantidade, row) == name) {
            sgorc.SetCell(kColQuantidade, row, text);
            return;
        }
}

std::optional<UnpricedCell> CalculaResumo(BudgetTab& b, ValueNotes* notes) {
    Grid& g = b.sgorc;
    const int rows = g.RowCount();
    try {
        // Service values.
        for (int row = 1; row < rows; ++row) {
            const std::string price = Trim(g.Cell(kColValorUnitario, row));
            const std::string qty = Trim(g.Cell(kColQuantidade, row));
            const std::string pct = Trim(g.Cell(kColExecutar, row));
            std::string value;
            if (!price.empty() && !qty.empty() && !pct.empty() && !IsPercentService(g, row))
                value = Money(Num(g, kColValorUnitario, row) * Num(g, kColQuantidade, row) *
                                  Num(g, kColExecutar, row) / 100,
                              notes, [&] { return ServicePlace(g, row, "Valor Total"); });
            g.SetCell(kColValorTotal, row, value);
        }
        for (int row = 1; row < rows; ++row)
            if (IsSubTotal(g, row) || IsPercentService(g, row)) g.SetCell(kColValorTotal, row, "");
        // The base of the percent services: every priced service.
        long double base = 0;
        for (int row = 1; row < rows; ++row)
            if (!g.Cell(kColValorTotal, row).empty()) base += Num(g, kColValorTotal, row);
        for (int row = 1; row < rows; ++row)
            if (IsPercentService(g, row)) {
                const std::string qty = Trim(g.Cell(kColQuantidade, row));
                if (!qty.empty())
                    g.SetCell(kColValorTotal, row,
                              Money(Num(g, kColQuantidade, row) * base / 100, notes,
                                    [&] { return ServicePlace(g, row, "Valor Total"); }));
            }
        // Sub totals, group by group.
        std::vector<GroupTotal> groups;
        for (int row = 1; row < rows; ++row) {
            if (IsGroupHeader(g, row)) {
                std::string name = g.Cell(kColDescricao, row);
                if (name == "Mobilização e Desmobilização") name = "M e D";
                groups.push_back({name, 0});
            }
            if (IsSubTotal(g, row)) {
                if (!groups.empty())
                    g.SetCell(kColValorTotal, row, Money(groups.back().subtotal, notes, [&] {
                                  return "\"Orçamento\", Sub Total de \"" + groups.back().name + "\"";
                              }));
            } else if (!g.Cell(kColValorTotal, row).empty()) {
                const long double value = Num(g, kColValorTotal, row);
                if (!groups.empty()) groups.back().subtotal += value;
            }
        }
        long double total = 0;
        for (int row = 1; row < rows; ++row)
            if (IsSubTotal(g, row)) total += Num(g, kColValorTotal, row);
        b.Label26 = "CUSTO TOTAL DA OBRA: ";
        b.Label43 = Money(total, notes, [] { return std::string("\"CUSTO TOTAL DA OBRA\""); }, kCut);
        const std::optional<long double> withBdi = PriceWithBdi(b, total, notes);
        b.c1.clear();
        for (const auto& gr : groups) b.c1.push_back({gr.name, gr.subtotal});

        // Cost per kilometre.
        const std::optional<long double> km = ParseNumber(b.edit11);
        if (!km) return UnpricedCell{};
        if (*km == 0) return std::nullopt;
        for (int k = 1; k <= 9; ++k) {
            // Lines beyond the groups of this budget are emptied, so no figure of an
            // earlier budget stays beside this one.
            const bool used = k <= static_cast<int>(groups.size());
            b.AnalysisName(k) = used ? groups[k - 1].name : "";
            b.AnalysisValue(k) = used ? Money(groups[k - 1].subtotal / *km, notes,
                                              [&] { return "custo por km de \"" + groups[k - 1].name + "\""; }, kCut)
                                      : "";
        }
        b.Label32 = "TOTAL POR KM";
        b.Label40 = Money(total / *km, notes, [] { return std::string("custo total por km"); }, kCut);
        if (withBdi) {
            b.lblKmBdi = "TOTAL POR KM COM BDI";
            b.lblKmComBdi = Money(*withBdi / *km, notes,
                                  [&] { return Told("\"TOTAL POR KM COM BDI\"", *withBdi / *km); }, kCut);
        }
    } catch (const SummaryStop& stop) {
        // A cell that is no number ends the pass; typed into the grid, the user fixes
        // the cell and the next edit prices again.
        return stop.cell;
    }
    return std::nullopt;
}

std::string ComputeBudget(Session& s) {
    BudgetTab& b = s.budget;
    // A BDI that is no number stops here, before anything is priced.
    const long double bdi = BdiPercent(s.config.edtBdi);
    b.bdi = bdi == 0 ? "" : NumberToText(bdi);
    const Grid& est = s.project.estgrid;
    const long double first = TotalOf(est.Cell(kStationChainage, 1), "progressiva da primeira estaca");
    const long double last = TotalOf(est.Cell(kStationChainage, est.RowCount() - 1), "progressiva da última estaca");
    b.edit11 = FormatNumberText(NumberToText((last - first) / 1000), 15, kNoFill, 3);

    if (ConfigurationNamesDistribution(s.config.sgcf)) ComputeDistribution(s);
    // Every quantity is read before the grid is touched: a total that is no number
    // leaves the previous budget as it was.
    const std::vector<QuantityVariable> vars = QuantityVariables(s);

    Grid& g = b.sgorc;
    LimpaLinhas(g, 1);
    const std::vector<tgrupo> groups = GatherGroups(s.config.sgcf);
    g.SetRowCount(2);
    for (const tgrupo& gr : groups) {
        int row = g.RowCount() - 1;
        g.SetCell(kColDescricao, row, gr.nome);
        MarkBold(g, kColDescricao, row, 12);
        for (const tservico& sv : gr.servicos) {
            g.SetRowCount(++row + 1);
            g.SetCell(kColCodigo, row, sv.codigo);
            g.SetCell(kColDescricao, row, sv.descricao);
            g.SetCell(kColUnidade, row, sv.unidade);
            g.SetCell(kColValorUnitario, row, sv.valor);
            g.SetCell(kColQuantidade, row, sv.variavel);
            g.SetCell(kColExecutar, row, "100");
        }
        g.SetRowCount(++row + 1);
        g.SetCell(kColExecutar, row, "Sub Total");
        MarkBold(g, kColExecutar, row);
        MarkBold(g, kColValorTotal, row);
        g.SetRowCount(row + 2);
    }
    ValueNotes notes;
    for (const auto& v : vars) {
        SubstituiVariavel(g, v.name, v.text);
        if (v.cut)
            for (int row = 1; row < g.RowCount(); ++row)
                if (g.Cell(kColQuantidade, row) == v.text) {
                    notes.Add(ValueChange::Cut, ServicePlace(g, row, "Quantidade"));
                    break;
                }
    }
    if (const std::optional<UnpricedCell> at = CalculaResumo(b, &notes)) throw ConversionError(UnpricedMessage(b, *at));
    std::string told = BudgetWarnings(s);
    const std::string cuts = notes.Text("Orçamento calculado, mas alguns valores não cabem nas colunas e aparecem cortados:");
    if (!cuts.empty()) told += (told.empty() ? "" : "\n\n") + cuts;
    return told;
}

}  // namespace engine
