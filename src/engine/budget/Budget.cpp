#include "engine/budget/Budget.h"

#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/Errors.h"
#include "engine/budget/CalculationMemo.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/catalogue/ServiceCatalogue.h"
#include "engine/distribution/Distribution.h"
#include "engine/distribution/HaulPricing.h"
#include "engine/session/Session.h"
#include "engine/session/SessionExport.h"
#include "engine/session/WorkItems.h"
#include "engine/text/NumberText.h"
#include "engine/text/ValueNotes.h"

namespace engine {
namespace {

constexpr int kValueWidth = 15;

// A total still blank: no calculation has written it.
bool Unwritten(const std::string& text) { return Trim(text).empty(); }

// A total read as a number; the message names where it came from.
long double TotalOf(const std::string& text, const std::string& place) {
    if (auto v = ParseNumber(text)) return *v;
    throw ConversionError("O total \"" + text + "\" (" + place + ") " + NumberRefusal(text) + ".");
}

// The total of a tab's box. A blank one counts 0 here: the variable that reads it says
// so (QuantityVariable::unwritten), and the budget stops before pricing it.
long double FieldTotal(const TextField& box) {
    if (Unwritten(box)) return 0;
    const WorkItem* item = FindWorkItem(box.Tab());
    return TotalOf(box, std::string(item ? item->caption : box.Tab()) + ", " + box.Declaration().Label());
}

QuantityVariable Quantity(const char* name, std::string_view text, int width, const std::string* source = nullptr) {
    QuantityVariable v{name, {}, false};
    v.text = FormatNumberText(text, width, kNoFill, 3, &v.cut);
    if (source && Unwritten(*source)) v.unwritten = source;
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
        return "O orçamento não pôde ser calculado: a extensão \"" + VisibleText(b.edit11) + "\" " +
               NumberRefusal(b.edit11) + ".";
    const std::string text = Trim(g.Cell(at.col, at.row));
    const std::string service = "serviço " + Trim(g.Cell(kColCodigo, at.row)) + " \"" +
                                Trim(g.Cell(kColDescricao, at.row)) + "\" (linha " + WholeText(at.row) +
                                " do orçamento)";
    const std::string why = WrittenAsNumber(text) ? "é grande demais"
                                                  : "não é um número (os valores levam ponto decimal, como 1.5)";
    // The unit price comes from the configuration: that is where to mend it.
    if (at.col == kColValorUnitario)
        return "O orçamento não pôde ser calculado: o preço unitário do " + service + ", \"" + VisibleText(text) +
               "\", " + why + ". Corrija-o na configuração do orçamento" +
               (Trim(b.Label63).empty() ? std::string() : " (" + Trim(b.Label63) + ")") + ", em \"Configurar\", ou na coluna " +
               g.Cell(at.col, 0) + " da planilha do orçamento.";
    return "O orçamento não pôde ser calculado: o " + service + " tem \"" + VisibleText(text) + "\" em " +
           g.Cell(at.col, 0) + ", que " + why + ".";
}

// The BDI lines of the summary; empty without a BDI (blank or 0). Returns the price
// with the BDI, to the cent, when there is one.
std::optional<long double> PriceWithBdi(BudgetTab& b, long double total, ValueNotes* notes) {
    b.lblBdi = b.lblBdiValor = b.lblTotalBdi = b.lblTotalComBdi = b.lblKmBdi = b.lblKmComBdi = "";
    const long double percent = BdiPercent(b.bdi);
    if (percent == 0) return std::nullopt;
    const long double price = TextToNumber(FixedText(total * (1 + percent / 100), 2));
    b.lblBdi = "BDI (" + Trim(b.bdi) + " %)";
    b.lblBdiValor = Money(price - total, notes, [&] { return Told("\"" + b.lblBdi + "\"", price - total); }, kCut);
    b.lblTotalBdi = "PREÇO TOTAL COM BDI";
    b.lblTotalComBdi = Money(price, notes, [&] { return Told("\"PREÇO TOTAL COM BDI\"", price); }, kCut);
    return price;
}

// Whether a service of the budget (one in a group) takes its quantity from the variable.
bool ConfigurationNames(const Grid& sgcf, const std::string& variable) {
    for (int row = 1; row < sgcf.RowCount(); ++row)
        if (sgcf.Cell(kServiceVariable, row) == variable && !Trim(sgcf.Cell(kServiceGroup, row)).empty()) return true;
    return false;
}

// The message of a priced quantity whose total no calculation has written yet.
UnwrittenQuantityError UnwrittenError(const Session& s, const QuantityVariable& v) {
    for (const FieldRef& f : s.Fields())
        if (f.text == v.unwritten) {
            const WorkItem* item = FindWorkItem(f.tab);
            return UnwrittenQuantityError("O orçamento não pôde ser calculado: a quantidade de " + v.name + " vem de \"" +
                                              FieldCaption(f) + "\", da aba \"" + (item ? item->caption : f.tab) +
                                              "\", que ainda não foi calculado.",
                                          f.name);
        }
    throw std::logic_error("Total sem campo: " + v.name);
}

struct GroupTotal {
    std::string name;
    long double subtotal = 0;
};

}  // namespace

bool IsGroupHeader(const Grid& sgorc, int row) { return Bold(sgorc, kColDescricao, row); }
bool IsSubTotal(const Grid& sgorc, int row) { return Bold(sgorc, kColValorTotal, row); }
bool IsPercentService(const Grid& sgorc, int row) { return sgorc.Cell(kColUnidade, row) == "%"; }

std::vector<std::string> ItemNumbers(const Grid& g) {
    std::vector<std::string> numbers(g.RowCount());
    int group = 0, service = 0;
    for (int row = 1; row < g.RowCount(); ++row) {
        if (IsGroupHeader(g, row)) {
            numbers[row] = std::to_string(++group);
            service = 0;
        } else if (!IsSubTotal(g, row) &&
                   !(Trim(g.Cell(kColCodigo, row)).empty() && Trim(g.Cell(kColDescricao, row)).empty())) {
            numbers[row] = (group ? std::to_string(group) + "." : "") + std::to_string(++service);
        }
    }
    return numbers;
}

std::string UnitPriceWithBdi(const Grid& g, int row, const std::string& bdi) {
    const std::optional<long double> price = ParseNumber(g.Cell(kColValorUnitario, row));
    const std::optional<long double> percent = ParseNumber(bdi);
    if (!price || !percent || *percent == 0) return {};
    return FixedText(*price * (1 + *percent / 100), 2);
}

namespace {

// The cells of a service row the calculation writes and the user may type over: its
// unit price and "a Executar %", and the percentage of a percent service (its
// "Quantidade"); the quantities of the other services come from the calculations.
constexpr std::array<int, 3> kBuiltColumns = {kColValorUnitario, kColQuantidade, kColExecutar};

bool TypableCell(const Grid& g, int col, int row) { return col != kColQuantidade || IsPercentService(g, row); }

// Each service row's key, the same in any budget built from a configuration holding
// the service: group, code, description, unit and how many such services came
// before it. Empty for group headers, sub totals and blank rows.
std::vector<std::string> ServiceKeys(const Grid& g) {
    std::vector<std::string> keys(g.RowCount());
    std::map<std::string, int> seen;
    std::string group;
    for (int row = 1; row < g.RowCount(); ++row) {
        if (IsGroupHeader(g, row)) {
            group = g.Cell(kColDescricao, row);
            continue;
        }
        if (IsSubTotal(g, row)) continue;
        bool blank = true;
        for (int c = 0; c < kBudgetColumnCount && blank; ++c) blank = Trim(g.Cell(c, row)).empty();
        if (blank) continue;
        std::string key = group + '\t' + g.Cell(kColCodigo, row) + '\t' + g.Cell(kColDescricao, row) + '\t' +
                          g.Cell(kColUnidade, row);
        key += '\t' + WholeText(seen[key]++);
        keys[row] = std::move(key);
    }
    return keys;
}

}  // namespace

std::vector<TypedBudgetValue> TypedBudgetValues(const BudgetTab& b) {
    const Grid& g = b.sgorc;
    std::vector<TypedBudgetValue> typed;
    const std::vector<std::string> keys = ServiceKeys(g);
    const int rows = std::min(g.RowCount(), static_cast<int>(b.built.size()));
    std::string group;
    for (int row = 1; row < rows; ++row) {
        if (IsGroupHeader(g, row)) group = Trim(g.Cell(kColDescricao, row));
        if (keys[row].empty()) continue;
        for (std::size_t i = 0; i < kBuiltColumns.size(); ++i) {
            const int col = kBuiltColumns[i];
            const std::string& now = g.Cell(col, row);
            if (!TypableCell(g, col, row) || Trim(now) == Trim(b.built[row][i])) continue;
            std::string service = group + ", ";
            if (!Trim(g.Cell(kColCodigo, row)).empty()) service += Trim(g.Cell(kColCodigo, row)) + " ";
            service += "\"" + Trim(g.Cell(kColDescricao, row)) + "\"";
            typed.push_back({row, col, std::move(service), keys[row], now, b.built[row][i]});
        }
    }
    return typed;
}

std::string TypedBudgetValuesText(const std::vector<TypedBudgetValue>& values) {
    std::string text;
    for (const TypedBudgetValue& v : values) {
        const std::string built = Trim(v.built);
        text += v.service + ", " + kBudgetTitles[v.col] + ": " + VisibleText(Trim(v.typed)) + " (calculado: " +
                (built.empty() ? std::string("vazio") : VisibleText(built)) + ")\n";
    }
    return text;
}

void RememberBudgetAsBuilt(BudgetTab& b) {
    const Grid& g = b.sgorc;
    b.built.assign(g.RowCount(), {});
    for (int row = 0; row < g.RowCount(); ++row)
        for (std::size_t i = 0; i < kBuiltColumns.size(); ++i) b.built[row][i] = g.Cell(kBuiltColumns[i], row);
}

std::vector<QuantitySource> QuantitySources(const Session& s) {
    using W = WorkItemId;
    const auto& cl = s.clearing;
    const auto& cr = s.crown;
    const auto& sb = s.bumps;
    const auto& dr = s.drainage;
    const auto& bu = s.budget;
    auto on = [](bool ticked) { return ticked ? 1.0L : 0.0L; };
    // The total of a tab: the column over the rows the tab adds, and its box.
    auto total = [](W item, int col, const TextField& box, long double factor = 1) {
        return QuantityTerm{item, col, 0, &box, "", factor};
    };
    std::vector<QuantitySource> v;
    v.push_back({"$limpeza", 10,
                 {total(W::Clearing, kClearingCultivatedArea, cl.AlignEdit6, on(bu.cbcult)),
                  total(W::Clearing, kClearingBushArea, cl.edit5, on(bu.cbmato))}});
    v.push_back({"$arvores", 10, {total(W::Clearing, kClearingTrees, cl.edit6)}});
    v.push_back({"$escavacao", 0, {}, "0.000",
                 "não calculada aqui: o programa não mede a escavação de 1ª categoria (sempre 0.000); use as faixas "
                 "de DMT da distribuição ou informe a quantidade na planilha"});
    // The accumulated volumes of the last interval, the row above the last station. A
    // version 2 file has none: its columns 30 and 31 are columns of its own.
    if (s.project.HasAccumulatedVolumes()) {
        const int last = s.project.volgrid.RowCount() - 2;
        v.push_back({"$suavizacao", 15,
                     {{W::Volumes, kVolAccumulatedCutVolume, last, nullptr,
                       "Volume de Terraplenagem, última estaca, coluna V Acum Corte", on(bu.CheckBox4)},
                      {W::Volumes, kVolAccumulatedFillVolume, last, nullptr,
                       "Volume de Terraplenagem, última estaca, coluna V Acum Aterro", on(bu.CheckBox5)}}});
    } else {
        // What the file cannot give is no quantity: the service stays without one, unpriced.
        v.push_back({"$suavizacao", 15, {}, "",
                     "o arquivo de alinhamento da versão 2 não traz os volumes acumulados (V Acum Corte, V Acum Aterro)"});
    }
    v.push_back({"$regulaleito", 10, {total(W::Crown, kCrownArea, cr.edit2)}});
    v.push_back({"$lombadas", 10, {total(W::SpeedBumps, kBumpVolume, sb.ed2)}});
    v.push_back({"$bigodes", 10, {total(W::SpeedBumps, kBumpOutletVolume, sb.ed6)}});
    v.push_back({"$retencao", 10, {total(W::SpeedBumps, kBumpBoxVolume, sb.ed4)}});
    // The offset-to-offset area is the footprint polygon's, no sum of grid cells.
    v.push_back({"$raspagem", 10, {total(W::Crown, -1, cr.eao)}});
    v.push_back({"$cascalho", 10, {total(W::Crown, kCrownSurfacingVolume, cr.edit3)}});
    v.push_back({"$transporte", 15,
                 {total(W::Crown, kCrownSurfacingVolume, cr.edit3, 1.2L)}});
    v.push_back({"$escbu1", 10, {total(W::Drainage, kDrainExcavation, dr.tvb)}});
    v.push_back({"$reaterro", 10, {total(W::Drainage, kDrainBackfill, dr.tvr)}});
    v.push_back({"$valarasa", 10, {total(W::Drainage, kDrainDitch, dr.tvv)}});
    v.push_back({"$tubo040", 10, {total(W::Drainage, kDrainPipes40, dr.tb4)}});
    v.push_back({"$transp040", 10, {total(W::Drainage, kDrainPipes40, dr.tb4)}});
    v.push_back({"$tubo060", 10, {total(W::Drainage, kDrainPipes60, dr.tb6)}});
    v.push_back({"$transp060", 10, {total(W::Drainage, kDrainPipes60, dr.tb6)}});
    return v;
}

std::vector<QuantityVariable> QuantityVariables(const Session& s) {
    const bool accumulated = s.project.HasAccumulatedVolumes();
    std::vector<QuantityVariable> v;
    for (const QuantitySource& src : QuantitySources(s)) {
        if (src.fixedText) {
            v.push_back({src.name, src.fixedText});
            continue;
        }
        const QuantityTerm& first = src.terms.front();
        // A box taken whole is formatted as it stands; what is multiplied or added is
        // read as a number first.
        if (src.terms.size() == 1 && first.box && first.factor == 1) {
            v.push_back(Quantity(src.name, *first.box, src.width, first.box));
            continue;
        }
        long double sum = 0;
        const std::string* unwritten = nullptr;
        for (const QuantityTerm& t : src.terms) {
            if (t.factor == 0) continue;
            if (t.box) {
                sum += t.factor * FieldTotal(*t.box);
                if (!unwritten && Unwritten(*t.box)) unwritten = t.box;
            } else {
                sum += t.factor * TotalOf(WorkItemOf(t.item).grid(const_cast<Session&>(s)).Cell(t.col, t.row), t.place);
            }
        }
        v.push_back(Quantity(src.name, NumberToText(sum), src.width));
        v.back().unwritten = unwritten;
    }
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

std::optional<UnpricedCell> RetotalBudget(Session& s) {
    const std::optional<UnpricedCell> stop = CalculaResumo(s.budget);
    if (stop)
        ClearMemo(s);
    else
        ComputeMemo(s);
    return stop;
}

std::string ComputeBudget(Session& s) {
    BudgetTab& b = s.budget;
    CheckBandVariables(s.config.sgcf);
    // A BDI that is no number stops here, before anything is priced. A composed BDI
    // prices as its 2-decimal figure, the one the window shows.
    const std::optional<BdiComposition> composition = ComposedBdi(s.config);
    const long double bdi = BdiPercent(composition ? composition->BdiText() : s.config.edtBdi);
    // A composed BDI keeps its 2 decimals in the captions: "BDI (20.70 %)".
    b.bdi = bdi == 0 ? "" : composition ? composition->BdiText() : NumberToText(bdi);
    b.bdiComposition = bdi != 0 && composition ? BdiCompositionText(*composition) : "";
    const Grid& est = s.project.estgrid;
    const long double first = TotalOf(est.Cell(kStationChainage, 1), "progressiva da primeira estaca");
    const long double last = TotalOf(est.Cell(kStationChainage, est.RowCount() - 1), "progressiva da última estaca");
    b.edit11 = FormatNumberText(NumberToText((last - first) / 1000), 15, kNoFill, 3);

    if (ConfigurationNamesDistribution(s.config.sgcf)) ComputeDistribution(s);
    // Every quantity is read before the grid is touched: a total that is no number, or
    // one that was never calculated, leaves the previous budget as it was.
    const std::vector<QuantityVariable> vars = QuantityVariables(s);
    for (const QuantityVariable& v : vars)
        if (v.unwritten && ConfigurationNames(s.config.sgcf, v.name)) throw UnwrittenError(s, v);
    const std::vector<TypedBudgetValue> typed = TypedBudgetValues(b);

    Grid& g = b.sgorc;
    // The memo of the previous budget goes with it; it is made again once this one is priced.
    ClearMemo(s);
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
            // A service the distribution prices is priced here at the very price the plan
            // counted, so that its value and the plan's cost agree.
            g.SetCell(kColValorUnitario, row, IsPlanPricedVariable(sv.variavel) ? PlannedPriceText(sv.valor) : sv.valor);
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
    // What the user typed over the previous budget stays, service by service.
    RememberBudgetAsBuilt(b);
    const std::vector<std::string> keys = ServiceKeys(g);
    for (const TypedBudgetValue& t : typed)
        for (int row = 1; row < g.RowCount(); ++row)
            if (keys[row] == t.key) {
                if (TypableCell(g, t.col, row)) g.SetCell(t.col, row, t.typed);
                break;
            }
    if (const std::optional<UnpricedCell> at = CalculaResumo(b, &notes)) throw ConversionError(UnpricedMessage(b, *at));
    ComputeMemo(s);
    std::string told = BudgetWarnings(s);
    const std::string cuts = notes.Text("Orçamento calculado, mas alguns valores não cabem nas colunas e aparecem cortados:");
    if (!cuts.empty()) told += (told.empty() ? "" : "\n\n") + cuts;
    return told;
}

}  // namespace engine
