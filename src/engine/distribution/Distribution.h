#pragma once
// "Calcular Distribuição": the least-cost distribution of the earthwork of the project,
// priced by the bands of the budget configuration, into the grid sgdist, the totals
// edist1 to edist9 and the volumes the budget prices ($dmtNNN, $dmt2cNNN, $dmt3cNNN,
// $emprestimo, $botafora, $momento). Cut is split by material category; each category
// is hauled and priced at its own bands.
#include <string>
#include <vector>

namespace engine {

struct Session;
struct QuantityVariable;

// Computes the distribution into the session. Returns false, changing nothing, when the
// project has no Bruckner ordinates (MissingOrdinates says why). ConversionError for an ordinate,
// chainage or price that is no number; nothing is written then.
bool ComputeDistribution(Session& session);

// The distribution's budget variables the configuration names, with the quantities of
// the last distribution ("0.000" when none was computed).
std::vector<QuantityVariable> DistributionVariables(const Session& session);

// "1ª", "2ª", "3ª": a material category as the grid and the reports name it.
std::string CategoryName(int category);

// The cells of sgdist a distribution variable adds: the volumes of the hauls of its
// band ($dmtNNN), of the borrow or of the waste, or the moments of every haul
// ($momento). No rows before a distribution was computed.
struct DistributionCells {
    int col = 0;
    std::vector<int> rows;
};
DistributionCells DistributionVariableCells(const Session& session, const std::string& variable);

// Reais with 2 decimals of a cost in units of litres times price per m3.
std::string CostText(long long costUnits);

// Exact decimal text of units of 10^-decimals: Decimal(12345, 3) == "12.345".
std::string Decimal(long long units, int decimals);

}  // namespace engine
