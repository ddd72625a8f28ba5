#pragma once
// "Cronograma Físico-Financeiro": the budget spread over the months of the works.
//
// For each group of the budget, in the budget's order, two rows of sgcron: "%" holds the
// share of the group executed in each month (typed by the user; a group without any is
// spread in equal shares, the last month taking the remainder), "R$" its value and
// weight and the value of each month. Four total rows follow: the month's total, its
// share of the whole, and both accumulated. Money is computed in whole cents and shares
// in hundredths of a percent, so each group adds up to its value and the groups to the
// budget's total (with the BDI, when the budget has one) to the cent.
#include <string>
#include <vector>

#include "engine/session/Session.h"

namespace engine {

inline constexpr int kMaxScheduleTerm = 60;

// A budget group as the schedule spreads it: its name as the budget shows it and its
// value in cents (with the BDI, when the budget has one).
struct ScheduleGroup {
    std::string name;
    long long cents = 0;
};

// The groups of the computed budget, in its order. With a BDI each sub total is raised
// by it and rounded to the cent, and the last group takes what makes them add up to
// "PREÇO TOTAL COM BDI". ConversionError naming the group whose sub total is no number.
std::vector<ScheduleGroup> ScheduleGroups(const Session& session);

// The term in months: a whole number from 1 to 60. ConversionError naming
// "Prazo (meses)" and the text otherwise.
int ScheduleTerm(const ScheduleTab& schedule);

// 100 / months each, in hundredths of a percent rounded to 2 decimals, the last month
// taking the remainder so that they add up to 100.00.
std::vector<long long> EqualShares(int months);

// A typed share in hundredths of a percent (comma or point; blank is 0), or
// ConversionError naming the group, the month and the text.
long long ShareHundredths(const std::string& typed, const std::string& group, int month);

// The shares the user typed for a group, or nullptr when it has none.
const GroupShares* TypedShares(const ScheduleTab& schedule, const std::string& group);
// Sets (or, with no month holding a share, clears) the shares typed for a group.
void SetTypedShares(ScheduleTab& schedule, GroupShares shares);

// Fills sgcron from the computed budget, the term and the typed shares; emptied to its
// titles while the budget is not computed. A group whose shares do not add up to 100.00
// (within 0.005) keeps its "%" row and gets no values, and no total is given: its
// refusal, naming the group, is returned. A term that is no whole number of 1 to 60
// empties the grid and is returned as the refusal. Empty when the schedule is whole.
std::vector<std::string> RefreshSchedule(Session& session);

// The schedule as the batch step computes it: the sequence has been checked; the
// first refusal is raised as ConversionError.
void ComputeSchedule(Session& session);

// The totals of a computed schedule, month by month, as the chart shows them: each
// month's value and the accumulated share of the whole (%). Empty when not computed.
struct ScheduleTotals {
    std::vector<long double> month;
    std::vector<long double> accumulatedPercent;
};
ScheduleTotals ReadScheduleTotals(const Session& session);

// After the user typed or pasted into sgcron: the "%" rows as the grid shows them become
// the typed shares of their groups. A row that is blank, or that reads exactly the equal
// shares of the grid's months, leaves its group spread in equal shares.
void TakeTypedShares(ScheduleTab& schedule);

}  // namespace engine
