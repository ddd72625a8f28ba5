#pragma once
// "Calcular Orçamento": the budget grid sgorc built from the configuration, one block
// of rows per group (header, services, "Sub Total"), the quantities taken from the
// totals the calculators left on their tabs, and the summary: service values,
// percent services, sub totals, total cost, pie chart and cost per kilometre.
//
// Bold cells are markers that the summary and the printed budget read: a bold
// "Descrição" is a group header, a bold "Valor Total" a sub total.
//
// There is no limit of 20 groups or 20 services per group: any configuration is
// priced whole. Only the first nine groups have a per-kilometre line; later groups
// count in the total and the chart.
#include <optional>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/grid/Grid.h"
#include "engine/session/QuantityVariable.h"
#include "engine/session/Session.h"
#include "engine/session/WorkItems.h"

namespace engine {

// One configured service, gathered into its group.
struct tservico {
    std::string codigo, descricao, unidade, variavel, valor;
};

// A group of services, in order of first appearance in the configuration.
struct tgrupo {
    std::string nome;
    int nservicos = 0;
    std::vector<tservico> servicos;  // servicos[0] is service 1
};


// One term of a quantity the budget prices: what the calculation memo lists for it
// and what the quantity adds up. Either the cells of a column of a tab's grid that the
// tab's total adds (the rows CountedRows gives), with the box holding that total; or a
// single cell of a grid; or, with no column, the box alone (a total no grid row holds).
struct QuantityTerm {
    WorkItemId item;                      // the tab whose grid (or box) holds it
    int col = -1;                         // the grid's column; -1: the box alone
    int row = 0;                          // a single cell's row; 0: the rows the total adds
    const TextField* box = nullptr;       // the tab's box with the total; nullptr for a single cell
    const char* place = "";               // how a message names a single cell
    long double factor = 1;               // what the budget multiplies it by; 0 when a switch leaves it out
};

// A quantity variable of the budget and where its quantity comes from.
struct QuantitySource {
    const char* name;                  // "$cascalho"
    int width = 10;                    // the budget shows its text cut to this width
    std::vector<QuantityTerm> terms;   // added up, each times its factor
    // A quantity that is no sum of terms: its text, and why (for the memo).
    const char* fixedText = nullptr;
    const char* why = nullptr;
};

// The 18 variables' sources, in replacement order, with the switches of the budget tab
// applied as factors.
std::vector<QuantitySource> QuantitySources(const Session& session);

// The 18 quantity variables, in replacement order, from their sources, then the
// distribution's variables the configuration names. A total that must be read as a
// number and is none raises ConversionError naming it.
std::vector<QuantityVariable> QuantityVariables(const Session& session);

// Empties every cell of the rows from r on (columns 0 to 20) with its font back to
// regular, then leaves r + 1 rows: the markers of an earlier budget are gone.
void LimpaLinhas(Grid& grid, int r);

// The configuration's rows gathered by group; rows whose group is blank are dropped.
std::vector<tgrupo> GatherGroups(const Grid& sgcf);

// Replaces the first "Quantidade" cell that holds exactly the variable's name.
void SubstituiVariavel(Grid& sgorc, const std::string& name, const std::string& text);

// A cell of sgorc that held no number where the summary needed one; column -1 when it
// was the extension (edit11).
struct UnpricedCell {
    int col = -1;
    int row = -1;
};

// The summary from the grid as it stands. At the first cell that is no number, or
// with an extension of 0, it stops: what it wrote so far stays, and the cell it stopped
// at is returned (the desktop's typing prices again at the next edit, ComputeBudget
// fails naming it).
class ValueNotes;
// Values too long for their cells (a price of 1e308) are cut to the width the grid and
// the report file keep; each cut goes into `notes` when given.
std::optional<UnpricedCell> CalculaResumo(BudgetTab& budget, ValueNotes* notes = nullptr);

// The summary again after a value typed into the budget, and the calculation memo with
// it, so that no memo line (a percent service's base, say) speaks of an earlier figure.
// When the summary stops at a cell, the memo is emptied: that budget is not priced.
std::optional<UnpricedCell> RetotalBudget(Session& session);

// A quantity the configuration prices comes from a total that no calculation has
// written yet (the culverts' totals before a selection, say). The message names the
// total, its tab and the variable; `field` is the total's component name, from which
// the calculation table finds the button that writes it.
class UnwrittenQuantityError : public EngineError {
public:
    UnwrittenQuantityError(const std::string& what, std::string field) : EngineError(what), field(std::move(field)) {}
    std::string field;
};

// Button15Click after its sequence check: extension, quantities, grid, summary. When
// the configuration names a variable of the earthwork distribution, the distribution
// is computed first, so that the budget never prices an earlier one. A service whose
// variable is a mistyped band ("$dmt 200") raises ConversionError naming it before
// anything changes. Values typed into the grid since it was built (TypedBudgetValues)
// are kept over the configuration's, service by service. A priced quantity whose total
// was never written raises UnwrittenQuantityError before anything changes. Returns, in
// Portuguese, what the user must hear of the budget made (BudgetWarnings, then which
// quantities and values were cut to their cells); empty when there is nothing.
std::string ComputeBudget(Session& session);

// The item number of each row of sgorc, as the printed budget numbers them: "1",
// "2" ... on the group headers, "1.1", "1.2" ... on their services; empty on the title
// row, sub totals and blank rows.
std::vector<std::string> ItemNumbers(const Grid& sgorc);
// A service's unit price with the BDI (%), to the cent: unit price × (1 + BDI/100).
// Empty when the row has no unit price that is a number, or the BDI is blank or 0.
std::string UnitPriceWithBdi(const Grid& sgorc, int row, const std::string& bdi);

// What the configuration asks that the budget cannot give or gives wrongly: on a
// version 2 project the services whose quantities it lacks; otherwise a configuration
// that prices "$suavizacao" and "$dmt" bands together, paying the cut twice. Empty
// when there is nothing to tell.
std::string BudgetWarnings(const Session& session);

// A value typed into the budget grid over what "Calcular Orçamento" (or the report
// file) wrote there: a unit price, an "a Executar %", or the percentage of a percent
// service.
struct TypedBudgetValue {
    int row = 0;
    int col = 0;
    std::string service;  // how a message names it: group, code and description
    std::string key;      // the same service in a budget built again
    std::string typed;    // what the grid holds
    std::string built;    // what was written there
};
// The values typed into sgorc since it was last built or loaded, top to bottom.
std::vector<TypedBudgetValue> TypedBudgetValues(const BudgetTab& budget);
// One line per value: the service, the column, what was typed and what was written.
std::string TypedBudgetValuesText(const std::vector<TypedBudgetValue>& values);
// The grid as it stands counts as written: nothing in it is taken as typed, and the
// next "Calcular Orçamento" takes every value from the configuration.
void RememberBudgetAsBuilt(BudgetTab& budget);

// Whether a grid row is a group header, a sub total, a percent service.
bool IsGroupHeader(const Grid& sgorc, int row);
bool IsSubTotal(const Grid& sgorc, int row);
bool IsPercentService(const Grid& sgorc, int row);

}  // namespace engine
